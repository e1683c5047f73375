// What a screen reader announces for each control: the caption the teacher sees, whenever it
// changes, and for a box the caption of the label beside it.
#include "about/frmAbout.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "help/helper.h"
#include "mainwindow.h"
#include "settings/rf2.h"
#include "testhome.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Qt keeps the interface in a cache of its own, so nothing is deleted here. An object without an
// interface gives "(nothing)", which shows up as the actual value when a QCOMPARE fails.
QString heard(QObject* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(nothing)");
}

// What the teacher reads: a caption with its runs of blanks taken as one, without the
// access-key mark.
QString asRead(QString caption)
{
    // The mark goes before the blanks are folded: "a & b" becomes "a  b" and then "a b", while the
    // other order would leave two blanks. simplified() also cuts blanks at both ends, so "final
    // year level " reads "final year level".
    return caption.remove(u'&').simplified();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each data row, so every
// row of boxesAreNamed() starts a program of its own and no caption changed by one test reaches
// the next.
class TestScreenReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void captionsAreHeardAsShown();
    void boxesAreNamed_data();
    void boxesAreNamed();
    void changedCaptionsAreHeard();

private:
    // Declared before the program so that it is destroyed after it: members go in reverse order,
    // and the program was started from this home.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    // Every window of the program, the help window and the About box opened.
    QList<QWidget*> windows();
};

void TestScreenReader::init()
{
    home = std::make_unique<TestHome>();
    home->installSuppliedData();
    // The supplied data must be in place by now, since the program reads its files as it starts.
    m = home->startProgram();
}

void TestScreenReader::cleanup()
{
    // The program goes first, while the home it was started from still exists.
    m.reset();
    home.reset();
}

QList<QWidget*> TestScreenReader::windows()
{
    // Both calls come before the list is built, because helpWindow and aboutBox are read from the
    // module only after the clicks that open them.
    m->form1->htt_Click();
    m->form1->abouttalv_Click();
    return {m->form1.get(), m->form2.get(), m->form3.get(), m->form4.get(),
            m->form5.get(), m->form6.get(), m->helpWindow,  m->aboutBox};
}

void TestScreenReader::captionsAreHeardAsShown()
{
    // The splash window is not among those windows() returns, so one is made here. It refers to
    // the module and is gone when this function returns, before cleanup() resets the module.
    frmsplash splash(*m);
    QList<QWidget*> all = windows();
    all.append(&splash);
    for (QWidget* window : all) {
        QCOMPARE(heard(window), asRead(window->windowTitle()));
        // The search goes through all levels, so it also meets widgets that Qt makes inside a
        // control, such as the edit field of a combo box.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Names the control in the failure message, for example "rf4/Text2", as an empty name
            // alone would not tell which box lacks one.
            const QString what = window->objectName() + u'/' + control->objectName();
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                QCOMPARE(heard(button), asRead(button->text()));
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                // A label without text shows nothing to compare with, and may still carry a name
                // given to it separately.
                if (!label->text().isEmpty())
                    QCOMPARE(heard(label), asRead(label->text()));
            } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QListWidget*>(control) ||
                       qobject_cast<QComboBox*>(control) ||
                       qobject_cast<QPlainTextEdit*>(control)) {
                // A box of its own (not the edit field inside a combo box) has a name.
                if (!qobject_cast<QComboBox*>(control->parentWidget()))
                    QVERIFY2(!heard(control).trimmed().isEmpty(), qPrintable(what));
            }
        }
    }
}

void TestScreenReader::boxesAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("labelled"); // a label beside it names it
    // The position in this list is the index in rf4's Text1 array. The trailing blank of "final
    // year level " is deliberate input: the box's name is compared as it stands, the label's name
    // with its blanks folded.
    const QStringList preparation{"school",
                                  "writer's name",
                                  "writer's position",
                                  "date",
                                  "student's gender",
                                  "given name - student",
                                  "family name - student",
                                  "student's class",
                                  "time at school",
                                  "enrolment month/year",
                                  "leaving month/year",
                                  "previous school",
                                  "clubs",
                                  "sports",
                                  "final year level ",
                                  "relationships phrase"};
    // The bound must equal the length of the list above; the last row, i = 15, pairs "Text1(15)"
    // with "relationships phrase".
    for (int i = 0; i < 16; ++i) {
        const QString box = QStringLiteral("Text1(%1)").arg(i);
        QTest::addRow("rf4 %s", qPrintable(box)) << "rf4" << box << preparation[i] << true;
    }
    QTest::newRow("rf4 saved as") << "rf4"
                                  << "Text3"
                                  << "reference saved as" << true;
    QTest::newRow("rf4 hint line") << "rf4"
                                   << "Text2"
                                   << "hint line" << false;
    // The index is written out with each caption because the rows neither follow the array's order
    // nor cover it: 5 stands between 1 and 3, and 2 has no row.
    const QList<std::pair<int, QString>> basic{{0, "Firm or School"},
                                               {1, "User's Family Name"},
                                               {5, "User's Signature Name"},
                                               {3, "Number of reference sentences"},
                                               {4, "Number of variants of each sentence"},
                                               {6, "Reference file path"},
                                               {7, "Save references to"}};
    for (const auto& [index, caption] : basic) {
        const QString box = QStringLiteral("Text1(%1)").arg(index);
        QTest::addRow("rf2 %s", qPrintable(box)) << "rf2" << box << caption << true;
    }
    QTest::newRow("help topics") << "helper"
                                 << "Combo1"
                                 << "TYPE FIRST LETTERS OF ITEM" << true;
    QTest::newRow("help text") << "helper"
                               << "Text1"
                               << "help text" << false;
    QTest::newRow("reference text") << "Form1"
                                    << "Text1"
                                    << "reference text" << false;
    QTest::newRow("message line") << "Form1"
                                  << "Text2"
                                  << "message line" << false;
    QTest::newRow("document icon") << "Form1"
                                   << "OLE1"
                                   << "Document" << false;
    QTest::newRow("heading") << "rf5"
                             << "Text3"
                             << "sentence heading" << false;
    // Object names count from 0 and spoken names from 1, so "Text2(0)" is heard as "variant name
    // 1" and, further down, "Text1(9)" as "wording 10".
    QTest::newRow("variant name 1") << "rf5"
                                    << "Text2(0)"
                                    << "variant name 1" << false;
    QTest::newRow("variant name 5") << "rf5"
                                    << "Text2(4)"
                                    << "variant name 5" << false;
    QTest::newRow("wording 10") << "rf5"
                                << "Text1(9)"
                                << "wording 10" << false;
    QTest::newRow("rf3 type name") << "rf3"
                                   << "Text3"
                                   << "type name" << false;
    QTest::newRow("rf3 variant name") << "rf3"
                                      << "Text2"
                                      << "variant name" << false;
    QTest::newRow("rf3 variant text") << "rf3"
                                      << "Text4"
                                      << "variant text" << false;
    QTest::newRow("rf3 types") << "rf3"
                               << "List1"
                               << "sentence types" << false;
    QTest::newRow("rf3 legend") << "rf3"
                                << "List3"
                                << "placeholder legend" << false;
    QTest::newRow("rf6 type name") << "rf6"
                                   << "Text1"
                                   << "type name" << false;
    QTest::newRow("rf6 variants") << "rf6"
                                  << "List2"
                                  << "variants" << false;
}

void TestScreenReader::boxesAreNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(bool, labelled);
    QWidget* form = nullptr;
    for (QWidget* w : windows()) {
        if (w->objectName() == window)
            form = w;
    }
    // QVERIFY returns from the test when it fails, so a misspelt window name ends the row here
    // instead of following a null pointer.
    QVERIFY(form);
    auto* control = form->findChild<QWidget*>(box);
    QVERIFY(control);
    QCOMPARE(heard(control), name);
    if (labelled) {
        // The label is tied to the box, so a screen reader tells which label names it.
        QStringList labels;
        // Asks for the objects that stand to this control in the relation of a label, and collects
        // what each of them announces.
        for (const auto& [label, relation] :
             QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label))
            labels.append(label->text(QAccessible::Name));
        // Comparing whole lists demands exactly one label: none, or a second one tied to the same
        // box, fails as a wrong name does.
        QCOMPARE(labels, QStringList{name.simplified()});
    }
}

// Every caption the program changes is heard as it now reads, never as it first read.
void TestScreenReader::changedCaptionsAreHeard()
{
    Form1& main = *m->form1;
    rf4& preparation = *m->form4;
    rf5& choice = *m->form5;
    // Set before the new reference begins. With two sentences the second choice is already the
    // last, which is what turns the caption from "next sentence" to "completed and OK" below.
    m->SentenceCount = 2;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(heard(&main), asRead(QStringLiteral("writing references at ") + m->SchoolName));

    main.newref->trigger();
    QTest::keyClicks(preparation.Text1[rf4::GivenName], QStringLiteral("Ann"));
    QTest::keyClicks(preparation.Text1[rf4::FamilyName], QStringLiteral("Cole"));
    QTest::mouseClick(preparation.Command1, Qt::LeftButton);
    // The title is checked first to hold two blanks between the names, so that the next line
    // really tests the folding and not a title that had one blank anyway.
    QCOMPARE(choice.windowTitle(), QStringLiteral("Preparing a reference for Ann  Cole"));
    QCOMPARE(heard(&choice), QStringLiteral("Preparing a reference for Ann Cole"));

    // Picks a wording by its row, counted from 0, by clicking its box in the choice window.
    const auto choose = [&choice](int row) { click(choice.Text1[row]); };
    choose(0);
    QCOMPARE(heard(command6(main)), QStringLiteral("next sentence"));
    QTest::mouseClick(command6(main), Qt::LeftButton);
    choose(1);
    QCOMPARE(heard(command6(main)), QStringLiteral("completed and OK"));
    QTest::mouseClick(command7(main), Qt::LeftButton);
    // The comparison minds capitals: this caption is "Next Sentence", unlike the "next sentence"
    // heard after the first choice, so a name left from that earlier caption would fail.
    QCOMPARE(heard(command6(main)), QStringLiteral("Next Sentence"));
    QTest::mouseClick(command6(main), Qt::LeftButton);
    choose(2);
    QCOMPARE(heard(command6(main)), QStringLiteral("completed and OK"));
    QTest::mouseClick(command6(main), Qt::LeftButton);
    QTest::mouseClick(command2(main), Qt::LeftButton); // "repeat -  same student"
    // The button last read "completed and OK"; hearing "next sentence" again shows that the repeat
    // has replaced that name too.
    QCOMPARE(heard(command6(main)), QStringLiteral("next sentence"));
    QCOMPARE(heard(command2(main)), QStringLiteral("repeat - same student"));

    main.abouttalv_Click();
    // The pointer is read after the click above, which opens the box.
    QCOMPARE(heard(m->aboutBox), QStringLiteral("About TALV"));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
