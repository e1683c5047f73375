#include "driving.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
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
        text += sentence % 5 ? QStringLiteral(" ") : QStringLiteral("\n");
        box->setPlainText(text);
        const QScrollBar* lines = box->verticalScrollBar();
        if (lines->maximum() + lines->pageStep() >= boxes * lines->pageStep())
            return text;
    }
}
