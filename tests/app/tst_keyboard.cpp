// Every window from the keyboard: the menus, Enter on a focused button, the editors' lists and
// the help window.
#include "about/frmAbout.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/talvfiles.h"
#include "core/textrules.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "heardlog.h"
#include "help/helper.h"
#include "settings/rf2.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Drives the running program by key presses alone and checks what the keys reached: the menu item
// heard, the clicks counted, the widget in focus, the record stored in a file. Qt Test calls init
// before each test function, and before each row of a data-driven one, so every case gets a new
// home and a newly started program. The _data functions fill the rows that their namesakes fetch.
// Keys are sent without naming a target, so a window has to be active, and the right widget in
// focus, before they are pressed.
class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menusOpenFromTheKeyboard_data();
    void menusOpenFromTheKeyboard();
    void enterPressesAFocusedButton_data();
    void enterPressesAFocusedButton();
    void sentenceEditorByKeyboard();
    void helpTopicsByArrowKeys();

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
};

void TestKeyboard::init()
{
    home = std::make_unique<TestHome>();
    // The data goes in before the start, because the program reads its files while starting.
    home->installSuppliedData();
    m = home->startProgram();
    // Key presses go to whatever is active, so without this the first Alt might not reach the menu
    // bar.
    activate(m->form1.get());
}

void TestKeyboard::cleanup()
{
    // The program goes before the home that started it and holds its files.
    m.reset();
    home.reset();
}

void TestKeyboard::menusOpenFromTheKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys"); // after the Alt key that takes the menu bar
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // Keys travel through the table as int and are cast back to Qt::Key when pressed.
    const int down = Qt::Key_Down, right = Qt::Key_Right, left = Qt::Key_Left;
    QTest::newRow("review last reference") << QList<int>{down} << "lastref"
                                           << "review last reference";
    QTest::newRow("write new reference") << QList<int>{down, down} << "newref"
                                         << "write new reference";
    QTest::newRow("basic information file") << QList<int>{right, down} << "binf"
                                            << "basic information file";
    // Right moves to the second menu, Down opens it on "basic information file", the second Down
    // reaches the submenu's entry, and Right opens the submenu on its first item.
    QTest::newRow("submenu, first item") << QList<int>{right, down, down, right} << "altsen"
                                         << "altering sentence type and names";
    QTest::newRow("submenu, second item")
        << QList<int>{right, down, down, right, down} << "chrefsen"
        << "changing reference sentences";
    QTest::newRow("help topics") << QList<int>{right, right, down} << "htt"
                                 << "kestrane talv help topics";
    // Left from the first menu wraps round to the last one.
    QTest::newRow("about, from the left") << QList<int>{left, down, down} << "abouttalv"
                                          << "about TALV";
}

void TestKeyboard::menusOpenFromTheKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    auto* action = m->form1->findChild<QAction*>(item);
    QVERIFY(action);
    // Both the spy and the log have to exist before the first key, or they would miss what it
    // causes.
    QSignalSpy triggered(action, &QAction::triggered);
    HeardLog log;
    press(Qt::Key_Alt);
    for (int key : keys)
        press(Qt::Key(key));
    // The caption is checked before Return, while the item is still highlighted; afterwards the
    // menu is closed.
    QCOMPARE(log.lastFocused(), caption);
    press(Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
}

void TestKeyboard::enterPressesAFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    const int enter = Qt::Key_Return;
    const int none = Qt::NoModifier;
    QTest::newRow("main window") << "Form1"
                                 << "Command2" << enter << none << 1;
    QTest::newRow("basic information") << "rf2"
                                       << "Command2" << enter << none << 1;
    QTest::newRow("sentence text editor") << "rf3"
                                          << "Command2" << enter << none << 1;
    QTest::newRow("preparation form") << "rf4"
                                      << "Command2" << enter << none << 1;
    // The keypad's key has its own code, Key_Enter, and carries KeypadModifier, so handling
    // Key_Return alone would fail this row.
    QTest::newRow("keypad Enter") << "rf4"
                                  << "Command2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << 1;
    // Zero presses expected: a handler that looked at the key and not at the modifiers would fail
    // here.
    QTest::newRow("Ctrl+Enter is not Enter")
        << "rf4"
        << "Command2" << enter << int(Qt::ControlModifier) << 0;
    QTest::newRow("choice form") << "rf5"
                                 << "Command2" << enter << none << 1;
    QTest::newRow("names editor") << "rf6"
                                  << "Command1" << enter << none << 1;
    // A dialog presses its buttons on Enter itself: once, not twice.
    QTest::newRow("About box") << "frmAbout"
                               << "cmdOK" << enter << none << 1;
}

void TestKeyboard::enterPressesAFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    Form1& main = *m->form1;
    QWidget* w = nullptr;
    if (window == u"Form1") {
        main.newref_Click(); // shows the result buttons
        w = &main;
    } else if (window == u"frmAbout") {
        // The pointer to the box is read after the click that opens it.
        main.abouttalv_Click();
        w = m->aboutBox;
    } else {
        // The other forms exist from the start, so they are found by object name; a name that
        // matches none leaves w null and fails the check below.
        for (QWidget* form : QList<QWidget*>{m->form2.get(), m->form3.get(), m->form4.get(),
                                             m->form5.get(), m->form6.get()}) {
            if (form->objectName() == window)
                w = form;
        }
    }
    QVERIFY(w);
    activate(w);
    // The window system may activate a window with a delay, so this waits for it; a key pressed
    // earlier could go to another window.
    QTRY_COMPARE(QApplication::activeWindow(), w);
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);
    QVERIFY(b->isVisible());
    b->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(b, &QPushButton::clicked);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An exact count catches an ignored key (0) as well as a button pressed by both its own
    // handling and the dialog's (2).
    QCOMPARE(clicked.count(), presses);
}

void TestKeyboard::sentenceEditorByKeyboard()
{
    // The same path as the "submenu, second item" row, with Return added to open the editor.
    press(Qt::Key_Alt);
    for (Qt::Key key :
         {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
        press(key);
    rf3& w = *m->form3;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString path = m->dataFile(talvfiles::SentenceBankFile);
    fileio::Outcome read;
    // Record 2, entry 3 is what the keys below pick as row 1 of List1 and row 2 of List2: both
    // numbers are one above the row.
    const QString before = talvfiles::readSentenceRecord(path, 2, &read)[3].trimmed();
    // An empty wording would let the later comparisons pass without showing that the right one was
    // opened.
    QVERIFY(!before.isEmpty());
    // Tab to the type list, the second type, its variants, the third variant.
    while (QApplication::focusWidget() != w.List1) {
        press(Qt::Key_Tab);
        // Reaching Command2 first fails the test, so the loop does not go round the tab order for
        // ever.
        QVERIFY(QApplication::focusWidget() != w.Command2);
    }
    // Home first, so that Down lands on row 1 whichever row was current when the list took the
    // focus.
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QVERIFY(w.List2->isVisible());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.List2);
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // The opened wording takes the keyboard, ready to be rewritten.
    QCOMPARE(QApplication::focusWidget(), w.Text4);
    QCOMPARE(w.Text4->toPlainText().trimmed(), before);
    // The cursor goes to the start, so the typed words stand in front of the old wording.
    press(Qt::Key_Home, Qt::ControlModifier);
    typeHere(QStringLiteral("Again: "));
    // Tab has to leave the text box and not type a tab into it; the second one arrives at the save
    // button.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    press(Qt::Key_Return);
    // Read back from the file, not from the box, so the press of Command1 must have stored it.
    QCOMPARE(talvfiles::readSentenceRecord(path, 2, &read)[3].trimmed(), "Again: " + before);
}

void TestKeyboard::helpTopicsByArrowKeys()
{
    m->form1->htt_Click();
    helper* w = m->helpWindow;
    QVERIFY(w);
    activate(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(QApplication::focusWidget(), w->Combo1);
    // Down alone picks a topic and shows its text; no Enter is needed.
    press(Qt::Key_Down);
    QVERIFY(w->Text1->isVisible());
    const QString first = w->Text1->toPlainText();
    const int firstRecord = m->HelpRecordNumber;
    press(Qt::Key_Down);
    // Number and text are both compared, so neither can move on without the other.
    QVERIFY(m->HelpRecordNumber != firstRecord);
    QVERIFY(w->Text1->toPlainText() != first);
    press(Qt::Key_Up);
    QCOMPARE(m->HelpRecordNumber, firstRecord);
    QCOMPARE(w->Text1->toPlainText(), first);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    // Ctrl+S saves the text as a double click does.
    press(Qt::Key_Home, Qt::ControlModifier);
    typeHere("Typed here. ");
    press(Qt::Key_S, Qt::ControlModifier);
    fileio::Outcome read;
    // Up went back to the first topic, so its record is the one the save must have changed.
    const QString stored = fileio::readRecord(home->dataFolder() + "talvhhh.hlp",
                                              talvfiles::HelpRecordLength, firstRecord, &read);
    QVERIFY(read.ok());
    // The expected text takes the same steps to file form and fixed length, so the whole record is
    // compared, with the 12 typed characters in front.
    QCOMPARE(stored, textrules::fixedText(textrules::toFileText("Typed here. " + first),
                                          talvfiles::HelpRecordLength));
}

// Makes the QApplication and runs the tests; the .moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
