#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

// The program's windows driven as a teacher drives them, with the mouse and the keyboard.

// Shows `w`, in front, and makes it the active window: without that no focus-in or focus-out event
// arrives and a focus test proves nothing. It waits until `w` itself is the active window,
// as a window of another counts as active while its owner is.
void activate(QWidget* w);

// A left click in the middle of a control; on a box or a list, of the area that shows its
// text.
void click(QWidget* control);

// Types `text` key by key where the cursor stands: a line break as Return, and letters
// beyond ASCII as the text of a key.
void type(QWidget* box, const QString& text);

// Keys as the keyboard sends them: to the open menu, else to the control with the focus, else
// to the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` where the focus is, as type() does.
void typeHere(const QString& text);

// Replaces what a box holds as the teacher would: select all, delete, then type.
void retype(QLineEdit* box, const QString& text);
void retype(QPlainTextEdit* box, const QString& text);

// Opens the context menu of `box` by the keyboard, its cursor at `position`, and chooses the
// item `caption`, as the menu key and Return do.
void chooseFromContextMenu(QPlainTextEdit* box, int position, const QString& caption);

// Clicks the item in `row` (from 0) of a list on the screen.
void clickRow(QListWidget* list, int row);

// The texts of a list's items, in order.
QStringList itemTexts(const QListWidget* list);

// Fills a box on the screen with numbered sentences, five to a paragraph, until it holds
// `boxes` times as many lines as it shows; gives the text.
QString fillBoxes(QPlainTextEdit* box, int boxes);
