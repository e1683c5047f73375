#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QWidget;

// The forms are laid out as the original toolkit laid them out: places and sizes in twips,
// fonts by name and point size, colours as red, green, blue, and events per control.
namespace toolkit {

// Logical pixels for a length in twips (1440 to the inch, 15 a pixel at 96 dpi) at the text
// size chosen.
int twips(int length);

// The text size of the whole program: 1 for the sizes the forms give, 1.25, 1.5 or 2. Every
// window's places, sizes and fonts are its forms' ones times the text size, and grow from
// there as the window grows.
double textSize();
// Sets it, laying every window out again: a window at its own size takes its own size at the
// new text size.
void setTextSize(double size);

// A window that grows in proportion, by the smaller of its growth in width and in height: more
// height than that shows the controls that lie below its own height.
void growUniformly(QWidget* window);

// A place and a size in twips, as the layouts give them.
struct Place {
    int left, top, width, height;
};

// A control's or a window's font and colours, as the layouts give them; what is left out comes
// from the window. The colours are those of the control and of the text area of a box, and
// reach the controls on it that have none of their own; a background alone, given to a
// window, colours its surface and leaves every control on it its own colours.
struct Look {
    Look() = default;
    Look(const QFont& font) : font(font) {}
    Look(const QColor& background, const QFont& font) : font(font), background(background) {}
    Look(const QColor& background, const QColor& text) : background(background), text(text) {}
    Look(const QColor& background, const QColor& text, const QFont& font)
        : font(font), background(background), text(text)
    {
    }

    std::optional<QFont> font;
    QColor background; // invalid: the window's
    QColor text;       // invalid: with a background, the controls keep their own
};

// Makes a placed control at least `height` pixels tall at its window's present size; 0 gives
// it back its own height.
void growHeight(QWidget* control, int height);

// A font by the name the forms give it; where the system lacks it (or Qt does not scale it), a
// font of the same measure stands in for it: Liberation Sans on Linux, Arial on Windows, for
// "MS Sans Serif".
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

// The background and the text colour of a control, and of the text inside a box; without a
// text colour, the background of a window's surface alone (see Look).
void colour(QWidget* control, const QColor& background, const QColor& text = QColor());

// Sets a form up as its layout gives it: its name in the program, its caption as its title,
// its look and its place, which sizes its inner area and gives the form its own size (a form
// that opens maximised has none). The colours of a main window are those of its surface, the
// central area below its menus, which is made here; the form or its surface is given back,
// for the controls to stand on.
//   setUpWindow(this, "rf4", "reference preparation",
//               {QColor(0, 255, 255), Qt::black, font("MS Sans Serif", 8.25, true)},
//               {1095, 1365, 9480, 6795})
QWidget* setUpWindow(QWidget* window, const QString& objectName, const QString& caption,
                     const Look& look, const Place& place);
QWidget* setUpWindow(QWidget* window, const QString& objectName, const QString& caption,
                     const Look& look);

// Sets up a control as its layout gives it: its name in the program and its caption, then its
// look and its place (none for a control that a Qt layout places). A button's or a label's
// caption is the text it shows, as setCaption sets it; any other control shows none, and
// `caption` is the name a screen reader announces for it: empty where a label names it.
//   make<QPushButton>(this, "Command1", "ok", {480, 6240, 1935, 375})
//   make<QPlainTextEdit>(surface, "Text2", "message line", {240, 6360, 9615, 405},
//                        {QColor(255, 0, 0), Qt::white, font("Times New Roman", 11.25, true)})
//
// The place is the control's while the window is no larger than the room its controls need.
// A box or a list whose text does not fit shows the whole text in its tool tip (a box only
// while the teacher is not working in it).
//
// A window larger than that room grows its controls in proportion: places and sizes by the
// window's growth in width and in height, fonts by the smaller of the two, so that a window
// twice the size of the room shows every control at twice its place and size. The room is the
// window's own size (a window that opens maximised has none), widened and heightened to hold
// every control with the margin that the controls keep at the left and the top (120 twips at
// least), so that controls beyond the window's edge come into view before anything grows.
void setUp(QWidget* control, const QString& objectName, const QString& caption);
void setUp(QWidget* control, const QString& objectName, const QString& caption, const Place& place,
           const Look& look = {});

// A new control of kind `Control` on `parent`, set up as setUp does.
template <typename Control>
Control* make(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* control = new Control(parent);
    setUp(control, objectName, caption);
    return control;
}
template <typename Control>
Control* make(QWidget* parent, const QString& objectName, const QString& caption,
              const Place& place, const Look& look = {})
{
    auto* control = new Control(parent);
    setUp(control, objectName, caption, place, look);
    return control;
}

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

// Keeps what Qt shapes when it lays out a paragraph of `box`, which it otherwise throws away:
// after a key press in a long paragraph the cursor and the paint would shape it all again.
void keepLayouts(QPlainTextEdit* box);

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
