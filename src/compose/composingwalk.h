#pragma once

#include <Qt>

class QPushButton;
class rf5;

// The composing walk without the mouse, and heard: keys that choose a wording and move on, and
// the choice form's rows named for a screen reader by their number and variant name.
namespace composingwalk {

// Alt+1 to Alt+9 and Alt+0 choose wordings 1 to 10 as a click on their row does; the number
// labels name the key in their tool tips. Each wording box is described by its row's number and
// variant name ("1, Formal heading"), as the variant name box reads at any moment.
void attach(rf5& choice);

// Alt+N presses "next sentence" whatever its caption, and Alt+U "undo last sentence", while
// they are shown; their tool tips name the keys.
void attach(QPushButton* nextSentence, QPushButton* undoLastSentence);

// A key that presses `button` while it is shown and enabled; its tool tip names the key.
void pressWith(QPushButton* button, QKeyCombination key);

} // namespace composingwalk
