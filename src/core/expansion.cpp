#include "expansion.h"

#include "textrules.h"

namespace expansion {

namespace {

// Two digits, as nearly every stored placeholder has them, need no general number reading.
int slotNumber(QStringView number)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (number.size() == 2 && digit(number[0]) && digit(number[1]))
        return (number[0].unicode() - u'0') * 10 + (number[1].unicode() - u'0');
    return textrules::wholeNumber(number);
}

} // namespace

QString expandField(const QString& field, const SlotTable& slots)
{
    const QString working = field + u'~';
    QString result;
    result.reserve(working.size() + 64);
    qsizetype pos = 0;
    qsizetype endMark = working.indexOf(u'~');
    while (true) {
        const qsizetype bar = working.indexOf(u'|', pos);
        if (endMark < pos) // the end mark was a character of the last placeholder
            endMark = working.indexOf(u'~', pos);
        if (bar < 0 || (endMark >= 0 && endMark < bar))
            break;
        const QStringView number = QStringView(working).mid(bar + 1, 2);
        const int slot = slotNumber(number);
        result += QStringView(working).mid(pos, bar - pos);
        if (slot >= 0 && slot < int(slots.size()))
            result += slots[slot];
        pos = bar + 1 + number.size();
    }
    result += QStringView(working).mid(pos);
    return result;
}

} // namespace expansion
