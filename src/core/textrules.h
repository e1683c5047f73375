#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Rules for turning numbers, dates and names into text and back, shared by every form.
namespace textrules {

// The shortest decimal form of a number that reads back as the same number, never with an
// exponent: 10 gives "10", 12.5 gives "12.5", -3 gives "-3".
QString decimal(double value);

// A number as it goes into a box or a heading: one blank before a number that is not
// negative, where the minus sign would stand ("␣10", "-3").
QString numberText(double value);

// The number a text begins with. Blanks, tabs and line feeds are skipped wherever they
// stand; an optional sign, digits and one decimal point are read; reading stops at any
// other character (a comma among them). No number gives 0; a number beyond the range of a
// double gives the largest one of its sign.
//   " 12" -> 12, "12 sentences" -> 12, "1 2" -> 12, "12,5" -> 12, "12.5" -> 12.5,
//   "twelve" -> 0, "" -> 0
double numericValue(QStringView text);

// A whole number derived from text: the numeric value rounded to the nearest whole number,
// an exact half to the even one.
int wholeNumber(QStringView text);

// The numbers of list items ("name␣␣␣␣␣10") are the numeric value of the last four
// characters; help topics keep theirs in the last three.
int trailingNumber(QStringView item, int width);

// The code point at `i` of `text` and, in `size`, the number of QChars it takes: 2 for a
// surrogate pair, 1 for any other, a lone surrogate included.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* size);

// A date as ten characters MM-DD-YYYY, whatever the locale.
QString dateText(const QDate& date);

// Capital initials: a lower-case a to z at the start of a word (the text's start or after a
// blank) becomes a capital; nothing else changes and the length stays. The small words of
// titles and names (of, and, the, for, in, at, on, to, de, da, van, von, le) stay small but
// for the first word: "head of year 11" -> "Head of Year 11".
void CapitalizeWords(QString& text);

// Removes leading blanks, trailing blanks, or both (blanks only, not tabs or line breaks).
QString trimLeft(const QString& text);
QString trimRight(const QString& text);
QString trimBoth(const QString& text);

// Left-justifies a text in a fixed width: padded with blanks or cut after `width`.
QString fixedText(const QString& text, int width);

// Reference file names. The letters taken from the student's names are lower-cased, and
// path separators and control characters among them are replaced by "_" so that a name
// can never reach another folder; the other characters Windows refuses in a file name
// (: * ? " < > |) become "-", so that the file can be saved on every system.
//   loading rule: savePath + "rf" + first 3 of family + first 2 of given + ".doc"
//   family-name rule: savePath + "rf" + first 2 of family + last 2 of given + ".doc"
QString referenceNameOnLoading(const QString& savePath, const QString& familyName,
                               const QString& givenName);
QString referenceNameOnFamilyName(const QString& savePath, const QString& familyName,
                                  const QString& givenName);

// Line breaks: the files hold CR LF, the boxes "\n". A box shows a lone CR or LF as a line
// break too, so toBoxText gives "\n" for each.
QString toBoxText(const QString& fileText);
QString toFileText(const QString& boxText);

// The text of a box that was given `given`, a file's text, as it goes back to the file:
// `given` itself while the box still shows just that, so that a text the teacher did not
// edit is stored with its own characters (a lone CR or LF among them); else the box's text
// with CR LF line breaks.
QString toFileText(const QString& boxText, const QString& given);

} // namespace textrules
