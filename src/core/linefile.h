#pragma once

#include <QString>
#include <QStringList>

// Line files hold one value a line. A value ends at a comma or a line end; a value that
// starts with a double quote runs to the closing quote, and the rest of its line is skipped.
namespace linefile {

// Takes up to `count` values from the start of `text` by the reading rule. Fewer come back
// when the text ends sooner. Inside quotes a doubled double quote stands for one, so that
// every text the writer below writes reads back unchanged.
QStringList readValues(QStringView text, int count);

// The line a text value is written as, CR LF included. Plain texts are written as they are;
// a text that the reading rule would not give back whole (a comma, a blank at either end, a
// double quote at the start, a line break) is written in double quotes with its own double
// quotes doubled.
QString textLine(const QString& value);

// The line a number is written as: one blank (or the minus sign), the digits, one blank,
// CR LF. 10 is written "␣10␣", minus 3 "-3␣".
QString numberLine(double value);

} // namespace linefile
