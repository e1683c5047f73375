#pragma once

#include "core/studentfacts.h"
#include "core/talvfiles.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <span>

// Filling a stored wording in with the student's details.
namespace expansion {

using SlotTable = std::array<QString, 31>;

// The ten gender words, in the order of slots 5 to 14.
enum class Gender { Male, Female, Neutral };
using GenderWordList = std::array<QString, 10>;
//   Male:   he him his lad man boy He gentleman himself his
//   Female: she her her lass woman girl She lady herself Her
const GenderWordList& genderWords(Gender gender);
// The same for a student of that gender and given name. A student who is neither "he" nor
// "she" has the given name where a subject pronoun stands (it would need "they were"):
//   Neutral: Ann them their "young person" "young person" student Ann "young person"
//            themselves their
GenderWordList genderWords(Gender gender, const QString& givenName);

// The gender a typed gender names: "M" the boy's column; "X", "N", "Non-binary", "Nonbinary"
// and "Other" (in any case, blanks around them left out) the neutral one; anything else the
// girl's.
Gender genderOf(const QString& typed);

// The substitution table of a reference: in slots 1 to 4 the school, the writer, the writer's
// position and the relationships phrase; in 5 to 14 the ten gender words; in 15 to 23 the
// student's given name, family name, enrolment and leaving dates, time at school, clubs,
// sports, final year level and previous school; in 24 `date` as ten characters; in 25 to 30
// the student's facts (studentfacts), empty when there are none.
SlotTable substitutions(const QString& schoolName, const QString& writerName,
                        const talvfiles::StudentDetails& details,
                        std::span<const QString, 10> genderWords, const QDate& date,
                        const studentfacts::Facts& facts = {});

// The expansion of one field of the sentence bank. The working text is the field (all its
// characters, padding included) followed by one "~". Each "|" before the first "~" takes the
// two characters after it as a slot number (their numeric value, rounded half to even) and is
// replaced, together with them, by that slot's value; a number outside 0 to 30 names no slot
// and gives nothing. Slot values are never scanned again.
//   "|15 |16 is a fine |10." -> "Ann Cole is a fine boy." + padding + "~"
//   "yes|no more"            -> "yes more"        (|no is slot 0)
//   "a ~ b |15 c"            -> unchanged         (the placeholder stands after the "~")
QString expandField(const QString& field, const SlotTable& slots);

// The slots that the placeholders of one field name as the expansion reads them (so none
// after the first "~"), each once, in the order of first use; a number outside 0 to 30 is
// left out.
//   "|17 to |18, from |17. ~ |19" -> 17, 18
QList<int> usedSlots(const QString& field);

// Where the expansion of a field leaves a blank directly before a comma or a full stop that
// the field itself does not hold there, as a detail left empty does: the positions of those
// blanks in expandField's result.
//   "a member of |20, since |17." with slot 20 empty -> "a member of , since ..." -> 11
QList<qsizetype> looseBlanks(const QString& field, const SlotTable& slots);

} // namespace expansion
