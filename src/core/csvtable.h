#pragma once

#include "core/fileio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// The files of our own are UTF-8 CSV: comma-separated values, a value that holds a comma, a
// quote, a line break or a blank at either end written in double quotes with its quotes
// doubled, each row ending in CR LF. Tables that other programs export are read here too.
namespace csvtable {

struct Row {
    int line; // where the row begins, from 1
    QStringList fields;
};

struct Table {
    QList<Row> rows;
    QString error; // plain words naming the line; empty when the bytes are sound CSV
    // The line of each byte that was not UTF-8 in an export read as UTF-8, and is now U+FFFD.
    QList<int> notUtf8;
    bool ok() const { return error.isEmpty(); }
};

// The rows of a file of our own: CSV bytes, lines ended by CR LF, LF or a CR alone. Values
// are kept exactly, blanks included, and those that were neutralised when written are given
// back as they were (restored); empty lines are no rows, and a byte-order mark at the start is
// skipped. A quote inside an unquoted value, text after a closing quote, a quote never closed
// or bytes that are not UTF-8 leave no rows and an error that names the line:
//   "a,\"b,c\"\r\n\r\n\" d\"\"\"\r\n" -> line 1: a | b,c;  line 3: ␣d"
//   "'=1+1,'x\r\n"                     -> line 1: =1+1 | 'x
//   "a,b\"c\r\n"                      -> "line 1 is not in the CSV layout"
//   "a\r\n\"b\r\n"                     -> "the quoted value that begins on line 2 is never closed"
Table parse(const QByteArray& bytes);

// The most a table may hold: reading stops once it holds more rows than `rows`, keeping
// those read, so that the reader can tell it is too large without reading it all; a value of
// more characters than `characters` leaves no rows and an error that names its line:
//   "line 3 holds a value of more than 1,000 characters"
struct Limits {
    qsizetype rows = std::numeric_limits<qsizetype>::max();
    qsizetype characters = std::numeric_limits<qsizetype>::max();
};

// Told, from time to time, how many of the `total` bytes have been read; reading stops when it
// gives false, with no rows and the error "its reading was stopped".
using Progress = std::function<bool(qint64 done, qint64 total)>;

// A table exported by a school information system or a spreadsheet, or copied from one: in
// UTF-8 with or without a byte-order mark, in UTF-16 with one (a spreadsheet's "Unicode
// text"), or else in Windows-1252; its values separated by commas, semicolons or tabs,
// whichever its first line holds most of outside quotes. Bytes that are no text, or a first
// line without any of the three, are no table, and the error says so with the line. Its
// values are taken as they stand.
// UTF-8 apart from a few bytes (UTF-8 characters, and at most one byte in 1,000 or at most ten
// lines that are not UTF-8) is UTF-8 with a damaged byte here and there, not Windows-1252:
// each such byte becomes U+FFFD, and notUtf8 tells its line.
Table parseExport(const QByteArray& bytes, const Limits& limits = {},
                  const Progress& progress = {});

// The rows below the first row of a file of our own, which must be `heading`, each row as
// long as it. When the table is not such a file, no rows, and `damage` says why: "its first
// line is not the heading of the <what>", "line 3 holds 3 values where 25 belong". A table of
// no rows has none below its heading.
// A layout that grew columns at its end reads its older files too: with `added` > 0, a file
// headed by `heading` without some of its last `added` names is read, each row given empty
// values for them.
QList<Row> rowsUnder(const Table& table, const QStringList& heading, const QString& what,
                     QString* damage, qsizetype added = 0);

// A file of our own read whole: the rows below its heading. A missing or empty file has none.
// One that cannot be read gives none and says why; one that is damaged (damageOf) gives none,
// Damaged, and is moved aside (fileio::keepAside), so that it is never read or written over
// and the next save begins a new file beside it.
struct OwnFile {
    QList<Row> rows;
    fileio::Outcome outcome;
    QString keptAs; // where a damaged file was moved; empty when it was not moved
    // The values of its heading row: fewer than `heading` holds in an older layout; 0 when it
    // has none.
    qsizetype columns = 0;
};
OwnFile readOwnFile(const QString& path, const QStringList& heading, const QString& what,
                    qsizetype added = 0);

// The same, each row below the heading handed to `take` as soon as it is read, and none kept:
// a long file then takes the memory of its bytes and of what `take` makes of its rows, not of a
// table of all its values. The rows come before the file is known to be sound: when the outcome
// is not ok, what `take` made of them is to be thrown away.
using RowTaker = std::function<void(Row&& row)>;
OwnFile readOwnFile(const QString& path, const QStringList& heading, const QString& what,
                    qsizetype added, const RowTaker& take);

// The same of a file's bytes, which are moved nowhere.
OwnFile ownRows(const QByteArray& bytes, const QStringList& heading, const QString& what,
                qsizetype added, const RowTaker& take);

// Why `bytes` are not a file of our own headed `heading` (as rowsUnder says, or why they are no
// CSV); empty when they are one. Nothing is written over a file that is not.
QString damageOf(const QByteArray& bytes, const QStringList& heading, const QString& what,
                 qsizetype added = 0);

// A spreadsheet that opens a CSV file runs a value that begins with `=`, `+`, `-`, `@`, a tab
// or a CR as a formula, which may send what the file holds anywhere. So a value written into
// a file of ours that begins with one of those, after any number of quotes, gets one quote
// more at its start, which the spreadsheet shows as text; restored() takes it off again:
//   "=HYPERLINK(…)" -> "'=HYPERLINK(…)"   "-5" -> "'-5"   "'+44" -> "''+44"
//   "'a", "a=b", "O'Neil" stay as they are
QString neutralised(const QString& value);
QString restored(const QString& value);

// One row as UTF-8 bytes, each value neutralised, quoting only the values that need it,
// ending in CR LF.
QByteArray row(const QStringList& fields);

} // namespace csvtable
