/*
 * Drives the main window as a user would, saves the finished reference as a PDF and checks the
 * resulting file with the poppler command-line tools. Each test starts from a fresh fixture with
 * one sentence to choose from, and most call complete() to reach a finished reference before
 * triggering the save action. Questions from the program are caught by a handler that records them
 * and gives the reply held in a member, so no dialog waits for a person. The failure tests check
 * three things together: the message, the file on disk and the text still on the screen.
 */
#include "composefixture.h"

#include "installedtool.h"
#include "settings/destinationsform.h"
#include "smalldisk.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>

// "save reference as PDF" in the main window's file menu: the reference's printed pages,
// written into the references folder beside the reference file's name.
class TestReferencePdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void offeredWhileAFinishedReferenceIsShown();
    void holdsTheWholeReferenceAsText();
    void aUcasReferenceHoldsItsSectionsUnderTheirHeadings();
    void replacingAFileIsAsked_data();
    void replacingAFileIsAsked();
    void aPdfThatCannotBeWrittenIsSaid_data();
    void aPdfThatCannotBeWrittenIsSaid();
    void aFullFolderForTemporaryFilesMakesNoPdf_data();
    void aFullFolderForTemporaryFilesMakesNoPdf();

private:
    ComposeFixture f;
    // Each question asked since init(), in order; a test compares the list to show that a question
    // came exactly once.
    QStringList questions;
    // The reply to the next question. init() does not reset it, so a test that expects a question
    // sets it beforehand.
    bool answer = false;
    // "write new reference" for Ann Cole, her details typed, her one sentence chosen.
    void composeForAnnCole();
    void complete();
    // The PDF takes the reference file's name with another suffix: "rfcoan.doc" is typed into the
    // form, "rfcoan.pdf" is expected in the same folder.
    QString pdfFile() const { return f.savePath() + QStringLiteral("rfcoan.pdf"); }
};

void TestReferencePdf::initTestCase()
{
    // No print server: the pages take the paper size Qt gives without a printer.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    for (const char* tool : {"pdftotext", "pdfimages", "pdfinfo"})
        REQUIRE_INSTALLED(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                          "The PDF tools (Debian package poppler-utils)");
}

void TestReferencePdf::init()
{
    // With Ann Cole's details this sentence comes out as "Ann Cole was a student at St Mary's
    // College.", the text the later tests look for.
    f.start(1, {{QStringLiteral("|15 |16 was a student at |01. ~")}});
    questions.clear();
    // cleanup() resets f.m, so the handler has to be set again for each test, after start().
    f.m->ask = [this](const QString& question) {
        questions.append(question);
        return answer;
    };
    f.main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.main()));
}

void TestReferencePdf::cleanup()
{
    // f.m is released first, while f.home still exists.
    f.m.reset();
    f.home.reset();
}

void TestReferencePdf::composeForAnnCole()
{
    f.main().newref->trigger();
    retype(f.prep().Text1[5], QStringLiteral("Ann"));
    retype(f.prep().Text1[6], QStringLiteral("Cole"));
    f.prep().Text3->setText(f.savePath() + QStringLiteral("rfcoan.doc"));
    click(f.prep().Command1);
    click(f.choice().Text1[0]);
}

// composeForAnnCole() stops with the sentence chosen but the reference unfinished; the click on
// command6 finishes it, and command1 becoming visible is the sign that it did.
void TestReferencePdf::complete()
{
    composeForAnnCole();
    click(command6(f.main()));
    QVERIFY(command1(f.main())->isVisible());
}

// Walks through the ways into and out of a finished reference. The action must be enabled only
// between finishing and leaving by "repeat", "ok" or lastref. It is never triggered here, so no
// PDF may exist at the end.
void TestReferencePdf::offeredWhileAFinishedReferenceIsShown()
{
    QAction* save = f.main().savepdf;
    QVERIFY(!save->isEnabled());
    composeForAnnCole();
    QVERIFY(!save->isEnabled());
    click(command6(f.main()));
    QVERIFY(save->isEnabled());
    // Printing leaves the finished reference on view (here without a printer).
    click(command4(f.main()));
    QVERIFY(save->isEnabled());
    click(command2(f.main())); // "repeat -  same student"
    QVERIFY(!save->isEnabled());
    click(f.prep().Command1);
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    QVERIFY(save->isEnabled());
    click(command1(f.main())); // "ok"
    QVERIFY(!save->isEnabled());
    complete();
    f.main().lastref->trigger();
    QVERIFY(!save->isEnabled());
    QVERIFY(!QFileInfo::exists(pdfFile()));
}

void TestReferencePdf::holdsTheWholeReferenceAsText()
{
    complete();
    // Edited after the last choice to three times what the box shows.
    const QString text = fillBoxes(text1(f.main()), 3);
    f.main().savepdf->trigger();
    QCOMPARE(f.home->messages, QStringList());
    QVERIFY(QFileInfo::exists(pdfFile()));
    QCOMPARE(f.main().statusBar()->currentMessage(),
             QStringLiteral("The reference for Ann Cole has been saved as a PDF to ") +
                 QDir::toNativeSeparators(pdfFile()));

    const QString printed =
        toolOutput(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")});
    // pdftotext breaks lines where the page does and puts a form feed between pages; simplified()
    // turns each run of white space into one space, so only the words and their order are
    // compared.
    QCOMPARE(printed.simplified(), text.simplified());
    QVERIFY(pdfPages(pdfFile()) > 1);
    // No images means the text was not put on the page as a picture.
    QCOMPARE(pdfImages(pdfFile()), QStringList());
    // The pages are the same however large the window has made the box's text.
    const int pages = pdfPages(pdfFile());
    // The first save left a file behind, so the second one asks before replacing it. One question
    // in total also shows that the first save asked nothing.
    answer = true;
    f.main().resize(f.main().size() * 2);
    // Makes sure the larger window really enlarged the font; without that the comparison below
    // would prove nothing.
    QVERIFY(text1(f.main())->font().pointSizeF() > 10);
    f.main().savepdf->trigger();
    QCOMPARE(questions.size(), 1);
    QCOMPARE(pdfPages(pdfFile()), pages);
    // Compared without simplified(), so the line breaks must match as well.
    QCOMPARE(toolOutput(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")}), printed);
    // Saving as a PDF is not saving the reference.
    QCOMPARE(text1(f.main())->toPlainText(), text);
    QVERIFY(!QFileInfo::exists(f.m->ReferenceFileName));
}

void TestReferencePdf::aUcasReferenceHoldsItsSectionsUnderTheirHeadings()
{
    f.main().ucasstatement->trigger();
    DestinationsForm& statement = *f.m->destinationsForm;
    activate(&statement);
    click(statement.statement);
    typeHere(QStringLiteral("A college of 900."));
    click(statement.okButton);

    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    retype(p.Text1[5], QStringLiteral("Ann"));
    retype(p.Text1[6], QStringLiteral("Cole"));
    p.Text3->setText(f.savePath() + QStringLiteral("rfcoan.doc"));
    click(p.additionsButton);
    activate(p.additions.get());
    press(Qt::Key_Down); // from "as the bank writes it" to "UCAS"
    // Confirms that the key press reached the list before the rest of the test relies on the
    // choice.
    QCOMPARE(p.additions->destination(), destination::Ucas);
    click(p.Command1);
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    f.main().savepdf->trigger();
    QCOMPARE(f.home->messages, QStringList());
    // Section 2, left empty, is left out with its heading.
    QCOMPARE(toolOutput(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")}).simplified(),
             QStringLiteral("Establishment details A college of 900. Other supportive "
                            "information Ann Cole was a student at St Mary's College."));
}

void TestReferencePdf::replacingAFileIsAsked_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestReferencePdf::replacingAFileIsAsked()
{
    QFETCH(bool, replace);
    complete();
    writeBytes(pdfFile(), "an older PDF");
    answer = replace;
    f.main().savepdf->trigger();
    QCOMPARE(questions, QStringList{QStringLiteral("The file \"%1\" already exists. Replace it "
                                                   "with this reference?")
                                        .arg(QDir::toNativeSeparators(pdfFile()))});
    if (replace) {
        QVERIFY(toolOutput(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")})
                    .contains(u"Ann Cole was a student at St Mary's College."));
    } else {
        // After a "no" the old bytes stay, the status bar claims no save, and no message appears,
        // since declining is not a failure.
        QCOMPARE(fileBytes(pdfFile()), QByteArray("an older PDF"));
        QCOMPARE(f.main().statusBar()->currentMessage(), QString());
    }
    QCOMPARE(f.home->messages, QStringList());
}

void TestReferencePdf::aPdfThatCannotBeWrittenIsSaid_data()
{
    QTest::addColumn<bool>("noFileName"); // else the references folder is read-only
    QTest::addColumn<QString>("said");
    // QTestData stores a plain C string as a QString, which is why it fits the "said" column.
    QTest::newRow("references folder read-only") << false << "its folder is read-only";
    QTest::newRow("no file name") << true << "no file name was given in \"reference saved as\"";
}

void TestReferencePdf::aPdfThatCannotBeWrittenIsSaid()
{
    QFETCH(bool, noFileName);
    QFETCH(QString, said);
    complete();
    // The obstacle is set up only after complete(), so the reference is finished normally and just
    // the save meets it.
    if (noFileName)
        f.m->ReferenceFileName.clear();
    else
        QFile::setPermissions(f.savePath(), QFile::ReadOwner | QFile::ExeOwner);
    const QString text = text1(f.main())->toPlainText();
    f.main().savepdf->trigger();
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY2(f.home->messages.first().contains(said), qPrintable(f.home->messages.first()));
    // Without a file name there is no path for the message to mention.
    if (!noFileName)
        QVERIFY(f.home->messages.first().contains(QDir::toNativeSeparators(pdfFile())));
    QVERIFY(!QFileInfo::exists(pdfFile()));
    QCOMPARE(text1(f.main())->toPlainText(), text);
    QCOMPARE(f.main().statusBar()->currentMessage(), QString());
    QFile::setPermissions(f.savePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestReferencePdf::aFullFolderForTemporaryFilesMakesNoPdf_data()
{
    QTest::addColumn<qint64>("room"); // the bytes left free there
    QTest::newRow("full") << qint64(0);
    QTest::newRow("room for part of the pages") << qint64(4096);
}

void TestReferencePdf::aFullFolderForTemporaryFilesMakesNoPdf()
{
    QFETCH(qint64, room);
    complete();
    const QString temporary = f.home->path() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(temporary));
    SmallDisk disk(temporary, 1024 * 1024);
    // Mounting may be refused on the machine running the tests; the row is then skipped with the
    // reason instead of failing.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No disk of its own could be mounted: ") + disk.refusal()));
    QVERIFY(disk.fill(room));
    const QByteArray outerTemporary = qgetenv("TMPDIR");
    // Qt reads TMPDIR when it is asked for the temporary folder, so the change reaches the running
    // program. The references folder is not moved, which leaves the temporary files as the only
    // thing short of room.
    qputenv("TMPDIR", temporary.toLocal8Bit());
    writeBytes(pdfFile(), "an older PDF");
    // Replacing is agreed to, so the old PDF can survive only because the pages failed before it
    // was touched.
    answer = true;
    const QString text = text1(f.main())->toPlainText();
    f.main().savepdf->trigger();
    // Done before the checks, because a failing QCOMPARE returns at once and would leave later
    // tests pointed at the small disk.
    qputenv("TMPDIR", outerTemporary);
    QCOMPARE(f.home->messages,
             QStringList{QStringLiteral("The reference PDF \"%1\" could not be saved: the pages "
                                        "could not be made. The reference stays on the screen.")
                             .arg(QDir::toNativeSeparators(pdfFile()))});
    QCOMPARE(fileBytes(pdfFile()), QByteArray("an older PDF"));
    QCOMPARE(text1(f.main())->toPlainText(), text);
    QCOMPARE(f.main().statusBar()->currentMessage(), QString());
}

// Supplies main() with the application object that widgets need, and runs init() and cleanup()
// around every data row. The .moc include is needed because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(TestReferencePdf)
#include "tst_referencepdf.moc"
