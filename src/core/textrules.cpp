/*
 * Converts between text and the numbers, dates, file names and line breaks behind it, with free
 * functions that keep no state between calls beyond one constant word list. Reading a number runs
 * through numericValue, whose result wholeNumber rounds and clamps, and trailingNumber applies
 * that to the end of a list item. Writing one runs through decimal, to which numberText adds the
 * sign column. Both reference names filter their letters through safeLetters, and the two-argument
 * toFileText relies on toBoxText to tell whether a box was edited.
 */
#include "core/textrules.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace textrules {

QString decimal(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString numberText(double value)
{
    const QString digits = decimal(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

double numericValue(QStringView text)
{
    QString number;
    bool signAllowed = true;
    bool pointSeen = false;
    bool digitSeen = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // A sign counts only before the first digit or point, so "1-2" stops at the minus and
        // gives 1.
        if (signAllowed && (c == u'-' || c == u'+')) {
            number += c;
            signAllowed = false;
        } else if (c >= u'0' && c <= u'9') {
            number += c;
            digitSeen = true;
            signAllowed = false;
        } else if (c == u'.' && !pointSeen) {
            number += c;
            pointSeen = true;
            signAllowed = false;
        } else {
            break;
        }
    }
    // A lone sign or point ends here as 0 and never reaches the conversion.
    if (!digitSeen)
        return 0;
    if (number.endsWith(u'.'))
        number.chop(1);
    // Too many digits would give infinity, which is written as "inf" and reads back as 0.
    const double value = QLocale::c().toDouble(number);
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

int wholeNumber(QStringView text)
{
    const double rounded = std::nearbyint(numericValue(text)); // half to even
    // Clamped before the cast, since converting a double outside the range of int is undefined:
    // "3000000000" gives 2147483647.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

int trailingNumber(QStringView item, int width)
{
    // What precedes the number within the width must be blank: with width 4, "ab  10" reads "  10"
    // as 10, but "ab 10" reads "b 10" and gives 0.
    return wholeNumber(item.size() > width ? item.right(width) : item);
}

// `i` must lie inside the text; adding `size` to it gives the start of the next code point.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* size)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *size = 1;
    return c.unicode();
}

QString dateText(const QDate& date)
{
    // An invalid date has 0 for each part and gives "00-00-0000".
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void CapitalizeWords(QString& text)
{
    // The small words of a title or a school's name: "Head of Year 11", "Church of England".
    static const QStringList small{
        QStringLiteral("of"), QStringLiteral("and"), QStringLiteral("the"), QStringLiteral("for"),
        QStringLiteral("in"), QStringLiteral("at"),  QStringLiteral("on"),  QStringLiteral("to"),
        QStringLiteral("de"), QStringLiteral("da"),  QStringLiteral("van"), QStringLiteral("von"),
        QStringLiteral("le")};
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ' || (i > 0 && text.at(i - 1) != u' '))
            continue;
        // A word runs to the next blank, punctuation included, so "of," is not found among the
        // small words and becomes "Of,".
        qsizetype end = text.indexOf(u' ', i);
        if (end < 0)
            end = text.size();
        const QChar c = text.at(i);
        if (c >= u'a' && c <= u'z' && (first || !small.contains(text.mid(i, end - i))))
            text[i] = QChar(c.unicode() - 32);
        // Any first word uses up the exception, even one starting with a digit: "11 of us" gives
        // "11 of Us".
        first = false;
    }
}

QString trimLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString trimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString trimBoth(const QString& text)
{
    return trimRight(trimLeft(text));
}

QString fixedText(const QString& text, int width)
{
    // leftJustified pads but does not cut by default, so longer texts take the other branch.
    return text.size() >= width ? text.left(width) : text.leftJustified(width, QLatin1Char(' '));
}

static QString safeLetters(QString letters)
{
    for (QChar& c : letters) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
        else if (QStringView(u":*?\"<>|").contains(c)) // what Windows refuses in a name
            c = QLatin1Char('-');
    }
    return letters.toLower();
}

QString referenceNameOnLoading(const QString& savePath, const QString& familyName,
                               const QString& givenName)
{
    // Only the name letters are filtered, as savePath needs its separators; it is joined directly,
    // so it must end with one. "Smith", "Ann" gives "rfsmian.doc".
    return savePath + QStringLiteral("rf") + safeLetters(familyName.left(3)) +
           safeLetters(givenName.left(2)) + QStringLiteral(".doc");
}

QString referenceNameOnFamilyName(const QString& savePath, const QString& familyName,
                                  const QString& givenName)
{
    // "Smith", "Ann" gives "rfsmnn.doc" here.
    return savePath + QStringLiteral("rf") + safeLetters(familyName.left(2)) +
           safeLetters(givenName.right(2)) + QStringLiteral(".doc");
}

QString toBoxText(const QString& fileText)
{
    QString text = fileText;
    // Pairs go first; otherwise the CR and the LF of one break would each become a line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString toFileText(const QString& boxText)
{
    QString text = boxText;
    // Reduces existing pairs first, so that the next step does not turn CR LF into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString toFileText(const QString& boxText, const QString& given)
{
    // With "a\nb" given, an untouched box returns it with its lone LF, while any edit turns every
    // "\n" into CR LF.
    return boxText == toBoxText(given) ? given : toFileText(boxText);
}

} // namespace textrules
