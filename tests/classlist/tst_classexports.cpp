/*
 * Drives the whole-class menu of the class list window as a teacher would, and checks what reaches
 * the screen and the disk: the proofreading window, one PDF of the class, a file for each
 * reference, and a CSV table. A test stores a list of 10b and some reference records, puts
 * functions that answer at once in the place of the program's dialogs, and then triggers a menu
 * command. The home, the program and the window are shared by the helpers and made anew for each
 * test. The answering functions must be set before the command is chosen, because it calls them
 * while it runs.
 */
#include "app/rfmodule.h"
#include "classlist/classlistwindow.h"
#include "classlist/proofreadwindow.h"
#include "core/referencerecord.h"
#include "driving.h"
#include "filebytes.h"
#include "testhome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using referencerecord::Record;

namespace {

// One fixed moment, so that the expected texts can spell out their dates: addDays(-1) gives 4
// January 2027, and writeRecord() puts the beginning of a record 600 seconds earlier, at 15:52:40.
const QDateTime Saved(QDate(2027, 1, 5), QTime(16, 2, 40));

// Sets the two names and the class and leaves the other details as a new Student has them. The
// class is 10b because openList() stores its list under that name.
classlists::Student student(const QString& given, const QString& family)
{
    classlists::Student s;
    s.details[classlists::GivenName] = given;
    s.details[classlists::FamilyName] = family;
    s.details[classlists::Class] = QStringLiteral("10b");
    return s;
}

// Presses the cancel button of each progress dialog as it shows, and counts them.
class CancelProgress : public QObject {
public:
    // Installed on the application object, the filter sees the events of dialogs that the program
    // has yet to make. Qt drops the filter when this object is destroyed, so it lasts as long as
    // the test's local variable.
    CancelProgress() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        // Showing a plain widget sends the same event, so both the type of the object and the
        // event have to match.
        if (dialog && event->type() == QEvent::Show) {
            ++shown;
            // A progress dialog without a button is counted all the same, but left to run.
            if (auto* button = dialog->findChild<QPushButton*>())
                button->click();
        }
        // False lets the event go on to the dialog, which still needs it to show itself properly.
        return false;
    }
};

// Runs pdftotext with "-" as its output, so the text comes back through the pipe and no second
// file is made. If the program cannot start, the result is an empty string; tests that need it ask
// havePdfToText() first.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestClassExports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void theMenuHoldsTheCommands();
    void proofreadingShowsTheWrittenOnesInListOrder();
    void aClassPdfReadsBack();
    void eachToItsOwnFile_data();
    void eachToItsOwnFile();
    void aFileThatFailsLeavesNoNewFileBehind();
    void theSectionsForUcasByteForByte();
    void aLargeClassCancelledWritesNothing_data();
    void aLargeClassCancelledWritesNothing();

private:
    // The window is built on *m, and the program runs in the home, so each depends on the member
    // before it. init() makes them in this order and cleanup() takes them down in reverse.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    std::unique_ptr<ClassListWindow> window;

    // The list 10b of `students`, and the window open on it.
    void openList(const QList<classlists::Student>& students);
    // A saved record of a reference for `given family`.
    void writeRecord(const QString& given, const QString& family, destination::Destination to,
                     const QString& text, const QString& section1 = QString(),
                     const QDateTime& changed = Saved);
    // The three of 10b: Ann Cole's reference for UCAS, none for Bob Day, a letter for Cy Eve.
    void threeStudents();
    void choose(const QString& command);
    static bool havePdfToText()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
};

// Runs before every test and every data row, so nothing that a test stores or replaces in the
// window or the program reaches the next one.
void TestClassExports::init()
{
    home = std::make_unique<TestHome>();
    home->installSuppliedData();
    m = home->startProgram();
    m->WriterName = QStringLiteral("Jo Bell");
    m->WriterPosition = QStringLiteral("Head of Year");
    window = std::make_unique<ClassListWindow>(*m);
}

void TestClassExports::cleanup()
{
    window.reset();
    m.reset();
    home.reset();
}

// Puts the list in the program's store and saves it before the window opens, so that the window
// finds it there. Records may still be written afterwards: several tests do so, and the commands
// pick them up when they are chosen.
void TestClassExports::openList(const QList<classlists::Student>& students)
{
    m->needClassLists();
    m->classLists.replace({QStringLiteral("10b"), students});
    QVERIFY(m->saveClassLists());
    window->open();
}

void TestClassExports::writeRecord(const QString& given, const QString& family,
                                   destination::Destination to, const QString& text,
                                   const QString& section1, const QDateTime& changed)
{
    // The names and the class tie the record to a student on the list; the id of a student plays
    // no part here.
    Record r;
    r.details.GivenName = given;
    r.details.FamilyName = family;
    r.className = QStringLiteral("10b");
    r.destination = to;
    r.text = text;
    r.section1 = section1;
    r.stage = referencerecord::Stage::Written;
    // The file's name is made from this time and the student's name. Two records of one student
    // therefore need different times, or the second would get the first one's name.
    r.begun = changed.addSecs(-600);
    r.changed = changed;
    r.saved = changed;
    r.keepVersion(text, changed);
    const QString folder = home->dataFolder() + QStringLiteral("references/");
    QVERIFY(QDir().mkpath(folder));
    // For Ann Cole the second part is "coleann".
    const QString name = referencerecord::fileName(r.begun, family.toLower() + given.toLower());
    QVERIFY(referencerecord::write(folder + name, r).ok());
}

void TestClassExports::threeStudents()
{
    openList({student("Ann", "Cole"), student("Bob", "Day"), student("Cy", "Eve")});
    // An older reference of Ann's is passed over for the newest.
    writeRecord("Ann", "Cole", destination::Ucas, "An older text.", "Our school.",
                Saved.addDays(-3));
    writeRecord("Ann", "Cole", destination::Ucas, "Ann is kind.\nShe leads the choir.",
                "Our school.");
    writeRecord("Cy", "Eve", destination::SixthFormOrCollege, "Cy works hard.");
}

// Finds the command by its exact caption, dots included, and triggers it. The command has run by
// the time this returns, so a caller can check its results on the next line. QFAIL ends this
// helper alone, and the test is marked as failed.
void TestClassExports::choose(const QString& command)
{
    QMenu* menu = window->classButton->menu();
    for (QAction* action : menu->actions()) {
        if (action->text() == command) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no command ") + command));
}

void TestClassExports::theMenuHoldsTheCommands()
{
    openList({student("Ann", "Cole")});
    QVERIFY(window->classButton->isEnabled());
    QCOMPARE(window->classButton->text(), QStringLiteral("whole class"));
    QStringList captions;
    for (QAction* action : window->classButton->menu()->actions())
        captions.append(action->text());
    QCOMPARE(captions, (QStringList{"proofread the class", "class to PDF...",
                                    "each to its own file...", "sections for UCAS (CSV)..."}));
    // The window still fits a small screen with the button beside the others.
    QVERIFY(window->minimumSizeHint().width() <= 1366);
    // A list without students leaves nothing to export, so the button must go grey again when the
    // window is opened on it.
    openList({});
    QVERIFY(!window->classButton->isEnabled());
}

void TestClassExports::proofreadingShowsTheWrittenOnesInListOrder()
{
    // The students are listed against the alphabet, and Ann's record is newer than Cy's. Sorting
    // by name or by date with the newest first would put Ann on top, so "Cy, Ann" can only come
    // from the order of the list.
    openList({student("Cy", "Eve"), student("Bob", "Day"), student("Ann", "Cole")});
    writeRecord("Ann", "Cole", destination::Ucas, "Ann is kind.", "Our school.");
    writeRecord("Cy", "Eve", destination::AsTheBankWritesIt, "Cy works hard.", QString(),
                Saved.addDays(-1));
    choose(QStringLiteral("proofread the class"));
    ProofreadWindow& p = *window->proofreading;
    QVERIFY(p.isVisible());
    QCOMPARE(p.windowTitle(), QStringLiteral("proofread 10b"));
    QCOMPARE(p.summary->text(), QStringLiteral("2 of the 3 students of 10b have a reference "
                                               "written. Not written: Bob Day."));
    QCOMPARE(p.references->count(), 2);
    // The 14 characters are those of "Cy works hard." alone. This destination shows no upper
    // limit, where UCAS shows "of 4,000".
    QCOMPARE(p.references->item(0)->text(),
             QStringLiteral("Cy Eve · 10b · as the bank writes it · written on 4 January 2027 · "
                            "14 characters\n\nCy works hard."));
    // The 76 takes in the headings and line breaks: 21 for the first heading, 1 break, 11 for "Our
    // school.", 2 breaks, 28 for the second heading, 1 break and 12 for "Ann is kind.".
    QCOMPARE(p.references->item(1)->text(),
             QStringLiteral("Ann Cole · 10b · UCAS · written on 5 January 2027 · 76 of 4,000 "
                            "characters\n\nEstablishment details\nOur school.\n\nOther "
                            "supportive information\nAnn is kind."));

    // The spy must be listening before Enter is pressed. The signal carries the path of the
    // record's file first and the record itself second; both are checked, so a row that opened its
    // neighbour's record would be caught.
    QSignalSpy opened(window.get(), &ClassListWindow::openRecord);
    p.references->setCurrentRow(1);
    p.references->setFocus();
    QTest::keyClick(p.references, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    const auto record = opened[0][1].value<Record>();
    QCOMPARE(record.text, QStringLiteral("Ann is kind."));
    QVERIFY(opened[0][0].toString().startsWith(home->dataFolder() + "references/"));
}

void TestClassExports::aClassPdfReadsBack()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    threeStudents();
    const QString path = home->path() + QStringLiteral("/10b.pdf");
    QString suggested;
    // The function keeps references to locals of this test. That holds because the command runs
    // within the test and cleanup() destroys the window afterwards.
    window->chooseSaveFile = [&](const QString&, const QString& s, const QString&) {
        suggested = s;
        return path;
    };
    choose(QStringLiteral("class to PDF..."));
    QCOMPARE(home->messages, QStringList());
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("10b.pdf"));
    QCOMPARE(window->message->text(), QStringLiteral("The references of 10b are saved as \"%1\".")
                                          .arg(QDir::toNativeSeparators(path)));
    // A page a form feed; blanks folded, and a page's number at its foot allowed for.
    QStringList pages = pdfText(path).split(u'\f');
    // Blanks are folded first, so that a page number at the foot becomes the very end of the
    // string, where the pattern can cut it: "She leads the choir. 2" becomes "She leads the
    // choir.".
    for (QString& page : pages)
        page = page.simplified().remove(QRegularExpression(QStringLiteral(" ?\\b\\d+$")));
    // pdftotext ends the last page with a form feed too, so the split leaves an empty piece after
    // it. Three pages remain: the summary, Ann's and Cy's; Bob has no page of his own.
    pages.removeAll(QString());
    QCOMPARE(pages.size(), 3);
    QVERIFY2(pages[0].startsWith("The references of 10b 2 of 3 written"), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains("Ann Cole: written on 5 January 2027, 98 of 4,000 characters"),
             qPrintable(pages[0]));
    QVERIFY2(pages[0].contains("Bob Day: no reference begun"), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains("Cy Eve: written on 5 January 2027, 60 characters"),
             qPrintable(pages[0]));
    QCOMPARE(pages[1], QStringLiteral("Ann Cole 10b · UCAS · saved 5 January 2027 Establishment "
                                      "details Our school. Other supportive information Ann is "
                                      "kind. She leads the choir."));
    QCOMPARE(pages[2], QStringLiteral("Cy Eve 10b · sixth form or college · saved 5 January 2027 "
                                      "To whom it may concern Cy works hard. Yours faithfully"));
}

void TestClassExports::eachToItsOwnFile_data()
{
    QTest::addColumn<int>("format"); // the answer: 0 PDF, 1 ODT
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PDF") << 0 << QStringLiteral(".pdf");
    QTest::newRow("ODT") << 1 << QStringLiteral(".odt");
}

// Two students of one name each get a file; the one without a reference none.
void TestClassExports::eachToItsOwnFile()
{
    QFETCH(int, format);
    QFETCH(QString, suffix);
    openList({student("Ann", "Cole"), student("Bob", "Day"), student("ann", "cole"),
              student("Cy", "Eve")});
    writeRecord("Ann", "Cole", destination::Ucas, "Ann is kind.", "Our school.");
    writeRecord("Cy", "E/ve", destination::AsTheBankWritesIt, "Cy works hard.");
    writeRecord("Cy", "Eve", destination::AsTheBankWritesIt, "Cy works hard.");
    const QString folder = home->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    // Picks the answer by its place, as a teacher would by its button, and gives -1 if "Cancel"
    // stands there.
    m->choose = [format](const QString&, const QStringList& answers, int) {
        return answers.value(format) == QStringLiteral("Cancel") ? -1 : format;
    };
    window->chooseFolder = [&](const QString&) { return folder; };
    choose(QStringLiteral("each to its own file..."));
    QCOMPARE(home->messages, QStringList());
    QStringList made = QDir(folder).entryList(QDir::Files);
    // The sort goes by character code, capitals before small letters, which is why "cole, ann (2)"
    // comes after "Eve, Cy". The number shows that names differing only in case count as the same,
    // since some file systems would put both in one file.
    made.sort();
    QCOMPARE(made,
             (QStringList{"Cole, Ann" + suffix, "Eve, Cy" + suffix, "cole, ann (2)" + suffix}));
    QCOMPARE(window->message->text(), QStringLiteral("3 references of 10b are saved in \"%1\".")
                                          .arg(QDir::toNativeSeparators(folder)));
    // An ODT file is a zip archive, and those begin with "PK".
    const QByteArray begins = format == 0 ? QByteArray("%PDF") : QByteArray("PK");
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QVERIFY(fileBytes(folder + u'/' + name).startsWith(begins));
    if (format == 0 && havePdfToText()) {
        QVERIFY(pdfText(folder + "/cole, ann (2).pdf").simplified().startsWith("ann cole 10b"));
        QVERIFY(
            pdfText(folder + "/Eve, Cy.pdf")
                .simplified()
                .startsWith(
                    "Cy Eve 10b · as the bank writes it · saved 5 January 2027 Cy works hard."));
    }
    // Again over them, once the teacher says they may be replaced.
    QStringList asked;
    // All three names are taken now, yet one question covers them together. The answer here is no.
    m->ask = [&](const QString& question) {
        asked.append(question);
        return false;
    };
    choose(QStringLiteral("each to its own file..."));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith("3 of the files are in"));
}

// A file that cannot be written (a folder is in its place) takes away the files made before it.
void TestClassExports::aFileThatFailsLeavesNoNewFileBehind()
{
    openList({student("Ann", "Cole"), student("Cy", "Eve")});
    writeRecord("Ann", "Cole", destination::Ucas, "Ann is kind.", "Our school.");
    writeRecord("Cy", "Eve", destination::AsTheBankWritesIt, "Cy works hard.");
    const QString folder = home->path() + QStringLiteral("/out");
    // mkpath makes a folder with the very name that Cy's PDF would take. Ann comes first in the
    // list, so her file is made before Cy's fails.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Eve, Cy.pdf")));
    window->chooseFolder = [&](const QString&) { return folder; };
    m->ask = [](const QString&) { return true; };
    choose(QStringLiteral("each to its own file..."));
    QCOMPARE(home->messages.size(), 1);
    QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(folder + "/Eve, Cy.pdf")),
             qPrintable(home->messages[0]));
    // The folder in the way is not counted by QDir::Files, so an empty list means that Ann's PDF
    // was taken away again.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

    // The class PDF to a folder that is not there: told, and nothing made.
    const QString pdf = home->path() + QStringLiteral("/gone/10b.pdf");
    window->chooseSaveFile = [&](const QString&, const QString&, const QString&) { return pdf; };
    choose(QStringLiteral("class to PDF..."));
    QCOMPARE(home->messages.size(), 2);
    QVERIFY2(
        home->messages[1].startsWith(
            QStringLiteral("The PDF \"%1\" could not be saved").arg(QDir::toNativeSeparators(pdf))),
        qPrintable(home->messages[1]));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestClassExports::theSectionsForUcasByteForByte()
{
    threeStudents();
    // A value a spreadsheet would take for a formula stays text.
    writeRecord("Bob", "Day", destination::Ucas, "=1+1 \t\n\u2022 Chess club", "Our school.");
    const QString path = home->path() + QStringLiteral("/10b.csv");

    window->chooseSaveFile = [&](const QString&, const QString&, const QString&) { return path; };
    choose(QStringLiteral("sections for UCAS (CSV)..."));
    QCOMPARE(home->messages, QStringList());
    // Rows end in CR LF, while a break inside a cell is a bare LF and puts the cell in quotes.
    // Cy's letter has no sections, so it stands whole in the last text column. Its 60 is 22 + 14 +
    // 16 characters of wording and 8 for the two gaps, so each of their four breaks counts as two.
    QCOMPARE(
        fileBytes(path),
        QByteArray("\xEF\xBB\xBFgiven name,family name,class,destination,Establishment "
                   "details,Extenuating circumstances,Other supportive information,length\r\n"
                   "Ann,Cole,10b,UCAS,Our school.,,\"Ann is kind.\nShe leads the choir.\",98\r\n"
                   "Bob,Day,10b,UCAS,Our school.,,\"'=1+1\nChess club\",84\r\n"
                   "Cy,Eve,10b,sixth form or college,,,\"To whom it may concern\n\nCy works "
                   "hard.\n\nYours faithfully\",60\r\n"));
}

void TestClassExports::aLargeClassCancelledWritesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("class to PDF") << QStringLiteral("class to PDF...");
    QTest::newRow("each to its own file") << QStringLiteral("each to its own file...");
    QTest::newRow("sections for UCAS") << QStringLiteral("sections for UCAS (CSV)...");
}

void TestClassExports::aLargeClassCancelledWritesNothing()
{
    QFETCH(QString, command);
#ifdef Q_OS_WIN
    // Under Wine the test program, having passed, does not end after this one: not yet known
    // why, and not seen on Linux.
    if (command.startsWith(u"sections"))
        QSKIP("under Wine the program does not end after a cancelled table");
#endif
    QList<classlists::Student> students;
    for (int i = 0; i < 30; ++i) {
        // Thirty references of 3,200 characters each (16 times 200) give a command enough work to
        // show its progress dialog. The seconds added keep the records' times apart.
        students.append(student(QStringLiteral("Given%1").arg(i), QStringLiteral("Family")));
        writeRecord(QStringLiteral("Given%1").arg(i), QStringLiteral("Family"), destination::Ucas,
                    QStringLiteral("A kind student. ").repeated(200), QStringLiteral("Our school."),
                    Saved.addSecs(i));
    }
    openList(students);
    const QString folder = home->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    window->chooseFolder = [&](const QString&) { return folder; };
    // One neutral name serves both commands that save a single file; the third asks for the folder
    // instead.
    window->chooseSaveFile = [&](const QString&, const QString&, const QString&) {
        return folder + QStringLiteral("/10b.file");
    };
    // Made after the list is open, so that the count covers the command alone.
    CancelProgress progress;
    choose(command);
    // Without this check a command that never showed a dialog could not be told from one that was
    // cancelled.
    QVERIFY(progress.shown > 0);
    QCOMPARE(home->messages, QStringList());
    QVERIFY2(window->message->text().startsWith("Cancelled: no "),
             qPrintable(window->message->text()));
    // Hidden files are looked for as well, so a temporary file left behind would fail the test
    // too.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The test class is declared in this .cpp file, so its .moc has to be included here, after the
// class.
QTEST_MAIN(TestClassExports)
#include "tst_classexports.moc"
