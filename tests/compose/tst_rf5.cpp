/*
 * Checks the choice form, where one of ten wordings is picked for each sentence of a reference.
 * init() writes a small sentence bank, proceed() fills the preparation form and presses ok, and
 * the tests then click in the choice form and read the main window's text, ChosenSentences and the
 * window states. The wordings in the bank are built to hit the edges of the placeholder and end
 * mark rules. Further tests cover empty details, a missing or short bank, closing the form and
 * printing without a printer.
 */
#include "composefixture.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>

class TestRf5 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndFirstTexts();
    void headings_data();
    void headings();
    void eachControlOfARowChoosesItsWording_data();
    void eachControlOfARowChoosesItsWording();
    void wordingIsCutAtItsFirstEndMark_data();
    void wordingIsCutAtItsFirstEndMark();
    void typedChangesAreTaken();
    void choosingTwiceAppendsBoth();
    void lastSentenceChangesTheCaption();
    void cancelShowsThePreparationForm();
    void closingByTheTitleBarDoesWhatCancelDoes_data();
    void closingByTheTitleBarDoesWhatCancelDoes();
    void wordingThatUsesAnEmptyDetailIsMarked_data();
    void wordingThatUsesAnEmptyDetailIsMarked();
    void missingSentenceBankGivesBlankWordingsAndOneMessage();
    void recordBeyondTheBankIsBlank();
    void noPrinterIsSaid();

private:
    ComposeFixture f;
    // Declared outside the slots section, so Qt Test does not run it as a test.
    void proceed();
};

void TestRf5::initTestCase()
{
    // No print server: there is no default printer, whatever this machine has set up.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // Either variable can name a default printer by itself, so pointing CUPS elsewhere is not
    // enough.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestRf5::init()
{
    // Three sentences, one list each. The six wordings of the first become rows 0 to 5 of the
    // form: no end mark, an end mark after a blank, a one-digit placeholder, plain text, a
    // placeholder in the last two of 500 characters, and text after the end mark. Rows 6 to 9 stay
    // blank.
    f.start(3, {{QStringLiteral("|15 |16 is a fine |10."), QStringLiteral("|11 was a fine |10. ~"),
                 QStringLiteral("|15 |5 is"), QStringLiteral("no end mark"),
                 QString(498, u' ') + QStringLiteral("|1"), QStringLiteral("tilde in |15 ~ then")},
                {QStringLiteral("Second sentence. ~")},
                {QStringLiteral("Third sentence. ~")}});
    // isVisible() is true only if all parent windows are shown, and the tests both click and check
    // buttons of the main window.
    f.main().show();
}

void TestRf5::cleanup()
{
    f.m.reset();
    f.home.reset();
}

// "ok - proceed with reference" for Ann Cole, a male student.
void TestRf5::proceed()
{
    // Sets only gender and names; the other boxes keep what they hold, so a test can empty some of
    // them before calling this.
    rf4& p = f.prep();
    p.Text1[4]->setText(QStringLiteral("M"));
    p.Text1[5]->setText(QStringLiteral("Ann"));
    p.Text1[6]->setText(QStringLiteral("Cole"));
    p.Command1_Click();
}

void TestRf5::layoutAndFirstTexts()
{
    const rf5& c = f.choice();
    QCOMPARE(c.windowTitle(), QStringLiteral("writing reference for current student"));
    QCOMPARE(c.Label1->text(),
             QStringLiteral("Choose the most appropriate of the sentences on the screen and click "
                            "on the number of the sentence (or in either label or sentence box).  "
                            "The sentence you choose is added to the reference and the current "
                            "reference appears. If OK click on next sentence.   If you make a "
                            "mistake click on undo last sentence.  When finished edit to "
                            "reference to more truly fit the student"));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(c.Label2[i]->text(), QString::number(i + 1));
        // Row 4 has a multi-line box for its variant name and row 3 a single-line one, as checked
        // below; variantName() reads either kind.
        QCOMPARE(c.variantName(i), QStringLiteral("Text2"));
        QCOMPARE(c.Text1[i]->toPlainText(), QStringLiteral("Text1"));
        QCOMPARE(c.Text1[i]->objectName(), QStringLiteral("Text1(%1)").arg(i));
        QCOMPARE(c.Text2[i]->accessibleName(), QStringLiteral("variant name %1").arg(i + 1));
        QCOMPARE(c.Text1[i]->y(), c.Label2[i]->y());
    }
    QVERIFY(c.Text2[4]->inherits("QPlainTextEdit"));
    QVERIFY(c.Text2[3]->inherits("QLineEdit"));
    QCOMPARE(c.Command1->text(), QStringLiteral("print screen"));
    QCOMPARE(c.Command2->text(), QStringLiteral("cancel"));
}

// The sentence count is a floating-point value: 10.0 has to appear as "10", while 3.5 keeps its
// decimal.
void TestRf5::headings_data()
{
    QTest::addColumn<int>("sentence");
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("heading");
    QTest::newRow("3 of 10") << 3 << 10.0 << "sentence  3 of  10  Attitude";
    QTest::newRow("10 of 10") << 10 << 10.0 << "sentence  10 of  10  Attitude";
    QTest::newRow("a fraction keeps its decimals") << 3 << 3.5 << "sentence  3 of  3.5  Attitude";
}

void TestRf5::headings()
{
    QFETCH(int, sentence);
    QFETCH(double, count);
    QFETCH(QString, heading);
    f.m->TypeNames[sentence] = QStringLiteral("Attitude");
    // Type and variant names count from 1 and form rows from 0, so variantName(4) returns "variant
    // 5". They have to be set before ShowSentenceChoices(), which puts them on the form.
    for (int v = 1; v <= 10; ++v)
        f.m->VariantNames[sentence][v] = QStringLiteral("variant %1").arg(v);
    f.m->SentenceCount = count;
    f.m->CurrentSentence = sentence;
    f.m->ShowSentenceChoices();
    QCOMPARE(f.choice().Text3->text(), heading);
    QCOMPARE(f.choice().variantName(4), QStringLiteral("variant 5"));
    QCOMPARE(f.choice().variantName(9), QStringLiteral("variant 10"));
}

void TestRf5::eachControlOfARowChoosesItsWording_data()
{
    QTest::addColumn<int>("control"); // 0 the number label, 1 the variant name, 2 the wording
    QTest::newRow("label 1") << 0;
    QTest::newRow("variant name 1") << 1;
    QTest::newRow("wording 1") << 2;
}

void TestRf5::eachControlOfARowChoosesItsWording()
{
    QFETCH(int, control);
    proceed();
    rf5& c = f.choice();
    // Set after proceed(), because ok empties the main text. The earlier text shows that a choice
    // is appended and does not replace what is there.
    text1(f.main())->setPlainText(QStringLiteral("Before. "));
    if (control == 0)
        click(c.Label2[0]);
    else if (control == 1)
        click(c.Text2[0]);
    else
        click(c.Text1[0]);
    const QString wording = QStringLiteral("Ann Cole is a fine boy.") + QString(478, u' ');
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("Before. ") + wording);
    // ChosenSentences holds the wording alone, without the text before it.
    QCOMPARE(f.m->ChosenSentences[1], wording);
    QVERIFY(c.windowState() & Qt::WindowMinimized);
    QVERIFY(command6(f.main())->isVisible());
    QVERIFY(command7(f.main())->isVisible());
    QCOMPARE(command6(f.main())->text(), QStringLiteral("next sentence"));
}

void TestRf5::wordingIsCutAtItsFirstEndMark_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("stored end mark after a blank") << 1 << "He was a fine boy. ";
    // A placeholder takes the two characters after the bar. In "|5 is" the second is the blank, so
    // "he" is followed directly by "is". The stored wording has 9 characters, which leaves 491
    // blanks of padding.
    QTest::newRow("blank swallowed by a single digit") << 2 << "Ann heis" + QString(491, u' ');
    QTest::newRow("no stored end mark keeps the padding")
        << 3 << "no end mark" + QString(489, u' ');
    // The wording fills all 500 characters and ends in "|1", so the end mark appended after it is
    // read as the placeholder's second character. Slot 1, the school, is filled in and no end mark
    // remains to cut at.
    QTest::newRow("last placeholder took the appended end mark")
        << 4 << QString(498, u' ') + "St Mary's College";
    QTest::newRow("blank field") << 7 << QString(500, u' ');
}

void TestRf5::wordingIsCutAtItsFirstEndMark()
{
    QFETCH(int, row);
    QFETCH(QString, chosen);
    proceed();
    click(f.choice().Text1[row]);
    QCOMPARE(text1(f.main())->toPlainText(), chosen);
    QCOMPARE(f.m->ChosenSentences[1], chosen);
}

void TestRf5::typedChangesAreTaken()
{
    proceed();
    rf5& c = f.choice();
    activate(&c);
    // Reached with the keyboard, so that typing does not choose it yet.
    c.Text1[3]->setFocus(Qt::TabFocusReason);
    c.Text1[3]->moveCursor(QTextCursor::Start);
    type(c.Text1[3], QStringLiteral("Still "));
    QVERIFY(!(c.windowState() & Qt::WindowMinimized));
    // The click takes the text as edited. The 489 blanks of padding are still there, so the
    // insertion lengthens the wording instead of using up padding.
    click(c.Text1[3]);
    QCOMPARE(text1(f.main())->toPlainText(), "Still no end mark" + QString(489, u' '));
}

// A second choice for the same sentence is appended to the main text, but ChosenSentences keeps
// only the latest. "tilde in |15 ~ then" is cut at its end mark, leaving "tilde in Ann ".
void TestRf5::choosingTwiceAppendsBoth()
{
    proceed();
    rf5& c = f.choice();
    click(c.Label2[1]);
    // The first choice minimised the form, so it is restored before the next click.
    c.showNormal();
    click(c.Label2[5]);
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("He was a fine boy. tilde in Ann "));
    QCOMPARE(f.m->ChosenSentences[1], QStringLiteral("tilde in Ann "));
}

void TestRf5::lastSentenceChangesTheCaption()
{
    proceed();
    // Jumps to the last of the three sentences; choosing there changes the caption that otherwise
    // reads "next sentence".
    f.m->CurrentSentence = 3;
    click(f.choice().Label2[0]);
    QCOMPARE(command6(f.main())->text(), QStringLiteral("completed and OK"));
}

void TestRf5::cancelShowsThePreparationForm()
{
    proceed();
    click(f.choice().Label2[1]);
    f.choice().showNormal();
    click(f.choice().Command2);
    QVERIFY(!f.choice().isVisible());
    QVERIFY(f.prep().isVisible());
    // Cancel neither undoes the choice nor moves the sentence number, so the reference can be
    // continued afterwards.
    QCOMPARE(f.m->CurrentSentence, 1);
    QCOMPARE(text1(f.main())->toPlainText(), QStringLiteral("He was a fine boy. "));

    // "next sentence" fills the hidden form and sets its state, but does not bring it back
    // over the preparation form.
    click(command6(f.main()));
    QCOMPARE(f.m->CurrentSentence, 2);
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  2 of  3  "));
    QVERIFY(!f.choice().isVisible());
    QVERIFY(!(f.choice().windowState() & Qt::WindowMinimized));
    QVERIFY(f.prep().isVisible());
}

void TestRf5::closingByTheTitleBarDoesWhatCancelDoes_data()
{
    QTest::addColumn<bool>("chosen"); // a wording chosen first, so the form is minimised
    QTest::newRow("before a choice") << false;
    QTest::newRow("minimised after a choice") << true;
}

void TestRf5::closingByTheTitleBarDoesWhatCancelDoes()
{
    QFETCH(bool, chosen);
    proceed();
    rf5& c = f.choice();
    if (chosen)
        click(c.Label2[1]);
    const QString text = text1(f.main())->toPlainText();
    // close() sends the form the same close event as the title bar button and returns true only if
    // the event was accepted.
    QVERIFY(c.close());
    QVERIFY(!c.isVisible());
    QVERIFY(f.prep().isVisible()); // the way on
    QCOMPARE(f.m->CurrentSentence, 1);
    QCOMPARE(text1(f.main())->toPlainText(), text);
    // Pressing ok again starts over at sentence 1 with an empty main text and brings the form back
    // unminimised, even if it was closed while minimised.
    click(f.prep().Command1);
    QVERIFY(c.isVisible());
    QVERIFY(!(c.windowState() & Qt::WindowMinimized));
    QVERIFY(c.Text3->text().startsWith(u"sentence  1 of  3  "));
    QCOMPARE(text1(f.main())->toPlainText(), QString());
}

void TestRf5::wordingThatUsesAnEmptyDetailIsMarked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("emptied"); // boxes of the preparation form left empty
    QTest::addColumn<QString>("named");      // empty: no mark
    const QString dates = QStringLiteral("|15 was here from |17 to |18, a period of |19. ~");
    QTest::newRow("one detail") << dates << QList<int>{10} << "leaving month/year";
    // Boxes 8, 9 and 10 feed slots 19, 17 and 18. The names follow the placeholders in the
    // wording, 17, 18, 19, and neither the box order nor the order of emptying.
    QTest::newRow("several, in the order the wording uses them")
        << dates << QList<int>{8, 10, 9}
        << "enrolment month/year, leaving month/year, time at school";
    QTest::newRow("caption without its trailing blank")
        << "|15 reached |22. ~" << QList<int>{14} << "final year level";
    // No box is emptied here because nothing has filled box 15. The placeholder has a leading
    // zero: |04 is slot 4.
    QTest::newRow("a box no procedure fills")
        << "|15 is |04." << QList<int>{} << "relationships phrase";
    QTest::newRow("every detail filled") << dates << QList<int>{} << "";
    // Text after the end mark is never added to the reference, so an empty detail there gives no
    // mark.
    QTest::newRow("an empty detail used only after the end mark")
        << "|15 left. ~ |18" << QList<int>{10} << "";
}

void TestRf5::wordingThatUsesAnEmptyDetailIsMarked()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, emptied);
    QFETCH(QString, named);
    // Wordings count from 1 in this array. The record is replaced before proceed(), which opens
    // sentence 1 and shows its wordings. The second wording uses only the two names, which
    // proceed() fills, so its row serves as the unmarked case.
    talvfiles::SentenceFieldsArray fields;
    fields[1] = stored;
    fields[2] = QStringLiteral("|15 |16 left. ~");
    QVERIFY(talvfiles::writeSentenceRecord(f.bankFile(), 1, fields).ok());
    for (const int box : emptied)
        f.prep().Text1[box]->clear();
    proceed();
    rf5& c = f.choice();
    // The focus and tooltip checks further down depend on the form being the active window.
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QLabel* mark = c.emptyDetails[0];
    QCOMPARE(mark->isVisible(), !named.isEmpty());
    QCOMPARE(mark->accessibleName(), QStringLiteral("empty details 1"));
    // Rows that expect no mark have nothing further to check.
    if (named.isEmpty())
        return;
    const QString tip = QStringLiteral("This wording uses details that are empty: ") + named;
    QCOMPARE(mark->toolTip(), tip);
    QCOMPARE(mark->accessibleDescription(), tip);
    // Beside the row, inside the form at its own size, over none of the form's controls.
    const QRect at(mark->mapTo(&c, QPoint()), mark->size());
    QVERIFY(c.rect().contains(at));
    for (QWidget* own : std::initializer_list<QWidget*>{c.Text1[0], c.Text1[1], c.Label1})
        QVERIFY(!own->geometry().intersects(at));
    // The keyboard reaches it after the form's own controls, and it says what it means.
    c.Command1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mark);
    // The tooltip may appear a little after the focus arrives, so this polls instead of checking
    // once.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // A wording with every detail filled carries none.
    QVERIFY(!c.emptyDetails[1]->isVisible());
    // The next sentence shows its own marks.
    click(c.Label2[0]);
    // Sentence 2 has no placeholders, so a mark still showing would be left over from sentence 1.
    click(command6(f.main()));
    QVERIFY(!mark->isVisible());
}

// Without a bank file the form still opens. Its ten wordings are 500 blanks with the end mark, and
// the user gets one message with the path, not one for each wording.
void TestRf5::missingSentenceBankGivesBlankWordingsAndOneMessage()
{
    QFile::remove(f.bankFile());
    proceed();
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(QDir::toNativeSeparators(f.bankFile())));
    QVERIFY(f.home->messages.first().contains(u"cannot be found"));
    for (QPlainTextEdit* box : f.choice().Text1)
        QCOMPARE(box->toPlainText(), QString(500, u' ') + u'~');
    QVERIFY(f.choice().isVisible());
}

void TestRf5::recordBeyondTheBankIsBlank()
{
    QFile bank(f.bankFile());
    // A record takes 5500 bytes, so the cut keeps record 1 whole and puts record 2 past the end of
    // the file. resize() works by file name, without opening the bank.
    QVERIFY(bank.resize(5500)); // only sentence 1 left
    proceed();
    click(f.choice().Label2[0]);
    f.main().Command6_Click();
    QCOMPARE(f.m->CurrentSentence, 2);
    for (QPlainTextEdit* box : f.choice().Text1)
        QCOMPARE(box->toPlainText(), QString(500, u' ') + u'~');
    // Unlike a missing bank, a record past the end is shown as blank without a message.
    QCOMPARE(f.home->messages, QStringList());
}

// With no default printer, "print screen" gives one message and leaves the form as it was, heading
// included and not minimised.
void TestRf5::noPrinterIsSaid()
{
    proceed();
    const QString heading = f.choice().Text3->text();
    click(f.choice().Command1);
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(f.home->messages.first().contains(u"no default printer"));
    QCOMPARE(f.choice().Text3->text(), heading);
    QVERIFY(!(f.choice().windowState() & Qt::WindowMinimized));
}

QTEST_MAIN(TestRf5)
#include "tst_rf5.moc"
