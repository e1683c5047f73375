#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Line files hold one value a line. A value ends at a comma or a line end; a value that
// starts with a double quote runs to the closing quote, and the rest of its line is skipped.
namespace linefile {

// Takes up to `count` values from the start of `text` by the reading rule. Fewer come back
// when the text ends sooner. Inside quotes a doubled double quote stands for one, so that
// every text the writer below writes reads back unchanged.
// `starts`, when given, gets where the part of the text each value was taken from begins (its
// blanks first), and after the last, where the part taken ends.
QStringList readValues(QStringView text, int count, QList<qsizetype>* starts = nullptr);

// The line the character at `pos` is on, from 1: after CR LF, a CR or a LF.
int lineAt(QStringView text, qsizetype pos);

// The line a text value is written as, CR LF included. Plain texts are written as they are;
// a text that the reading rule would not give back whole (a comma, a blank at either end, a
// double quote at the start, a line break) is written in double quotes with its own double
// quotes doubled.
QString textLine(const QString& value);

// The line a number is written as: one blank (or the minus sign), the digits, one blank,
// CR LF. 10 is written "␣10␣", minus 3 "-3␣".
QString numberLine(double value);

// The bytes of a line file. Windows-1252 when the code page holds every character, so that
// the files of the original layout stay byte for byte as they were; otherwise UTF-8 without
// a byte-order mark (a home folder or a student named with letters the code page lacks), but
// for a text that begins with that character. Whatever is written reads back unchanged through
// decode().
QByteArray encode(const QString& lines);

// Bytes that are valid UTF-8 and hold a byte above 127 are read as UTF-8 (a byte-order mark
// dropped); any others as Windows-1252, which reads every byte.
QString decode(const QByteArray& bytes);

} // namespace linefile
