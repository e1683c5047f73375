/*
 * Runs the program from stored wording to saved file and checks what it tells the teacher about a
 * finished reference. Two strands run through the tests: the status bar's count of things to
 * check, with the list it opens, which follow the text as it changes; and the history file, which
 * gains a row for a saved reference and from which the choice form marks wordings chosen for other
 * students. A test starts the program with its own sentences, begins a reference, chooses wordings
 * and finishes it, in that order, as each step works on the form the step before brought up.
 */
#include "check/checkpanel.h"
#include "check/findingswindow.h"
#include "classlist/classlistwindow.h"
#include "composefixture.h"
#include "faildevice.h"
#include "heardlog.h"
#include "historyentry.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>

namespace {

// A row of the history file for a reference saved today from this test's home.
QByteArray historyRow(const QString& given, const QString& family, const QString& className,
                      const QString& file, const QByteArray& sentences)
{
    // A row has 25 values: five here (date, given name, family name, class, file) and 20 in
    // `sentences`, which are ten pairs of sentence number and wording number. The caller pads
    // unused pairs with commas: "1,1" and 18 commas make 20 values. An empty class still takes its
    // place between two commas.
    return QStringLiteral("2026-03-07,%1,%2,%3,%4,").arg(given, family, className, file).toUtf8() +
           sentences + "\r\n";
}

} // namespace

// The program and its home last for one test or one data row: start() brings them up and cleanup()
// takes them down, so each test calls start() before it uses any other helper.
class TestCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void findingsOfTheCompletedReference_data();
    void findingsOfTheCompletedReference();
    void everyCommandThatFinishesTheReferenceChecksIt_data();
    void everyCommandThatFinishesTheReferenceChecksIt();
    void findingsFollowTheTeachersChanges();
    void lengthGrowsWithTheReference();
    void threeReferencesOfAClassMarkTheFourth();
    void historyFaults_data();
    void historyFaults();

private:
    ComposeFixture f;
    void start(double sentences, const QList<QStringList>& records);
    // "write new reference", the student's details typed, "ok - proceed with reference".
    void begin(const QString& given, const QString& family, const QString& gender);
    // Chooses wording `row` (from 0) of the sentence shown and presses "next sentence".
    void choose(int row);
    // Looked up afresh at each call, as the panel belongs to a main window that is replaced from
    // test to test.
    CheckPanel& panel() const { return *f.main().checkPanel; }
    // Clicks the findings in the status bar; the list, shown and active, or null.
    FindingsWindow* openFindings();
    // cleanup() empties f.home, so this can be asked for between start() and cleanup() but not
    // outside them.
    QString historyFile() const { return f.home->dataFolder() + QStringLiteral("talvhistory.csv"); }
    // In these tests the letters are the first two of the family name and the last two of the
    // given name: Ann Cole gives "conn", Ben Dale "daen" and Cara Eng "enra".
    QString savedAs(const QString& letters) const
    {
        return f.savePath() + QStringLiteral("rf") + letters + QStringLiteral(".doc");
    }
};

void TestCheck::initTestCase()
{
    // No print server: there is no default printer, whatever this machine has set up.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // Either variable can name a default printer by itself, so both go as well as the server. The
    // environment belongs to the process, and setting it once here holds for all the tests.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestCheck::cleanup()
{
    // The program goes first, while the home it was started from is still there.
    f.m.reset();
    f.home.reset();
}

void TestCheck::start(double sentences, const QList<QStringList>& records)
{
    // The main window is made active as well, since the tests press keys and compare the focus,
    // and both depend on which window is active.
    f.start(sentences, records);
    activate(&f.main());
}

void TestCheck::begin(const QString& given, const QString& family, const QString& gender)
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    // Each box is left for the next, so it takes its capitals and names the file.
    for (const auto& [box, text] :
         {std::pair(rf4::GivenName, given), std::pair(rf4::FamilyName, family),
          std::pair(rf4::StudentGender, gender)}) {
        // The click moves the focus and so leaves the box before it; the last box is left by the
        // click on Command1. Names may therefore be typed in small letters: "ann" comes out as
        // "Ann".
        click(p.Text1[box]);
        retype(p.Text1[box], text);
    }
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

void TestCheck::choose(int row)
{
    // The click puts the wording in the reference; the button then moves on. After the last
    // sentence that same button completes the reference, so with one sentence a single choose()
    // finishes it.
    click(f.choice().Text1[row]);
    click(command6(f.main()));
}

FindingsWindow* TestCheck::openFindings()
{
    // Null stands for three cases: no findings shown to click, no window made, or a window that
    // did not become active in time. Callers check for it before using the window.
    if (!panel().findings->isVisible())
        return nullptr;
    click(panel().findings);
    FindingsWindow* w = panel().window;
    // A window of the main window counts as active while the main window is.
    return w && QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }) ? w : nullptr;
}

void TestCheck::findingsOfTheCompletedReference_data()
{
    QTest::addColumn<QString>("stored"); // the wording chosen for Ann Cole, a girl
    QTest::addColumn<QString>("typed");  // at the end of the reference once it is complete
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("selected"); // by choosing the first row
    // The excerpt gives up to three words on each side of the finding, and "..." stands for what
    // is cut. In "Ann is proud of his work." the three before "his" are "is proud of", so "Ann" is
    // dropped.
    QTest::newRow("a girl's reference with his")
        << "|15 is proud of his work. ~"
        << ""
        << "1 thing to check"
        << QStringList{"\"his\" in a girl's reference: ... is proud of his work."} << "his";
    // Names are matched as whole words: "Dalesway" begins with "Dale" and is still no finding. The
    // next row has the name as a word of its own.
    QTest::newRow("the last student's family name inside another word")
        << "|15 walked the Dalesway. ~"
        << ""
        << "nothing to check" << QStringList{} << "";
    QTest::newRow("the last student's family name as a word")
        << "|15 sat beside Dale. ~"
        << ""
        << "1 thing to check"
        << QStringList{"\"Dale\" names another student, Ben Dale: Ann sat beside Dale."} << "Dale";
    // Typed after the reference is complete, because the same |15 in the stored wording is filled
    // in with "Ann".
    QTest::newRow("a placeholder left over")
        << "|15 works hard. ~"
        << "|15"
        << "1 thing to check"
        << QStringList{"\"|15\", a placeholder not filled in: Ann works hard. |15"} << "|15";
    QTest::newRow("the the") << "|15 sang in the the choir. ~"
                             << ""
                             << "1 thing to check"
                             << QStringList{"\"the the\", a word written twice: Ann sang in the "
                                            "the choir."}
                             << "the the";
    // Findings stand in the order of the text, not by kind: "Dale" starts at character 8 and "his"
    // at 17, so choosing the first row selects "Dale".
    QTest::newRow("two at once")
        << "|15 and Dale did his sums. ~"
        << ""
        << "2 things to check"
        << QStringList{"\"Dale\" names another student, Ben Dale: Ann and Dale did his sums.",
                       "\"his\" in a girl's reference: ... and Dale did his sums."}
        << "Dale";
}

void TestCheck::findingsOfTheCompletedReference()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, count);
    QFETCH(QStringList, rows);
    QFETCH(QString, selected);
    start(1, {{stored}});
    // Ben Dale's reference was written before.
    QVERIFY(history::append(historyFile(), historyEntry("Ben", "Dale", {{1, 2}})).ok());
    // Ann is the student being written about, so her own name in the text is no finding, while Ben
    // Dale's, known from the history, is.
    begin(QStringLiteral("ann"), QStringLiteral("cole"), QStringLiteral("f"));
    click(f.choice().Text1[0]);
    QVERIFY(panel().findings->isHidden()); // nothing is checked before the reference is complete
    click(command6(f.main()));
    if (!typed.isEmpty()) {
        text1(f.main())->moveCursor(QTextCursor::End);
        type(text1(f.main()), typed);
    }
    // Compared straight after the typing with no wait: the count has to be up to date as soon as
    // the key is handled.
    QCOMPARE(panel().findings->text(), count);
    QCOMPARE(panel().findings->accessibleName(), QString()); // heard by its caption

    // The count can be clicked even when it reads "nothing to check"; the list then opens with no
    // rows and says so in its heading.
    FindingsWindow* opened = openFindings();
    QVERIFY(opened);
    FindingsWindow& w = *opened;
    QCOMPARE(w.windowTitle(), QStringLiteral("things to check"));
    QCOMPARE(w.list->accessibleName(), QStringLiteral("things to check"));
    QCOMPARE(itemTexts(w.list), rows);
    if (rows.isEmpty()) {
        QCOMPARE(w.heading->text(),
                 QStringLiteral("Nothing to check in the reference for Ann Cole."));
        return;
    }
    QCOMPARE(w.heading->text(), QStringLiteral("To check in the reference for Ann Cole:"));
    QCOMPARE(QApplication::focusWidget(), w.list);
    QTest::keyClick(w.list, Qt::Key_Return);
    // Choosing a row selects the words in question in the reference. The focus is waited for on
    // the next line, as another window has to become active first.
    QCOMPARE(text1(f.main())->textCursor().selectedText(), selected);
    QTRY_COMPARE(QApplication::focusWidget(), text1(f.main()));
    // Nothing is blocked: "ok" saves the reference as it stands.
    const QString text = text1(f.main())->toPlainText();
    // The text was read beforehand because "ok" takes it off the screen. The file holds it with
    // one line end added and each line end written as CR LF, so the text's closing space stands
    // before the last CR LF.
    click(command1(f.main()));
    QCOMPARE(fileBytes(savedAs(QStringLiteral("conn"))),
             (text + QStringLiteral("\n")).toUtf8().replace("\n", "\r\n"));
}

void TestCheck::everyCommandThatFinishesTheReferenceChecksIt_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("onScreen"); // the text stays for the findings to be chosen in
    // "ok" saves the reference and clears it away, so the findings are still told but there is no
    // text left to select them in.
    QTest::newRow("ok") << "Command1" << true << false;
    QTest::newRow("load reference with MSWORD") << "Command3" << true << true;
    // Printing writes no reference file, and there is no printer here; the check has to run all
    // the same.
    QTest::newRow("print this reference") << "Command4" << false << true;
}

void TestCheck::everyCommandThatFinishesTheReferenceChecksIt()
{
    QFETCH(QString, command);
    QFETCH(bool, saved);
    QFETCH(bool, onScreen);
    // The second sentence is never chosen: each command finishes the reference after the first,
    // and that alone must set off the check.
    start(2, {{QStringLiteral("|15 is proud of his work. ~")}, {QStringLiteral("Done. ~")}});
    // The result buttons of "write new reference" are at hand before the last sentence.
    begin(QStringLiteral("ann"), QStringLiteral("cole"), QStringLiteral("f"));
    click(f.choice().Text1[0]);
    QVERIFY(panel().findings->isHidden());
    click(f.main().findChild<QPushButton*>(command));
    QCOMPARE(panel().findings->text(), QStringLiteral("1 thing to check"));
    // Tells the commands apart: "ok" and the word processor leave a file, printing does not.
    QCOMPARE(QFileInfo::exists(savedAs(QStringLiteral("conn"))), saved);
    FindingsWindow* opened = openFindings();
    QVERIFY(opened);
    FindingsWindow& w = *opened;
    QCOMPARE(itemTexts(w.list),
             QStringList{"\"his\" in a girl's reference: ... is proud of his work."});
    QCOMPARE(w.heading->text(),
             onScreen ? QStringLiteral("To check in the reference for Ann Cole:")
                      : QStringLiteral("To check in the reference for Ann Cole, which is no longer "
                                       "on the screen:"));
    // With the text gone the choice selects nothing, and an empty selection is what is expected;
    // the list stays usable either way.
    QTest::keyClick(w.list, Qt::Key_Return);
    QCOMPARE(text1(f.main())->textCursor().selectedText(),
             onScreen ? QStringLiteral("his") : QString());
    QTest::keyClick(w.list, Qt::Key_Escape);
    QVERIFY(!w.isVisible());

    // The next reference begins: what was told of this one is done with.
    begin(QStringLiteral("ben"), QStringLiteral("dale"), QStringLiteral("m"));
    QVERIFY(panel().findings->isHidden());
    QCOMPARE(f.main().statusBar()->currentMessage(), QString());
    click(f.choice().Text1[0]);
    QVERIFY(panel().findings->isHidden());
}

void TestCheck::findingsFollowTheTeachersChanges()
{
    start(1, {{QStringLiteral("|15 shares his ideas and his time. ~")}});
    begin(QStringLiteral("ann"), QStringLiteral("cole"), QStringLiteral("f"));
    {
        // The log lives in this block alone, so it hears what completing the reference announces
        // and none of the steps after it.
        HeardLog log;
        choose(0);
        // Heard after the message line, with the key that opens the list.
        QCOMPARE(log.alerts().size(), 2);
        QCOMPARE(log.alerts().last(), QStringLiteral("2 things to check | Alt+K opens the list"));
    }

    // The keyboard opens the list; moving through it selects each finding in the text.
    activate(&f.main());
    // Opening the list by keyboard puts the focus on it with the first row current, and that row's
    // words are selected in the text at once.
    QTest::keyClick(&f.main(), Qt::Key_K, Qt::AltModifier);
    QVERIFY(panel().window);
    FindingsWindow& w = *panel().window;
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), w.list);
    QCOMPARE(w.list->currentRow(), 0);
    QCOMPARE(text1(f.main())->textCursor().selectedText(), QStringLiteral("his"));
    // In "Ann shares his ideas and his time. " the two findings start at characters 11 and 25.
    // Both read "his", so the position is what tells which one is selected.
    QCOMPARE(text1(f.main())->textCursor().selectionStart(), 11);
    // Moving in the list moves the selection in the text while the focus stays in the list, so a
    // second Down or a Return goes on from there.
    QTest::keyClick(w.list, Qt::Key_Down);
    QCOMPARE(text1(f.main())->textCursor().selectionStart(), 25);

    // Choosing one takes the keyboard there; what is typed puts it right, and the list follows.
    QTest::keyClick(w.list, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), text1(f.main()));
    // The second "his" is still selected, so typing replaces it. The row that is left shows the
    // new text in its excerpt, "ideas and her ...", which means that it was made again and not
    // just kept.
    type(text1(f.main()), QStringLiteral("her"));
    QCOMPARE(panel().findings->text(), QStringLiteral("1 thing to check"));
    QCOMPARE(itemTexts(w.list),
             QStringList{"\"his\" in a girl's reference: Ann shares his ideas and her ..."});
    // The list was left open; the same key brings the same window forward, so `w` is still good.
    QTest::keyClick(&f.main(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QTest::keyClick(w.list, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), text1(f.main()));
    type(text1(f.main()), QStringLiteral("her"));
    QCOMPARE(panel().findings->text(), QStringLiteral("nothing to check"));
    QCOMPARE(itemTexts(w.list), QStringList());
    QCOMPARE(w.heading->text(), QStringLiteral("Nothing to check in the reference for Ann Cole."));
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("Ann shares her ideas and her time. "));
}

void TestCheck::lengthGrowsWithTheReference()
{
    // In this home |17 is empty, which leaves a full stop standing alone between two spaces.
    start(2, {{QStringLiteral("|15 joined us in |17. ~")},
              {QStringLiteral("Ten words, \r\nno more, stand in this second sentence here. ~")}});
    QLabel* length = panel().length;
    begin(QStringLiteral("ann"), QStringLiteral("cole"), QStringLiteral("f"));
    QVERIFY(!length->isVisible());
    click(f.choice().Text1[0]);
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("Ann joined us in . "));
    QVERIFY(length->isVisible());
    // The closing space counts as a character, and the lone full stop is no word: "Ann joined us
    // in . " is 19 characters and 4 words.
    QCOMPARE(length->text(), QStringLiteral("19 characters, 4 words"));
    click(command6(f.main()));
    choose(0);
    // The second sentence adds 57 characters and ten words. Its line break, stored as two
    // characters, counts as one: 19 + 57 = 76.
    QCOMPARE(length->text(), QStringLiteral("76 characters, 14 words"));
    text1(f.main())->moveCursor(QTextCursor::End);
    type(text1(f.main()), QString::fromUtf8("Zoë"));
    // Characters are counted, not bytes: the three letters of the name take the length from 76 to
    // 79, although the last one needs two bytes in UTF-8.
    QCOMPARE(length->text(), QStringLiteral("79 characters, 15 words"));
    click(command1(f.main()));
    // The length goes with the text: shown from the first wording chosen until "ok" clears the
    // reference away.
    QVERIFY(!length->isVisible());
}

void TestCheck::threeReferencesOfAClassMarkTheFourth()
{
    // The first wording uses a detail the class list leaves empty: both its marks show.
    start(2, {{QStringLiteral("|15 joined |01.|23 ~"), QStringLiteral("|15 came to |01. ~"),
               QStringLiteral("|15 arrived. ~")},
              {QStringLiteral("A hard worker. ~"), QStringLiteral("Kind to all. ~"),
               QStringLiteral("A fine singer. ~")}});
    // The details not set here stay empty; |23 is one of them, and that is what brings out the
    // other mark on the first row.
    const auto student = [](const QString& given, const QString& family, const QString& gender) {
        classlists::Student s;
        s.details[classlists::GivenName] = given;
        s.details[classlists::FamilyName] = family;
        s.details[classlists::Gender] = gender;
        s.details[classlists::Class] = QStringLiteral("10B");
        return s;
    };
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("10B"),
                             {student("Ann", "Cole", "F"), student("Ben", "Dale", "M"),
                              student("Cara", "Eng", "F"), student("Dev", "Fox", "M")}});
    QVERIFY(f.m->saveClassLists());
    // The class is in place and saved before its window opens. The rows follow the order given
    // above: 0 is Ann, 1 Ben, 2 Cara and 3 Dev.
    f.main().classlist->trigger();
    ClassListWindow& list = *f.m->classListWindow;
    // Selects a student and goes through the preparation form without typing, since the names come
    // from the class list. The choice form for the first sentence is then up.
    const auto writeFor = [&](int row) {
        list.students->setCurrentCell(row, 0);
        click(list.writeButton);
        click(f.prep().Command1);
    };
    QVERIFY(!QFileInfo::exists(historyFile()));
    // Holds the whole file expected so far. Comparing all of it after each save shows that a new
    // row is added at the end and that earlier rows are left as they were.
    QByteArray history = historyHeading();

    // Ann: wordings 1 and 1.
    writeFor(0);
    choose(0);
    choose(0);
    click(command1(f.main()));
    // "1,1,2,1" reads as sentence 1 wording 1, sentence 2 wording 1; the 16 commas leave the other
    // eight pairs empty.
    history += historyRow("Ann", "Cole", "10B", savedAs("conn"), "1,1,2,1" + QByteArray(16, ','));
    QCOMPARE(fileBytes(historyFile()), history);

    // Ben: wording 1, then wording 2 typed into before it was chosen; handed to the word
    // processor and then saved with "ok": one reference.
    writeFor(1);
    choose(0);
    QPlainTextEdit* kind = f.choice().Text1[1];
    QTextCursor cursor = kind->textCursor();
    // Position 11 in "Kind to all. " is just before the full stop, so the typing gives "Kind to
    // all of us."
    cursor.setPosition(11);
    kind->setTextCursor(cursor);
    type(kind, QStringLiteral(" of us"));
    choose(1);
    QCOMPARE(text1(f.main())->toPlainText(),
             QStringLiteral("Ben joined St Mary's College. Kind to all of us. "));
    // Two commands save the same reference, yet one row is expected. In it the changed sentence
    // has "edited" for its wording number, while sentence 1 keeps its number.
    click(command3(f.main()));
    click(command1(f.main()));
    history +=
        historyRow("Ben", "Dale", "10B", savedAs("daen"), "1,1,2,edited" + QByteArray(16, ','));
    QCOMPARE(fileBytes(historyFile()), history);

    // Cara: wordings 2 and 2, the second changed in the reference once complete.
    writeFor(2);
    choose(1);
    choose(1);
    text1(f.main())->moveCursor(QTextCursor::End);
    // From the end, two steps left pass the closing space and the full stop, so " pupils" goes in
    // before the stop. The change is made after completion and must still turn that sentence into
    // "edited".
    QTest::keyClick(text1(f.main()), Qt::Key_Left);
    QTest::keyClick(text1(f.main()), Qt::Key_Left);
    type(text1(f.main()), QStringLiteral(" pupils"));
    QCOMPARE(text1(f.main())->toPlainText(),
             QStringLiteral("Cara came to St Mary's College. Kind to all pupils. "));
    click(command1(f.main()));
    history +=
        historyRow("Cara", "Eng", "10B", savedAs("enra"), "1,2,2,edited" + QByteArray(16, ','));
    QCOMPARE(fileBytes(historyFile()), history);

    // Dev's choice form shows who has each wording already.
    writeFor(3);
    rf5& c = f.choice();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    // Gives one place to each row of the form, empty where no mark is visible, so the string also
    // tells which row a mark belongs to. Nine bars separate the ten rows.
    const auto marks = [&c] {
        QStringList shown;
        for (QLabel* mark : c.usedBefore)
            shown.append(mark->isVisible() ? mark->toolTip() : QString());
        return shown.join(u'|');
    };
    QCOMPARE(marks(), QStringLiteral("This wording was chosen for 2 other students: Ann Cole, Ben "
                                     "Dale|This wording was chosen for 1 other student: Cara "
                                     "Eng||||||||"));
    // Wording 1 of sentence 1 was chosen for Ann and Ben, wording 2 for Cara. The names are given
    // to a screen reader through the description.
    QLabel* mark = c.usedBefore[0];
    QCOMPARE(mark->accessibleName(), QStringLiteral("used before 1"));
    QCOMPARE(mark->accessibleDescription(), mark->toolTip());
    // In the strip at the row's end, below the row's other mark; the keyboard reaches it next.
    QLabel* empty = c.emptyDetails[0];
    QVERIFY(empty->isVisible());
    QCOMPARE(mark->parentWidget(), empty->parentWidget());
    // Same size and left edge, moved down by exactly one height, so the two marks neither overlap
    // nor leave a gap.
    QCOMPARE(mark->geometry(), empty->geometry().translated(0, empty->height()));
    empty->setFocus(Qt::TabFocusReason);
    QTest::keyClick(empty, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mark);
    // Reaching the mark by keyboard shows its tooltip too, with no mouse needed; it is waited for,
    // as it may come up a little later.
    QTRY_COMPARE(QToolTip::text(), mark->toolTip());

    // The mark chooses nothing; the row takes its wording as ever.
    click(mark);
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    // Choosing a wording minimises the form, so a form that is not minimised, with no text in the
    // reference, shows that the click chose nothing.
    QVERIFY(!(c.windowState() & Qt::WindowMinimized));
    choose(0);
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("Dev joined St Mary's College. "));
    // Sentence 2: Ben's and Cara's changed wordings count for no one.
    QCOMPARE(marks(),
             QStringLiteral("This wording was chosen for 1 other student: Ann Cole|||||||||"));
}

void TestCheck::historyFaults_data()
{
    QTest::addColumn<QByteArray>("before"); // the history file at start; null: none
    QTest::addColumn<bool>("writeFails");
    // %1 the history file, %2 where it was kept, * the system's reason
    QTest::addColumn<QString>("told");
    // A complete row: five values, the pair 1,1 and 18 commas make 25. The class is empty and the
    // file is simply "x".
    const QByteArray annsRow = "2026-03-01,Ann,Cole,,x,1,1" + QByteArray(18, ',') + "\r\n";
    QTest::newRow("a missing history starts empty") << QByteArray() << false << "";
    QTest::newRow("a damaged history is kept aside unread")
        << historyHeading() + annsRow + "2026-03-02,Ben\r\n"
        << false
        << "The history of saved references \"%1\" is damaged: line 3 holds 2 values where 25 "
           "belong. It has been kept as \"%2\"; the choice form marks no wording from the "
           "references saved before.";
    QTest::newRow("a failed write is told")
        << historyHeading() + annsRow << true
        << "The history of saved references \"%1\" could not be saved: *. The reference itself "
           "is saved; it is added to the history with the next reference saved.";
}

void TestCheck::historyFaults()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, writeFails);
    QFETCH(QString, told);
    start(1, {{QStringLiteral("|15 joined |01. ~")}});
    const QString aside = f.home->dataFolder() + QStringLiteral("talvhistory-damaged.csv");
    // A null array means that no file is written, which is not the same as writing an empty one.
    // The file goes in before the reference begins, as the marks of its first choice form already
    // depend on it.
    if (!before.isNull())
        writeBytes(historyFile(), before);
    if (writeFails)
        failNextWrite(historyFile());
    // Of the three rows just the middle one is damaged: the first has no file, and the last has a
    // good file that cannot be written.
    const bool damaged = !writeFails && !before.isNull();

    begin(QStringLiteral("ben"), QStringLiteral("dale"), QStringLiteral("m"));
    // Ann's wording is marked unless her reference is in a file put aside.
    QCOMPARE(f.choice().usedBefore[0]->isVisible(), writeFails);
    if (damaged) {
        // The teacher is told once, by the time the first choice form is up. The messages are then
        // cleared, so that those checked after the save belong to the save.
        QCOMPARE(f.home->messages, QStringList{told.arg(QDir::toNativeSeparators(historyFile()),
                                                        QDir::toNativeSeparators(aside))});
        // The damaged file is moved, not mended: its bytes are the same under the new name, and
        // nothing is left under the old one.
        QCOMPARE(fileBytes(aside), before);
        QVERIFY(!QFileInfo::exists(historyFile()));
        f.home->messages.clear();
    }
    choose(0);
    click(command1(f.main()));
    const QByteArray bens =
        historyRow("Ben", "Dale", "", savedAs("daen"), "1,1" + QByteArray(18, ','));
    // The reference is saved in all three cases; trouble with the history does not hold it back.
    QCOMPARE(fileBytes(savedAs("daen")), QByteArray("Ben joined St Mary's College. \r\n"));
    if (writeFails) {
        // The reason is the system's own.
        QCOMPARE(f.home->messages.size(), 1);
        // Splitting at the star leaves the text before and after the system's reason, which
        // differs from one machine to another. The size is compared first, since messages[0] needs
        // an entry.
        const QStringList parts = told.arg(QDir::toNativeSeparators(historyFile())).split(u'*');
        QVERIFY2(f.home->messages[0].startsWith(parts[0]) && f.home->messages[0].endsWith(parts[1]),
                 qPrintable(f.home->messages[0]));
    } else {
        QCOMPARE(f.home->messages, QStringList());
    }
    // After a failed write the old file must be there byte for byte, without Ben's row. In the
    // other cases the file is a heading and Ben's row, begun anew where the old one was missing or
    // put aside.
    QCOMPARE(fileBytes(historyFile()), (damaged || before.isNull() ? historyHeading() : before) +
                                           (writeFails ? QByteArray() : bens));
    if (!writeFails)
        return;

    // The next save writes both.
    f.home->messages.clear();
    // The failure was set for one write, so this save goes through. Ben's row, held back until
    // now, goes in ahead of Cara's: the rows keep the order in which the references were saved.
    begin(QStringLiteral("cara"), QStringLiteral("eng"), QStringLiteral("f"));
    choose(0);
    click(command1(f.main()));
    QCOMPARE(f.home->messages, QStringList());
    QCOMPARE(fileBytes(historyFile()),
             before + bens +
                 historyRow("Cara", "Eng", "", savedAs("enra"), "1,1" + QByteArray(18, ',')));
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
