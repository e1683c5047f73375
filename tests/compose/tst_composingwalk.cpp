// A whole reference from the keyboard alone, and what a screen reader is told on the way.
#include "composefixture.h"
#include "driving.h"
#include "heardlog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>

#include <algorithm>

namespace {

// The preparation form tells this hint when it opens, so it comes first among the alerts of the
// whole walk.
const QString OpeningHint =
    QStringLiteral("click in the boxes you wish to change or used tab to proceed down the page. "
                   "You do not need to type capitals - they will be inserted by the program "
                   "where needed");

// "|15" stands for the given name, and "~" ends the wording without being written. For Ann, row 4
// becomes "Ann chose wording 4. ", with the blank before "~" kept.
QString wording(int row)
{
    return QStringLiteral("|15 chose wording %1. ~").arg(row);
}

} // namespace

// Each test starts from the fresh program of init(). Most go on with proceed() and choose().
// press() names no window, so the window meant to get a key has to be active first; that is why
// the helpers and tests wait for activation after each step that changes windows.
class TestComposingWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void wholeReferenceFromTheKeyboard();
    void altKeysChooseTheirRow_data();
    void altKeysChooseTheirRow();
    void rowsAreHeardByNumberAndVariantName_data();
    void rowsAreHeardByNumberAndVariantName();
    void keysMoveOn_data();
    void keysMoveOn();
    void altUUndoesTheLastSentence();
    void sentenceKeysPressOnlyShownButtons_data();
    void sentenceKeysPressOnlyShownButtons();
    void messageLineIsAnnounced();
    void preparationHintsAreHeardWithTheirBox_data();
    void preparationHintsAreHeardWithTheirBox();

private:
    ComposeFixture f;
    // "ok - proceed with reference" for Ann Cole, the choice form active.
    void proceed();
    // Chooses `row` of the shown sentence with its key; the main window takes the keyboard.
    void choose(int row);
};

// The three sentences differ in which rows hold text: the first has all ten, the second only row
// 1, the third only row 3. A test that goes past the first sentence must choose a row that is
// filled. The bank file holds ten records, but the count of 3 ends the reference after the third.
void TestComposingWalk::init()
{
    QStringList first;
    for (int row = 1; row <= 10; ++row)
        first.append(wording(row));
    f.start(3, {first,
                {QStringLiteral("|11 works hard. ~")},
                {QString(), QString(), QStringLiteral("Signed by |02. ~")}});
    activate(&f.main());
}

// The program goes before the home it runs in, and both are gone before the next init() builds new
// ones.
void TestComposingWalk::cleanup()
{
    f.m.reset();
    f.home.reset();
}

// Fills the boxes and calls the button's handler directly, since the keyboard's way through this
// form is the whole walk's subject. The gender matters too: M makes "|11" come out as "He", while
// the student file of the fixture holds F.
void TestComposingWalk::proceed()
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    p.Text1[4]->setText(QStringLiteral("M"));
    p.Text1[5]->setText(QStringLiteral("Ann"));
    p.Text1[6]->setText(QStringLiteral("Cole"));
    p.Command1_Click();
    QVERIFY(QTest::qWaitForWindowActive(&f.choice()));
}

void TestComposingWalk::choose(int row)
{
    // Rows 1 to 9 have their own digit, and row 10 has 0: 4 % 10 gives Key_4, 10 % 10 gives Key_0.
    press(Qt::Key(Qt::Key_0 + row % 10), Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowActive(&f.main()));
}

void TestComposingWalk::wholeReferenceFromTheKeyboard()
{
    // Made before the first key, so that the hint told when the preparation form opens is in the
    // log as well.
    HeardLog log;
    rf4& p = f.prep();
    rf5& c = f.choice();

    // The menu bar from the Alt key, "file  " opened, its second item.
    press(Qt::Key_Alt);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(log.lastFocused(), QStringLiteral("write new reference"));
    press(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QCOMPARE(log.lastFocused(), QStringLiteral("ok - proceed with reference"));

    // Down the page in the tab order to the given name, then box by box to the gender box.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(log.lastFocused(), QStringLiteral("given name - student"));
    // One entry for each box from the given name to the gender, so the order here must be the tab
    // order. The empty entry types nothing, and its Tab still passes the box. All is typed in
    // small letters; "Ann Cole" and "He" further down show that the capitals were put in and that
    // "m" was understood.
    const QStringList typed{
        "ann",        "cole",       "10b",    "five years", "february 2020", "december 2025",
        "st peter's", "chess club", "tennis", "",           "a good friend", "m"};
    for (const QString& text : typed) {
        typeHere(text);
        press(Qt::Key_Tab);
    }
    QCOMPARE(log.lastFocused(), QStringLiteral("hint line"));
    // This closes the round of the tab order: 6 steps to the given name, 12 through the boxes and
    // 3 from the hint line make 21 from the ok button back to itself. A control added to the form
    // changes these counts.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(log.lastFocused(), QStringLiteral("ok - proceed with reference"));
    press(Qt::Key_Return);

    // Each sentence is heard from its heading; each choice hands the keyboard to the main
    // window, on the button that moves on.
    const QList<std::pair<int, QString>> walk{{2, "next sentence | Alt+N"},
                                              {1, "next sentence | Alt+N"},
                                              {3, "completed and OK | Alt+N"}};
    for (qsizetype k = 0; k < walk.size(); ++k) {
        // The rows 2, 1 and 3 are ones that init() filled for their sentence. The caption is what
        // the button says after the choice, and it differs for the last sentence, where the button
        // completes the reference.
        const auto& [row, caption] = walk[k];
        QVERIFY(QTest::qWaitForWindowActive(&c));
        QCOMPARE(heard(&c), QStringLiteral("Preparing a reference for Ann Cole"));
        QCOMPARE(log.lastFocused(), QStringLiteral("sentence heading"));
        QVERIFY(c.Text3->text().startsWith(QStringLiteral("sentence  %1 of  3").arg(k + 1)));
        choose(row);
        QCOMPARE(log.lastFocused(), caption);
        // The second sentence is left with Space and the others with Return, so one walk tries
        // both keys on the button.
        press(k == 1 ? Qt::Key_Space : Qt::Key_Return);
    }

    // Complete: the message is told, and the keyboard is on "ok", which saves.
    QVERIFY(c.isHidden());
    // The whole list is compared, so an announcement too many fails the test just as a missing one
    // does.
    QCOMPARE(
        log.alerts(),
        (QStringList{QStringLiteral("hint line: ") + OpeningHint,
                     QStringLiteral("message line: The reference for Ann Cole is ready to "
                                    "be saved as ") +
                         QDir::toNativeSeparators(f.savePath() + QStringLiteral("rfconn.doc")) +
                         QStringLiteral(" - press ok to save it")}));
    QCOMPARE(log.lastFocused(), QStringLiteral("ok"));
    press(Qt::Key_Return);
    QCOMPARE(fileBytes(f.savePath() + QStringLiteral("rfconn.doc")),
             QByteArray("Ann chose wording 2. He works hard. Signed by J. M. Brown. \r\n"));
    QCOMPARE(f.home->messages, QStringList());
}

void TestComposingWalk::altKeysChooseTheirRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    for (int row = 1; row <= 10; ++row)
        QTest::addRow("Alt+%d", row % 10)
            << int(Qt::Key_0 + row % 10) << int(Qt::AltModifier) << row;
    // Keys of the keypad carry KeypadModifier beside Alt, so a handler that compares the modifiers
    // with Alt alone would miss this row.
    QTest::newRow("Alt and the keypad's 3")
        << int(Qt::Key_3) << int(Qt::AltModifier | Qt::KeypadModifier) << 3;
}

void TestComposingWalk::altKeysChooseTheirRow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    proceed();
    rf5& c = f.choice();
    Form1& main = f.main();
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString chosen = QStringLiteral("Ann chose wording %1. ").arg(row);
    QCOMPARE(text1(main)->toPlainText(), chosen);
    QCOMPARE(f.m->ChosenSentences[1], chosen);
    // Between sentences the choice form is minimized, not hidden; it is hidden only once the
    // reference is complete.
    QVERIFY(c.windowState() & Qt::WindowMinimized);
    QVERIFY(command6(main)->isVisible());
    QVERIFY(command7(main)->isVisible());
    // The main window has the keyboard, on the button that moves on.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(QApplication::focusWidget(), command6(main));
}

void TestComposingWalk::rowsAreHeardByNumberAndVariantName_data()
{
    QTest::addColumn<int>("row");
    for (int row = 1; row <= 10; ++row)
        QTest::addRow("row %d", row) << row;
}

void TestComposingWalk::rowsAreHeardByNumberAndVariantName()
{
    QFETCH(int, row);
    const QString number = QString::number(row);
    proceed();
    rf5& c = f.choice();
    // The controls are counted from 0, but VariantNames from 1 in both the sentence and the row:
    // row 10 is Text1[9] and VariantNames[1][10].
    const int i = row - 1;
    const QString key = QStringLiteral("Alt+") + QString::number(row % 10);
    QCOMPARE(c.Label2[i]->text(), number);
    QCOMPARE(heard(c.Label2[i]),
             number + QStringLiteral(" | ") + key + QStringLiteral(" chooses this wording"));
    // The wording box as a screen reader hears it in its row with the variant name `name`.
    const auto wordingHeard = [&number](const QString& name) {
        return QStringLiteral("wording %1 | %1, %2").arg(number, name);
    };
    // With a blank name the next comparison would say nothing about whether the name is heard.
    QVERIFY(!f.m->VariantNames[1][row].trimmed().isEmpty());
    QCOMPARE(heard(c.Text1[i]), wordingHeard(f.m->VariantNames[1][row].simplified()));

    // The next sentence's names, and a name the teacher types, are heard as they now read.
    HeardLog log;
    choose(row);
    press(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(&c));
    const QString next = f.m->VariantNames[2][row].simplified();
    QCOMPARE(heard(c.Text1[i]), wordingHeard(next));
    c.Text2[i]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.Text2[i], Qt::Key_End);
    // The doubled blanks are typed on purpose: the name is heard with each run of blanks as one,
    // so "  and  more" is expected as " and more".
    typeHere(QStringLiteral("  and  more"));
    QCOMPARE(heard(c.Text1[i]), wordingHeard(next + QStringLiteral(" and more")));
    // Told as it changes, so a reader on the wording box hears it.
    QVERIFY(std::any_of(log.events.begin(), log.events.end(), [&c, i](const auto& e) {
        return e.type == QAccessible::DescriptionChanged && e.object == c.Text1[i];
    }));
}

void TestComposingWalk::keysMoveOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fromTheReferenceText"); // the focus moved there first
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << false;
    QTest::newRow("Alt+N from the reference text")
        << int(Qt::Key_N) << int(Qt::AltModifier) << true;
}

void TestComposingWalk::keysMoveOn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fromTheReferenceText);
    proceed();
    rf5& c = f.choice();
    Form1& main = f.main();
    // The choice form is left with the focus on a wording box.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.Text1[0]);
    choose(4);
    QCOMPARE(QApplication::focusWidget(), command6(main));
    if (fromTheReferenceText)
        press(Qt::Key_Backtab);
    // Compares two truths: the reference text has the focus exactly when the row asks for it. In
    // the other rows the focus stays on the button, which Return and Space need.
    QCOMPARE(QApplication::focusWidget() == text1(main), fromTheReferenceText);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Tried repeatedly, because the move to the next sentence need not be finished when press()
    // returns.
    QTRY_COMPARE(f.m->CurrentSentence, 2);
    QVERIFY(!(c.windowState() & Qt::WindowMinimized));
    // The next sentence is taken up from its heading.
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QCOMPARE(QApplication::focusWidget(), c.Text3);
    QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Ann chose wording 4. "));
}

void TestComposingWalk::altUUndoesTheLastSentence()
{
    proceed();
    rf5& c = f.choice();
    Form1& main = f.main();
    choose(1);
    press(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(&c));
    choose(1);
    QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Ann chose wording 1. He works hard. "));
    // Two sentences are written by now, and the undo takes back only the second, "He works hard.
    // ".
    press(Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(text1(main)->toPlainText(), QStringLiteral("Ann chose wording 1. "));
    QCOMPARE(heard(command6(main)), QStringLiteral("Next Sentence | Alt+N"));
    QCOMPARE(heard(command7(main)), QStringLiteral("undo last sentence | Alt+U"));
    // "Next Sentence" offers the undone sentence again.
    press(Qt::Key_N, Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QCOMPARE(f.m->CurrentSentence, 2);
}

void TestComposingWalk::sentenceKeysPressOnlyShownButtons_data()
{
    QTest::addColumn<bool>("completed"); // else the window at rest
    QTest::addColumn<int>("key");
    QTest::newRow("at rest, Alt+N") << false << int(Qt::Key_N);
    QTest::newRow("at rest, Alt+U") << false << int(Qt::Key_U);
    QTest::newRow("completed, Alt+N") << true << int(Qt::Key_N);
    QTest::newRow("completed, Alt+U") << true << int(Qt::Key_U);
}

// In both states the button for moving on is hidden, so its key and the undo key must change
// nothing. The text, the sentence number and the caption are noted first and compared after the
// key.
void TestComposingWalk::sentenceKeysPressOnlyShownButtons()
{
    QFETCH(bool, completed);
    QFETCH(int, key);
    Form1& main = f.main();
    if (completed) {
        // With a single sentence, one choice and Return complete the reference. It is set before
        // proceed(), so that the walk begins with the new count.
        f.m->SentenceCount = 1;
        proceed();
        choose(1);
        press(Qt::Key_Return);
    }
    const QString text = text1(main)->toPlainText();
    const int sentence = f.m->CurrentSentence;
    const QString caption = command6(main)->text();
    QVERIFY(command6(main)->isHidden());
    press(Qt::Key(key), Qt::AltModifier);
    // A press that took effect late would slip past the checks if they ran at once.
    QTest::qWait(200); // longer than a button's pressed look lasts
    QCOMPARE(f.m->CurrentSentence, sentence);
    QCOMPARE(text1(main)->toPlainText(), text);
    QCOMPARE(command6(main)->text(), caption);
    QVERIFY(f.choice().isHidden());
}

void TestComposingWalk::messageLineIsAnnounced()
{
    f.m->SentenceCount = 1;
    proceed();
    Form1& main = f.main();
    // Made only after proceed(), so the hint of the preparation form is not among the alerts, and
    // the message line's own come first.
    HeardLog log;
    choose(1);
    press(Qt::Key_Return);
    // The name is read before anything is saved; the check at the end uses it to show that "ok" on
    // an empty text made no file.
    const QString path = f.m->ReferenceFileName;
    const QString ready = QStringLiteral("message line: The reference for Ann Cole is ready to "
                                         "be saved as ") +
                          QDir::toNativeSeparators(path) + QStringLiteral(" - press ok to save it");
    QCOMPARE(log.alerts(), QStringList{ready});
    // What a screen reader's bridge takes the text from, as the line shows it.
    QVERIFY(std::any_of(log.events.begin(), log.events.end(), [&main](const auto& e) {
        return e.object == text2(main) &&
               (e.type == QAccessible::TextInserted || e.type == QAccessible::TextUpdated);
    }));

    // "ok" on a reference emptied by hand: the message that nothing was saved is told too.
    text1(main)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    command1(main)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(log.alerts(), (QStringList{ready, QStringLiteral("message line: The reference "
                                                              "text is empty, so it has not "
                                                              "been saved.")}));
    QVERIFY(!QFileInfo::exists(path));
}

void TestComposingWalk::preparationHintsAreHeardWithTheirBox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("said");
    QTest::newRow("writer's name")
        << 1
        << "writer's name | include qualifications after the name if you wish to have "
           "them printed";
    QTest::newRow("time at school")
        << 8 << "time at school | write this as 'five years' or 'six months' or 'three terms'";
    QTest::newRow("relationships phrase")
        << 15
        << "relationships phrase | this is not needed for most students - few sentences "
           "use it";
    // This box is reached from the writer's name, which has a hint, so hearing the name alone
    // shows that the earlier hint does not linger.
    QTest::newRow("a box without a hint") << 2 << "writer's position";
}

void TestComposingWalk::preparationHintsAreHeardWithTheirBox()
{
    QFETCH(int, box);
    QFETCH(QString, said);
    rf4& p = f.prep();
    HeardLog log;
    f.main().newref->trigger();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QCOMPARE(log.alerts(), QStringList{QStringLiteral("hint line: ") + p.Text2->toPlainText()});
    // Reached from the box before it, and from a box with a hint of its own.
    p.Text1[box == 15 ? 8 : box - 1]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    // Box 15 is approached from box 8, which has a hint of its own: the Tab above leads to box 9,
    // and six more lead to 15. The other boxes are one Tab from their neighbour.
    if (box == 15) {
        for (int i = 9; i < 15; ++i)
            press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), p.Text1[box]);
    QCOMPARE(log.lastFocused(), said);
}

QTEST_MAIN(TestComposingWalk)
#include "tst_composingwalk.moc"
