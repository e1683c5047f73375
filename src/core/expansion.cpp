/*
 * Replaces the numbered placeholders of a stored wording with values from a table of slots. A
 * single scanner, readField, serves the expansion, the list of used slots and the search for loose
 * blanks, so the three agree on what a placeholder is. The scanner passes on whatever number it
 * finds, and the code it calls must drop those that name no slot. The table is built beforehand by
 * substitutions, from gender words that the caller has chosen.
 */
#include "core/expansion.h"

#include "core/textrules.h"

#include <algorithm>

namespace expansion {

namespace {

// Two digits, as nearly every stored placeholder has them, need no general number reading.
int slotNumber(QStringView number)
{
    // The subtraction below holds for "0" to "9" alone, so digits of other scripts are left to
    // wholeNumber. "07" gives 0 * 10 + 7 = 7.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (number.size() == 2 && digit(number[0]) && digit(number[1]))
        return (number[0].unicode() - u'0') * 10 + (number[1].unicode() - u'0');
    return textrules::wholeNumber(number);
}

bool namesASlot(int number)
{
    return number >= 0 && number < int(std::tuple_size_v<SlotTable>);
}

// Reads the working text as the expansion does: `copy` receives, in order, each stretch that
// stands as it is, and `placeholder` the number that each placeholder between them gives.
template <typename Copy, typename Placeholder>
void readField(const QString& field, Copy copy, Placeholder placeholder)
{
    // The added mark also stands in for a missing second character. In "a|1" the placeholder takes
    // "1~", pos moves to 4, the end of the text, and no end mark is left to copy.
    const QString working = field + u'~';
    qsizetype pos = 0;
    qsizetype endMark = working.indexOf(u'~');
    while (true) {
        const qsizetype bar = working.indexOf(u'|', pos);
        if (endMark < pos) // the end mark was a character of the last placeholder
            endMark = working.indexOf(u'~', pos);
        // A bar beyond the end mark ends the scan, and the rest is copied as it stands, the mark
        // included.
        if (bar < 0 || (endMark >= 0 && endMark < bar))
            break;
        const QStringView number = QStringView(working).mid(bar + 1, 2);
        copy(QStringView(working).mid(pos, bar - pos));
        placeholder(slotNumber(number));
        // A bar that ends the field has just the added mark after it. Stepping by the length
        // really taken keeps pos within the text.
        pos = bar + 1 + number.size();
    }
    copy(QStringView(working).mid(pos));
}

} // namespace

const GenderWordList& genderWords(Gender gender)
{
    // The neutral column holds the given name: genderWords(gender, givenName) gives it.
    static const GenderWordList male{QStringLiteral("he"),      QStringLiteral("him"),
                                     QStringLiteral("his"),     QStringLiteral("lad"),
                                     QStringLiteral("man"),     QStringLiteral("boy"),
                                     QStringLiteral("He"),      QStringLiteral("gentleman"),
                                     QStringLiteral("himself"), QStringLiteral("his")};
    static const GenderWordList female{QStringLiteral("she"),     QStringLiteral("her"),
                                       QStringLiteral("her"),     QStringLiteral("lass"),
                                       QStringLiteral("woman"),   QStringLiteral("girl"),
                                       QStringLiteral("She"),     QStringLiteral("lady"),
                                       QStringLiteral("herself"), QStringLiteral("Her")};
    // Neutral would get the girl's words here, so a caller that may have a neutral student needs
    // the overload with the given name.
    return gender == Gender::Male ? male : female;
}

GenderWordList genderWords(Gender gender, const QString& givenName)
{
    if (gender != Gender::Neutral)
        return genderWords(gender);
    const QString person = QStringLiteral("young person");
    // The order is that of the slots: the given name at indexes 0 and 6 lands in slots 5 and 11.
    return {givenName,
            QStringLiteral("them"),
            QStringLiteral("their"),
            person,
            person,
            QStringLiteral("student"),
            givenName,
            person,
            QStringLiteral("themselves"),
            QStringLiteral("their")};
}

Gender genderOf(const QString& typed)
{
    if (typed == u"M")
        return Gender::Male;
    static const QStringList neutral{QStringLiteral("x"), QStringLiteral("n"),
                                     QStringLiteral("non-binary"), QStringLiteral("nonbinary"),
                                     QStringLiteral("other")};
    // The typed text is trimmed and lower-cased first, so the names in the list must be in lower
    // case to be found.
    return neutral.contains(typed.trimmed().toLower()) ? Gender::Neutral : Gender::Female;
}

SlotTable substitutions(const QString& schoolName, const QString& writerName,
                        const talvfiles::StudentDetails& details,
                        std::span<const QString, 10> genderWords, const QDate& date,
                        const studentfacts::Facts& facts)
{
    // Slot 0 is never filled, so a placeholder that reads as 0 vanishes from the text.
    SlotTable slots;
    slots[1] = schoolName;
    slots[2] = writerName;
    slots[3] = details.WriterPosition;
    slots[4] = details.RelationshipsPhrase;
    // Ten words fill slots 5 to 14 and end just before the given name in 15. The span's fixed size
    // keeps a longer list from running into it.
    std::copy(genderWords.begin(), genderWords.end(), slots.begin() + 5);
    slots[15] = details.GivenName;
    slots[16] = details.FamilyName;
    slots[17] = details.EnrolmentDate;
    slots[18] = details.LeavingDate;
    slots[19] = details.TimeAtSchool;
    slots[20] = details.Clubs;
    slots[21] = details.Sports;
    slots[22] = details.FinalYearLevel;
    slots[23] = details.PreviousSchool;
    slots[24] = textrules::dateText(date);
    // The copy does not check its room: the facts must fit between their first slot and the
    // table's end at 30.
    std::copy(facts.begin(), facts.end(), slots.begin() + studentfacts::FirstSlot);
    return slots;
}

QString expandField(const QString& field, const SlotTable& slots)
{
    QString result;
    result.reserve(field.size() + 65);
    // Values go into the result and not into the text being scanned, so a "|" in a student's
    // details stays a plain character.
    readField(
        field, [&result](QStringView text) { result += text; },
        [&result, &slots](int number) {
            if (namesASlot(number))
                result += slots[number];
        });
    return result;
}

QList<int> usedSlots(const QString& field)
{
    QList<int> used;
    readField(
        field, [](QStringView) {},
        [&used](int number) {
            // The search through the list stays short, as it can hold no more than the table's 31
            // numbers.
            if (namesASlot(number) && !used.contains(number))
                used.append(number);
        });
    return used;
}

QList<qsizetype> looseBlanks(const QString& field, const SlotTable& slots)
{
    // The stretches copied from the field as they stand: a blank and a mark side by side in one
    // of them stood so in the field.
    QString result;
    QList<std::pair<qsizetype, qsizetype>> ownStretches;
    readField(
        field,
        [&](QStringView text) {
            // Noted before the text is added, while the result's size is still the stretch's
            // start. The second number is one past its last character.
            ownStretches.append({result.size(), result.size() + text.size()});
            result += text;
        },
        [&](int number) {
            if (namesASlot(number))
                result += slots[number];
        });
    // Blank and mark must lie in the same stretch. In "a member of |20, since" with slot 20 empty,
    // the stretches are 0 to 12 and 12 onwards: the blank at 11 is in the first and the comma at
    // 12 in the second, so the blank is loose. A pair inside a slot's value lies in no stretch and
    // is reported as well.
    const auto heldByField = [&](qsizetype i) {
        return std::any_of(ownStretches.begin(), ownStretches.end(),
                           [i](const auto& s) { return s.first <= i && i + 1 < s.second; });
    };
    QList<qsizetype> blanks;
    // Stopping one short keeps the look at the next character inside the text, and an empty result
    // is not entered at all.
    for (qsizetype i = 0; i + 1 < result.size(); ++i) {
        if (result[i] == u' ' && (result[i + 1] == u',' || result[i + 1] == u'.') &&
            !heldByField(i))
            blanks.append(i);
    }
    return blanks;
}

} // namespace expansion
