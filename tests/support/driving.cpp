/*
 * Drives widgets through synthetic Qt mouse and key events, so a test passes through the same
 * event handlers as a user. The small helpers feed the larger ones: text entry ends in type(),
 * which sends one key click per character to a given widget. Helpers that use the focus or the
 * active window need activate() to have succeeded first. A failed QVERIFY returns from the helper
 * alone, so the calling test runs on.
 */
#include "driving.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

void activate(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
}

void click(QWidget* control)
{
    // The mouse events of a box that scrolls go to the area inside its frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        control = area->viewport();
    QTest::mouseClick(control, Qt::LeftButton);
}

void type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// An open popup comes first because it takes the keyboard while it is shown, although the focus
// widget stays set behind it.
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
    type(QApplication::focusWidget(), text);
}

namespace {

// Delete is pressed even though typing would replace the selection: with an empty `text` no key
// follows, and the box must still end up empty.
template <typename Box> void selectAllAndType(Box* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, text);
}

} // namespace

void retype(QLineEdit* box, const QString& text)
{
    selectAllAndType(box, text);
}

void retype(QPlainTextEdit* box, const QString& text)
{
    selectAllAndType(box, text);
}

void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    QVERIFY(list->isVisible());
    // Scrolling has to come before the click: visualItemRect() is in viewport coordinates and
    // changes with the scroll position, so a row out of view would give a point outside the
    // viewport.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QString fillBoxes(QPlainTextEdit* box, int boxes)
{
    QString text;
    for (int sentence = 1;; ++sentence) {
        text +=
            QStringLiteral("Sentence %1 tells what the student did well in year %1.").arg(sentence);
        // Sentences 1 to 4 end in a space and the fifth in a line break, which closes the
        // paragraph.
        text += sentence % 5 ? QStringLiteral(" ") : QStringLiteral("\n");
        box->setPlainText(text);
        const QScrollBar* lines = box->verticalScrollBar();
        // The scroll bar of a plain text box counts lines, so maximum plus pageStep is the total.
        // With 10 lines showing and `boxes` 3, the loop ends once maximum reaches 20; with `boxes`
        // 1 the first sentence is enough.
        if (lines->maximum() + lines->pageStep() >= boxes * lines->pageStep())
            return text;
    }
}

void chooseFromContextMenu(QPlainTextEdit* box, int position, const QString& caption)
{
    QTextCursor at = box->textCursor();
    at.setPosition(position);
    box->setTextCursor(at);
    box->setFocus();
    // The keyboard's menu goes to the box itself, where its cursor stands.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, box->cursorRect().center(),
                              box->mapToGlobal(box->cursorRect().center()));
    // sendEvent() returns after the handler has run, so the menu must be opened without blocking
    // for the next line to find it.
    QApplication::sendEvent(box, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu opened");
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        // The whole text must match, including any "&" that marks a mnemonic; of several equal
        // captions the last is chosen.
        if (action->text() == caption)
            chosen = action;
    }
    QVERIFY2(chosen, qPrintable(QStringLiteral("the context menu has no \"%1\"").arg(caption)));
    // Kept until the choice has done its work: a message box that the choice shows is waited
    // for in a test, and that wait would delete a menu that deletes itself as it closes, while
    // the menu's own code still runs.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    delete menu;
}
