/*
 * Sends simulated keys to a widget looked up afresh on each call; typeHere() looks only at the
 * focus, passing over an open popup.
 */
#include "keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::focusWidget();
    if (!to)
        to = QApplication::activeWindow();
    QVERIFY2(to, "no window has the keyboard");
    QTest::keyClick(to, key, modifiers);
}

void typeHere(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}
