/*
 * Drives the open-reference and versions windows end to end: a reference is begun, left, reopened,
 * edited or put back, and the result is checked on screen, in the saved file and in the record
 * kept for it. Each test gets a fresh home folder and program from the fixture, then works through
 * the real buttons on a bank of six one-wording sentences. Questions meant for the teacher go to a
 * replaceable handler that records them and picks a set answer. A restart is a new program on the
 * same home folder, so handler and windows have to be set and fetched anew.
 */
#include "answering.h"
#include "app/referencedraft.h"
#include "app/referencesections.h"
#include "compose/openreferencewindow.h"
#include "compose/versionswindow.h"
#include "composefixture.h"
#include "core/history.h"
#include "core/referencerecord.h"
#include "filebytes.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// Sentence k of six, wording 1: "Freya did k." for Freya.
QList<QStringList> sixSentences()
{
    // The outer list has one entry per sentence, the inner one its wordings. |15 stands for the
    // given name and ~ ends the wording; the blank before ~ belongs to the text and keeps the
    // sentences apart.
    QList<QStringList> records;
    for (int k = 1; k <= 6; ++k)
        records.append({QStringLiteral("|15 did %1. ~").arg(k)});
    return records;
}

// The text on show after that many sentences: walked(2) is "Freya did 1. Freya did 2. ", trailing
// blank included. It mirrors sixSentences(), so the two have to change together.
QString walked(int sentences)
{
    QString text;
    for (int k = 1; k <= sentences; ++k)
        text += QStringLiteral("Freya did %1. ").arg(k);
    return text;
}

// The fixture's today.
QString today()
{
    return QStringLiteral("7 March 2026");
}

} // namespace

class TestOpenReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keptForLaterResumesAfterARestart();
    void savingAnUnfinishedWalkSaysHowFarItGot();
    void aSavedReferenceReopensAndSavesInPlace();
    void anEarlierVersionIsPutBack();
    void aFileWithoutARecordOpens_data();
    void aFileWithoutARecordOpens();
    void theWayBackAsks_data();
    void theWayBackAsks();
    void anOlderDraftBecomesARecord();
    void aSaveCutShortIsCompletedAtTheNextStart();
    void anEmptyFileIsNoReference();
    void aSecondTalvKeepsNoRecords();

private:
    void begin();
    void choose(int times);
    void complete();
    void answerWith(const QString& answer);
    OpenReferenceWindow& openWindow();
    QStringList row(int index);
    // The program makes this name from "rf", the first two letters of the family name and the last
    // two of the given name: Campbell and Freya give rf + ca + ya.
    QString file() const { return f.savePath() + QStringLiteral("rfcaya.doc"); }
    QString records() const { return f.home->dataFolder() + QStringLiteral("references"); }
    referencerecord::Record onlyRecord() const;

    ComposeFixture f;
    // What was asked since the last clear(), each entry as "question [answer|answer]".
    QStringList questions;
};

void TestOpenReference::init()
{
    f.start(6, sixSentences());
    questions.clear();
    // The standing answer. A question that no test expects is still recorded, and then shows up
    // where questions is compared with an empty list.
    answerWith(QStringLiteral("Cancel"));
    activate(&f.main());
}

void TestOpenReference::cleanup()
{
    f.m.reset();
    f.home.reset();
}

void TestOpenReference::answerWith(const QString& answer)
{
    // The handler sits on the program object, so it is lost when f.m is replaced and has to be set
    // again after a restart.
    f.m->choose = answering(&questions, answer);
}

// The names are typed in lower case and expected later as "Freya Campbell", so the form's own
// capitals are covered too. A failed QVERIFY leaves only this helper; the calling test runs on.
void TestOpenReference::begin()
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    for (const auto& [box, text] : {std::pair{rf4::GivenName, QStringLiteral("freya")},
                                    std::pair{rf4::FamilyName, QStringLiteral("campbell")},
                                    std::pair{rf4::StudentClass, QStringLiteral("13B")},
                                    std::pair{rf4::StudentGender, QStringLiteral("f")}}) {
        click(p.Text1[box]);
        retype(p.Text1[box], text);
        QTest::keyClick(p.Text1[box], Qt::Key_Tab);
    }
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

// Each round takes the only wording offered and goes on, so choose(4) from the start leaves
// sentence 5 waiting. In the sixth round the same button completes the reference.
void TestOpenReference::choose(int times)
{
    for (int i = 0; i < times; ++i) {
        click(f.choice().Text1[0]);
        click(command6(f.main()));
    }
}

void TestOpenReference::complete()
{
    begin();
    choose(6);
    QVERIFY(command1(f.main())->isVisible());
}

OpenReferenceWindow& TestOpenReference::openWindow()
{
    f.main().openref->trigger();
    OpenReferenceWindow& window = *f.m->openReferenceWindow;
    // On failure QVERIFY runs a plain return, which a function returning a reference cannot
    // contain, so it sits in a void lambda. The failure is recorded, but the caller goes on.
    [&window] { QVERIFY(window.isVisible()); }();
    return window;
}

QStringList TestOpenReference::row(int index)
{
    // topLevelItem() gives null past the end; the loop then never runs and the caller compares
    // with an empty list.
    const QTreeWidgetItem* item = f.m->openReferenceWindow->references->topLevelItem(index);
    QStringList texts;
    for (int c = 0; item && c < 4; ++c)
        texts.append(item->text(c));
    return texts;
}

referencerecord::Record TestOpenReference::onlyRecord() const
{
    const referencerecord::Listing listing = referencerecord::list(records());
    [&listing] { QCOMPARE(listing.records.size(), 1); }();
    // value(0) returns a default record when the listing is empty, so a wrong count is reported
    // instead of reading past the end.
    return listing.records.value(0).record;
}

void TestOpenReference::keptForLaterResumesAfterARestart()
{
    begin();
    choose(4);
    QCOMPARE(f.m->CurrentSentence, 5);
    answerWith(QStringLiteral("Keep for later"));
    f.main().newref->trigger();
    QCOMPARE(questions, QStringList{"The reference for Freya Campbell is not saved. "
                                    "[Save|Keep for later|Discard|Cancel]"});
    QVERIFY(!QFileInfo::exists(file()));
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    click(f.prep().Command3);

    // The next day: nothing is offered as lost, and the reference is listed as it was left.
    f.m = f.home->startProgram();
    activate(&f.main());
    questions.clear();
    answerWith(QStringLiteral("Cancel"));
    f.main().draft->offer();
    QCOMPARE(questions, QStringList());
    OpenReferenceWindow& window = openWindow();
    QCOMPARE(row(0), (QStringList{"Freya Campbell", "13B", "as the bank writes it",
                                  "unfinished, sentence 5 of 6"}));
    // Found by a student's name or a class.
    type(window.find, QStringLiteral("zz"));
    QCOMPARE(window.references->topLevelItemCount(), 0);
    QVERIFY(window.message->text().contains(u"zz"));
    // Lower case finds class "13B": the search ignores case.
    retype(window.find, QStringLiteral("13b"));
    QCOMPARE(window.references->topLevelItemCount(), 1);
    // From the keyboard: Enter in the search box opens the first found.
    QTest::keyClick(window.find, Qt::Key_Return);

    QVERIFY(!window.isVisible());
    // Fetched after the restart, since a Form1& taken before it would refer to a window of the
    // replaced program.
    Form1& main = f.main();
    QCOMPARE(text1(main)->toPlainText(), walked(4));
    QCOMPARE(f.m->CurrentSentence, 5);
    QVERIFY(f.choice().isVisible());
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  5 of  6"));
    // The wording on offer still carries its end mark; the text in the main window does not.
    QVERIFY(f.choice().Text1[0]->toPlainText().startsWith(u"Freya did 5. ~"));
    // Sentences 5 and 6. The file must then read like that of an unbroken walk.
    choose(2);
    click(command1(main));
    QCOMPARE(fileBytes(file()), (walked(6) + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(onlyRecord().stage, referencerecord::Stage::Written);
}

void TestOpenReference::savingAnUnfinishedWalkSaysHowFarItGot()
{
    begin();
    choose(3);
    click(f.choice().Text1[0]); // sentence 4 taken, "next sentence" not yet pressed
    answerWith(QStringLiteral("Save"));
    // One press leads to two questions that need different answers. The question is appended
    // before the size is tested, so size 1 means the first, which takes index 0, "Save"; the
    // second is answered by looking up "Keep for later".
    f.m->choose = [this](const QString& question, const QStringList& answers, int) {
        questions.append(question + QStringLiteral(" [") + answers.join(u'|') + u']');
        return questions.size() == 1 ? 0 : int(answers.indexOf(QStringLiteral("Keep for later")));
    };
    f.main().newref->trigger();
    QCOMPARE(questions, (QStringList{"The reference for Freya Campbell is not saved. "
                                     "[Save|Keep for later|Discard|Cancel]",
                                     "Only 4 of 6 sentences are chosen. "
                                     "[Save as it is|Keep for later|Cancel]"}));
    QVERIFY(!QFileInfo::exists(file()));
    const referencerecord::Record kept = onlyRecord();
    QCOMPARE(kept.stage, referencerecord::Stage::Unfinished);
    // The fourth sentence counts although "next sentence" was not pressed: it is in the text, and
    // taken says that its choice is made.
    QCOMPARE(kept.text, walked(4));
    QVERIFY(kept.taken);
}

void TestOpenReference::aSavedReferenceReopensAndSavesInPlace()
{
    complete();
    click(command1(f.main()));
    const QByteArray first = fileBytes(file());
    // "ok" takes the reference off show, so there are no versions to look at until it is opened
    // again.
    QVERIFY(!f.main().versions->isEnabled());

    openWindow();
    QCOMPARE(row(0), (QStringList{"Freya Campbell", "13B", "as the bank writes it",
                                  "written on " + today()}));
    click(f.m->openReferenceWindow->openButton);
    Form1& main = f.main();
    QCOMPARE(text1(main)->toPlainText(), walked(6));
    for (QPushButton* b : {command1(main), command2(main), command3(main), command4(main)})
        QVERIFY(b->isVisible());
    QVERIFY(!command6(main)->isVisible());
    QVERIFY(main.versions->isEnabled());

    QTextCursor end = text1(main)->textCursor();
    end.movePosition(QTextCursor::End);
    text1(main)->setTextCursor(end);
    type(text1(main), QStringLiteral("She is kind."));
    click(command1(main));
    // Her own file, written again without a question.
    QCOMPARE(questions, QStringList());
    QCOMPARE(fileBytes(file()), (walked(6) + QStringLiteral("She is kind.\r\n")).toUtf8());
    QCOMPARE(QDir(f.savePath()).entryList(QDir::Files), QStringList{"rfcaya.doc"});
    const referencerecord::Record kept = onlyRecord();
    QCOMPARE(kept.versions.size(), 2);
    // The record holds its versions oldest first, and without the line end that the file adds.
    QCOMPARE(kept.versions[0].text + QStringLiteral("\r\n"), QString::fromUtf8(first));
}

void TestOpenReference::anEarlierVersionIsPutBack()
{
    complete();
    click(command1(f.main()));
    openWindow();
    click(f.m->openReferenceWindow->openButton);
    Form1& main = f.main();
    retype(text1(main), QStringLiteral("Freya did all six."));
    click(command3(main)); // saved, and still on show

    main.versions->trigger();
    VersionsWindow& window = *f.m->versionsWindow;
    QVERIFY(window.isVisible());
    // The window lists the newest first, the other way round from the record: row 0 is "Freya did
    // all six.", row 1 the full walk, which is versions[0].
    QCOMPARE(window.versions->count(), 2);
    QCOMPARE(window.versions->currentRow(), 0);
    QCOMPARE(window.summary->text(), QStringLiteral("The text now is this version's."));
    window.versions->setCurrentRow(1);
    QVERIFY(window.difference->toPlainText().contains(u"Freya did 1."));
    // The difference put into words. The shared start "Freya did" stays unmarked; everything from
    // "1." to the last "6." counts as deleted, and "all six." as inserted.
    const QString heard = window.difference->accessibleDescription();
    QVERIFY2(heard.startsWith(u"Freya did [deleted: 1. Freya did 2.") &&
                 heard.endsWith(u"Freya did 6.] [inserted: all six.]"),
             qPrintable(heard));
    click(window.putBackButton);

    QVERIFY(!window.isVisible());
    QCOMPARE(text1(main)->toPlainText(), walked(6));
    QCOMPARE(fileBytes(file()), (walked(6) + QStringLiteral("\r\n")).toUtf8());
    const referencerecord::Record kept = onlyRecord();
    // Putting back also saves, and it appends instead of rewinding: the versions are now the walk,
    // "Freya did all six." and the walk again.
    QCOMPARE(kept.versions.size(), 3);
    QCOMPARE(kept.versions[1].text, QStringLiteral("Freya did all six."));
    QCOMPARE(kept.savedText(), walked(6));

    // Words typed since the last save go only when the teacher says so.
    retype(text1(main), QStringLiteral("Freya did much."));
    main.versions->trigger();
    window.versions->setCurrentRow(1);
    questions.clear();
    click(window.putBackButton);
    // The Cancel set in init() still answers, so the typed text stays and no fourth version
    // appears.
    QCOMPARE(questions, QStringList{"The reference on show has changes that are not saved. Put "
                                    "this version back in their place? [Put back|Cancel]"});
    QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Freya did much."));
    QCOMPARE(onlyRecord().versions.size(), 3);
}

void TestOpenReference::aFileWithoutARecordOpens_data()
{
    QTest::addColumn<bool>("inHistory");
    QTest::newRow("its student from the history") << true;
    QTest::newRow("its student from the preparation form") << false;
}

void TestOpenReference::aFileWithoutARecordOpens()
{
    QFETCH(bool, inHistory);
    // Three headed parts with blank lines between them. The first two belong in the section boxes,
    // the last in the main text.
    const QByteArray written("Establishment details\r\nA college.\r\n\r\nExtenuating circumstances"
                             "\r\nIll in Year 10.\r\n\r\nOther supportive information\r\nFreya is "
                             "able.\r\nShe leads.\r\n");
    QDir().mkpath(f.savePath());
    writeBytes(file(), written);
    if (inHistory) {
        history::Entry entry{QDate(2025, 6, 1), {"Freya", "Campbell"}, "13B", file(), {},
                             destination::Ucas};
        QVERIFY(
            history::append(f.home->dataFolder() + QStringLiteral("talvhistory.csv"), entry).ok());
        f.m = f.home->startProgram();
        activate(&f.main());
        answerWith(QStringLiteral("Cancel"));
    }
    OpenReferenceWindow& window = openWindow();
    // A file alone does not appear in the list; a record does, and there is none yet.
    QVERIFY(window.message->text().contains(u"No reference"));
    // Takes the place of the file dialog. The inner lambda gives QCOMPARE a void function, because
    // this one returns a string.
    window.chooseFile = [this](const QString& folder) {
        [&] { QCOMPARE(folder, f.savePath()); }();
        return file();
    };
    click(window.fileButton);

    Form1& main = f.main();
    QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Freya is able.\nShe leads."));
    ReferenceSections& sections = *main.sections;
    QVERIFY(sections.dock()->isVisible());
    QCOMPARE(sections.section1()->toPlainText(), QStringLiteral("A college."));
    QCOMPARE(sections.section2()->toPlainText(), QStringLiteral("Ill in Year 10."));
    QVERIFY(sections.consent()->isChecked());
    // Its record from now on, written as it was.
    QCOMPARE(onlyRecord().savedText(), QStringLiteral("Freya is able.\nShe leads."));
    // With no history row to name the student, the preparation form has to ask whose file it is.
    if (!inHistory) {
        rf4& p = f.prep();
        QVERIFY(p.isVisible());
        QVERIFY(p.Text2->toPlainText().startsWith(u"Whose is rfcaya.doc? "));
        QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(file()));
        QCOMPARE(p.Text1[rf4::GivenName]->text(), QString());
        p.Text1[rf4::GivenName]->setText(QStringLiteral("Freya"));
        p.Text1[rf4::FamilyName]->setText(QStringLiteral("Campbell"));
        p.Text1[rf4::StudentGender]->setText(QStringLiteral("F"));
        click(p.Command1);
        QVERIFY(!p.isVisible());
        // Here "ok - proceed" only names the student: no walk begins and the opened text stays.
        QVERIFY(!f.choice().isVisible());
        QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Freya is able.\nShe leads."));
    }
    QVERIFY(command1(main)->isVisible());
    click(command1(main));
    QCOMPARE(questions, QStringList());
    // Opening and saving without a change gives the same bytes back, headings, blank lines and
    // line ends included.
    QCOMPARE(fileBytes(file()), written);
    const referencerecord::Record kept = onlyRecord();
    QCOMPARE(kept.student(), (StudentName{"Freya", "Campbell"}));
    QCOMPARE(kept.destination, destination::Ucas);
}

void TestOpenReference::theWayBackAsks_data()
{
    QTest::addColumn<bool>("escape"); // else "cancel"
    QTest::newRow("Escape") << true;
    QTest::newRow("cancel") << false;
}

void TestOpenReference::theWayBackAsks()
{
    QFETCH(bool, escape);
    begin();
    choose(2);
    rf5& choice = f.choice();
    const QString heading = choice.Text3->text();
    // Both ways out of the choice window lead to the preparation form and leave the walk as it
    // stands, which is why it can be resumed below.
    const auto leave = [&] {
        activate(&choice);
        if (escape)
            QTest::keyClick(&choice, Qt::Key_Escape);
        else
            click(choice.Command2);
        QVERIFY(f.prep().isVisible());
    };
    leave();
    answerWith(QStringLiteral("Back to the walk"));
    click(f.prep().Command1);
    QCOMPARE(questions, QStringList{"The reference for Freya Campbell is not saved. Go back to its "
                                    "walk, or begin a new reference and let it go? "
                                    "[Begin again|Back to the walk]"});
    QVERIFY(!f.prep().isVisible());
    QVERIFY(choice.isVisible());
    QCOMPARE(choice.Text3->text(), heading);
    QCOMPARE(text1(f.main())->toPlainText(), walked(2));
    QCOMPARE(f.m->CurrentSentence, 3);

    leave();
    answerWith(QStringLiteral("Begin again"));
    click(f.prep().Command1);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    QCOMPARE(f.m->CurrentSentence, 1);
    QVERIFY(choice.Text3->text().startsWith(u"sentence  1 of"));
    // The walk let go leaves no record.
    QCOMPARE(referencerecord::list(records()).records.size(), 0);
}

void TestOpenReference::anOlderDraftBecomesARecord()
{
    // Eight fixed columns, then three for each of ten sentences: 38 in all.
    QStringList heading{"given name", "family name", "gender", "class",
                        "file",       "sentence",    "taken",  "text"};
    QStringList values{"Freya", "Campbell", "F", "13B", file(), "3", "no", walked(2)};
    for (int k = 1; k <= 10; ++k) {
        heading << QStringLiteral("wording %1").arg(k) << QStringLiteral("type %1").arg(k)
                << QStringLiteral("variant %1").arg(k);
        values << (k <= 2 ? QStringLiteral("Freya did %1. ").arg(k) : QString())
               << (k <= 2 ? QString::number(k) : QString())
               << (k <= 2 ? QStringLiteral("1") : QString());
    }
    const QString draft = f.home->dataFolder() + QStringLiteral("talvdraft.csv");
    // Joined with bare commas and no quoting, so no value may hold a comma, a quote or a line
    // break.
    writeBytes(draft, (heading.join(u',') + QStringLiteral("\r\n") + values.join(u',') +
                       QStringLiteral("\r\n"))
                          .toUtf8());
    f.m = f.home->startProgram();
    activate(&f.main());
    answerWith(QStringLiteral("Restore"));
    f.main().draft->offer();
    QCOMPARE(questions, QStringList{"TALV was closed before the reference for Freya Campbell was "
                                    "saved. Restore it? [Discard|Restore]"});
    QVERIFY(!QFileInfo::exists(draft));
    QCOMPARE(text1(f.main())->toPlainText(), walked(2));
    QCOMPARE(f.m->CurrentSentence, 3);
    const referencerecord::Record kept = onlyRecord();
    QCOMPARE(kept.text, walked(2));
    // choices counts from 0, so [1] is sentence 2, with type 2 and variant 1 as in the columns
    // above.
    QCOMPARE(kept.choices[1], (history::Choice{2, 1, false}));
}

void TestOpenReference::aSaveCutShortIsCompletedAtTheNextStart()
{
    complete();
    f.main().draft->keepNow();
    QCOMPARE(onlyRecord().stage, referencerecord::Stage::Finished);
    // The reference reached its file, and TALV ended before its history row and its record
    // took it.
    QDir().mkpath(f.savePath());
    writeBytes(file(), (walked(6) + QStringLiteral("\r\n")).toUtf8());
    f.m = f.home->startProgram();
    questions.clear();
    // No question is put: the record moves on to Written and the history gains the row it lacked.
    f.main().draft->offer();
    QCOMPARE(questions, QStringList());
    const referencerecord::Record kept = onlyRecord();
    QCOMPARE(kept.stage, referencerecord::Stage::Written);
    QCOMPARE(kept.savedText(), walked(6));
    const history::Entry* row = f.m->savedReferenceIn(file());
    QVERIFY(row);
    QCOMPARE(row->student, (StudentName{"Freya", "Campbell"}));
    // Counted from 0: [5] is the sixth sentence, type 6, variant 1.
    QCOMPARE(row->sentences[5], (history::Choice{6, 1, false}));
    QVERIFY(!QFileInfo::exists(records() + QStringLiteral("/open.csv")));
}

void TestOpenReference::anEmptyFileIsNoReference()
{
    // What a crash may leave where a reference was being made: nothing to ask about.
    QDir().mkpath(f.savePath());
    writeBytes(file(), QByteArray());
    complete();
    click(command1(f.main()));
    QCOMPARE(questions, QStringList());
    QCOMPARE(fileBytes(file()), (walked(6) + QStringLiteral("\r\n")).toUtf8());
    // The empty file was filled in place, with no second file beside it.
    QCOMPARE(QDir(f.savePath()).entryList(QDir::Files), QStringList{"rfcaya.doc"});
}

void TestOpenReference::aSecondTalvKeepsNoRecords()
{
    // The TALV that holds the data folder keeps them; this one writes references all the same.
    f.m = f.home->startProgram(false);
    activate(&f.main());
    answerWith(QStringLiteral("Cancel"));
    complete();
    click(command1(f.main()));
    QCOMPARE(fileBytes(file()), (walked(6) + QStringLiteral("\r\n")).toUtf8());
    // Not even the folder is made, though the walk and the save both went through.
    QVERIFY(!QFileInfo::exists(records()));
    OpenReferenceWindow& window = openWindow();
    QCOMPARE(window.references->topLevelItemCount(), 0);
    QVERIFY(window.message->text().startsWith(u"Another TALV of yours is running"));
}

// Supplies main() with a QApplication and runs init() and cleanup() around each test or data row.
// The .moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOpenReference)
#include "tst_openreference.moc"
