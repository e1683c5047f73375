/*
 * Works the program's windows with simulated clicks and keys to check what becomes of an unsaved
 * reference when the program ends or is killed, when a command would replace it, and when its file
 * name is taken. init() starts a program in a test home, begin(), choose() and complete() compose
 * a reference there, and the tests then look at the windows, the files in the home and the
 * recorded questions. Questions reach the tests through the hook f.m->choose, so a test that puts
 * another program in f.m has to call answerWith() again before anything can be asked. The tests of
 * ending go through run(), whose code tells an ended program from one that goes on.
 */
#include "answering.h"
#include "app/referencedraft.h"
#include "check/checkpanel.h"
#include "check/findingswindow.h"
#include "classlist/classlistwindow.h"
#include "composefixture.h"
#include "core/history.h"
#include "core/referencerecord.h"
#include "historyentry.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace {

// The expected text shows how these are filled: |15 becomes Freya, |20 the clubs typed, |06 "her"
// for the gender f, and the closing ~ does not appear. First is the only one that needs the clubs,
// which emptyDetailsAreFound relies on.
const QString First = QStringLiteral("|15 is a member of |20, attending well. ~");
const QString Second = QStringLiteral("|15 works hard. ~");
const QString Third = QStringLiteral("I recommend |06. ~");

// What "ok" writes for Freya's reference of three sentences.
const QByteArray Written("Freya is a member of the choir, attending well. Freya works hard. I "
                         "recommend her. \r\n");

} // namespace

class TestKeepReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void endingAsksFirst_data();
    void endingAsksFirst();
    void nothingUnsavedIsAskedNothing();
    void cancelKeepsTheWalk_data();
    void cancelKeepsTheWalk();
    void anotherStudentsFileIsNeverReplaced();
    void theStudentsOwnFileIsReplacedOnlyWhenAsked_data();
    void theStudentsOwnFileIsReplacedOnlyWhenAsked();
    void aDraftOutlivesAKilledProgram();
    void aSavedOrDiscardedReferenceLeavesNoDraft();
    // A slot like the others so that it can be named on the command line; in an ordinary run it
    // skips itself.
    void composeUntilKilled();
    void emptyDetailsAreFound();
    void whatAFailedSaveLeftIsAskedFor();

private:
    // "write new reference", the student's names and clubs typed, then "ok - proceed".
    void begin(const QString& given, const QString& family, const QString& clubs = {});
    // Takes the wording in the given row, counted from 0, for the sentence on show and then moves
    // on, which for the last sentence means "completed and OK".
    void choose(int row);
    // Sentence after sentence, each with its first wording, and "completed and OK".
    void complete(const QString& given, const QString& family, const QString& clubs = {});
    // The list that names the record of the reference on show, and that record.
    QString openList() const
    {
        // Present only while a reference is unsaved, so the tests use its existence as the sign
        // that one is still open.
        return f.home->dataFolder() + QStringLiteral("references/open.csv");
    }
    // Reads the list anew at each call. A test that wants the record after a save or a discard
    // must take the path beforehand, because the list is gone by then.
    QString openRecord() const { return recordNamedIn(openList()); }
    // Takes the list as an argument because composeUntilKilled is handed the path of a list by the
    // process that started it.
    static QString recordNamedIn(const QString& list);
    QString draftFile() const { return f.home->dataFolder() + QStringLiteral("talvdraft.csv"); }
    QString savedAs(const QString& name) const { return f.savePath() + name; }
    // Answers each question with the answer named `answer`, recording the questions.
    void answerWith(const QString& answer);
    // Runs the program until it ends; one that goes on running is ended after a while, with
    // the code 7.
    static int run();

    ComposeFixture f;
    // Grows with each question until init() or a test clears it; answerWith() does not. A size of
    // 2 therefore counts an earlier question as well.
    QStringList questions;
};

QString TestKeepReference::recordNamedIn(const QString& list)
{
    // The record's name stands on the second line, relative to the list's own folder, and trimming
    // takes off the \r of the line end. Empty bytes split into one piece, so they give an empty
    // path.
    const QList<QByteArray> lines = fileBytes(list).split('\n');
    return lines.size() < 2
               ? QString()
               : QFileInfo(list).absolutePath() + u'/' + QString::fromUtf8(lines[1].trimmed());
}

// Runs once, before the first init(). It points CUPS at a socket that is not there and clears the
// default printer's names, so that the results do not depend on the printers of the machine.
void TestKeepReference::initTestCase()
{
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

// Also called by hand in nothingUnsavedIsAskedNothing, to begin again with a new program and no
// questions.
void TestKeepReference::init()
{
    // One wording for each of three sentences, so row 0 is the one to choose throughout.
    // complete() counts to the same three.
    f.start(3, {{First}, {Second}, {Third}});
    questions.clear();
    // Must follow f.start(), since the answer is set on the program in f.m. "Discard" lets a test
    // go from an unsaved reference to a new one without being held up.
    answerWith(QStringLiteral("Discard"));
    activate(&f.main());
}

void TestKeepReference::cleanup()
{
    // The program goes first, while the home it works in is still there.
    f.m.reset();
    f.home.reset();
}

void TestKeepReference::answerWith(const QString& answer)
{
    // The hook keeps a pointer to `questions`, so what is asked lands in this object whichever
    // answer is set.
    f.m->choose = answering(&questions, answer);
}

int TestKeepReference::run()
{
    // A local timer, destroyed on return, so that one left over from an earlier run cannot end a
    // later loop with 7.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(7); });
    stillRunning.start(1000);
    // The loop must be running before the program is told to end, as a quit has no effect ahead of
    // exec(). Callers therefore queue the close or the exit with a single shot of 0 ms and then
    // call run().
    return QApplication::exec();
}

// An unsaved reference makes "write new reference" ask first, so the answer in force must let it
// go on; with "Cancel" the preparation form would not come up. A check that fails in here leaves
// only this function, and the calling test runs on with the failure recorded.
void TestKeepReference::begin(const QString& given, const QString& family, const QString& clubs)
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    QVERIFY(p.isVisible());
    activate(&p);
    // Names are typed in small letters and expected back with a capital, freya as Freya. The
    // gender is f for every student, Ben too, so that the words to write with are known and no
    // question about them gets into `questions`.
    for (const auto& [box, text] :
         {std::pair{rf4::GivenName, given}, std::pair{rf4::FamilyName, family},
          std::pair{rf4::Clubs, clubs}, std::pair{rf4::StudentGender, QStringLiteral("f")}}) {
        click(p.Text1[box]);
        retype(p.Text1[box], text);
        QTest::keyClick(p.Text1[box], Qt::Key_Tab);
    }
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

void TestKeepReference::choose(int row)
{
    click(f.choice().Text1[row]);
    click(command6(f.main()));
}

void TestKeepReference::complete(const QString& given, const QString& family, const QString& clubs)
{
    begin(given, family, clubs);
    // Must match the number of sentences given in init(). The save button is looked for only after
    // the last one.
    for (int k = 1; k <= 3; ++k)
        choose(0);
    QVERIFY(command1(f.main())->isVisible());
}

void TestKeepReference::endingAsksFirst_data()
{
    QTest::addColumn<bool>("viaExit"); // else the title-bar close
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    // What rfcaya.doc must hold afterwards; empty bytes stand for nothing saved.
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("close, save") << false << "Save" << true << Written;
    QTest::newRow("close, discard") << false << "Discard" << true << QByteArray();
    QTest::newRow("close, cancel") << false << "Cancel" << false << QByteArray();
    QTest::newRow("exit, save") << true << "Save" << true << Written;
    QTest::newRow("exit, discard") << true << "Discard" << true << QByteArray();
    QTest::newRow("exit, cancel") << true << "Cancel" << false << QByteArray();
}

void TestKeepReference::endingAsksFirst()
{
    QFETCH(bool, viaExit);
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    QFETCH(QByteArray, file);
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    // The text ends as it was, so the file must still equal Written, but the reference has been
    // edited by hand since it was completed.
    type(text1(f.main()), QStringLiteral(" "));
    QTest::keyClick(text1(f.main()), Qt::Key_Backspace); // an edit, undone by hand
    answerWith(answer);
    const QString text = text1(f.main())->toPlainText();

    // Queued, so that it happens inside the loop which run() starts below.
    if (viaExit)
        QTimer::singleShot(0, f.main().exiter, &QAction::trigger);
    else
        QTimer::singleShot(0, &f.main(), &QWidget::close);
    // After "Cancel" nothing ends the loop but the timer, hence 7.
    QCOMPARE(run(), ends ? 0 : 7);

    // The whole list is compared, so a second question on the way out would fail the test as well.
    QCOMPARE(questions, QStringList{"The reference for Freya Campbell is not saved. "
                                    "[Save|Discard|Cancel]"});
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya.doc"))), file);
    if (!ends) {
        QVERIFY(f.main().isVisible());
        QCOMPARE(text1(f.main())->toPlainText(), text);
        QVERIFY(command1(f.main())->isVisible());
    }
    // A record is named as open only while its reference is unsaved at the end, and it stays
    // unless discarded.
    QCOMPARE(QFileInfo::exists(openList()), !ends);
    // The pattern leaves out open.csv, which lies in the same folder as the records.
    const QStringList records =
        QDir(f.home->dataFolder() + QStringLiteral("references")).entryList({"2*.csv"});
    QCOMPARE(records.size(), answer == QStringLiteral("Discard") ? 0 : 1);
    if (answer == QStringLiteral("Save")) {
        const referencerecord::Read kept = referencerecord::read(
            f.home->dataFolder() + QStringLiteral("references/") + records[0]);
        // The record's text comes without the line end that the file has, so it is added for the
        // comparison.
        QCOMPARE(kept.record->stage, referencerecord::Stage::Written);
        QCOMPARE(kept.record->savedText() + QStringLiteral("\r\n"), QString::fromUtf8(Written));
    }
}

void TestKeepReference::nothingUnsavedIsAskedNothing()
{
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    click(command3(f.main())); // "load reference with MSWORD" saves
    QTimer::singleShot(0, f.main().exiter, &QAction::trigger);
    QCOMPARE(run(), 0);
    QCOMPARE(questions, QStringList());

    // Nor with a reference whose text is still empty, or without a student's names.
    init();
    // The names are left empty and no wording is chosen, so there is no text that could be lost.
    begin(QString(), QString());
    QTimer::singleShot(0, f.main().exiter, &QAction::trigger);
    QCOMPARE(run(), 0);
    QCOMPARE(questions, QStringList());
    // Now there is text but still no name, so the question below speaks of "The reference" without
    // saying whose.
    choose(0);
    answerWith(QStringLiteral("Cancel"));
    f.main().newref->trigger();
    // A command that starts another reference offers "Keep for later" too, an answer the question
    // at the program's end does not have.
    QCOMPARE(questions,
             QStringList{"The reference is not saved. [Save|Keep for later|Discard|Cancel]"});
}

void TestKeepReference::cancelKeepsTheWalk_data()
{
    // Object names of menu items and buttons. The test looks each up in the main window first and
    // then in the class list window.
    QTest::addColumn<QString>("command");
    QTest::newRow("write new reference") << "newref";
    QTest::newRow("review last reference") << "lastref";
    QTest::newRow("repeat - same student") << "Command2";
    QTest::newRow("next student") << "next";
    QTest::newRow("write reference") << "write";
}

void TestKeepReference::cancelKeepsTheWalk()
{
    QFETCH(QString, command);
    // A second student in a class list, so that the commands of the class list window have someone
    // to go on to.
    classlists::Student other;
    other.details[classlists::GivenName] = QStringLiteral("Isla");
    other.details[classlists::FamilyName] = QStringLiteral("Reid");
    f.m->needClassLists();
    f.m->classLists.replace({QStringLiteral("10B"), {other}});
    begin(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    // Two of the three sentences are done, which leaves the walk at sentence 3 with its wording
    // still to choose.
    choose(0);
    choose(0);
    Form1& main = f.main();
    QCOMPARE(f.m->CurrentSentence, 3);
    const QString text = text1(main)->toPlainText();
    const QString heading = f.choice().Text3->text();
    const Qt::WindowStates state = f.choice().windowState();
    // Which parts of the main window are on show, as a list that can be compared before and after
    // the command.
    const auto shown = [&main] {
        QList<bool> visible;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 text1(main), command1(main), command2(main), command6(main), command7(main)})
            visible.append(w->isVisible());
        return visible;
    };
    // Taken before the class list opens, so opening that window must not change the main window
    // either.
    const QList<bool> before = shown();
    main.classlist->trigger();
    f.m->classListWindow->students->setCurrentCell(0, 0);

    answerWith(QStringLiteral("Cancel"));
    // Tried in turn: a menu item, a button of the main window, and last a button of the class list
    // window.
    if (QAction* item = main.findChild<QAction*>(command))
        item->trigger();
    else if (auto* button = main.findChild<QPushButton*>(command))
        click(button);
    else
        click(f.m->classListWindow->findChild<QPushButton*>(command));
    QCOMPARE(questions.size(), 1);
    QCOMPARE(text1(main)->toPlainText(), text);
    QCOMPARE(f.m->CurrentSentence, 3);
    QCOMPARE(f.choice().Text3->text(), heading);
    QCOMPARE(f.choice().windowState(), state);
    QVERIFY(f.choice().isVisible());
    QCOMPARE(shown(), before);
    // A command that had gone on in spite of "Cancel" would have brought the preparation form up.
    QVERIFY(!f.prep().isVisible());
    // The walk goes on at sentence 3.
    click(f.choice().Text1[0]);
    QCOMPARE(command6(main)->text(), QStringLiteral("completed and OK"));

    // Discard goes on as the command always did.
    answerWith(QStringLiteral("Discard"));
    main.newref->trigger();
    // One question from the cancelled command and one from this.
    QCOMPARE(questions.size(), 2);
    QCOMPARE(text1(main)->toPlainText(), QString());
    QVERIFY(f.prep().isVisible());
}

void TestKeepReference::anotherStudentsFileIsNeverReplaced()
{
    // Freya Campbell-Ross's reference is rfcaya.doc, and so would Freya Campbell's be.
    complete(QStringLiteral("freya"), QStringLiteral("campbell-ross"), QStringLiteral("the choir"));
    click(command1(f.main()));
    const QByteArray first = fileBytes(savedAs(QStringLiteral("rfcaya.doc")));
    QVERIFY(first.startsWith("Freya is a member of the choir"));

    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    // Drops what the first save may have said, so that the comparison below sees only the second.
    f.home->messages.clear();
    click(command1(f.main()));
    // A file of another student is not offered for replacing: the user is told the new name in a
    // message and has nothing to answer.
    QCOMPARE(questions, QStringList());
    QCOMPARE(f.home->messages,
             QStringList{"rfcaya.doc holds the reference for Freya Campbell-ross, saved on 7 "
                         "March 2026, so this reference is saved as rfcaya2.doc."});
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya.doc"))), first);
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya2.doc"))), Written);
    QCOMPARE(f.main().statusBar()->currentMessage(),
             QStringLiteral("The reference for Freya Campbell has been saved to ") +
                 QDir::toNativeSeparators(savedAs(QStringLiteral("rfcaya2.doc"))));
    const history::Read saved = history::load(f.home->dataFolder() + "talvhistory.csv");
    QCOMPARE(saved.entries.size(), 2);
    // The history must hold the name really used, as the later question about her own file depends
    // on it.
    QCOMPARE(saved.entries[1].file, savedAs(QStringLiteral("rfcaya2.doc")));

    // The same again: her own file is rfcaya2.doc, which the preparation form now names, so
    // "load reference with MSWORD" asks before it replaces it, and the next free name follows
    // on from it.
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    QCOMPARE(f.prep().Text3->text(),
             QDir::toNativeSeparators(savedAs(QStringLiteral("rfcaya2.doc"))));
    answerWith(QStringLiteral("Save as rfcaya3.doc"));
    questions.clear();
    click(command3(f.main()));
    QCOMPARE(questions, QStringList{"rfcaya2.doc holds the reference for Freya Campbell saved on 7 "
                                    "March 2026. Replace it, or save this reference as "
                                    "rfcaya3.doc? [Replace|Save as rfcaya3.doc]"});
    // The program's current file name moves on with the answer, from rfcaya2.doc to rfcaya3.doc.
    QCOMPARE(f.m->ReferenceFileName, savedAs(QStringLiteral("rfcaya3.doc")));
    QCOMPARE(f.opened, QStringList());
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya.doc"))), first);
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya3.doc"))), Written);
}

void TestKeepReference::theStudentsOwnFileIsReplacedOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("known"); // the history holds the file
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("writtenTo");
    const QString own = QStringLiteral("rfcaya.doc holds the reference for Freya Campbell saved on "
                                       "7 March 2026. Replace it, or save this reference as "
                                       "rfcaya2.doc? [Replace|Save as rfcaya2.doc]");
    // Begins with a space because the test puts the full path in front, which is known only once
    // the home exists. A file the history knows is asked about by its bare name and its student.
    const QString unknown = QStringLiteral(" exists already. Replace it, or save this reference as "
                                           "rfcaya2.doc? [Replace|Save as rfcaya2.doc]");
    QTest::newRow("her own, replaced") << true << "Replace" << own << "rfcaya.doc";
    QTest::newRow("her own, kept") << true << "Save as rfcaya2.doc" << own << "rfcaya2.doc";
    QTest::newRow("one the history does not know, kept")
        << false << "Save as rfcaya2.doc" << unknown << "rfcaya2.doc";
}

void TestKeepReference::theStudentsOwnFileIsReplacedOnlyWhenAsked()
{
    QFETCH(bool, known);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(QString, writtenTo);
    const QString old = savedAs(QStringLiteral("rfcaya.doc"));
    if (known) {
        // "band" instead of "the choir" makes the old file differ from Written; otherwise a
        // replaced file could not be told from one left alone.
        complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("band"));
        click(command1(f.main()));
    } else {
        writeBytes(old, "written by hand\r\n");
        // QFETCH made a local copy, so the row's own text stays as it is.
        question.prepend(QDir::toNativeSeparators(old));
    }
    const QByteArray before = fileBytes(old);
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    answerWith(answer);
    click(command1(f.main()));
    // Exactly one question: the first save, to a free name, asks nothing, and neither does
    // starting the second reference after it.
    QCOMPARE(questions, QStringList{question});
    QCOMPARE(fileBytes(savedAs(writtenTo)), Written);
    // When the old file is the one replaced, the comparison above has already covered it.
    if (writtenTo != u"rfcaya.doc")
        QCOMPARE(fileBytes(old), before);
}

// Run by aDraftOutlivesAKilledProgram in a process of its own, which it kills: a reference
// written up to sentence 2, unsaved, in the home of the test that started it.
void TestKeepReference::composeUntilKilled()
{
    // Serves two ends: being set marks the child process, and its value is the path of the open
    // list in the home of the test that started it.
    const QString draft = qEnvironmentVariable("TALV_KILLED_CHILD");
    if (draft.isEmpty())
        QSKIP("run by aDraftOutlivesAKilledProgram");
    f.m.reset();
    f.home.reset(); // back in the home this process was started in
    f.m = std::make_unique<RFMODULE>();
    // Set before the forms are made, so that warnings from the start on are dropped; nobody is
    // there to answer them.
    f.m->warn = [](const QString&) {};
    f.m->createForms();
    f.m->form1->Form_Load();
    activate(&f.main());
    begin(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    choose(0);
    // The wording of sentence 2 is chosen without moving on, so the program is killed at sentence
    // 2, where the restored one must stand.
    click(f.choice().Text1[0]);
    // Kept at the first words, and again within a second of the last.
    QTRY_VERIFY(QFileInfo::exists(draft));
    // The list and its record are read again at each try, until the timed keeping has caught up
    // with the last click.
    QTRY_VERIFY(fileBytes(recordNamedIn(draft)).contains("Freya works hard."));
    printf("ready\n");
    // Standard output is a pipe here and would be buffered, so without the flush the waiting test
    // might not see the line.
    fflush(stdout);
    // Keeps the program running, events and all, until it is killed, and ends the process by
    // itself if nobody does.
    QTest::qWait(60000);
}

void TestKeepReference::aDraftOutlivesAKilledProgram()
{
#ifdef Q_OS_WIN
    QSKIP("the program is killed as Linux kills it");
#endif
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of this process's environment, so the child alone sees the variable and
    // everything else is inherited.
    environment.insert(QStringLiteral("TALV_KILLED_CHILD"), openList());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same test program again, with the one function to run named as its argument.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("composeUntilKilled")});
    QByteArray said;
    // The text is gathered inside the condition, so each try adds what has arrived and a line that
    // comes in pieces is still found. The line break before the word makes it match only as a line
    // of its own.
    QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("\nready\n"), 30000);
    // Ends the child at once, with no destructor or cleanup run, so what is on disk is what the
    // draft had kept by then.
    child.kill();
    QVERIFY(child.waitForFinished());
    const QString record = openRecord();
    // Read and write for the owner alone.
    QCOMPARE(fileMode(record), QStringLiteral("0600"));

    // The next start.
    f.m = f.home->startProgram();
    activate(&f.main());
    // The new program has none of the hooks set in init(), so the answer has to be set before
    // offer() asks.
    answerWith(QStringLiteral("Restore"));
    f.main().draft->offer();
    QCOMPARE(questions, QStringList{"TALV was closed before the reference for Freya Campbell was "
                                    "saved. Restore it? [Discard|Restore]"});
    Form1& main = f.main();
    QCOMPARE(text1(main)->toPlainText(),
             QStringLiteral("Freya is a member of the choir, attending well. Freya works hard. "));
    QVERIFY(text1(main)->isVisible());
    QCOMPARE(f.m->CurrentSentence, 2);
    QVERIFY(f.choice().isMinimized());
    // Undo works as it did: sentence 2 goes, and comes back on "next sentence".
    click(command7(main));
    QCOMPARE(text1(main)->toPlainText(),
             QStringLiteral("Freya is a member of the choir, attending well. "));
    click(command6(main));
    QCOMPARE(f.choice().Text3->text().left(15), QStringLiteral("sentence  2 of "));
    // Sentence 2 again, then sentence 3, which completes the reference.
    choose(0);
    choose(0);
    QVERIFY(command1(main)->isVisible());
    click(command1(main));
    QCOMPARE(fileBytes(savedAs(QStringLiteral("rfcaya.doc"))), Written);
    QVERIFY(!QFileInfo::exists(openList()));
    // The save takes away the open list but not the record, which stays with its stage moved on to
    // Written.
    QCOMPARE(referencerecord::read(record).record->stage, referencerecord::Stage::Written);
}

void TestKeepReference::aSavedOrDiscardedReferenceLeavesNoDraft()
{
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    // Taken while the list still names it; after the save openRecord() would find nothing.
    const QString record = openRecord();
    QVERIFY(QFileInfo::exists(record));
    // Writes the record now instead of waiting for the timed keeping, so it can be read on the
    // next line.
    f.main().draft->keepNow();
    referencerecord::Read kept = referencerecord::read(record);
    QVERIFY(kept.record);
    // A completed reference is at no sentence, which the record holds as 0; the stage tells it
    // from one just begun.
    QCOMPARE(kept.record->sentence, 0);
    QCOMPARE(kept.record->stage, referencerecord::Stage::Finished);
    QCOMPARE(kept.record->file, savedAs(QStringLiteral("rfcaya.doc")));
    QCOMPARE(kept.record->choices[2], (history::Choice{3, 1, false}));
    // Saved, it stays as written, and no longer on show.
    click(command1(f.main()));
    QVERIFY(!QFileInfo::exists(openList()));
    kept = referencerecord::read(record);
    QCOMPARE(kept.record->stage, referencerecord::Stage::Written);
    QCOMPARE(kept.record->versions.size(), 1);

    begin(QStringLiteral("ben"), QStringLiteral("dale"));
    choose(0);
    const QString discarded = openRecord();
    QVERIFY(QFileInfo::exists(discarded));
    QVERIFY(discarded != record);
    // The answer is still the "Discard" from init(), and this is the first question of the test.
    f.main().newref->trigger(); // and discarded
    QVERIFY(!QFileInfo::exists(discarded));
    QVERIFY(!QFileInfo::exists(openList()));

    // A restored reference discarded at the start leaves none either.
    begin(QStringLiteral("ben"), QStringLiteral("dale"));
    choose(0);
    const QString restored = openRecord();
    f.main().draft->keepNow();
    // Ben's reference is still unsaved, so the new program finds a draft to offer.
    f.m = f.home->startProgram();
    answerWith(QStringLiteral("Discard"));
    f.main().draft->offer();
    // The discard before the restart and the offer after it.
    QCOMPARE(questions.size(), 2);
    QVERIFY(!QFileInfo::exists(restored));
    QVERIFY(!QFileInfo::exists(openList()));
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    QVERIFY(QFileInfo::exists(record)); // the saved one stays
}

void TestKeepReference::emptyDetailsAreFound()
{
    // No clubs are given, so |20 in First is filled with nothing and leaves "a member of ,
    // attending".
    complete(QStringLiteral("freya"), QStringLiteral("campbell"));
    CheckPanel& panel = *f.main().checkPanel;
    QCOMPARE(panel.findings->text(), QStringLiteral("1 thing to check"));
    click(panel.findings);
    QVERIFY(panel.window);
    QCOMPARE(itemTexts(panel.window->list),
             QStringList{"a wording that uses details left empty (clubs): ... is a member of , "
                         "attending well. Freya ..."});
    QTest::keyClick(panel.window->list, Qt::Key_Return);
    // The selection is the space and the comma around the place where the clubs would stand.
    QCOMPARE(text1(f.main())->textCursor().selectedText(), QStringLiteral(" ,"));

    // Typed over whole, the text is still checked as it changes.
    activate(&f.main());
    text1(f.main())->selectAll();
    typeHere(QStringLiteral("Freya did his best."));
    // Again one thing, but a different one: the empty clubs went with the old text, and "his" does
    // not fit the gender f. The count alone would not show this, so the list is compared too.
    QCOMPARE(panel.findings->text(), QStringLiteral("1 thing to check"));
    QCOMPARE(itemTexts(panel.window->list),
             QStringList{"\"his\" in a girl's reference: Freya did his best."});
}

void TestKeepReference::whatAFailedSaveLeftIsAskedFor()
{
    const QString history = f.home->dataFolder() + QStringLiteral("talvhistory.csv");
    writeBytes(history, historyHeading());
    // The history can be read but not added to, so the save below cannot record its row.
    QFile::setPermissions(history, QFile::ReadOwner);
    complete(QStringLiteral("freya"), QStringLiteral("campbell"), QStringLiteral("the choir"));
    click(command1(f.main()));
    QCOMPARE(f.home->messages.size(), 1);
    // Counts the saved references whose row is still to be written; it is what the program asks
    // about when it ends.
    QCOMPARE(f.m->unwrittenReferences, 1);

    answerWith(QStringLiteral("Cancel"));
    QTimer::singleShot(0, f.main().exiter, &QAction::trigger);
    QCOMPARE(run(), 7);
    // The text itself is not in question, so it is the history that is named and not the student.
    QCOMPARE(questions, QStringList{"The history of saved references is not saved. "
                                    "[Save|Discard|Cancel]"});
    // Put right, the history takes its row as the program ends.
    QFile::setPermissions(history, QFile::ReadOwner | QFile::WriteOwner);
    answerWith(QStringLiteral("Save"));
    QTimer::singleShot(0, &f.main(), &QWidget::close);
    QCOMPARE(run(), 0);
    // The one row held back is written once. The string `history` does not hide the namespace,
    // because a name before :: is looked up only among namespaces and types.
    QCOMPARE(history::load(history).entries.size(), 1);
}

QTEST_MAIN(TestKeepReference)
#include "tst_keepreference.moc"
