#include "fuzzchecks.h"

#include "core/cp1252.h"
#include "core/expansion.h"
#include "core/fileio.h"
#include "core/linefile.h"
#include "core/talvfiles.h"
#include "core/textrules.h"

#include <array>

namespace fuzzchecks {

namespace {

constexpr std::array<int, 5> layouts = {talvfiles::SettingsValues, talvfiles::NamesValues,
                                        talvfiles::LegendValues, talvfiles::StudentValues,
                                        talvfiles::HelpTopicValues};

QString linesOf(const QStringList& values)
{
    QString lines;
    for (const QString& value : values)
        lines += linefile::textLine(value);
    return lines;
}

// Shows a text in a failure report with its control characters and non-ASCII spelled out.
QString shown(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString shown(const QStringList& values)
{
    QStringList out;
    for (const QString& value : values)
        out.append(u'[' + shown(value) + u']');
    return out.join(QLatin1Char(' '));
}

QString differs(const QString& what, const QStringList& expected, const QStringList& actual)
{
    if (expected == actual)
        return QString();
    return QStringLiteral("%1: expected %2, got %3").arg(what, shown(expected), shown(actual));
}

// The expansion read character by character: a "~" ends the scan, a "|" takes the two
// characters after it as a slot number.
QString expandedPlainly(const QString& field, const expansion::SlotTable& slots)
{
    const QString working = field + u'~';
    QString result;
    qsizetype i = 0;
    while (i < working.size() && working.at(i) != u'~') {
        if (working.at(i) != u'|') {
            result += working.at(i++);
            continue;
        }
        const QStringView number = QStringView(working).mid(i + 1, 2);
        const int slot = textrules::wholeNumber(number);
        if (slot >= 0 && slot < int(slots.size()))
            result += slots[slot];
        i += 1 + number.size();
    }
    return result + working.mid(i);
}

} // namespace

QString lineFile(const QByteArray& input)
{
    if (input.isEmpty())
        return QString();
    const int count = layouts[static_cast<unsigned char>(input.at(0)) % layouts.size()];
    const QStringList values = linefile::readValues(linefile::decode(input.mid(1)), count);
    if (values.size() > count)
        return QStringLiteral("%1 values read where %2 were asked for")
            .arg(values.size())
            .arg(count);
    if (count == talvfiles::SettingsValues) {
        // Lines 3 to 6 of the settings file are numbers, written back with numberLine.
        for (qsizetype i = 2; i < 6 && i < values.size(); ++i) {
            const double value = textrules::numericValue(values.at(i));
            const QString line = linefile::numberLine(value);
            if (textrules::numericValue(line) != value)
                return QStringLiteral("the number %1 is written as %2 and reads back as %3")
                    .arg(shown(values.at(i)), shown(line))
                    .arg(textrules::numericValue(line));
        }
    }
    return differs(
        QStringLiteral("written again and read back"), values,
        linefile::readValues(linefile::decode(linefile::encode(linesOf(values))), count));
}

QString recordFile(const QByteArray& input)
{
    if (input.size() < 2)
        return QString();
    const auto lengthByte = static_cast<unsigned char>(input.at(0));
    const int length = lengthByte == 0   ? talvfiles::SentenceRecordLength
                       : lengthByte == 1 ? talvfiles::HelpRecordLength
                                         : lengthByte;
    const int record = 1 + static_cast<unsigned char>(input.at(1));
    const QByteArray bytes = input.mid(2);
    const QString text = fileio::recordText(bytes, length, record);
    if (text.size() != length)
        return QStringLiteral("record of %1 characters where %2 were expected")
            .arg(text.size())
            .arg(length);
    bool held = false;
    const QByteArray stored = cp1252::encode(text, &held);
    const QByteArray expected =
        bytes.mid(qint64(record - 1) * length, length).leftJustified(length, ' ');
    if (!held || stored != expected)
        return QStringLiteral("record %1 of length %2 does not give back the file's bytes")
            .arg(record)
            .arg(length);
    return QString();
}

QString expansion(const QByteArray& input)
{
    const QList<QByteArray> parts = input.split('\0');
    const QString field = cp1252::decode(parts.at(0));
    expansion::SlotTable slots;
    for (qsizetype i = 1; i < parts.size() && i <= qsizetype(slots.size()); ++i)
        slots[i - 1] = QString::fromUtf8(parts.at(i));
    const QString expected = expandedPlainly(field, slots);
    const QString actual = expansion::expandField(field, slots);
    if (actual != expected)
        return QStringLiteral("expanding %1: expected %2, got %3")
            .arg(shown(field), shown(expected), shown(actual));
    return QString();
}

QString roundTrip(const QByteArray& input)
{
    bool held = false;
    if (cp1252::encode(cp1252::decode(input), &held) != input || !held)
        return QStringLiteral("bytes do not decode and encode back unchanged");

    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(input.constData()), input.size() / 2);
    if (text.isEmpty())
        return QString();
    const QStringList values = text.mid(1).split(text.at(0));
    const QString lines = linesOf(values);
    const int count = int(values.size());
    if (const QString fault = differs(QStringLiteral("written and read back"), values,
                                      linefile::readValues(lines, count));
        !fault.isEmpty())
        return fault;

    if (!lines.isValidUtf16())
        return QString(); // a lone surrogate is no text, and no encoding holds it
    return differs(QStringLiteral("written as a file's bytes and read back"), values,
                   linefile::readValues(linefile::decode(linefile::encode(lines)), count));
}

} // namespace fuzzchecks
