#pragma once

class QPlainTextEdit;
class Speller;

namespace spelling {

// Underlines the misspelt words of `box` as the teacher types, and offers for a misspelt
// word, at the top of the box's context menu, the dictionary's suggestions, "ignore" and
// "add to dictionary". The marks lie over the text: the text, and what is stored from it,
// stay as typed.
void checkAsTyped(QPlainTextEdit* box, Speller& speller);

} // namespace spelling
