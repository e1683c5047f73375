#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

// The forms are laid out as the original toolkit laid them out: places and sizes in twips,
// fonts by name and point size, colours as red, green, blue, and events per control.
namespace toolkit {

// Logical pixels for a length in twips (1440 to the inch, 15 a pixel at 96 dpi).
int twips(int length);

// Places a child control at left, top, width, height in twips: its place while the window is
// no larger than the room its controls need. A box or a list whose text does not fit shows the
// whole text in its tool tip (a box only while the teacher is not working in it).
//
// A window larger than that room grows its controls in proportion: places and sizes by the
// window's growth in width and in height, fonts by the smaller of the two, so that a window
// twice the size of the room shows every control at twice its place and size. The room is the
// window's own size (placeWindow's; a window that opens maximised has none), widened and
// heightened to hold every control with the margin that the controls keep at the left and the
// top (120 twips at least), so that controls beyond the window's edge come into view before
// anything grows.
void place(QWidget* control, int left, int top, int width, int height);

// Makes a placed control at least `height` pixels tall at its window's present size; 0 gives
// it back its own height.
void growHeight(QWidget* control, int height);

// Sizes a window's inner area and puts it at left, top (in twips); that size is the window's
// own size.
void placeWindow(QWidget* window, int left, int top, int width, int height);

// A font by the name the forms give it; on Linux a font that exists stands in for it.
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

// Background and text colour of a control (and of the text inside a box).
void colour(QWidget* control, const QColor& background, const QColor& text);

// The control's name in the program, and the name a screen reader announces for a control
// with no caption of its own and no label that names it (a box or list, an icon).
void name(QWidget* control, const QString& objectName, const QString& accessibleName);

// Sets the caption of a button, a label or a window, and with it what a screen reader
// announces: the caption with its runs of blanks folded, as a reader of the screen takes
// it. Qt announces the caption as it stands, so a name is set only where folding changes
// it ("repeat -  same student"), and taken away where it does not. Every caption is set
// here, so that no name outlives the caption it was made from.
void setCaption(QWidget* control, const QString& caption);

// The text of a multi-line box as it goes into a file or into the reference: every character
// as the box holds it, no-break spaces included (toPlainText() turns them into blanks), with
// "\n" for each line break.
QString boxText(const QPlainTextEdit* box);

// "Name(3)" for the members of a control array.
QString indexed(const QString& arrayName, int index);

// Events of the original toolkit. A click is a mouse press on the control; a lost focus is
// the focus moving to another control of the program (not a popup menu opening, and not a
// switch to another application); a got focus is the focus arriving from another control
// or from the keyboard, not the window becoming active again.
void onClick(QWidget* control, std::function<void()> handler);
void onDoubleClick(QWidget* control, std::function<void()> handler);
void onGotFocus(QWidget* control, std::function<void()> handler);
void onLostFocus(QWidget* control, std::function<void()> handler);

// Enter and the keypad's Enter press the focused button in every window of the program, as
// Space does: Qt presses a button on Enter only in a dialog, whose buttons keep their own way.
// Installed once, however often it is asked for.
void pressButtonsOnEnter();

// Tells assistive technology that `control` now shows a message the teacher must hear, as Qt
// tells it of a message box that appears.
void announce(QWidget* control);

} // namespace toolkit
