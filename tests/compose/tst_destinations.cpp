/*
 * Drives references for different destinations through the windows and compares the saved bytes,
 * the character counts and what is told. A test usually writes the school's settings with
 * writeSettings(), begins a reference with begin(), chooses two sentences with walk() and saves
 * with the main window's ok button. UCAS references are put together from three sections, letters
 * get the school's opening and closing, and the bank's own form stays as the wordings give it. The
 * expected texts follow from the sample openings, closings and statement below, so a change to one
 * of these also changes the counts worked out by hand in the tests.
 */
#include "composefixture.h"

#include "app/referencedraft.h"
#include "app/referencesections.h"
#include "check/checkpanel.h"
#include "check/findingswindow.h"
#include "filebytes.h"
#include "settings/destinationsform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStatusBar>

namespace {

// Openings and closings with a frame of their own, another one, or none.
const QStringList Openings{QStringLiteral("To whom it may concern\r\n\r\n|15 joined |01.\r\n\r\n~"),
                           QStringLiteral("Dear Sir or Madam,\r\n\r\n|15 joined |01.\r\n\r\n~"),
                           QStringLiteral("|15 joined |01.\r\n\r\n~")};
// Each closing starts with two line breaks and each opening ends with two, so four meet where they
// join. The bank's own form and section 3 of UCAS keep all four, while a letter is expected with
// two.
const QStringList Closings{
    QStringLiteral("\r\n\r\nI recommend |15.\r\n\r\nYours faithfully\r\n\r\n|02\r\n|03 ~"),
    QStringLiteral("\r\n\r\nI recommend |15.\r\n\r\nYours sincerely,\r\n\r\n|02\r\n|03 ~"),
    QStringLiteral("\r\n\r\nI recommend |15.\r\n\r\n|02\r\n|03 ~")};

// 30 and 20 characters with one line break between them; the count of section 1 below is built on
// the 50.
const QString Statement = QStringLiteral("St Mary's is a college of 900.\nMost go on to study.");
// What the walk writes with the first opening and the third closing.
const QString Walked = QStringLiteral("Ann joined St Mary's College.\n\n\n\n"
                                      "I recommend Ann.\n\nJ. M. Brown\nDeputy Principal ");

// A reference file's bytes for the text `text`.
QByteArray asSaved(QString text)
{
    // `text` is a copy, so the replacement leaves the caller's string as it was. The texts
    // compared here are plain ASCII, whose bytes are the same in UTF-8 and in the ANSI code page.
    return text.replace(u'\n', QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace

class TestDestinations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void theBanksOwnReferenceIsAsBefore();
    void ucasReferenceThroughTheWindows_data();
    void ucasReferenceThroughTheWindows();
    void sectionsAreCopiedAsPlainText();
    void aKeptUcasReferenceComesBackWithItsSection2();
    void letterHasOneSalutationAndOneSignOff_data();
    void letterHasOneSalutationAndOneSignOff();
    void pastTheLimitIsTold();
    void additionsAreHeardByTheirNames();
    void aStudentOfTheClassListBeginsWhereTheirReferenceWent();
    void aDamagedStatementFileIsToldAndKeptAside();

private:
    ComposeFixture f;
    // Begins a reference for Ann Cole going to `goingTo`, chosen on the panel by the keyboard.
    void begin(destination::Destination goingTo);
    // Chooses `opening` and `closing` and completes the reference.
    void walk(int opening, int closing);
    // The school statement, frame and limits written in their window.
    void writeSettings(const QString& statement, const QString& opening, const QString& closing,
                       int destination = 0, int limit = 0);
    // One name serves all tests, since every reference saved here is for Ann Cole; a second one
    // saved in the same test replaces the first.
    QString savedAs() const { return f.savePath() + QStringLiteral("rfconn.doc"); }
    QString destinationsFile() const
    {
        return f.home->dataFolder() + QStringLiteral("talvdestinations.csv");
    }
    // Looked up anew at each call, so it is right after a restart too. A reference kept from
    // before `f.m` is reset would point into the program that is gone.
    ReferenceSections& sections() const { return *f.main().sections; }
};

void TestDestinations::init()
{
    f.start(2, {Openings, Closings});
    activate(&f.main());
}

void TestDestinations::cleanup()
{
    f.m.reset();
    f.home.reset();
}

// Leaves the choice form open at the first sentence, which walk() relies on. The names are typed
// in small letters, and the file name shown is checked before the destination is chosen.
void TestDestinations::begin(destination::Destination goingTo)
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    click(p.Text1[rf4::GivenName]);
    retype(p.Text1[rf4::GivenName], QStringLiteral("ann"));
    press(Qt::Key_Tab);
    retype(p.Text1[rf4::FamilyName], QStringLiteral("cole"));
    press(Qt::Key_Tab);
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(savedAs()));

    press(Qt::Key_D, Qt::AltModifier);
    AdditionsPanel& panel = *p.additions;
    QTRY_VERIFY(panel.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), panel.destinationBox);
    // The list may stand on the destination of the last reference saved, so it is first taken to
    // the top; Up on the first item stays there. From the top, `goingTo` steps down reach the
    // item, which works because the values of the enumeration are the positions in the list.
    for (int i = 0; i < destination::Count; ++i)
        press(Qt::Key_Up);
    for (int i = 0; i < goingTo; ++i)
        press(Qt::Key_Down);
    QCOMPARE(panel.destinationBox->currentText(), destination::nameOf(goingTo));
    press(Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    activate(&p);
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

// `opening` and `closing` are rows counted from 0, as in Openings and Closings. A click on a
// wording chooses it, and the button then moves on; after the second one it completes the
// reference, which the visible ok button confirms.
void TestDestinations::walk(int opening, int closing)
{
    for (const int row : {opening, closing}) {
        click(f.choice().Text1[row]);
        click(command6(f.main()));
    }
    QCOMPARE(command1(f.main())->isVisible(), true);
    activate(&f.main());
}

void TestDestinations::writeSettings(const QString& statement, const QString& opening,
                                     const QString& closing, int destination, int limit)
{
    f.main().ucasstatement->trigger();
    DestinationsForm& form = *f.m->destinationsForm;
    activate(&form);
    // Pasted rather than typed, so tabs, line breaks and 4000 characters go in as one step. This
    // replaces what was on the clipboard, so a test that needs its own text there must set it
    // afterwards.
    QApplication::clipboard()->setText(statement);
    click(form.statement);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    retype(form.opening, opening);
    retype(form.closing, closing);
    // A limit of 0 leaves all limit boxes alone, and `destination` then has no effect.
    if (limit > 0) {
        click(form.limits[destination]);
        press(Qt::Key_A, Qt::ControlModifier);
        typeHere(QString::number(limit));
    }
    click(form.okButton);
    QVERIFY(!form.isVisible());
}

// Shows that this destination gets neither sections nor a count, and that the wordings are saved
// untouched: the salutation is the one in the first opening, and the blank after the position
// stays.
void TestDestinations::theBanksOwnReferenceIsAsBefore()
{
    begin(destination::AsTheBankWritesIt);
    walk(0, 2);
    QVERIFY(sections().dock()->isHidden());
    QVERIFY(sections().count->isHidden());
    click(command1(f.main()));
    QCOMPARE(fileBytes(savedAs()), asSaved(QStringLiteral("To whom it may concern\n\n") + Walked));
}

void TestDestinations::ucasReferenceThroughTheWindows_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::newRow("section 2 not agreed to") << false;
    QTest::newRow("section 2 agreed to") << true;
}

void TestDestinations::ucasReferenceThroughTheWindows()
{
    QFETCH(bool, agreed);
    writeSettings(Statement, QStringLiteral("To whom it may concern"),
                  QStringLiteral("Yours faithfully"));
    // The statement is in quotes because it contains a line break, which stays a bare line feed
    // inside them, while the records end in CR LF. The UCAS limit of 4000 is there although the
    // test set none.
    QCOMPARE(fileBytes(destinationsFile()),
             QByteArray("setting,value\r\nschool statement,\"St Mary's is a college of 900.\n"
                        "Most go on to study.\"\r\nopening,To whom it may concern\r\n"
                        "closing,Yours faithfully\r\nlimit as the bank writes it,0\r\n"
                        "limit UCAS,4000\r\nlimit sixth form or college,0\r\n"
                        "limit apprenticeship or employment,0\r\n"));

    begin(destination::Ucas);
    ReferenceSections& s = sections();
    QVERIFY(s.dock()->isVisible());
    QCOMPARE(s.section1()->toPlainText(), Statement);
    walk(2, 2);
    Form1& main = f.main();
    // Section 3 is the reference text alone.
    QCOMPARE(text1(main)->toPlainText(), Walked);
    const QString typed = QStringLiteral("Ann was ill for a term in Year 10.");
    click(s.section2());
    typeHere(typed);
    // Keeps the draft at once, so that the file can be read now. Until the student has agreed, the
    // text of section 2 must neither be in the draft nor be open to copying.
    main.draft->keepNow();
    const QString draftFile = f.m->reference.path();
    QVERIFY(!fileBytes(draftFile).contains(typed.toUtf8()));
    QVERIFY(!s.copy(1)->isEnabled());
    if (agreed) {
        click(s.consent());
        main.draft->keepNow();
        QVERIFY(fileBytes(draftFile).contains(typed.toUtf8()));
    }

    // Every character 1, a line break 2, each section with its heading and a line break.
    const qsizetype section1 = 21 + 2 + (50 + 1 * 2);
    // Section 1 comes to 75 and section 3 to 116, 191 in all; section 2, once agreed to, adds 61
    // and makes 252. The blank lines that part the sections in the saved file are not in the
    // count.
    const qsizetype section3 = 28 + 2 + (72 + 7 * 2); // without the blank after the signature
    const qsizetype section2 = agreed ? 25 + 2 + 34 : 0;
    QCOMPARE(s.count->text(), QStringLiteral("Section 3: %1 \u00B7 in all %2 of 4,000")
                                  .arg(section3)
                                  .arg(section1 + section2 + section3));
    QCOMPARE(s.count->toolTip(), QStringLiteral("Section 1: %1 \u00B7 Section 2: %2 \u00B7 "
                                                "Section 3: %3")
                                     .arg(section1)
                                     .arg(section2)
                                     .arg(section3));

    click(command1(main));
    const QString ofSection2 =
        agreed ? QStringLiteral("Extenuating circumstances\n") + typed + QStringLiteral("\n\n")
               : QString();
    // Without consent section 2 is left out together with its heading. Section 3 is trimmed here,
    // unlike the bank's own form, which keeps its last blank.
    QCOMPARE(fileBytes(savedAs()),
             asSaved(QStringLiteral("Establishment details\n") + Statement +
                     QStringLiteral("\n\n") + ofSection2 +
                     QStringLiteral("Other supportive information\n") + Walked.trimmed()));
    // The history records where it went, and the next reference begins there.
    QVERIFY(
        fileBytes(f.home->dataFolder() + QStringLiteral("talvhistory.csv")).endsWith(",UCAS\r\n"));
    QVERIFY(!s.dock()->isVisible());
    f.main().newref->trigger();
    QCOMPARE(f.prep().additions->destination(), destination::Ucas);
}

void TestDestinations::sectionsAreCopiedAsPlainText()
{
    // The tab, the bullet, the hyphen and the last blank are there to be removed: the copied
    // section is expected to hold just the two sentences on their lines.
    writeSettings(QStringLiteral("\t\u2022 A college of 900.\n- Most go on to study. "),
                  QStringLiteral("To whom it may concern"), QStringLiteral("Yours faithfully"));
    begin(destination::Ucas);
    walk(2, 2);
    ReferenceSections& s = sections();
    // By the keyboard: Alt+2 to the box, Alt+A ticks the consent.
    QApplication::clipboard()->setText(QStringLiteral("Ill\tin Year 10."));
    press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), s.section2());
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(s.consent()->isChecked());
    const QStringList copied{QStringLiteral("A college of 900.\nMost go on to study."),
                             QStringLiteral("Ill in Year 10."), Walked.trimmed()};
    for (int section = 0; section < 3; ++section) {
        // Emptied before each click, so that a button that copies nothing cannot pass on the text
        // of the one before.
        QApplication::clipboard()->clear();
        click(s.copy(section));
        QCOMPARE(QApplication::clipboard()->text(), copied[section]);
    }
}

void TestDestinations::aKeptUcasReferenceComesBackWithItsSection2()
{
    writeSettings(Statement, QStringLiteral("To whom it may concern"),
                  QStringLiteral("Yours faithfully"));
    begin(destination::Ucas);
    walk(2, 2);
    click(sections().section2());
    typeHere(QStringLiteral("Ill in Year 10."));
    click(sections().consent());
    f.main().draft->keepNow();

    // The next start, after a crash.
    f.m.reset();
    // The home is kept and only the program is new, so it finds the draft that the earlier one
    // left.
    f.m = f.home->startProgram();
    activate(&f.main());
    // Answers the question by the place of "Restore" among the answers offered, so their order
    // does not matter to the test.
    f.m->choose = [](const QString&, const QStringList& answers, int) {
        return int(answers.indexOf(QStringLiteral("Restore")));
    };
    f.main().draft->offer();
    QCOMPARE(f.m->ReferenceDestination, destination::Ucas);
    QVERIFY(sections().dock()->isVisible());
    QCOMPARE(sections().section2()->toPlainText(), QStringLiteral("Ill in Year 10."));
    QVERIFY(sections().consent()->isChecked());
    QCOMPARE(text1(f.main())->toPlainText(), Walked);
    click(command1(f.main()));
    QCOMPARE(fileBytes(savedAs()),
             asSaved(QStringLiteral("Establishment details\n") + Statement +
                     QStringLiteral("\n\nExtenuating circumstances\nIll in Year 10.\n\n"
                                    "Other supportive information\n") +
                     Walked.trimmed()));
}

void TestDestinations::letterHasOneSalutationAndOneSignOff_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("closing");
    QTest::addColumn<QString>("salutation");
    QTest::addColumn<QString>("signOff");
    const QString usual = QStringLiteral("To whom it may concern");
    const QString faithfully = QStringLiteral("Yours faithfully");
    // All nine pairs expect the same letter: a salutation or sign-off in the wording is replaced
    // by the school's, and one that is lacking is added.
    for (int opening = 0; opening < 3; ++opening) {
        for (int closing = 0; closing < 3; ++closing) {
            QTest::addRow("opening %d, closing %d", opening + 1, closing + 1)
                << opening << closing << usual << faithfully;
        }
    }
    // Both wordings bring a frame that differs from the school's, so neither of their phrases may
    // be left in the letter.
    QTest::newRow("the school's own frame")
        << 0 << 0 << QStringLiteral("Dear Admissions Tutor") << QStringLiteral("Yours sincerely");
}

void TestDestinations::letterHasOneSalutationAndOneSignOff()
{
    QFETCH(int, opening);
    QFETCH(int, closing);
    QFETCH(QString, salutation);
    QFETCH(QString, signOff);
    writeSettings(Statement, salutation, signOff);
    begin(destination::SixthFormOrCollege);
    walk(opening, closing);
    QVERIFY(sections().dock()->isHidden());
    click(command1(f.main()));
    // Two line breaks stand between the parts, also where the wordings bring four. The blank after
    // the position is kept in a letter.
    QCOMPARE(fileBytes(savedAs()),
             asSaved(salutation +
                     QStringLiteral("\n\nAnn joined St Mary's College."
                                    "\n\nI recommend Ann.\n\n") +
                     signOff + QStringLiteral("\n\nJ. M. Brown\nDeputy Principal ")));
}

void TestDestinations::pastTheLimitIsTold()
{
    writeSettings(Statement, QStringLiteral("To whom it may concern"),
                  QStringLiteral("Yours faithfully"), destination::ApprenticeshipOrEmployment, 100);
    QVERIFY(fileBytes(destinationsFile()).contains("limit apprenticeship or employment,100\r\n"));
    begin(destination::ApprenticeshipOrEmployment);
    walk(2, 2);
    // "To whom it may concern", the text, "Yours faithfully" and the signature, with their
    // breaks.
    const qsizetype letter = 22 + 4 + 29 + 4 + 16 + 4 + 16 + 4 + 11 + 2 + 17;
    CheckPanel& check = *f.main().checkPanel;
    QLabel* count = sections().count;
    // The sum is 129, so the letter is 29 over its limit of 100. The last 17 are the position's 16
    // characters and the blank after it, which a letter counts.
    QCOMPARE(count->text(), QStringLiteral("in all %1 of 100").arg(letter));
    QVERIFY(count->styleSheet().contains(QStringLiteral("red")));
    QCOMPARE(check.findings->text(), QStringLiteral("1 thing to check"));
    click(check.findings);
    QCOMPARE(itemTexts(check.window->list),
             QStringList{QStringLiteral("%1 characters over the limit of 100").arg(letter - 100)});

    // UCAS's own limit, past it by a statement of its own length.
    check.window->hide();
    // Saves the letter, so the next reference begins from a finished one.
    click(command1(f.main()));
    writeSettings(QString(4000, u'x'), QStringLiteral("To whom it may concern"),
                  QStringLiteral("Yours faithfully"));
    begin(destination::Ucas);
    walk(2, 2);
    // Section 1 has 4023 characters with its heading and section 3 has 116, which is 139 over
    // 4,000.
    const qsizetype over = (21 + 2 + 4000) + (28 + 2 + 72 + 7 * 2) - 4000;
    QCOMPARE(check.findings->text(), QStringLiteral("1 thing to check"));
    click(check.findings);
    QCOMPARE(itemTexts(check.window->list),
             QStringList{QStringLiteral("%1 characters over UCAS's 4,000").arg(over)});

    // Section 2 counts once agreed to, and the list follows it.
    ReferenceSections& s = sections();
    activate(&f.main());
    click(s.section2());
    typeHere(QStringLiteral("Ill."));
    QCOMPARE(itemTexts(check.window->list),
             QStringList{QStringLiteral("%1 characters over UCAS's 4,000").arg(over)});
    // The tick adds the heading, its line break and the 4 characters typed, 31 in all, and the
    // open list goes from 139 to 170 without another click.
    click(s.consent());
    QCOMPARE(itemTexts(check.window->list),
             QStringList{QStringLiteral("%1 characters over UCAS's 4,000").arg(over + 25 + 2 + 4)});
}

void TestDestinations::additionsAreHeardByTheirNames()
{
    const auto heard = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    rf4& p = f.prep();
    QCOMPARE(heard(p.additionsButton), QStringLiteral("destination and details..."));
    // A list is heard by its item, and labelled by its label.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(p.additions->destinationBox);
    const auto labels = list->relations(QAccessible::Label);
    // Checked before the first entry is used, and it also rules out a second label.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("destination"));
    ReferenceSections& s = sections();
    QCOMPARE(heard(s.section1()), QStringLiteral("section 1: Establishment details"));
    QCOMPARE(heard(s.section2()), QStringLiteral("section 2: Extenuating circumstances"));
    QCOMPARE(heard(s.consent()), QStringLiteral("the student has agreed that this is shared"));
    QCOMPARE(heard(s.copy(2)), QStringLiteral("copy section 3"));
    f.main().ucasstatement->trigger();
    const DestinationsForm& form = *f.m->destinationsForm;
    QVERIFY(heard(form.statement).startsWith(QStringLiteral("school statement: section 1")));
    QCOMPARE(heard(form.opening), QStringLiteral("opening of a letter"));
    QCOMPARE(heard(form.closing), QStringLiteral("closing of a letter"));
    QCOMPARE(heard(form.limits[destination::SixthFormOrCollege]),
             QStringLiteral("sixth form or college"));
}

void TestDestinations::aStudentOfTheClassListBeginsWhereTheirReferenceWent()
{
    classlists::Student ann;
    ann.details[classlists::GivenName] = QStringLiteral("Ann");
    ann.details[classlists::FamilyName] = QStringLiteral("Cole");
    ann.destination = destination::SixthFormOrCollege;
    ann.written = QDate(2026, 3, 1);
    classlists::Student ben = ann;
    ben.details[classlists::GivenName] = QStringLiteral("Ben");
    // Ben is a copy of Ann and so carries her destination. Only the missing date marks him as
    // never written for, and the destination must then be passed over.
    ben.written = QDate();
    f.main().newref->trigger();
    AdditionsPanel& panel = *f.prep().additions;
    f.prep().beginReferenceFor(ann);
    QCOMPARE(panel.destination(), destination::SixthFormOrCollege);
    // One never written for begins where the last reference saved went: none yet.
    f.prep().beginReferenceFor(ben);
    QCOMPARE(panel.destination(), destination::AsTheBankWritesIt);
}

void TestDestinations::aDamagedStatementFileIsToldAndKeptAside()
{
    // The first line is not the "setting,value" that the program writes, so the file cannot be
    // read as settings.
    writeBytes(destinationsFile(), "statement\r\nWe are a school.\r\n");
    f.m.reset();
    // Messages of the first start are dropped, so the count of one below belongs to the restart
    // alone.
    f.home->messages.clear();
    f.m = f.home->startProgram();
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY2(
        f.home->messages[0].contains(u'"' + QDir::toNativeSeparators(destinationsFile()) + u'"'),
        qPrintable(f.home->messages[0]));
    QVERIFY(!QFileInfo::exists(destinationsFile()));
    // Nothing is taken over from the damaged file: the program goes on with the settings of a
    // default-made object.
    QCOMPARE(f.m->destinations, destination::Settings{});
}

QTEST_MAIN(TestDestinations)
#include "tst_destinations.moc"
