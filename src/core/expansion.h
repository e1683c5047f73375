#pragma once

#include <QList>
#include <QString>

#include <array>

// Filling a stored wording in with the student's details.
namespace expansion {

using SlotTable = std::array<QString, 31>;

// The ten gender words, in the order of slots 5 to 14.
enum class Gender { Male, Female };
using GenderWordList = std::array<QString, 10>;
//   Male:   he him his lad man boy He gentleman himself his
//   Female: she her her lass woman girl She lady herself Her
const GenderWordList& genderWords(Gender gender);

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

} // namespace expansion
