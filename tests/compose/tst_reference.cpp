/*
 * Takes a student's reference through the windows as a teacher would: details typed into the
 * preparation form, a wording chosen for each sentence, the text completed, then saved, handed to
 * the word processor or printed. Three helpers carry the tests to a starting point: the walk just
 * begun, one sentence further on, or a one-sentence reference finished but not saved. Results are
 * read from the widgets, from the bytes of the details and reference files, and from the lists in
 * which the fixture collects messages and opened files. Several tests first take away the folder,
 * the file name or the printer, then check that the text is still there to be saved.
 */
#include "composefixture.h"

#include "core/cp1252.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>

namespace {

// The |nn codes are filled from the details of student and school: for Ann Cole this reads "Ann
// Cole was a student at St Mary's College from February 2020 to December 2025. ". The text stops
// at ~, which is dropped, while the blank before it stays.
const QString Opening = QStringLiteral("|15 |16 was a student at |01 from |17 to |18. ~");
const QString Settled = QStringLiteral("|11 came to us from |23."); // no end mark: padding stays
// For a boy |11 gives "He", |07 "his" and |06 "him". The stored \r\n shows as a single \n in the
// text box.
const QString Sport = QStringLiteral("|11 plays |21 for the school.\r\n|07 team relies on |06. ~");
const QString Closing = QStringLiteral("Signed on |24 by |02, |03. ~");

// The blanks that follow a wording without ~, up to 500 characters. The stored length counts,
// codes included: Settled has 24 characters, so 476 blanks follow, although the filled sentence
// "He came to us from St Peter's." is 30 long.
QString padding(const QString& stored)
{
    return QString(500 - stored.size(), u' ');
}

} // namespace

class TestReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wholeReferenceThroughTheWindows();
    void sentenceCountBounds_data();
    void sentenceCountBounds();
    void undoTakesTheLastChoiceBack();
    void undoNeverGoesBelowTheFirstSentence();
    void skippedSentenceKeepsItsOlderChoice();
    void okBeforeTheLastSentenceSavesThePartialReference();
    void editedTextIsSaved();
    void messageLineShowsItsWholeMessage();
    void repeatStartsTheSameStudentAgain();
    void unwritableReferenceFileLosesNothing_data();
    void unwritableReferenceFileLosesNothing();
    void emptyFileNameIsSaid();
    void emptyTextNeverReplacesASavedReference_data();
    void emptyTextNeverReplacesASavedReference();
    void failedSaveTakesBackTheStatusOfTheLastSave();
    void wordProcessorHandOff();
    void handOffThatCannotOpenTheFile();
    void handOffWhenTheFileCannotBeWritten();
    void accentedLettersReachBothFiles();
    void noBreakSpacesReachTheReference();
    void lettersWindows1252LacksSurviveARestart();
    void printWithoutAPrinter();

private:
    ComposeFixture f;
    // "write new reference", Ann Cole's details typed box by box, "ok - proceed".
    void beginAnnCole();
    // Chooses `row` of the shown sentence, then presses "next sentence".
    void chooseAndGoOn(int row);
    // A reference of one sentence begun for Ann Cole, its wording chosen and completed.
    Form1& completeOneSentenceForAnnCole();
    // Made from the names: "rf", two letters from the start of the family name and two from the
    // end of the given name, so Cole and Ann give rf + co + nn.
    QString savedAs() const { return f.savePath() + QStringLiteral("rfconn.doc"); }
};

void TestReference::initTestCase()
{
    // Points the print system at a socket that is not there and drops the variables that can name
    // a default printer, so that printWithoutAPrinter() does not depend on the machine. It is done
    // before the first test, as the environment holds for the whole process.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestReference::init()
{
    // Four sentences with one to three wordings each. Rows count from 0 in the window, so Opening
    // is Text1[1] of sentence 1, Settled is Text1[0] of sentence 2 and Sport is Text1[2] of
    // sentence 3.
    f.start(4, {{QStringLiteral("unused"), Opening},
                {Settled, QStringLiteral("Other second. ~")},
                {QStringLiteral("Other third. ~"), QStringLiteral("Another third. ~"), Sport},
                {Closing}});
    activate(&f.main());
}

void TestReference::cleanup()
{
    // The program goes first, then the home folder it works in.
    f.m.reset();
    f.home.reset();
}

void TestReference::beginAnnCole()
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    QVERIFY(p.isVisible());
    activate(&p);
    // Only the first box is clicked. From there Tab alone decides where the typing goes, so the
    // list below tests the tab order as well.
    click(p.Text1[5]);
    // Given name, family name, class, time, enrolment, leaving, previous school, clubs,
    // sports, final year level, relationships phrase, then the gender box: the tab order.
    const QStringList typed{"ann",
                            "cole",
                            "10b",
                            "five years",
                            "february 2020",
                            "december 2025",
                            "st peter's",
                            "chess club",
                            "tennis",
                            "",
                            "a good friend to many",
                            "m"};
    for (const QString& text : typed) {
        // Types into whatever has the focus. The empty entry leaves the final year level blank and
        // still moves on.
        retype(qobject_cast<QLineEdit*>(QApplication::focusWidget()), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // After twelve Tabs the focus has to stand just past the last box. One stop more or fewer on
    // the way would show here.
    QCOMPARE(QApplication::focusWidget(), p.Text2);
    QCOMPARE(p.Text1[4]->text(), QStringLiteral("M"));
    // Nobody typed this: the form fills the file name in from the two names.
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(savedAs()));
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

// Choosing minimizes the choice window, which leaves the main window and its "next sentence"
// button free. Pressing that button brings the choice window back with the following sentence, or
// completes the reference if this was the last.
void TestReference::chooseAndGoOn(int row)
{
    click(f.choice().Text1[row]);
    QVERIFY(f.choice().windowState() & Qt::WindowMinimized);
    click(command6(f.main()));
}

Form1& TestReference::completeOneSentenceForAnnCole()
{
    // Set before the walk begins, so that sentence 1 is already the last and the button completes
    // the reference. The text is then Opening filled in, finished but not yet saved.
    f.m->SentenceCount = 1;
    beginAnnCole();
    click(f.choice().Text1[1]);
    click(command6(f.main()));
    return f.main();
}

void TestReference::wholeReferenceThroughTheWindows()
{
    beginAnnCole();
    rf5& c = f.choice();
    Form1& main = f.main();
    QCOMPARE(c.windowTitle(), QStringLiteral("Preparing a reference for Ann  Cole"));
    QCOMPARE(c.Text3->text(), QStringLiteral("sentence  1 of  4  ") + f.m->TypeNames[1]);
    // The details reach the disk at "ok - proceed", in the file's own order and not the form's:
    // the gender comes before the names, the empty line is the final year level left blank, and
    // the class is not among them.
    QCOMPARE(fileBytes(f.studentFile()),
             QByteArray("St Mary's College\r\nJ. M. Brown\r\nDeputy Principal\r\n"
                        "a good friend to many\r\nM\r\nAnn\r\nCole\r\nFebruary 2020\r\n"
                        "December 2025\r\nfive years\r\nchess club\r\ntennis\r\n\r\n"
                        "St Peter's\r\n"));

    // The sentences are chosen through different parts of a row: here the number label, then the
    // variant name, then the wording itself. Each has to count as a choice.
    click(c.Label2[1]); // the number label of wording 2
    QCOMPARE(command6(main)->text(), QStringLiteral("next sentence"));
    // The result buttons are on show too: the sentence buttons lie on top of them.
    QVERIFY(command1(main)->isVisible());
    // isVisible() says nothing about overlap, so childAt() asks which widget lies on top at the
    // button's centre, the one that a click would reach.
    for (QPushButton* b : {command6(main), command7(main)})
        QCOMPARE(main.centralWidget()->childAt(b->geometry().center()), b);
    click(command6(main));
    QVERIFY(!(c.windowState() & Qt::WindowMinimized));
    QCOMPARE(c.Text3->text(), QStringLiteral("sentence  2 of  4  ") + f.m->TypeNames[2]);
    click(c.Text2[0]); // the variant name of wording 1
    click(command6(main));
    chooseAndGoOn(2);
    click(c.Text1[0]);
    QCOMPARE(command6(main)->text(), QStringLiteral("completed and OK"));

    // Put together by hand from the four wordings. Settled, having no end mark, brings its padding
    // along; |24 is the fixture's 7 March 2026 written month first; the others end in the one
    // blank that stood before ~.
    const QString reference =
        QStringLiteral("Ann Cole was a student at St Mary's College from February 2020 to "
                       "December 2025. ") +
        QStringLiteral("He came to us from St Peter's.") + padding(Settled) +
        QStringLiteral("He plays tennis for the school.\nhis team relies on him. ") +
        QStringLiteral("Signed on 03-07-2026 by J. M. Brown, Deputy Principal. ");
    QCOMPARE(text1(main)->toPlainText(), reference);

    click(command6(main));
    // 0 means that no sentence is being chosen: completing ends the walk.
    QCOMPARE(f.m->CurrentSentence, 0);
    QVERIFY(!c.isVisible());
    QCOMPARE(text2(main)->toPlainText(), QStringLiteral("The reference for Ann Cole is ready to be "
                                                        "saved as ") +
                                             QDir::toNativeSeparators(savedAs()) +
                                             QStringLiteral(" - press ok to save it"));
    QCOMPARE(main.statusBar()->currentMessage(), QString());
    for (QWidget* w :
         std::initializer_list<QWidget*>{command1(main), command2(main), command3(main),
                                         command4(main), text1(main), text2(main)})
        QVERIFY(w->isVisible());
    // isHidden() asks about the button itself, whereas isVisible() would also be false for a
    // button whose window is closed.
    QVERIFY(command6(main)->isHidden());
    QVERIFY(command7(main)->isHidden());
    QVERIFY(main.centralWidget()->rect().contains(text2(main)->geometry())); // in view
    QVERIFY(!QFileInfo::exists(savedAs())); // "ok" saves, completion does not

    click(command1(main));
    // The box separates lines with \n. The file gets \r\n instead, and one more at the very end,
    // after the closing blank.
    QByteArray expected = reference.toUtf8();
    expected.replace("\n", "\r\n");
    QCOMPARE(fileBytes(savedAs()), expected + "\r\n");
    QCOMPARE(main.statusBar()->currentMessage(),
             QStringLiteral("The reference for Ann Cole has been saved to ") +
                 QDir::toNativeSeparators(savedAs()));
    const rf4& p = f.prep();
    // Saving clears the student's own boxes, 3 to 13. The school's details and the relationships
    // phrase stay for the next student.
    for (int i = 3; i <= 13; ++i)
        QCOMPARE(p.Text1[i]->text(), QString());
    QCOMPARE(p.Text3->text(), QString());
    QCOMPARE(p.Text1[0]->text(), QStringLiteral("Old School")); // as read by "write new reference"
    QCOMPARE(p.Text1[2]->text(), QStringLiteral("Deputy Principal"));
    QCOMPARE(p.Text1[15]->text(), QStringLiteral("a good friend to many"));
    QCOMPARE(text1(main)->toPlainText(), QString());
    for (QWidget* w :
         std::initializer_list<QWidget*>{command1(main), command2(main), command3(main),
                                         command4(main), text1(main), text2(main), ole1(main)})
        QVERIFY(w->isHidden());
    QCOMPARE(f.home->messages, QStringList());
}

void TestReference::sentenceCountBounds_data()
{
    QTest::addColumn<double>("count");
    QTest::addColumn<int>("sentences");
    // Sentence 2 is still below 2.5, so a third follows and is the last. 12 is cut down to 10, and
    // with 0 the first sentence is offered all the same and is then the last.
    QTest::newRow("a fraction is compared as a fraction") << 2.5 << 3;
    QTest::newRow("never more than ten") << 12.0 << 10;
    QTest::newRow("zero still gives the first") << 0.0 << 1;
}

void TestReference::sentenceCountBounds()
{
    QFETCH(double, count);
    QFETCH(int, sentences);
    f.m->SentenceCount = count;
    beginAnnCole();
    for (int k = 1; k <= sentences; ++k) {
        QCOMPARE(f.m->CurrentSentence, k);
        click(f.choice().Text1[0]);
        // The button has to announce completion at the last sentence and at none before it, so the
        // comparison is made in each round.
        QCOMPARE(command6(f.main())->text() == u"completed and OK", k == sentences);
        click(command6(f.main()));
    }
    QCOMPARE(f.m->CurrentSentence, 0);
    QVERIFY(command1(f.main())->isVisible());
    QCOMPARE(f.home->messages, QStringList());
}

void TestReference::undoTakesTheLastChoiceBack()
{
    f.m->SentenceCount = 3;
    beginAnnCole();
    Form1& main = f.main();
    chooseAndGoOn(1);
    chooseAndGoOn(0);
    click(f.choice().Text1[2]);
    QCOMPARE(command6(main)->text(), QStringLiteral("completed and OK"));
    // These words go with the undo, because the text is put together again from ChosenSentences,
    // which holds the chosen wordings only.
    text1(main)->insertPlainText(QStringLiteral(" typed by hand"));

    click(command7(main));
    // Capitals after an undo, "next sentence" after a choice; the comparison is exact, so the two
    // must not be mixed up.
    QCOMPARE(command6(main)->text(), QStringLiteral("Next Sentence"));
    const QString two = f.m->ChosenSentences[1] + f.m->ChosenSentences[2];
    QCOMPARE(text1(main)->toPlainText(), two);
    // Not 3: after an undo the number is that of the last sentence still in the text, and the
    // button goes on from there to the third.
    QCOMPARE(f.m->CurrentSentence, 2);

    click(command6(main));
    QCOMPARE(f.m->CurrentSentence, 3);
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  3 of  3  "));
    QVERIFY(!(f.choice().windowState() & Qt::WindowMinimized));
    // Another row than before. Its wording takes the place of the one undone and is not added to
    // it.
    click(f.choice().Text1[1]);
    QCOMPARE(text1(main)->toPlainText(), two + QStringLiteral("Another third. "));
    click(command6(main));
    QCOMPARE(f.m->CurrentSentence, 0); // completed: no fourth sentence
}

void TestReference::undoNeverGoesBelowTheFirstSentence()
{
    beginAnnCole();
    Form1& main = f.main();
    click(f.choice().Text1[1]);
    // The first undo takes sentence 1 back and arrives at 0. The other two find nothing left and
    // must stay there.
    click(command7(main));
    click(command7(main));
    click(command7(main));
    QCOMPARE(f.m->CurrentSentence, 0);
    QCOMPARE(text1(main)->toPlainText(), QString());
    // A choice made now belongs to no sentence: it is shown, stored nowhere, and undone next.
    f.choice().showNormal();
    click(f.choice().Text1[1]);
    QVERIFY(!text1(main)->toPlainText().isEmpty());
    QCOMPARE(f.m->ChosenSentences[0], QString());
    click(command7(main));
    QCOMPARE(text1(main)->toPlainText(), QString());

    // From 0 the button goes on to sentence 1, so a walk undone to nothing starts over without the
    // preparation form.
    click(command6(main));
    QCOMPARE(f.m->CurrentSentence, 1);
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  1 of  4  "));
    QCOMPARE(f.home->messages, QStringList());
}

// Undo takes a wording out of the text but leaves it in ChosenSentences. Sentence 2 is chosen,
// undone and then passed over, so the text holds sentence 1 alone when sentence 3 comes up. The
// next undo goes back to 2 and rebuilds the text from entries 1 and 2, which brings the older
// wording back.
void TestReference::skippedSentenceKeepsItsOlderChoice()
{
    beginAnnCole();
    Form1& main = f.main();
    chooseAndGoOn(1);
    click(f.choice().Text1[0]);
    const QString second = f.m->ChosenSentences[2];
    click(command7(main)); // the second wording taken back ...
    QCOMPARE(text1(main)->toPlainText(), f.m->ChosenSentences[1]);
    click(command6(main));
    click(command6(main)); // ... and sentence 2 skipped: nothing is added
    QCOMPARE(f.m->CurrentSentence, 3);
    QCOMPARE(text1(main)->toPlainText(), f.m->ChosenSentences[1]);
    click(command7(main));
    QCOMPARE(text1(main)->toPlainText(), f.m->ChosenSentences[1] + second);
}

void TestReference::okBeforeTheLastSentenceSavesThePartialReference()
{
    beginAnnCole();
    chooseAndGoOn(1);
    QVERIFY(command1(f.main())->isVisible()); // still on show from "write new reference"
    click(command1(f.main()));
    // One sentence of four: the box is saved as it stands, the sentence's own blank coming before
    // the line end. The form is cleared just as after a full reference.
    QCOMPARE(fileBytes(savedAs()),
             QByteArray("Ann Cole was a student at St Mary's College from February 2020 to "
                        "December 2025. \r\n"));
    QCOMPARE(f.prep().Text1[5]->text(), QString());
}

void TestReference::messageLineShowsItsWholeMessage()
{
    f.m->SentenceCount = 1;
    beginAnnCole();
    Form1& main = f.main();
    click(f.choice().Text1[1]);
    // A home folder deep enough to run both messages onto more lines.
    const QString folder = f.savePath() + QStringLiteral("references of the school year/");
    QVERIFY(QDir().mkpath(folder));
    // Set on the program directly, and only now, because "ok - proceed" takes the name from the
    // form.
    f.m->ReferenceFileName = folder + QStringLiteral("rfconn.doc");
    // Events run first, so that the new height is laid out before it is measured. A scroll maximum
    // of 0 means that no line is cut off, and the rectangle check that the taller box has not
    // grown out of the window.
    const auto shownWhole = [&main] {
        QCoreApplication::processEvents();
        return text2(main)->verticalScrollBar()->maximum() == 0 &&
               main.centralWidget()->rect().contains(text2(main)->geometry());
    };
    // Taken before either long message is shown, as the measure for the two height comparisons
    // below.
    const int oneLine = text2(main)->height();
    click(command6(main));
    QVERIFY(text2(main)->toPlainText().endsWith(QDir::toNativeSeparators(f.m->ReferenceFileName) +
                                                QStringLiteral(" - press ok to save it")));
    QVERIFY(text2(main)->height() > oneLine);
    QVERIFY(shownWhole());
    f.m->GivenName = QStringLiteral("Annabel-Louise"); // names long enough to need two lines
    f.m->FamilyName = QStringLiteral("Cole-Hetherington");
    click(command3(main));
    QVERIFY(text2(main)->toPlainText().endsWith(u"double click on the MSword icon"));
    QVERIFY(text2(main)->height() > oneLine);
    QVERIFY(shownWhole());
}

void TestReference::editedTextIsSaved()
{
    Form1& main = completeOneSentenceForAnnCole();
    // "ok" saves what the box shows, not what was chosen. The é tells the encodings apart: one
    // byte, E9, in Windows-1252 and two, C3 A9, in UTF-8.
    text1(main)->setPlainText(QStringLiteral("Edited line one.\nLine two with é."));
    click(command1(main));
#ifdef Q_OS_WIN // the ANSI code page, Windows-1252 here
    QCOMPARE(fileBytes(savedAs()), QByteArray("Edited line one.\r\nLine two with \xe9.\r\n"));
#else
    QCOMPARE(fileBytes(savedAs()), QByteArray("Edited line one.\r\nLine two with \xc3\xa9.\r\n"));
#endif
}

void TestReference::repeatStartsTheSameStudentAgain()
{
    Form1& main = completeOneSentenceForAnnCole();
    // This saves and shows the icon but keeps the text in place, so the repeat has something to
    // clear away.
    click(command3(main));
    QVERIFY(ole1(main)->isVisible());
    const QStringList boxes = [this] {
        QStringList texts;
        for (QLineEdit* box : f.prep().Text1)
            texts << box->text();
        return texts;
    }();
    // With the file gone, one found after the repeat could only have been written by the repeat.
    QFile::remove(savedAs());

    click(command2(main));
    QCOMPARE(command6(main)->text(), QStringLiteral("next sentence"));
    // The walk already stands at sentence 1, although its window waits for the form.
    QCOMPARE(f.m->CurrentSentence, 1);
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  1 of  1  "));
    QVERIFY(!f.choice().isVisible()); // shown again by the next "ok - proceed"
    for (QWidget* w :
         std::initializer_list<QWidget*>{command1(main), command2(main), command3(main),
                                         command4(main), text2(main), ole1(main)})
        QVERIFY(w->isHidden());
    QCOMPARE(ole1(main)->file(), QString());
    QCOMPARE(text1(main)->toPlainText(), QString());
    QVERIFY(f.prep().isVisible());
    QVERIFY(f.prep().Text2->toPlainText().startsWith(u"click in the boxes you wish"));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(f.prep().Text1[i]->text(), boxes.at(i));
    QVERIFY(!QFileInfo::exists(savedAs())); // repeating saves nothing

    click(f.prep().Command1);
    QVERIFY(f.choice().isVisible());
    // The last choice left this window minimized, so visible is not enough: it has to be restored
    // as well.
    QVERIFY(!(f.choice().windowState() & Qt::WindowMinimized));
}

void TestReference::unwritableReferenceFileLosesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder missing") << "missing";
    QTest::newRow("folder read-only") << "read-only";
    QTest::newRow("a folder of the file's name in the way") << "in the way";
}

// Each fault is made after the text is complete, so that it is the save that fails. The text, the
// buttons and the form then have to be as they were, and a second "ok" has to succeed once the
// fault is gone.
void TestReference::unwritableReferenceFileLosesNothing()
{
    QFETCH(QString, fault);
    Form1& main = completeOneSentenceForAnnCole();
    const QString text = text1(main)->toPlainText();
    if (fault == u"missing")
        QVERIFY(QDir(f.savePath()).removeRecursively());
    // A folder that bears the file's name: the path exists, but no file can be written there.
    if (fault == u"in the way")
        QVERIFY(QDir().mkpath(savedAs()));
    if (fault == u"read-only") {
#ifdef Q_OS_WIN
        QSKIP("Windows has no read-only folders");
#endif
        QVERIFY(QFile::setPermissions(f.savePath(), QFile::ReadOwner | QFile::ExeOwner));
    }

    click(command1(main));
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(QDir::toNativeSeparators(savedAs())));
    QVERIFY(f.home->messages.first().contains(u"could not be saved"));
    QVERIFY(!QFileInfo(savedAs()).isFile());
    QCOMPARE(text1(main)->toPlainText(), text);
    QVERIFY(text1(main)->isVisible());
    QCOMPARE(text2(main)->toPlainText(),
             QStringLiteral("The reference for Ann Cole has not been saved."));
    QVERIFY(command1(main)->isVisible());
    // A save that succeeds clears this box. After a failed one it must stay filled, as the next
    // try belongs to the same student.
    QCOMPARE(f.prep().Text1[5]->text(), QStringLiteral("Ann"));
    QCOMPARE(f.prep().Text3->text(), QDir::toNativeSeparators(savedAs()));

    // Each of these three lines mends one of the faults and changes nothing that matters under the
    // other two: the permissions, the folder in the way, the missing folder.
    QFile::setPermissions(f.savePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().rmdir(savedAs());
    QDir().mkpath(f.savePath());
    click(command1(main)); // once the folder is there again the same text is saved
    QCOMPARE(fileBytes(savedAs()), text.toUtf8() + "\r\n");
}

void TestReference::emptyFileNameIsSaid()
{
    f.m->SentenceCount = 1;
    f.main().newref->trigger();
    f.prep().Text1[5]->setText(QStringLiteral("Ann"));
    f.prep().Text1[6]->setText(QStringLiteral("Cole"));
    // Blanks alone count as no name. They go in after the two names, since the form fills this box
    // from the names itself.
    f.prep().Text3->setText(QStringLiteral("  "));
    click(f.prep().Command1);
    click(f.choice().Text1[1]);
    click(command6(f.main()));
    const QString text = text1(f.main())->toPlainText();
    click(command1(f.main()));
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(u"no file name was given in \"reference saved as\""));
    QCOMPARE(text1(f.main())->toPlainText(), text);
    QCOMPARE(text2(f.main())->toPlainText(),
             QStringLiteral("The reference for Ann Cole has not been saved."));
    // Nothing was written under some other name either.
    QCOMPARE(QDir(f.savePath()).entryList(QDir::Files), QStringList());
}

void TestReference::emptyTextNeverReplacesASavedReference_data()
{
    QTest::addColumn<bool>("completed"); // false: "write new reference" and nothing more
    QTest::addColumn<bool>("handOff");   // "load reference with MSWORD" rather than "ok"
    QTest::addColumn<QString>("typed");  // what the teacher leaves in the reference text
    QTest::newRow("ok at once") << false << false << "";
    QTest::newRow("word processor at once") << false << true << "";
    QTest::newRow("ok on a text deleted down to blanks") << true << false << " \n\t \n";
    QTest::newRow("word processor on a text of blanks") << true << true << "   ";
}

void TestReference::emptyTextNeverReplacesASavedReference()
{
    QFETCH(bool, completed);
    QFETCH(bool, handOff);
    QFETCH(QString, typed);
    Form1& main = f.main();
    rf4& p = f.prep();
    // The reference saved for the student whose file the form names.
    const QString file = completed ? savedAs() : f.savePath() + QStringLiteral("rfthoem.doc");
    const QByteArray saved("A reference saved before.\r\n");
    // Written before the walk begins, so there is an earlier reference to lose. Right after "write
    // new reference" the form already names rfthoem.doc, with nothing typed into it.
    writeBytes(file, saved);
    if (completed) {
        completeOneSentenceForAnnCole();
        activate(&main);
        text1(main)->selectAll();
        QTest::keyClick(text1(main), Qt::Key_Delete);
        // Typed key by key, so Tab has to arrive in the text as a character and not move the focus
        // away.
        for (const QChar c : typed)
            QTest::keyClick(text1(main), c == u'\n'   ? Qt::Key_Return
                                         : c == u'\t' ? Qt::Key_Tab
                                                      : Qt::Key_Space);
    } else {
        main.newref->trigger();
    }
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(file));
    QCOMPARE(text1(main)->toPlainText(), typed);
    QStringList boxes;
    for (QLineEdit* box : p.Text1)
        boxes << box->text();

    click(handOff ? command3(main) : command1(main));
    // Blanks, tabs and line breaks alone count as empty, and the earlier file keeps every byte.
    QCOMPARE(fileBytes(file), saved);
    QVERIFY(text2(main)->isVisible());
    QCOMPARE(text2(main)->toPlainText(),
             QStringLiteral("The reference text is empty, so it has not been saved."));
    QCOMPARE(main.statusBar()->currentMessage(), QString());
    // Nothing else changes: the text, the buttons, the preparation form.
    QCOMPARE(text1(main)->toPlainText(), typed);
    for (QPushButton* b : {command1(main), command2(main), command3(main), command4(main)})
        QVERIFY(b->isVisible());
    QVERIFY(ole1(main)->isHidden());
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(file));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(p.Text1[i]->text(), boxes.at(i));
    // Nor is the earlier file handed to the word processor in place of the empty text.
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(f.home->messages, QStringList());
}

void TestReference::failedSaveTakesBackTheStatusOfTheLastSave()
{
    Form1& main = completeOneSentenceForAnnCole();
    click(command3(main));
    QCOMPARE(main.statusBar()->currentMessage(),
             QStringLiteral("The reference for Ann Cole has been saved to ") +
                 QDir::toNativeSeparators(savedAs()));
    text1(main)->setPlainText(QStringLiteral("Edited after the hand-off."));
    QVERIFY(QDir(f.savePath()).removeRecursively());
    click(command1(main));
    // The line left by the first save says "has been saved", which would contradict the message
    // below once the second save has failed.
    QCOMPARE(main.statusBar()->currentMessage(), QString());
    QCOMPARE(text2(main)->toPlainText(),
             QStringLiteral("The reference for Ann Cole has not been saved."));
}

// The hand-off has two steps: the button saves the text and puts the file behind an icon, and the
// double click on that icon opens it. f.opened collects the paths the program asked to have
// opened, so it stays empty until the second step.
void TestReference::wordProcessorHandOff()
{
    Form1& main = completeOneSentenceForAnnCole();
    // An edit after completion shows that the file is written from the text box at the moment of
    // the press.
    text1(main)->setPlainText(text1(main)->toPlainText() + QStringLiteral("Edited."));
    click(command3(main));
    const QString message = QStringLiteral("To obtain the reference for Ann Cole  for editing in "
                                           "MSWORD, double click on the MSword icon");
    QCOMPARE(text2(main)->toPlainText(), message);
    QVERIFY(text2(main)->isVisible());
    QVERIFY(ole1(main)->isVisible());
    QVERIFY(main.centralWidget()->rect().contains(ole1(main)->geometry())); // in view
    QCOMPARE(ole1(main)->file(), savedAs());
    QVERIFY(fileBytes(savedAs()).endsWith("Edited.\r\n"));
    QVERIFY(ole1(main)->findChild<QLabel*>()); // the icon and its label
    QCOMPARE(ole1(main)->findChildren<QLabel*>().last()->text(), QStringLiteral("Document"));
    QVERIFY(f.opened.isEmpty());

    QTest::mouseDClick(ole1(main), Qt::LeftButton);
    QCOMPARE(f.opened, QStringList{savedAs()});

    // Pressed again: written again, a fresh file taken up, the same message.
    text1(main)->setPlainText(QStringLiteral("Second version."));
    click(command3(main));
    QCOMPARE(fileBytes(savedAs()), QByteArray("Second version.\r\n"));
    QCOMPARE(text2(main)->toPlainText(), message);
    // Everything else stays as it was.
    QCOMPARE(text1(main)->toPlainText(), QStringLiteral("Second version."));
    QVERIFY(command1(main)->isVisible());
    QVERIFY(command4(main)->isVisible());

    // Repeating lets go of the file, but never ends the word processor nor touches the file.
    click(command2(main));
    QVERIFY(ole1(main)->isHidden());
    QCOMPARE(f.opened, QStringList{savedAs()});
    QCOMPARE(fileBytes(savedAs()), QByteArray("Second version.\r\n"));
}

void TestReference::handOffThatCannotOpenTheFile()
{
    completeOneSentenceForAnnCole();
    click(command3(f.main()));
    // The attempt is still noted in f.opened but counts as failed. Return on the focused icon does
    // the same as a double click.
    f.openSucceeds = false;
    ole1(f.main())->setFocus();
    QTest::keyClick(ole1(f.main()), Qt::Key_Return);
    QCOMPARE(f.opened, QStringList{savedAs()});
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(QDir::toNativeSeparators(savedAs())));
    // The save came before the attempt to open, so the reference is on disk whatever happens to
    // the word processor.
    QVERIFY(QFileInfo::exists(savedAs()));
}

void TestReference::handOffWhenTheFileCannotBeWritten()
{
    completeOneSentenceForAnnCole();
    QVERIFY(QDir(f.savePath()).removeRecursively());
    click(command3(f.main()));
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(QDir::toNativeSeparators(savedAs())));
    // The save fails first, so no icon appears: there would be no file behind it to open.
    QVERIFY(ole1(f.main())->isHidden());
    QCOMPARE(text2(f.main())->toPlainText(),
             QStringLiteral("The reference for Ann Cole has not been saved."));
}

void TestReference::accentedLettersReachBothFiles()
{
    f.m->SentenceCount = 1;
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    click(p.Text1[5]);
    // "zoë" becomes "Zoë", while "müller-niño" has only its first letter raised and not the one
    // after the hyphen. In the school box "école josé" becomes "école José", the first é staying
    // small.
    retype(p.Text1[5], QStringLiteral("zoë"));
    QTest::keyClick(p.Text1[5], Qt::Key_Tab);
    retype(p.Text1[6], QStringLiteral("müller-niño"));
    QTest::keyClick(p.Text1[6], Qt::Key_Tab);
    click(p.Text1[11]);
    retype(p.Text1[11], QStringLiteral("école josé"));
    click(p.Command1);
    QCOMPARE(p.Text1[6]->text(), QStringLiteral("Müller-niño"));
    // rf + mü + oë: accented letters count like others and are kept in the file name.
    const QString file = f.savePath() + QStringLiteral("rfmüoë.doc");
    QCOMPARE(f.m->ReferenceFileName, file);
    const QByteArray student = fileBytes(f.studentFile());
    // The details file is in Windows-1252 on either platform, one byte a letter: EB is ë, FC is ü
    // and F1 is ñ. The encoding of the reference file, checked further down, depends on the
    // platform.
    QVERIFY(student.contains("\r\nZo\xeb\r\nM\xfcller-ni\xf1o\r\n"));
    // The literal is cut after \xe9 because a hex escape takes in every hex digit that follows,
    // and the c of "cole" is one.
    QVERIFY(student.endsWith("\r\n\xe9"
                             "cole Jos\xe9\r\n"));

    click(f.choice().Text1[1]);
    click(command6(f.main()));
    // Enrolment and leaving were left empty, so the sentence keeps just the blanks around them:
    // "from  to . ".
    click(command1(f.main()));
#ifdef Q_OS_WIN // the ANSI code page, Windows-1252 here
    QCOMPARE(
        fileBytes(file),
        QByteArray("Zo\xeb M\xfcller-ni\xf1o was a student at St Mary's College from  to . \r\n"));
#else
    QCOMPARE(fileBytes(file), QByteArray("Zo\xc3\xab M\xc3\xbcller-ni\xc3\xb1o was a student at St "
                                         "Mary's College from  to . \r\n"));
#endif

    // Fills the form from what was stored, so a letter lost in writing or in reading would show in
    // these boxes.
    f.main().lastref->trigger();
    QCOMPARE(p.Text1[5]->text(), QStringLiteral("Zoë"));
    QCOMPARE(p.Text1[6]->text(), QStringLiteral("Müller-niño"));
    QCOMPARE(p.Text1[11]->text(), QStringLiteral("école José"));
    QCOMPARE(f.home->messages, QStringList());
}

// A no-break space keeps a name and its title together in the word processor: none may
// become a blank on the way, whether the bank holds it or the teacher types it.
void TestReference::noBreakSpacesReachTheReference()
{
    talvfiles::SentenceFieldsArray record;
    // Fields count from 1 here and rows from 0 in the window, so record[1] is what Text1[0]
    // offers. The bank is changed after the program has started but before the walk begins, which
    // has to pick up the new wording.
    record[1] = QStringLiteral("|15\u00a0|16 came to us\u00a0from |23. ~");
    QVERIFY(talvfiles::writeSentenceRecord(f.bankFile(), 1, record).ok());
    f.m->SentenceCount = 1;
    beginAnnCole();
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    QPlainTextEdit* reference = text1(f.main());
    reference->moveCursor(QTextCursor::End);
    type(reference, QStringLiteral("Mr\u00a0Brown agrees."));
    // The check is made on the file because toPlainText() returns a no-break space as an ordinary
    // blank, so comparing the box's text could not tell the two apart.
    click(command1(f.main()));
#ifdef Q_OS_WIN // the ANSI code page, Windows-1252 here
    // Cut after each \xa0, since the C, f and B that follow are hex digits and would be read as
    // part of the escape.
    QCOMPARE(fileBytes(savedAs()), QByteArray("Ann\xa0"
                                              "Cole came to us\xa0"
                                              "from St Peter's. Mr\xa0"
                                              "Brown agrees.\r\n"));
#else
    QCOMPARE(fileBytes(savedAs()), QByteArray("Ann\xc2\xa0"
                                              "Cole came to us\xc2\xa0"
                                              "from St Peter's. Mr\xc2\xa0"
                                              "Brown agrees.\r\n"));
#endif
    QCOMPARE(f.home->messages, QStringList());
}

void TestReference::lettersWindows1252LacksSurviveARestart()
{
    f.m->SentenceCount = 1;
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    click(p.Text1[5]);
    // Windows-1252 has the á of these names but neither Ł nor ř.
    retype(p.Text1[5], QStringLiteral("Łukasz"));
    QTest::keyClick(p.Text1[5], Qt::Key_Tab);
    retype(p.Text1[6], QStringLiteral("Dvořák"));
    QTest::keyClick(p.Text1[6], Qt::Key_Tab);
    click(p.Command1);
    QCOMPARE(f.home->messages, QStringList());
    // The details file holds what Windows-1252 cannot, so the whole file is UTF-8.
    const QByteArray student = fileBytes(f.studentFile());
    QVERIFY(student.startsWith("St Mary's College\r\nJ. M. Brown\r\n"));
    QVERIFY(student.contains("\r\nŁukasz\r\nDvořák\r\n"));
    QVERIFY(f.choice().Text1[1]->toPlainText().startsWith(u"Łukasz Dvořák was a student"));
    click(f.choice().Text1[1]);
    click(command6(f.main()));
    click(command1(f.main()));
    // rf + dv + sz, from Dvořák and Łukasz; the letters that need UTF-8 do not reach the file
    // name.
    const QString file = f.savePath() + QStringLiteral("rfdvsz.doc");
#ifdef Q_OS_WIN // the ANSI code page lacks Ł and ř: UTF-8 with a byte-order mark
    QVERIFY(
        fileBytes(file).startsWith("\xef\xbb\xbfŁukasz Dvořák was a student at St Mary's College"));
#else
    QVERIFY(fileBytes(file).startsWith("Łukasz Dvořák was a student at St Mary's College"));
#endif

    // The old program is gone before the new one is built, whereas a bare assignment would build
    // the second while the first still stood. The home folder stays, so the names can come back
    // only from disk.
    f.m.reset();
    f.m = f.home->startProgram();
    f.main().lastref->trigger();
    QCOMPARE(f.prep().Text1[5]->text(), QStringLiteral("Łukasz"));
    QCOMPARE(f.prep().Text1[6]->text(), QStringLiteral("Dvořák"));
    // The file her reference went to, whichever rule named it: one student, one file.
    QCOMPARE(f.prep().Text3->text(), QDir::toNativeSeparators(file));
    QCOMPARE(f.home->messages, QStringList());
}

void TestReference::printWithoutAPrinter()
{
    Form1& main = completeOneSentenceForAnnCole();
    const QString text = text1(main)->toPlainText();
    const QString message = text2(main)->toPlainText();
    // initTestCase() has left no default printer to be found, so this press has to end in a single
    // message.
    click(command4(main));
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(u"no default printer"));
    // Nothing was printed, so nothing changes: the reference can still be saved.
    QCOMPARE(text1(main)->toPlainText(), text);
    QCOMPARE(text2(main)->toPlainText(), message);
    for (QWidget* w : std::initializer_list<QWidget*>{text1(main), command1(main), command2(main),
                                                      command3(main), command4(main), text2(main)})
        QVERIFY(w->isVisible());
    QVERIFY(ole1(main)->isHidden());
    // Printing does not save by itself, so there is no file until "ok" is pressed below.
    QVERIFY(!QFileInfo::exists(savedAs()));
    click(command1(main));
    QVERIFY(QFileInfo::exists(savedAs()));
}

// Creates the QApplication and calls initTestCase() once, then init() and cleanup() around each
// test or data row.
QTEST_MAIN(TestReference)
#include "tst_reference.moc"
