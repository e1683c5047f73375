#pragma once

#include <QString>
#include <Qt>

// Keys as the keyboard sends them: to the open menu, else to the control with the focus, else
// to the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` where the focus is.
void typeHere(const QString& text);
