/*
 * Checks the reference preparation form: its captions and tab order, what leaving a box does to
 * its text, how the file name is made, and what the ok, change and cancel buttons do. The tests
 * click and type in the widgets or call a handler such as Command1_Click() directly, then read the
 * outcome from boxes, RFMODULE fields and files. Data goes from the student file into the boxes on
 * loading, and on ok from the boxes into the module's Substitutions slots, back to the student
 * file and into the wordings of the choice form. init() starts the fixture afresh for each test
 * and data row.
 */
#include "composefixture.h"

#include "core/textrules.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>

// Qt Test finds the private slots by name. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix, and init() and cleanup() run around each row, so the two
// names of a pair have to change together.
class TestRf4 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void captionsAndFirstTexts();
    void tabOrder();
    void hintsOnFocus();
    void leavingABox_data();
    void leavingABox();
    void schoolAndWriterComeFromTheSettings();
    void nameRules_data();
    void nameRules();
    void handTypedFileNameIsUsedAsTyped();
    void genderToggle_data();
    void genderToggle();
    void genderWordsAtOk_data();
    void genderWordsAtOk();
    void neutralGenderWordsAtOk_data();
    void neutralGenderWordsAtOk();
    void okCopiesBoxesAndOpensSentenceOne();
    void cancelChangesNothing();
    void newReferenceTwice();
    void reviewLastReference();

private:
    ComposeFixture f;
};

void TestRf4::init()
{
    // The bank holds one wording for sentence 1. Its placeholders are numbers of Substitutions
    // slots: |15 the given name, |16 the family name, |10 a gender word. The first argument is the
    // sentence count that the choice form shows in "sentence  1 of  10".
    f.start(10, {{QStringLiteral("|15 |16 is a fine |10.")}});
}

void TestRf4::cleanup()
{
    // Qt Test runs all test functions on the same TestRf4 object, so whatever init() built would
    // otherwise last into the next test or row. m is released before home.
    f.m.reset();
    f.home.reset();
}

void TestRf4::captionsAndFirstTexts()
{
    // Only createForms() is called on this module, so the boxes show the texts they are built
    // with, before a student or a setting is loaded.
    RFMODULE fresh;
    fresh.createForms();
    const rf4& p = *fresh.form4;
    QCOMPARE(p.windowTitle(), QStringLiteral("reference preparation"));
    QStringList texts;
    for (QLineEdit* box : p.Text1)
        texts << box->text();
    // Twelve boxes start with a single blank, not empty; only boxes 5, 11 and 15 are empty, and
    // the gender box starts at "M". The comparison is exact, so swapping a blank for an empty text
    // fails here.
    QCOMPARE(texts, (QStringList{" ", " ", " ", " ", "M", "", " ", " ", " ", " ", " ", "", " ", " ",
                                 " ", ""}));
    QCOMPARE(p.Text3->text(), QStringLiteral(" "));
    QStringList captions;
    for (QLabel* label : p.Label1)
        captions << label->text();
    QCOMPARE(captions,
             (QStringList{"school", "writer's name", "writer's position", "date",
                          "student's gender", "given name - student", "family name - student",
                          "student's class", "time at school", "enrolment month/year",
                          "leaving month/year", "previous school", "clubs", "sports",
                          "final year level ", "relationships phrase"}));
    // Collects the labels that are not in Label1 by exclusion, so a label added to the form
    // without a place in that array makes the comparison below fail.
    QStringList otherLabels;
    for (QLabel* label : p.findChildren<QLabel*>())
        if (std::find(p.Label1.begin(), p.Label1.end(), label) == p.Label1.end())
            otherLabels << label->text();
    QCOMPARE(otherLabels, QStringList{"reference saved as"});
    QCOMPARE(p.Command1->text(), QStringLiteral("ok - proceed with reference"));
    QCOMPARE(p.Command2->text(), QStringLiteral("change"));
    QCOMPARE(p.Command3->text(), QStringLiteral("cancel - return to menu"));
    // Object names carry the box index in brackets. tabOrder() relies on this form to tell the
    // boxes apart.
    QCOMPARE(p.findChild<QLineEdit*>(QStringLiteral("Text1(15)")), p.Text1[15]);
    // The accessible name of a box has to equal its visible caption, because a screen reader
    // announces the box by it.
    QCOMPARE(QAccessible::queryAccessibleInterface(p.Text1[5])->text(QAccessible::Name),
             QStringLiteral("given name - student"));
}

void TestRf4::tabOrder()
{
    rf4& p = f.prep();
    // QApplication::focusWidget() reports the form's widgets only while its window is the active
    // one.
    activate(&p);
    p.Command1->setFocus(Qt::TabFocusReason);
    QStringList seen{QApplication::focusWidget()->objectName()};
    // The start plus 21 presses gives 22 names: 6 up to Command2, 11 for boxes 5 to 15, and 5 from
    // the gender box round to Command1 again. A control added to the tab chain changes both this
    // count and the list.
    for (int i = 0; i < 21; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QStringList expected{"Command1", "Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Command2"};
    for (int i = 5; i <= 15; ++i)
        expected << QStringLiteral("Text1(%1)").arg(i);
    // The gender box is reached after box 15, not between 3 and 5; the change button Command2
    // takes that place.
    expected << "Text1(4)"
             << "Text2"
             << "Text3"
             << "Command3"
             << "Command1";
    QCOMPARE(seen, expected);
}

void TestRf4::hintsOnFocus()
{
    // Starting a new reference puts the general advice into Text2. The focus hints replace it
    // afterwards, so it has to be read before the first click in a box.
    f.main().newref_Click();
    rf4& p = f.prep();
    activate(&p);
    QVERIFY(
        p.Text2->toPlainText().startsWith(u"click in the boxes you wish to change or used tab"));
    QCOMPARE(p.Text2->toPlainText(),
             QStringLiteral("click in the boxes you wish to change or used tab to proceed down "
                            "the page. You do not need to type capitals - they will be inserted "
                            "by the program where needed"));
    // The order matters: boxes 2, 12 and 4 have no hint and each follows a box that has one, which
    // shows that an old hint is cleared and not left standing.
    const QList<std::pair<int, QString>> hints{
        {1, "include qualifications after the name if you wish to have them printed"},
        {2, ""},
        {8, "write this as 'five years' or 'six months' or 'three terms'"},
        {12, ""},
        {15, "this is not needed for most students - few sentences use it"},
        {4, ""}};
    for (const auto& [box, hint] : hints) {
        click(p.Text1[box]);
        QCOMPARE(QApplication::focusWidget(), p.Text1[box]);
        QCOMPARE(p.Text2->toPlainText(), hint);
    }
}

// Each row gives a box, the text typed and the text expected after leaving. Rows where both are
// equal show boxes or characters that the capitalising rule does not touch.
void TestRf4::leavingABox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("gender m") << 4 << "m"
                              << "M";
    QTest::newRow("given name") << 5 << "ann marie"
                                << "Ann Marie";
    // Only a blank starts a new word, so the b after the apostrophe and the s after the hyphen
    // stay small.
    QTest::newRow("apostrophe and hyphen do not separate") << 6 << "o'brien-smith"
                                                           << "O'brien-smith";
    QTest::newRow("class keeps digits") << 7 << "10b"
                                        << "10b";
    QTest::newRow("time at school is not capitalised") << 8 << "five years"
                                                       << "five years";
    QTest::newRow("enrolment") << 9 << "february 2020"
                               << "February 2020";
    QTest::newRow("previous school") << 11 << "st peter's"
                                     << "St Peter's";
    QTest::newRow("clubs are not capitalised") << 12 << "chess club"
                                               << "chess club";
    QTest::newRow("final year level is not capitalised") << 14 << "year 12"
                                                         << "year 12";
    QTest::newRow("relationships phrase is not capitalised") << 15 << "a good friend"
                                                             << "a good friend";
    // Leading blanks survive leaving the box, and "of" stays small between capitalised words.
    QTest::newRow("two leading blanks kept") << 2 << "  head of year"
                                             << "  Head of Year";
    QTest::newRow("accented letters left alone") << 10 << "été 2025"
                                                 << "été 2025";
}

void TestRf4::leavingABox()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    rf4& p = f.prep();
    activate(&p);
    click(p.Text1[box]);
    retype(p.Text1[box], typed);
    // The text is still as typed while the box has the focus; the change comes on leaving.
    QCOMPARE(p.Text1[box]->text(), typed);
    // Leaves by clicking another box. Box 3 is the usual target, and box 2 stands in if box 3
    // itself is under test, since clicking the same box would not leave it.
    click(p.Text1[box == 3 ? 2 : 3]);
    QCOMPARE(p.Text1[box]->text(), left);
}

// What is typed into the school and writer boxes does not last: on leaving, each is filled again
// from the settings. The school name is capitalised for display.
void TestRf4::schoolAndWriterComeFromTheSettings()
{
    rf4& p = f.prep();
    f.m->SchoolName = QStringLiteral("st mary's college");
    activate(&p);
    click(p.Text1[0]);
    retype(p.Text1[0], QStringLiteral("Another School"));
    QTest::keyClick(p.Text1[0], Qt::Key_Tab);
    QCOMPARE(p.Text1[0]->text(), QStringLiteral("St Mary's College"));
    QCOMPARE(p.Text1[0]->cursorPosition(), 0); // a long name shows its start
    // Capitalising applies to the text in the box only; the setting keeps its small letters.
    QCOMPARE(f.m->SchoolName, QStringLiteral("st mary's college"));

    QCOMPARE(QApplication::focusWidget(), p.Text1[1]);
    retype(p.Text1[1], QStringLiteral("Brown BA MEd"));
    QTest::keyClick(p.Text1[1], Qt::Key_Tab);
    QCOMPARE(p.Text1[1]->text(), QStringLiteral("J. M. Brown"));
    QCOMPARE(p.Text1[1]->cursorPosition(), 0);
}

// On loading, the name is "rf", three letters of the family name and the first two of the given
// name: John Smith gives rf + smi + jo. On leaving the family name box it is two letters of the
// family name and the last two of the given name: rf + sm + hn. Shorter or empty names just
// contribute fewer letters, and for Jo Li both rules meet in rflijo.
void TestRf4::nameRules_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("onLoading");
    QTest::addColumn<QString>("onLeavingFamily");
    QTest::newRow("John Smith") << "John"
                                << "Smith"
                                << "rfsmijo.doc"
                                << "rfsmhn.doc";
    QTest::newRow("Jo Li") << "Jo"
                           << "Li"
                           << "rflijo.doc"
                           << "rflijo.doc";
    QTest::newRow("no given name") << ""
                                   << "Smith"
                                   << "rfsmi.doc"
                                   << "rfsm.doc";
    // Slashes and backslashes count as letters when the parts are cut, and become underscores in
    // the name: O\N and Al give o_n + al.
    QTest::newRow("separators replaced") << "Al/x"
                                         << "O\\Neil"
                                         << "rfo_nal.doc"
                                         << "rfo_/x.doc";
}

void TestRf4::nameRules()
{
    QFETCH(QString, given);
    QFETCH(QString, family);
    QFETCH(QString, onLoading);
    QFETCH(QString, onLeavingFamily);
    // The fifth to seventh texts of the student file are gender, given name and family name. The
    // list ends there, so loading also has to cope with a file that lacks the remaining texts.
    QVERIFY(talvfiles::writeTexts(f.studentFile(), {"", "", "", "", "M", given, family}).ok());
    f.m->LoadLastStudent();
    rf4& p = f.prep();
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(f.savePath() + onLoading));

    activate(&p);
    click(p.Text1[6]);
    // Tab is pressed without typing, so merely passing through the family name box rebuilds the
    // file name by the second rule.
    QTest::keyClick(p.Text1[6], Qt::Key_Tab);
    // Leaving the box capitalises the family name first; the rule lower-cases its letters.
    QString expected = onLeavingFamily;
    // The table writes the slash of "Al/x" as it stands in the given name; the form shows an
    // underscore, so rfo_/x.doc is expected as rfo__x.doc.
    expected.replace(u'/', u'_');
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(f.savePath() + expected));
}

// A file name typed by hand loses only its outer blanks on ok. The subfolder, the capitals, the
// apostrophe and the blank inside the name stay, so the replacing done for generated names does
// not apply here.
void TestRf4::handTypedFileNameIsUsedAsTyped()
{
    rf4& p = f.prep();
    const QString typed = f.savePath() + QStringLiteral("sub/Ann's Reference.doc");
    p.Text3->setText(QStringLiteral("  ") + typed + QStringLiteral(" "));
    p.Command1_Click();
    QCOMPARE(f.m->ReferenceFileName, typed);
}

// Only a box holding exactly "M" turns to "F". Anything else, including "m", " M" and an empty
// box, turns to "M".
void TestRf4::genderToggle_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "M";
    QTest::newRow("M") << "M"
                       << "F";
    QTest::newRow("F") << "F"
                       << "M";
    QTest::newRow("m") << "m"
                       << "M";
    QTest::newRow("blank M") << " M"
                             << "M";
}

void TestRf4::genderToggle()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    rf4& p = f.prep();
    p.Text1[4]->setText(before);
    click(p.Command2);
    QCOMPARE(p.Text1[4]->text(), after);
}

// The words are chosen from the box as it stands, while the stored gender is trimmed: " M" selects
// the second word list and is still stored as "M".
void TestRf4::genderWordsAtOk_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("stored");
    QTest::newRow("M") << "M" << true << "M";
    QTest::newRow("blank before M") << " M" << false << "M";
    QTest::newRow("blank after M") << "M " << false << "M";
    QTest::newRow("m at ok") << "m" << false << "m";
    QTest::newRow("F") << "F" << false << "F";
    QTest::newRow("empty") << "" << false << "";
}

void TestRf4::genderWordsAtOk()
{
    QFETCH(QString, box);
    QFETCH(bool, male);
    QFETCH(QString, stored);
    rf4& p = f.prep();
    p.Text1[4]->setText(box);
    p.Command1_Click();
    const QStringList words = male ? QStringList{"he",  "him", "his",       "lad",     "man",
                                                 "boy", "He",  "gentleman", "himself", "his"}
                                   : QStringList{"she",  "her", "her",  "lass",    "woman",
                                                 "girl", "She", "lady", "herself", "Her"};
    // GenderWords counts from 1 and the slots for these words start at 5, so i = 0 compares word 1
    // with slot 5 and i = 9 compares word 10 with slot 14.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(f.m->GenderWords[i + 1], words.at(i));
        QCOMPARE(f.m->Substitutions[5 + i], words.at(i));
    }
    QCOMPARE(f.m->StudentGender, stored);
}

// Codes that select the neutral words. Capitals do not matter, and outer blanks are ignored here,
// as the " other " row shows.
void TestRf4::neutralGenderWordsAtOk_data()
{
    QTest::addColumn<QString>("box");
    for (const char* code : {"X", "x", "N", "Non-binary", "nonbinary", " other "})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestRf4::neutralGenderWordsAtOk()
{
    QFETCH(QString, box);
    rf4& p = f.prep();
    // The given name has to be in its box before ok, because the neutral list uses it in places 1
    // and 7, where the other lists have "he" and "He" or "she" and "She".
    p.Text1[rf4::GivenName]->setText(QStringLiteral("Sam"));
    p.Text1[4]->setText(box);
    p.Command1_Click();
    const QStringList words{"Sam",     "them", "their",        "young person", "young person",
                            "student", "Sam",  "young person", "themselves",   "their"};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(f.m->GenderWords[i + 1], words.at(i));
        QCOMPARE(f.m->Substitutions[5 + i], words.at(i));
    }
    QCOMPARE(f.m->StudentGender, box.trimmed());
}

// Follows one press of ok through its effects: module fields, slots, windows, main text, first
// wording and student file. The boxes that start with "ignored" must leave no trace in any of
// them.
void TestRf4::okCopiesBoxesAndOpensSentenceOne()
{
    rf4& p = f.prep();
    text1(f.main())->setPlainText(QStringLiteral("old text"));
    const QStringList boxes{"ignored school",
                            "ignored writer",
                            "  Head of Year ",
                            "ignored date",
                            " M ",
                            " Ann ",
                            "Cole ",
                            "ignored class",
                            " five years",
                            "Feb 2020",
                            "Dec 2025",
                            "St Peter's",
                            "chess club",
                            "tennis",
                            "Year 12",
                            " gets on with everyone"};
    // setText() moves no focus, so the rules for leaving a box do not run and the blanks reach ok
    // exactly as listed.
    for (int i = 0; i < 16; ++i)
        p.Text1[i]->setText(boxes.at(i));
    p.Text3->setText(QStringLiteral(" /tmp/x/rfcoan.doc "));
    p.show();
    click(p.Command1);

    RFMODULE& m = *f.m;
    QCOMPARE(m.WriterName, QStringLiteral("J. M. Brown"));
    // Leading blanks are dropped but a trailing one is kept, as with both names below. Gender and
    // file name lose both.
    QCOMPARE(m.WriterPosition, QStringLiteral("Head of Year "));
    QCOMPARE(m.StudentGender, QStringLiteral("M"));
    QCOMPARE(m.GivenName, QStringLiteral("Ann "));
    QCOMPARE(m.FamilyName, QStringLiteral("Cole "));
    QCOMPARE(m.TimeAtSchool, QStringLiteral("five years"));
    QCOMPARE(m.RelationshipsPhrase, QStringLiteral("gets on with everyone"));
    QCOMPARE(m.ReferenceFileName, QStringLiteral("/tmp/x/rfcoan.doc"));
    QCOMPARE(m.GenderWords[1], QStringLiteral("she")); // " M " is not exactly "M"
    // Slot 24 is today's date, not box 3; slots 0 and 25 to 30 stay empty.
    const QStringList slots{"",
                            "St Mary's College",
                            "J. M. Brown",
                            "Head of Year ",
                            "gets on with everyone",
                            "she",
                            "her",
                            "her",
                            "lass",
                            "woman",
                            "girl",
                            "She",
                            "lady",
                            "herself",
                            "Her",
                            "Ann ",
                            "Cole ",
                            "Feb 2020",
                            "Dec 2025",
                            "five years",
                            "chess club",
                            "tennis",
                            "Year 12",
                            "St Peter's",
                            "03-07-2026",
                            "",
                            "",
                            "",
                            "",
                            "",
                            ""};
    QCOMPARE(QStringList(m.Substitutions.begin(), m.Substitutions.end()), slots);
    QCOMPARE(m.CurrentSentence, 1);
    // The title joins the names with two blanks. The kept trailing blank of "Ann " makes three,
    // and "Cole " leaves one at the end.
    QCOMPARE(f.choice().windowTitle(), QStringLiteral("Preparing a reference for Ann   Cole "));
    QVERIFY(f.choice().isVisible());
    QVERIFY(!(f.choice().windowState() & Qt::WindowMinimized));
    QVERIFY(!p.isVisible());
    // isVisibleTo() asks whether the text box would show if the main window did, so the main
    // window need not be open.
    QVERIFY(text1(f.main())->isVisibleTo(&f.main()));
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    QVERIFY(f.choice().Text3->text().startsWith(u"sentence  1 of  10  "));
    // The stored wording has 22 characters and is padded to 500 before the placeholders are
    // filled, hence 478 blanks, then the end mark. The double blanks come from the names' own
    // trailing blanks.
    QCOMPARE(f.choice().Text1[0]->toPlainText(),
             QStringLiteral("Ann  Cole  is a fine girl.") + QString(478, u' ') + u'~');
    // The lines follow slots 1 to 4, the gender, then slots 15 to 23; gender words and date are
    // not saved. Lines end in CR LF, and a text with a trailing blank is put in quotes.
    QCOMPARE(
        fileBytes(f.studentFile()),
        QByteArray("St Mary's College\r\nJ. M. Brown\r\n\"Head of Year \"\r\n"
                   "gets on with everyone\r\nM\r\n\"Ann \"\r\n\"Cole \"\r\nFeb 2020\r\n"
                   "Dec 2025\r\nfive years\r\nchess club\r\ntennis\r\nYear 12\r\nSt Peter's\r\n"));
    QCOMPARE(f.home->messages, QStringList());
}

void TestRf4::cancelChangesNothing()
{
    const QByteArray before = fileBytes(f.studentFile());
    f.main().newref_Click();
    rf4& p = f.prep();
    p.Text1[5]->setText(QStringLiteral("Someone"));
    click(p.Command3);
    QVERIFY(!p.isVisible());
    // Cancel hides the form without clearing it, so the typed name stays in the box while the
    // module and the file keep the old student.
    QCOMPARE(p.Text1[5]->text(), QStringLiteral("Someone"));
    QCOMPARE(f.m->GivenName, QStringLiteral("Emma"));
    QCOMPARE(fileBytes(f.studentFile()), before);
    // newref_Click() makes these four buttons available, and cancel has to take them away again.
    for (QWidget* w : std::initializer_list<QWidget*>{command1(f.main()), command2(f.main()),
                                                      command3(f.main()), command4(f.main())})
        QVERIFY(w->isHidden());
}

// Runs the command twice, because the second round starts from a form that is already open and has
// been typed in.
void TestRf4::newReferenceTwice()
{
    rf4& p = f.prep();
    p.Text1[15]->setText(QStringLiteral("a loyal friend"));
    for (int round = 0; round < 2; ++round) {
        f.main().newref_Click();
        // Boxes 4 to 13 are emptied. The position, date and final year level below are filled in,
        // and the relationships phrase typed before the first round survives both.
        for (int i = 4; i <= 13; ++i)
            QCOMPARE(p.Text1[i]->text(), QString());
        QCOMPARE(p.Text1[2]->text(), QStringLiteral("Deputy Principal"));
        QCOMPARE(p.Text1[3]->text(), QStringLiteral("03-07-2026"));
        QCOMPARE(p.Text1[14]->text(), QStringLiteral("Year 12"));
        QCOMPARE(p.Text1[15]->text(), QStringLiteral("a loyal friend"));
        // The file name is still the one made for the loaded student, Emma, whose first two
        // letters end it; emptying the name boxes does not rebuild it.
        QCOMPARE(p.Text3->text(),
                 QDir::toNativeSeparators(f.savePath() + QStringLiteral("rfthoem.doc")));
        for (QPushButton* b :
             {command1(f.main()), command2(f.main()), command3(f.main()), command4(f.main())})
            QVERIFY(b->isVisibleTo(&f.main()));
        QCOMPARE(command6(f.main())->text(), QStringLiteral("next sentence"));
        QVERIFY(p.isVisible());
        // Gives the next round something to clear in box 5.
        p.Text1[5]->setText(QStringLiteral("typed"));
    }
}

// Reviewing fills the boxes from the last student's data. The school and writer shown are those
// saved with that student, not the current settings, and the main text and the caption of Command6
// go back to their starting state.
void TestRf4::reviewLastReference()
{
    text1(f.main())->setPlainText(QStringLiteral("previous"));
    command6(f.main())->setText(QStringLiteral("completed and OK"));
    f.main().lastref_Click();
    rf4& p = f.prep();
    QCOMPARE(p.Text1[0]->text(), QStringLiteral("Old School"));
    QCOMPARE(p.Text1[1]->text(), QStringLiteral("Oldwriter"));
    QCOMPARE(p.Text1[5]->text(), QStringLiteral("Emma"));
    QCOMPARE(p.Text1[11]->text(), QStringLiteral("Riverside Primary"));
    QCOMPARE(p.Text1[11]->cursorPosition(), 0); // a long text shows its start
    QCOMPARE(text1(f.main())->toPlainText(), QString());
    QCOMPARE(command6(f.main())->text(), QStringLiteral("next sentence"));
    // These buttons belong to a new reference; newReferenceTwice() expects this one to be
    // available there.
    QVERIFY(command1(f.main())->isHidden());
    QVERIFY(p.Text2->toPlainText().startsWith(u"click in the boxes"));
}

// Expands to a main() that creates a QApplication, which the widgets need. The moc file has to be
// included after it because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestRf4)
#include "tst_rf4.moc"
