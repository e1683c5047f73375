/*
 * Drives the reference forms and the class list window through simulated clicks and typing, then
 * checks the forms, the questions asked, the saved lists and the files written. Tests that use a
 * list fill it in memory and save it, begin a student from a table row, and walk through the three
 * sentences as far as the case needs. Questions to the teacher go through the program's choose
 * handler, which a test replaces before the click that leads to the question. Where a result must
 * last, the program is started again on the same home and the list read back.
 */
#include "answering.h"
#include "app/referencedraft.h"
#include "classlist/classlistwindow.h"
#include "classlist/defaultspanel.h"
#include "composefixture.h"
#include "core/classlists.h"
#include "filebytes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

// A reference begun from a class list: what the list gives it, and what it keeps of it.
class TestFromList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and again around each data row, so
    // no row sees the lists or files of another.
    void init();
    void cleanup();
    void aGenderNotGivenIsAskedAndKept_data();
    void aGenderNotGivenIsAskedAndKept();
    void oneStudentOneFile();
    void theClassAtAGlance();
    void theClassDefaultsAreTypedOnce();
    void theStateIsRightOnEveryPath_data();
    void theStateIsRightOnEveryPath();

private:
    // The row is a position in the table as it stands, not an index into the saved list; after a
    // sort the two differ.
    void beginFor(int row);

    // Holds the running program as m and the home it was started from. Tests reach the forms
    // through it after a restart, because m is then a different program.
    ComposeFixture f;
    // Filled by whichever choose handler a test installs, so questions put under a handler that
    // does not record are not counted here.
    QStringList questions;
};

void TestFromList::init()
{
    // The 3 is the number of sentences a reference has in these tests: it is why the walks choose
    // three times and the state reads "sentence 2 of 3".
    f.start(3, {{QStringLiteral("|15 is here. ~")}});
    questions.clear();
    activate(&f.main());
}

void TestFromList::cleanup()
{
    // The program goes before the home that started it.
    f.m.reset();
    f.home.reset();
}

void TestFromList::beginFor(int row)
{
    // The list is opened first, and the window pointer read after that.
    f.main().classlist->trigger();
    ClassListWindow& window = *f.m->classListWindow;
    window.students->setCurrentCell(row, 0);
    click(window.writeButton);
    // A failed QVERIFY returns from this helper alone; the calling test is marked failed but runs
    // on.
    QVERIFY(f.prep().isVisible());
}

void TestFromList::aGenderNotGivenIsAskedAndKept_data()
{
    QTest::addColumn<QString>("listed"); // the list's gender
    QTest::addColumn<QString>("typed");  // typed over it; empty: left as the list gave it
    QTest::addColumn<QString>("answer"); // empty: not asked
    QTest::addColumn<QString>("gender"); // in the box, and kept in the list, at the end
    QTest::addColumn<bool>("walks");
    QTest::newRow("none given, X words") << ""
                                         << ""
                                         << "X"
                                         << "X" << true;
    // A code other than M, F or X counts as not given: "U" leads to the question, and the answer F
    // replaces it in the box and in the list.
    QTest::newRow("another code, F words") << "U"
                                           << ""
                                           << "F"
                                           << "F" << true;
    QTest::newRow("cancelled") << ""
                               << ""
                               << "Cancel"
                               << "" << false;
    QTest::newRow("given by the list") << "M"
                                       << ""
                                       << ""
                                       << "M" << true;
    // Text typed over the box stops the question, but it is for this reference alone: the list's
    // gender is still empty after the restart.
    QTest::newRow("typed by the teacher") << ""
                                          << "q"
                                          << ""
                                          << "" << true;
}

void TestFromList::aGenderNotGivenIsAskedAndKept()
{
    QFETCH(QString, listed);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, gender);
    QFETCH(bool, walks);
    classlists::Student jess;
    jess.details[classlists::GivenName] = QStringLiteral("Jess");
    jess.details[classlists::FamilyName] = QStringLiteral("Clarke");
    jess.details[classlists::Gender] = listed;
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("12C"), {jess}});
    // Saved before the reference begins, so the restart below has a list on disk to read even when
    // no answer is kept.
    QVERIFY(f.m->saveClassLists());
    f.m->choose = answering(&questions, answer);
    beginFor(0);
    rf4& p = f.prep();
    if (!typed.isEmpty())
        p.Text1[rf4::StudentGender]->setText(typed);
    click(p.Command1);

    // The whole list is compared, so a second question would fail as surely as a missing one. The
    // offered answers are part of the recorded text.
    QCOMPARE(questions, answer.isEmpty()
                            ? QStringList()
                            : QStringList{"The gender of Jess Clarke is not given. Write with M, "
                                          "F or X words? [M|F|X|Cancel]"});
    // The two forms take turns: going on shows the sentence choice and hides this form, while
    // Cancel leaves this one up.
    QCOMPARE(f.choice().isVisible(), walks);
    QCOMPARE(p.isVisible(), !walks);
    if (typed.isEmpty())
        QCOMPARE(p.Text1[rf4::StudentGender]->text(), gender.isEmpty() ? listed : gender);
    // Kept for the next reference, and the next start.
    const bool asked = !answer.isEmpty() && answer != QStringLiteral("Cancel");
    // Reading the list from a new program proves the answer reached the disk, not just memory. The
    // form held in p belongs to the program before, so it is not used past here.
    f.m = f.home->startProgram();
    f.m->needClassLists();
    QCOMPARE(f.m->classLists.current()->students[0].details[classlists::Gender],
             asked ? gender : listed);
}

void TestFromList::oneStudentOneFile()
{
    // One full writing of a reference: leave the first form, choose for three sentences, moving on
    // after each, then finish. It starts from a first form already open and filled.
    const auto walk = [this] {
        click(f.prep().Command1);
        for (int k = 1; k <= 3; ++k) {
            click(f.choice().Text1[0]);
            click(command6(f.main()));
        }
        click(command1(f.main()));
    };
    f.main().newref->trigger();
    rf4& p = f.prep();
    // Keyboard focus needs an active window, and the Tab presses below move focus from box to box.
    activate(&p);
    for (const auto& [box, text] : {std::pair{rf4::GivenName, QString::fromUtf8("Ciarán")},
                                    std::pair{rf4::FamilyName, QStringLiteral("O'Neill")},
                                    std::pair{rf4::StudentGender, QStringLiteral("M")}}) {
        click(p.Text1[box]);
        retype(p.Text1[box], text);
        QTest::keyClick(p.Text1[box], Qt::Key_Tab);
    }
    const QString own = f.savePath() + QString::fromUtf8("rfo'án.doc");
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(own));
    walk();
    QVERIFY(QFileInfo::exists(own));

    // "review last reference" would name it by the other rule: it names her own file.
    f.m->choose = [this](const QString& question, const QStringList& answers, int) {
        questions.append(question);
        return int(answers.indexOf(QStringLiteral("Replace")));
    };
    f.main().lastref->trigger();
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(own));
    walk();
    QCOMPARE(questions.size(), 1); // her own file is replaced only when the teacher says so
    QCOMPARE(QDir(f.savePath()).entryList(QDir::Files),
             QStringList{QString::fromUtf8("rfo'án.doc")});

    // A name the teacher types still wins.
    f.main().lastref->trigger();
    const QString typed = f.savePath() + QStringLiteral("ciaran-oneill.doc");
    // Typed after the review has opened, because opening it puts her own file name in this box.
    retype(p.Text3, QDir::toNativeSeparators(typed));
    walk();
    QVERIFY(QFileInfo::exists(typed));
}

void TestFromList::theClassAtAGlance()
{
    QList<classlists::Student> students;
    for (const char* given : {"Ann", "Bob", "Cy"}) {
        classlists::Student s;
        s.details[classlists::GivenName] = QString::fromUtf8(given);
        s.details[classlists::FamilyName] = QStringLiteral("Cole");
        s.details[classlists::Gender] = QStringLiteral("F");
        students.append(s);
    }
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("12C"), students});
    QVERIFY(f.m->saveClassLists());
    const auto choose = [this](int times) {
        for (int k = 0; k < times; ++k) {
            click(f.choice().Text1[0]);
            click(command6(f.main()));
        }
    };
    // Ann's kept for later at sentence 2, Bob's written.
    beginFor(0);
    click(f.prep().Command1);
    choose(1);
    // In place before Bob is begun, since Ann's half-chosen reference is still in hand and
    // beginning another asks what to do with it.
    f.m->choose = [](const QString&, const QStringList& answers, int) {
        return int(answers.indexOf(QStringLiteral("Keep for later")));
    };
    beginFor(1);
    click(f.prep().Command1);
    choose(3);
    click(command1(f.main()));

    ClassListWindow& window = *f.m->classListWindow;
    // Reads the cell afresh at each call, so after the sort the same row number gives another
    // student's state.
    const auto state = [&window](int row) { return window.students->item(row, 3)->text(); };
    QCOMPARE(state(0), QStringLiteral("unfinished (sentence 2 of 3)"));
    QCOMPARE(state(1), QStringLiteral("written (7 March 2026)"));
    QCOMPARE(state(2), QStringLiteral("not started"));
    QCOMPARE(window.students->item(1, 4)->text(), QStringLiteral("as the bank writes it"));
    // Cy is in none of the named counts: 3 students less 1 written and 1 unfinished leaves 1 not
    // started.
    QCOMPARE(window.counts->text(), QStringLiteral("1 of 3 written, 1 unfinished, 0 to check"));
    click(window.notDoneOnly);
    QVERIFY(window.students->isRowHidden(1));
    QVERIFY(!window.students->isRowHidden(0));
    // A second click switches the filter off again, so the rows below are all in view.
    click(window.notDoneOnly);

    // "next student" goes on from the current row to the next not written, and the row stays
    // current while the window is closed.
    window.students->setCurrentCell(0, 0);
    f.m->choose = [](const QString&, const QStringList& answers, int) {
        return int(answers.indexOf(QStringLiteral("Cancel")));
    };
    // From Ann in row 0 the search passes over Bob, who is written, and stops at Cy in row 2.
    click(window.nextButton);
    QCOMPARE(f.prep().Text1[rf4::GivenName]->text(), QStringLiteral("Cy"));
    click(f.prep().Command3);
    window.close();
    f.main().classlist->trigger();
    QCOMPARE(window.students->currentRow(), 2);

    // Sorted by state, the rows follow, and each still begins its own student.
    window.students->sortByColumn(3, Qt::AscendingOrder);
    QCOMPARE(state(0), QStringLiteral("not started"));
    window.students->setCurrentCell(0, 0);
    click(window.writeButton);
    QCOMPARE(f.prep().Text1[rf4::GivenName]->text(), QStringLiteral("Cy"));
}

void TestFromList::theClassDefaultsAreTypedOnce()
{
    classlists::Student ann;
    ann.details[classlists::GivenName] = QStringLiteral("Ann");
    ann.details[classlists::FamilyName] = QStringLiteral("Cole");
    ann.details[classlists::Gender] = QStringLiteral("F");
    // Copied from Ann, so Bob differs in his given name and leaving date alone.
    classlists::Student bob = ann;
    bob.details[classlists::GivenName] = QStringLiteral("Bob");
    bob.details[classlists::LeavingDate] = QStringLiteral("December 2026"); // his own
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("13B"), {ann, bob}});
    QVERIFY(f.m->saveClassLists());

    f.main().classlist->trigger();
    ClassListWindow& window = *f.m->classListWindow;
    click(window.defaultsButton);
    DefaultsPanel& panel = *window.defaultsPanel;
    QVERIFY(panel.isVisible());
    retype(panel.leaving, QStringLiteral("July 2027"));
    retype(panel.timeAtSchool, QStringLiteral("two years"));
    // The box has one entry ahead of the destinations, so a destination's index is its value plus
    // one.
    panel.destination->setCurrentIndex(1 + destination::Ucas);
    retype(panel.writerName, QStringLiteral("Mr Dale"));
    retype(panel.writerPosition, QStringLiteral("Head of Sixth Form"));
    click(panel.keepButton);
    QVERIFY(!panel.isVisible());
    // Compared as bytes, so the column order and the CRLF line ending are checked too.
    QVERIFY(fileBytes(f.home->dataFolder() + QStringLiteral("classdefaults.csv"))
                .contains("13B,July 2027,two years,UCAS,Mr Dale,Head of Sixth Form\r\n"));

    rf4& p = f.prep();
    // The class default fills what the student lacks: Ann gets July 2027, while Bob's own December
    // 2026 stands.
    for (const auto& [row, leaving] : {std::pair{0, QStringLiteral("July 2027")},
                                       std::pair{1, QStringLiteral("December 2026")}}) {
        beginFor(row);
        QCOMPARE(p.Text1[rf4::LeavingDate]->text(), leaving);
        QCOMPARE(p.Text1[rf4::TimeAtSchool]->text(), QStringLiteral("two years"));
        QCOMPARE(p.Text1[rf4::Writer]->text(), QStringLiteral("Mr Dale"));
        QCOMPARE(p.Text1[rf4::WriterPosition]->text(), QStringLiteral("Head of Sixth Form"));
        QCOMPARE(p.additions->destination(), destination::Ucas);
        click(p.Command3);
    }
    // The class's writer signs its references.
    beginFor(0);
    // The writer's name is checked after this click, when the form's contents have been taken up.
    click(p.Command1);
    QCOMPARE(f.m->WriterName, QStringLiteral("Mr Dale"));
    // And again after a restart.
    f.m = f.home->startProgram();
    f.m->needClassLists();
    QCOMPARE(f.m->classLists.defaults.value(QStringLiteral("13B")).writerName,
             QStringLiteral("Mr Dale"));
}

void TestFromList::theStateIsRightOnEveryPath_data()
{
    // The path must match a branch in the test below. A name without one would be checked straight
    // after the first sentence.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("state"); // of Ann's reference in the list at the end
    QTest::newRow("kept for later from the close question") << "keep"
                                                            << "unfinished (sentence 2 of 3)";
    QTest::newRow("saved as it is from the close question") << "save as it is"
                                                            << "written (7 March 2026)";
    QTest::newRow("review last reference, then ok") << "review"
                                                    << "written (7 March 2026)";
    QTest::newRow("restored after a crash, then ok") << "restore"
                                                     << "written (7 March 2026)";
    QTest::newRow("saved from the question next student asks") << "next student"
                                                               << "written (7 March 2026)";
    QTest::newRow("discarded") << "discard"
                               << "not started";
}

void TestFromList::theStateIsRightOnEveryPath()
{
    QFETCH(QString, path);
    QFETCH(QString, state);
    QList<classlists::Student> students;
    for (const char* given : {"Ann", "Bob"}) {
        classlists::Student s;
        s.details[classlists::GivenName] = QString::fromUtf8(given);
        s.details[classlists::FamilyName] = QStringLiteral("Cole");
        s.details[classlists::Gender] = QStringLiteral("F");
        students.append(s);
    }
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("12C"), students});
    QVERIFY(f.m->saveClassLists());
    // Gives the first wanted answer that the question offers, or its last answer if none is. With
    // "Save" and "Save as it is" wanted, a question offering just the second gets the second. The
    // list is copied into the handler because the caller's temporary is gone before any question
    // is asked.
    const auto answer = [this](const QStringList& wanted) {
        f.m->choose = [wanted](const QString&, const QStringList& answers, int) {
            for (const QString& a : wanted) {
                if (answers.contains(a))
                    return int(answers.indexOf(a));
            }
            return int(answers.size() - 1);
        };
    };
    const auto choose = [this](int times) {
        for (int k = 0; k < times; ++k) {
            click(f.choice().Text1[0]);
            click(command6(f.main()));
        }
    };
    beginFor(0);
    click(f.prep().Command1);
    choose(1); // at sentence 2 of 3
    if (path == u"keep" || path == u"save as it is" || path == u"discard") {
        answer(path == u"keep"      ? QStringList{"Keep for later"}
               : path == u"discard" ? QStringList{"Discard"}
                                    : QStringList{"Save", "Save as it is"});
        f.main().newref->trigger();
        click(f.prep().Command3);
    } else if (path == u"review") {
        answer({"Keep for later"});
        f.main().lastref->trigger();
        click(f.prep().Command1);
        // A review goes through the sentences from the first again, so three choices are needed,
        // not the two that were left.
        choose(3);
        answer({"Replace"});
        click(command1(f.main()));
    } else if (path == u"restore") {
        f.main().draft->keepNow();
        // The new program starts before the old one is let go, so the draft it finds is the one
        // kept by the line above. The choose handler does not carry over, which is why the answer
        // is set after this.
        f.m = f.home->startProgram(); // as after a crash
        activate(&f.main());
        answer({"Restore"});
        f.main().draft->offer();
        // The draft resumes at sentence 2, so one choice before the restart and two after make
        // three.
        choose(2);
        click(command1(f.main()));
    } else if (path == u"next student") {
        // All three sentences are chosen but the reference is not finished, so the question from
        // the next button is what gets it written.
        choose(2);
        f.main().classlist->trigger();
        f.m->classListWindow->students->setCurrentCell(0, 0);
        answer({"Save"});
        click(f.m->classListWindow->nextButton);
        click(f.prep().Command3);
    }
    f.main().classlist->trigger();
    // Taken after the branches, because the restore path has replaced the program and its window
    // with it.
    ClassListWindow& window = *f.m->classListWindow;
    QCOMPARE(window.students->item(0, 3)->text(), state);
}

// The test class is declared in a .cpp file, so moc's output has to be included here, after the
// class, for its meta-object to be built.
QTEST_MAIN(TestFromList)
#include "tst_fromlist.moc"
