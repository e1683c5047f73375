#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files of our own are UTF-8 CSV: comma-separated values, a value that holds a comma, a
// quote, a line break or a blank at either end written in double quotes with its quotes
// doubled, each row ending in CR LF.
namespace csvtable {

struct Row {
    int line; // where the row begins, from 1
    QStringList fields;
};

struct Table {
    QList<Row> rows;
    QString error; // plain words naming the line; empty when the bytes are sound CSV
    bool ok() const { return error.isEmpty(); }
};

// The rows of CSV bytes. Values are kept exactly, blanks included; empty lines are no rows,
// and a byte-order mark at the start is skipped. A quote inside an unquoted value, text after
// a closing quote, a quote never closed or bytes that are not UTF-8 leave no rows and an
// error that names the line:
//   "a,\"b,c\"\r\n\r\n\" d\"\"\"\r\n" -> line 1: a | b,c;  line 3: ␣d"
//   "a,b\"c\r\n"                      -> "line 1 is not in the CSV layout"
Table parse(const QByteArray& bytes);

// One row as UTF-8 bytes, quoting only the values that need it, ending in CR LF.
QByteArray row(const QStringList& fields);

} // namespace csvtable
