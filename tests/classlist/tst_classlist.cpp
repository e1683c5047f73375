/*
 * Drives the class list from end to end: rows are imported from a file or the clipboard, mapped to
 * details in the import panel, kept in classlists.csv, and turned into references through the
 * program's own forms. Most tests go through importFile(), which leaves the import panel open, and
 * takeImport(), which accepts it; rows() then reads the table back as plain strings. The fixture
 * holds the home and the running program, and restart() swaps the program while the home keeps its
 * files. Questions from the program land in a shared list and get a shared answer, both reset
 * after each test.
 */
#include "classlist/classlistwindow.h"
#include "classlist/importpanel.h"
#include "composefixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTableWidget>

using classlists::Detail;

namespace {

// A school information system's export: a byte-order mark, quoted headers, dates as days,
// a row without a given name and a gender that says neither.
const QByteArray Export(
    "\xEF\xBB\xBF\"Legal Surname\",\"Forename\",\"Gender\",\"Reg Group\",\"Admission Date\","
    "\"Leaving Date\",\"Previous School\",\"Clubs\",\"Sports\",\"Time at school\",\"Year\"\r\n"
    "Cole,ann,Female,10b,01/09/2019,18/07/2025,st peter's,chess club,tennis,five years,Year 11\r\n"
    "Day,bob,Male,10b,2019-09-02,,riverside primary,,football,,Year 11\r\n"
    ",Nameless,Male,10b,,,,,,,\r\n"
    "Eve,cy,U,10b,,,,,,,\r\n");

// The codes are filled in from the student: saved for Ann Cole, this reads "Ann Cole (She) was a
// student at St Mary's College from September 2019 to July 2025. ". The closing "~" does not
// appear in the saved file.
const QString Opening = QStringLiteral("|15 |16 (|11) was a student at |01 from |17 to |18. ~");

} // namespace

// Qt Test uses one object of this class for all tests and data rows, so a member keeps its value
// from one to the next unless cleanup() resets it.
class TestClassList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void theMenuItemOpensTheWindow();
    void imports_data();
    void imports();
    void badInputIsToldAndLosesNothing_data();
    void badInputIsToldAndLosesNothing();
    void bytesNotUtf8AreToldBeforeImporting_data();
    void bytesNotUtf8AreToldBeforeImporting();
    void largeFilesAreReadBehindAProgressDialog_data();
    void largeFilesAreReadBehindAProgressDialog();
    void aClassOfThreeWrittenFromTheList();
    void anExistingReferenceFileIsReplacedOnlyWhenTheTeacherSaysSo();
    void listsAreThereAgainAfterARestart();
    void aListFileThatCannotBeWrittenLeavesTheListOnScreen();
    void aDamagedListFileIsToldWhenFirstNeededAndKeptAside();
    void importingIntoAKeptListAsksFirst();
    void removingAListAsksFirst();
    void everyControlIsNamedAndTakesTheFocus();

private:
    ComposeFixture f;
    QStringList questions;
    // What the program hears when it asks a yes-or-no question. Tests set it to false to try the
    // refusal first and then to true.
    bool answer = true;

    ClassListWindow& window();
    // Writes `bytes` to a file of the home and imports it through the "import file..." button.
    QString importFile(const QByteArray& bytes, const QString& name = QStringLiteral("10b.csv"));
    void takeImport();
    QStringList rows();
    static QString heardAs(QWidget* control);
    QString listsFile() const { return f.home->dataFolder() + QStringLiteral("classlists.csv"); }
    // The letters are the first two of the family name and the last two of the given name: Cole,
    // Ann gives "conn" and so rfconn.doc; Day, Bob gives "daob"; Eve, Cy gives "evcy".
    QString savedAs(const QString& letters) const
    {
        return f.savePath() + QStringLiteral("rf") + letters + QStringLiteral(".doc");
    }
    // "ok - proceed with reference", the first wording, "completed and OK", then `finish`.
    void composeAndSaveWith(QPushButton* finish);
    void answerQuestions();
    // The program ended and started again in the same home.
    void restart();
};

void TestClassList::init()
{
    f.start(1, {{Opening}});
    answerQuestions();
    activate(&f.main());
}

// The program goes before the home whose files it uses.
void TestClassList::cleanup()
{
    f.m.reset();
    f.home.reset();
    questions.clear();
    answer = true;
}

// The old program must be gone before the new one starts on the same files. Its windows go with
// it, so a reference to one taken earlier must not be used again; call window() for the new one.
// The answering function belonged to the old program as well and has to be set again.
void TestClassList::restart()
{
    f.m.reset();
    f.m = f.home->startProgram();
    answerQuestions();
}

void TestClassList::answerQuestions()
{
    f.m->ask = [this](const QString& question) {
        questions.append(question);
        return answer;
    };
}

// Opens the window through the menu item, as a teacher would, and so may be called again at any
// time. It has to return a reference, which rules out the QVERIFY macros; qFatal stops the run
// instead.
ClassListWindow& TestClassList::window()
{
    f.main().classlist->trigger();
    if (!f.m->classListWindow)
        qFatal("the class list did not open");
    return *f.m->classListWindow;
}

QString TestClassList::importFile(const QByteArray& bytes, const QString& name)
{
    const QString path = f.home->path() + u'/' + name;
    // A null array, unlike an empty one, means that no file is to be written. The case of a file
    // that is not there relies on this.
    if (!bytes.isNull())
        writeBytes(path, bytes);
    ClassListWindow& w = window();
    // The path is copied into the function because the window keeps it after this helper has
    // returned.
    w.chooseFile = [path] { return path; };
    click(w.importButton);
    return path;
}

// Accepts the import that is waiting in the panel. The last check demands that the window is back
// on its list page, index 0, so this cannot be used where the import is expected to be refused.
void TestClassList::takeImport()
{
    ClassListWindow& w = *f.m->classListWindow;
    QCOMPARE(w.pages->currentWidget(), w.importer);
    QVERIFY(w.importer->importButton->isEnabled());
    click(w.importer->importButton);
    QCOMPARE(w.pages->currentIndex(), 0);
}

// What a screen reader says of a control: its label (a box's or a list's), then its name.
QString TestClassList::heardAs(QWidget* control)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    QStringList said;
    // A control can have several labels: the box for the gender column is heard as "gender: the
    // column of each detail: Gender", two labels and then the choice.
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
        said.append(label->text(QAccessible::Name));
    const QString name = a->text(QAccessible::Name);
    // A control whose name is its label's text is heard once: "list name", not "list name: list
    // name".
    if (!said.contains(name))
        said.append(name);
#ifndef Q_OS_UNIX
    // Outside Linux Qt gives a box's choice as its value, which screen readers say after its name.
    if (a->role() == QAccessible::ComboBox && !said.contains(a->text(QAccessible::Value)))
        said.append(a->text(QAccessible::Value));
#endif
    said.removeAll(QString());
    return said.join(QStringLiteral(": "));
}

// One string for each student, such as "ann Cole|F|10b|not started|", where nothing follows the
// last bar because there is no file yet. The window must have been opened before.
QStringList TestClassList::rows()
{
    const QTableWidget* t = f.m->classListWindow->students;
    QStringList texts;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList cells;
        // The student, and the state and file of their reference.
        for (const int c : {0, 1, 2, 3, int(t->columnCount()) - 1})
            cells.append(t->item(r, c)->text());
        texts.append(cells.join(u'|'));
    }
    return texts;
}

// Expects the form to be filled in already, by the list or by hand. The button passed in decides
// how the reference is finished, by a plain save or by the hand-off to the word processor.
void TestClassList::composeAndSaveWith(QPushButton* finish)
{
    click(f.prep().Command1);
    QVERIFY(f.choice().isVisible());
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    click(finish);
}

void TestClassList::theMenuItemOpensTheWindow()
{
    const QList<QAction*> items = f.main().fll->actions();
    QCOMPARE(items.indexOf(f.main().classlist), items.indexOf(f.main().newref) + 1);
    QCOMPARE(f.main().classlist->text(), QStringLiteral("class list"));
    ClassListWindow& w = window();
    QCOMPARE(w.windowTitle(), QStringLiteral("class list"));
    QCOMPARE(rows(), QStringList());
    QCOMPARE(w.message->text(), QStringLiteral("No class list is chosen: import one from a file, "
                                               "or paste rows copied from a spreadsheet."));
    QVERIFY(!w.writeButton->isEnabled());
    QVERIFY(!w.nextButton->isEnabled());
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(&window(), &w); // it lives for the run
    // Opening and closing the window is not a change, so no lists file may appear.
    QVERIFY(!QFile::exists(listsFile()));
}

void TestClassList::imports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pasted");
    // An entry is how many times Down is pressed in that detail's box. Entry 0 of a box stands for
    // no column, so 1 is the first column of the rows.
    QTest::addColumn<QList<int>>("chosen"); // columns chosen for the first details, else guessed
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message"); // %1: the file

    QTest::newRow("an export with a header and a byte-order mark")
        << Export << false << QList<int>()
        << QStringList{"ann Cole|F|10b|not started|", "bob Day|M|10b|not started|",
                       "cy Eve||10b|not started|"}
        << QStringLiteral("Imported into 10b from \"%1\": 3 students; 1 row skipped, without a "
                          "given or a family name (line 4).");
    // No byte above 127 here forms a valid UTF-8 letter with its neighbours, and the file is read
    // as Windows-1252. Compare the data for bytesNotUtf8AreToldBeforeImporting(), where proper
    // UTF-8 letters stand beside the damaged ones.
    QTest::newRow("semicolons and Windows-1252")
        << QByteArray("Forename;Surname;Sex;Form\r\nJos\xE9;Dupr\xE9;M;7C\r\n"
                      "Zo\xEB;Br\xFBl\xE9;girl;7C\r\n")
        << false << QList<int>()
        << QStringList{QString::fromUtf8("José Dupré|M|7C|not started|"),
                       QString::fromUtf8("Zoë Brûlé|F|7C|not started|")}
        << QStringLiteral("Imported into 7C from \"%1\": 2 students.");
    // With no class column the list takes the name of the file, which imports() builds from the
    // name of this row. Such a name must therefore be fit for a file name.
    QTest::newRow("quoted commas, quotes and line breaks")
        << QByteArray("First name,Last name,Clubs\r\n\"Ann\",\"Cole, Jr\",\"chess, \"\"the\"\" "
                      "club\r\nand choir\"\r\nBob,\"O\"\"Day\",\r\n")
        << false << QList<int>()
        << QStringList{"Ann Cole, Jr|||not started|", "Bob O\"Day|||not started|"}
        << QStringLiteral("Imported into quoted commas, quotes and line breaks from \"%1\": 2 "
                          "students.");
    // Pasted rows bring no header to guess from and no file name, hence the chosen columns and the
    // list name "new class". The row of bare tabs is dropped without being told as skipped.
    QTest::newRow("rows pasted from a spreadsheet")
        << QByteArray("ann\tcole\tf\r\nbob\tday\tm\r\n\t\t\r\n") << true << QList<int>{1, 2, 3}
        << QStringList{"ann cole|F||not started|", "bob day|M||not started|"}
        << QStringLiteral("Imported into new class from the rows on the clipboard: 2 students.");
}

void TestClassList::imports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pasted);
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    ClassListWindow& w = window();
    QString path;
    if (pasted) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes));
        click(w.pasteButton);
    } else {
        path = importFile(bytes,
                          QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".csv"));
    }
    ImportPanel& panel = *w.importer;
    QCOMPARE(w.pages->currentWidget(), &panel);
    QCOMPARE(panel.isVisible(), true);
    if (!chosen.isEmpty()) {
        // Until both names have a column there is nobody to import, so the button stays grey and
        // the summary says what is missing.
        QVERIFY(!panel.importButton->isEnabled());
        QCOMPARE(panel.summary->text(),
                 QStringLiteral("Choose the columns of the given and the family names."));
        for (int d = 0; d < chosen.size(); ++d) {
            panel.mapping[d]->setFocus();
            for (int i = 0; i < chosen[d]; ++i)
                QTest::keyClick(panel.mapping[d], Qt::Key_Down);
        }
    }
    if (chosen.isEmpty()) {
        // All guessed: Enter takes the students in.
        QCOMPARE(w.focusWidget(), panel.importButton);
        QTest::keyClick(panel.importButton, Qt::Key_Return);
        QCOMPARE(w.pages->currentIndex(), 0);
    } else {
        takeImport();
    }
    QCOMPARE(rows(), shown);
    QCOMPARE(w.message->text(), message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(f.home->messages, QStringList());
    // The import is saved at once, without waiting for the window or the program to close.
    QVERIFY(fileBytes(listsFile()).startsWith("list,given name,"));
    // Within quotes a doubled quote stands for one, and the line break stays part of the value, CR
    // included. The table does not show clubs, so the stored value is looked at directly.
    if (QByteArray(QTest::currentDataTag()).startsWith("quoted")) {
        QCOMPARE(f.m->classLists.current()->students[0].details[classlists::Clubs],
                 QStringLiteral("chess, \"the\" club\r\nand choir"));
    }
}

void TestClassList::badInputIsToldAndLosesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // %1: the file

    // Each refusal ends with the same promise, and the test holds the program to it by comparing
    // the table and the lists file.
    const QString nothing =
        QStringLiteral(" Nothing was imported; the class lists are as they were.");
    QTest::newRow("a file without names")
        << QByteArray("Pupil,House\r\nAnn Cole,Red\r\n")
        << QStringLiteral("The file \"%1\" cannot be read: line 1 names no column of given or "
                          "family names (such as \"First name\" or \"Surname\").") +
               nothing;
    // The line told is the one where the quote opens, not the end of the file where its absence is
    // noticed.
    QTest::newRow("broken quoting")
        << QByteArray("Forename,Surname\r\nAnn,Cole\r\nBob,\"Day\r\n")
        << QStringLiteral("The file \"%1\" cannot be read: the quoted value that begins on line "
                          "3 is never closed.") +
               nothing;
    QTest::newRow("not a table") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                 << QStringLiteral("The file \"%1\" cannot be read: line 3 holds "
                                                   "bytes that are not text, so it is not a "
                                                   "table.") +
                                        nothing;
    QTest::newRow("no columns") << QByteArray("Ann Cole\r\nBob Day\r\n")
                                << QStringLiteral("The file \"%1\" cannot be read: line 1 holds "
                                                  "no commas, semicolons or tabs between "
                                                  "columns, so it is not a table.") +
                                       nothing;
    QByteArray school("Forename,Surname\r\n");
    // The "<=" makes one row more than the limit: 10,001 where 10,000 are allowed. The test of
    // large files imports exactly the limit.
    for (int i = 0; i <= classlists::MostStudents; ++i)
        school += "Ann,Cole" + QByteArray::number(i) + "\r\n";
    QTest::newRow("more students than a class list holds")
        << school
        << QStringLiteral("The file \"%1\" cannot be read: there are more than 10,000 rows of "
                          "students; a class list holds 10,000 at most.") +
               nothing;
    QTest::newRow("a value too long")
        << QByteArray("Forename,Surname\r\nAnn,Cole\r\nBob,") + QByteArray(1001, 'x') + "\r\n"
        << QStringLiteral("The file \"%1\" cannot be read: line 3 holds a value of more than "
                          "1,000 characters.") +
               nothing;
    // A null array tells importFile() to write nothing, so the path leads nowhere.
    QTest::newRow("a file that is not there")
        << QByteArray() << QStringLiteral("The file \"%1\" cannot be found.") + nothing;
}

void TestClassList::badInputIsToldAndLosesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // A good list goes in first, so that there is something to lose: its rows and the bytes of its
    // file are what the bad import must leave alone.
    importFile(Export);
    takeImport();
    const QStringList before = rows();
    const QByteArray kept = fileBytes(listsFile());

    const QString path = importFile(bytes, QStringLiteral("bad.csv"));
    QCOMPARE(f.home->messages, QStringList{message.arg(QDir::toNativeSeparators(path))});
    ClassListWindow& w = *f.m->classListWindow;
    QCOMPARE(w.pages->currentIndex(), 0);
    QCOMPARE(rows(), before);
    QCOMPARE(fileBytes(listsFile()), kept);
}

void TestClassList::bytesNotUtf8AreToldBeforeImporting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QStringList>("shown");
    // Three proper two-byte letters mark the file as UTF-8. A stray byte after them is then damage
    // to be told, not a sign of another encoding.
    const QByteArray lukasz("Forename,Surname\r\n\xC5\x81ukasz,Dvo\xC5\x99\xC3\xA1k\r\n");
    const QString names = QString::fromUtf8("Łukasz Dvořák|||not started|");
    QTest::newRow("one byte") << lukasz + "Ann,Co\xE9le\r\n"
                              << QString::fromUtf8("Line 3 holds a byte that is not UTF-8 text, "
                                                   "shown as \"\uFFFD\": check that line before "
                                                   "importing.")
                              << QStringList{names,
                                             QString::fromUtf8("Ann Co\uFFFDle|||not started|")};
    // The last two bytes begin a longer letter that the "y" cuts short. Each is counted and shown
    // by itself, so Bob's name gets two marks, and 1 + 2 gives the three bytes told.
    QTest::newRow("three bytes on two lines")
        << lukasz + "Ann,Co\xE9le\r\nBob,D\xE2\x82y\r\n"
        << QString::fromUtf8("Lines 3 and 4 hold 3 bytes that are not UTF-8 text, each shown as "
                             "\"\uFFFD\": check those lines before importing.")
        << QStringList{names, QString::fromUtf8("Ann Co\uFFFDle|||not started|"),
                       QString::fromUtf8("Bob D\uFFFD\uFFFDy|||not started|")};
    // More than ten lines, in a file long enough for them to be few.
    QByteArray twelve = lukasz;
    QStringList shown{names};
    for (int i = 0; i < 12; ++i) {
        twelve += "Ann,Co\xE9le" + QByteArray::number(i) + "\r\n";
        shown.append(QString::fromUtf8("Ann Co\uFFFDle%1|||not started|").arg(i));
    }
    QTest::newRow("twelve lines") << twelve + QByteArray(12000, '\n')
                                  << QString::fromUtf8("12 lines from line 3 on hold 12 bytes that "
                                                       "are not UTF-8 text, each shown as "
                                                       "\"\uFFFD\": check those lines before "
                                                       "importing.")
                                  << shown;
}

// An export that is UTF-8 but for a damaged byte or two: its names are shown as they are
// written, and the lines to check are told with the rows, before anything is imported.
void TestClassList::bytesNotUtf8AreToldBeforeImporting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    QFETCH(QStringList, shown);
    const QString path = importFile(bytes);
    ImportPanel& panel = *f.m->classListWindow->importer;
    QCOMPARE(f.m->classListWindow->pages->currentWidget(), &panel);
    // The warning follows the usual heading, so the teacher reads it while the import can still be
    // cancelled.
    QCOMPARE(panel.heading->text(),
             QStringLiteral("Students from \"%1\". Choose the column that holds each detail. ")
                     .arg(QDir::toNativeSeparators(path)) +
                 told);
    QCOMPARE(panel.preview->item(0, 0)->text(), QString::fromUtf8("Łukasz"));
    QCOMPARE(panel.preview->item(0, 1)->text(), QString::fromUtf8("Dvořák"));
    takeImport();
    QCOMPARE(rows(), shown);
    QCOMPARE(f.home->messages, QStringList());
}

namespace {

// Records each progress dialog as it is shown, "label|cancel" or "label|no cancel", and
// presses its cancel button when told to.
class ProgressShown : public QObject {
public:
    // Watches the whole application from the moment it is made, so it has to exist before the
    // window reads anything.
    explicit ProgressShown(bool cancel) : cancel(cancel) { qApp->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        auto* button = dialog->findChild<QPushButton*>();
        shown.append(dialog->labelText() +
                     (button ? QStringLiteral("|cancel") : QStringLiteral("|no cancel")));
        // An extra entry makes the exact comparison fail for a dialog that would let the teacher
        // work in the window behind it.
        if (!dialog->isModal())
            shown.append(QStringLiteral("not modal"));
        // The dialog is recorded before the click, because cancelling may close it.
        if (button && cancel)
            button->click();
        // Passed on in any case: the dialog is watched, not replaced.
        return false;
    }

private:
    bool cancel;
};

} // namespace

void TestClassList::largeFilesAreReadBehindAProgressDialog_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("a file, cancelled") << false << true;
    QTest::newRow("a file, imported and read again at the next start") << false << false;
    QTest::newRow("pasted rows, cancelled") << true << true;
}

// A file of more than 1 MB is read while the windows go on, behind a progress dialog; an
// import can be cancelled there, a file of ours is read whole.
void TestClassList::largeFilesAreReadBehindAProgressDialog()
{
    QFETCH(bool, pasted);
    QFETCH(bool, cancel);
    QByteArray school("Forename,Surname,Clubs\r\n");
    // A row has at least 112 bytes, 100 of them in the clubs, so 10,000 rows come to more than 1.1
    // million. The next check guards the size in case the limit on students is lowered.
    for (int i = 0; i < classlists::MostStudents; ++i)
        school += "Ann,Cole" + QByteArray::number(i) + ',' + QByteArray(100, 'c') + "\r\n";
    QVERIFY(school.size() > 1000000);

    ProgressShown progress(cancel);
    ClassListWindow& w = window();
    QString reading = QStringLiteral("Reading the rows on the clipboard...");
    if (pasted) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(school));
        click(w.pasteButton);
    } else {
        // importFile() returns once the file has been read, dialog and all, so the records are
        // complete here.
        reading = QStringLiteral("Reading \"%1\"...")
                      .arg(QDir::toNativeSeparators(importFile(school, "school.csv")));
    }
    QCOMPARE(progress.shown, QStringList{reading + "|cancel"});
    QCOMPARE(f.home->messages, QStringList());
    // A cancelled import leaves no trace, not even an empty lists file.
    if (cancel) {
        QCOMPARE(w.pages->currentIndex(), 0);
        QCOMPARE(w.message->text(),
                 QStringLiteral("Nothing was imported; the class lists are as they were."));
        QVERIFY(!QFile::exists(listsFile()));
        return;
    }
    takeImport();
    QCOMPARE(f.m->classLists.current()->students.size(), classlists::MostStudents);
    // The saved file has to pass 1 MB as well, or reading it after the restart would show no
    // dialog.
    QVERIFY(QFileInfo(listsFile()).size() > 1000000);
    restart();
    // No saving dialog was recorded for the import either, as there was no lists file yet to
    // replace.
    QCOMPARE(progress.shown, QStringList{reading + "|cancel"}); // not read at start
    ClassListWindow& again = window();
    QCOMPARE(progress.shown,
             (QStringList{reading + "|cancel", "Reading the class lists...|no cancel"}));
    QCOMPARE(f.home->messages, QStringList());
    QCOMPARE(f.m->classLists.current()->students.size(), classlists::MostStudents);
    // Choosing the list saves the lists again, over a large file now.
    Q_EMIT again.lists->activated(0);
    QCOMPARE(progress.shown.value(2), QStringLiteral("Saving the class lists...|no cancel"));
    QCOMPARE(f.home->messages, QStringList());
}

void TestClassList::aClassOfThreeWrittenFromTheList()
{
    importFile(Export);
    ClassListWindow& w = *f.m->classListWindow;
    ImportPanel& panel = *w.importer;
    // One box for each gender text that could not be understood: "Female" and "Male" are, "U" is
    // not.
    QCOMPARE(panel.genders.size(), 1);
    QCOMPARE(panel.summary->text(),
             QStringLiteral("3 students; 1 row skipped, without a given or a family name (line "
                            "4). Choose M or F for the genders below that say neither."));
    QCOMPARE(panel.preview->verticalHeaderItem(2)->text(), QStringLiteral("line 4 skipped"));
    panel.genders[0]->setFocus();
    QTest::keyClick(panel.genders[0], Qt::Key_Down); // "M" for "U"
    takeImport();
    QCOMPARE(rows()[2], QStringLiteral("cy Eve|M|10b|not started|"));

    // Enter on the first row: the form filled as typing would fill it, capitals and the file
    // name by the family-name rule included.
    activate(&w);
    // The file column takes the width that the others leave.
    const QHeaderView& header = *w.students->horizontalHeader();
    const int file = w.students->columnCount() - 1;
    // The right edge of the last column meets the edge of the view: no gap, and nothing to scroll
    // to.
    QCOMPARE(header.sectionPosition(file) + header.sectionSize(file),
             w.students->viewport()->width());
    w.students->setFocus();
    QTest::keyClick(w.students, Qt::Key_Return);
    rf4& p = f.prep();
    QVERIFY(p.isVisible());
    QStringList boxes;
    for (int i = 0; i <= 15; ++i)
        boxes.append(p.Text1[i]->text());
    // The form writes "Ann" and "St Peter's" where the file has small letters, and turns the day
    // 01/09/2019 into "September 2019". The list itself keeps "ann Cole" as it was imported.
    QCOMPARE(boxes, (QStringList{"Old School", "Oldwriter", "Deputy Principal", "03-07-2026", "F",
                                 "Ann", "Cole", "10b", "five years", "September 2019", "July 2025",
                                 "St Peter's", "chess club", "tennis", "Year 11", ""}));
    QCOMPARE(p.Text3->text(), QDir::toNativeSeparators(savedAs("conn")));
    QVERIFY(p.Text2->toPlainText().startsWith(u"click in the boxes you wish to change"));
    QVERIFY(command1(f.main())->isVisible());
    composeAndSaveWith(command1(f.main()));
    QCOMPARE(fileBytes(savedAs("conn")),
             QByteArray("Ann Cole (She) was a student at St Mary's College from September 2019 "
                        "to July 2025. \r\n"));
    QCOMPARE(rows()[0], QStringLiteral("ann Cole|F|10b|written (7 March 2026)|") +
                            QDir::toNativeSeparators(savedAs("conn")));
    QCOMPARE(w.message->text(), QStringLiteral("The reference for ann Cole is saved as \"%1\".")
                                    .arg(QDir::toNativeSeparators(savedAs("conn"))));

    // A double click on the second; the word processor hand-off saves it.
    const QRect cell = w.students->visualRect(w.students->model()->index(1, 0));
    QTest::mouseClick(w.students->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.students->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(p.isVisible());
    // These three checks guard against leftovers, since the form still held Ann's details a moment
    // ago. Her July 2025 in particular must not end up in Bob's reference.
    QCOMPARE(p.Text1[rf4::StudentGender]->text(), QStringLiteral("M"));
    QCOMPARE(p.Text1[rf4::LeavingDate]->text(),
             QString()); // no leaving date: emptied as for a new student
    QCOMPARE(p.Text1[rf4::PreviousSchool]->text(), QStringLiteral("Riverside Primary"));
    composeAndSaveWith(command3(f.main()));
    QCOMPARE(ole1(f.main())->file(), savedAs("daob"));
    // The sentence ends in "to ." for want of a leaving date, and that gap is the one finding the
    // row tells.
    QCOMPARE(fileBytes(savedAs("daob")),
             QByteArray("Bob Day (He) was a student at St Mary's College from September 2019 to "
                        ". \r\n"));
    click(command1(f.main())); // saved again: still the one row written, its empty date to check
    QCOMPARE(rows()[1], QStringLiteral("bob Day|M|10b|to check (1 finding)|") +
                            QDir::toNativeSeparators(savedAs("daob")));

    // "next student" takes the one not yet written.
    click(w.nextButton);
    QVERIFY(p.isVisible());
    QCOMPARE(p.Text1[rf4::GivenName]->text(), QStringLiteral("Cy"));
    QCOMPARE(p.Text1[rf4::StudentGender]->text(), QStringLiteral("M"));
    QCOMPARE(p.Text1[rf4::FinalYearLevel]->text(),
             QStringLiteral("Year 11")); // carried over, as typing leaves it
    composeAndSaveWith(command1(f.main()));
    QCOMPARE(rows(), (QStringList{QStringLiteral("ann Cole|F|10b|written (7 March 2026)|") +
                                      QDir::toNativeSeparators(savedAs("conn")),
                                  QStringLiteral("bob Day|M|10b|to check (1 finding)|") +
                                      QDir::toNativeSeparators(savedAs("daob")),
                                  QStringLiteral("cy Eve|M|10b|to check (1 finding)|") +
                                      QDir::toNativeSeparators(savedAs("evcy"))}));
    // With nobody left the button opens no form and says so in the window.
    click(w.nextButton);
    QCOMPARE(w.message->text(), QStringLiteral("Every student of 10b has a reference written."));
    QVERIFY(!p.isVisible());

    // A reference begun by hand is not the list's.
    f.main().newref->trigger();
    retype(p.Text1[rf4::GivenName], QStringLiteral("Di"));
    retype(p.Text1[rf4::FamilyName], QStringLiteral("Fox"));
    p.Text3->setText(savedAs("fodi"));
    composeAndSaveWith(command1(f.main()));
    QCOMPARE(rows().size(), 3);
    QVERIFY(rows()[2].endsWith(QDir::toNativeSeparators(savedAs("evcy"))));
    // None of the files existed beforehand, so there was nothing to ask in the whole course, the
    // second save of Bob's included.
    QCOMPARE(questions, QStringList());
    QCOMPARE(f.home->messages, QStringList());
}

void TestClassList::anExistingReferenceFileIsReplacedOnlyWhenTheTeacherSaysSo()
{
    // The file is there before the import, and the row already tells of it under the name the
    // reference would get.
    writeBytes(savedAs("conn"), "an older reference\r\n");
    importFile(Export);
    takeImport();
    ClassListWindow& w = *f.m->classListWindow;
    QCOMPARE(rows()[0], QStringLiteral("ann Cole|F|10b|not started; its file exists|") +
                            QDir::toNativeSeparators(savedAs("conn")));

    answer = false;
    click(w.writeButton); // the first row is the current one after an import
    QCOMPARE(questions, QStringList{QStringLiteral("The reference file \"%1\" already exists. "
                                                   "Write a new reference for ann Cole? Saving "
                                                   "it will replace that file.")
                                        .arg(QDir::toNativeSeparators(savedAs("conn")))});
    // A refusal stops before the form opens, so no reference is begun and the old file keeps its
    // bytes.
    QVERIFY(!f.prep().isVisible());
    QVERIFY(!command1(f.main())->isVisible());
    QCOMPARE(fileBytes(savedAs("conn")), QByteArray("an older reference\r\n"));

    answer = true;
    click(w.writeButton);
    // The question comes again at the second try: the earlier refusal is not remembered.
    QCOMPARE(questions.size(), 2);
    QVERIFY(f.prep().isVisible());
    composeAndSaveWith(command1(f.main()));
    QVERIFY(fileBytes(savedAs("conn")).startsWith("Ann Cole (She)"));
    QCOMPARE(rows()[0], QStringLiteral("ann Cole|F|10b|written (7 March 2026)|") +
                            QDir::toNativeSeparators(savedAs("conn")));
}

void TestClassList::listsAreThereAgainAfterARestart()
{
    importFile(Export);
    takeImport();
    ClassListWindow& first = *f.m->classListWindow;
    click(first.writeButton);
    composeAndSaveWith(command1(f.main()));
    // The second list makes the restart prove more: both lists, their order and the one last
    // chosen have to come back.
    importFile(QByteArray("Forename,Family,Tutor\r\nZed,Young,9Y\r\n"), QStringLiteral("9y.csv"));
    // "Family" and "Tutor" are no headers the program knows: the teacher chooses them, once.
    ImportPanel& panel = *first.importer;
    QCOMPARE(panel.mapping[classlists::FamilyName]->currentIndex(), 0);
    // The name comes from the file 9y.csv at first. Once a class column is chosen, the class in
    // the rows, "9Y", takes its place.
    QCOMPARE(panel.listName->text(), QStringLiteral("9y"));
    panel.mapping[classlists::FamilyName]->setCurrentIndex(2);
    panel.mapping[classlists::Class]->setCurrentIndex(3);
    QCOMPARE(panel.listName->text(), QStringLiteral("9Y"));
    takeImport();
    QCOMPARE(rows(), QStringList{"Zed Young||9Y|not started|"});
    // Choosing the first list again is what the restart must remember; without it the newest list
    // would be the current one.
    first.lists->setFocus();
    QTest::keyClick(first.lists, Qt::Key_Up);
    QCOMPARE(rows().size(), 3);

    restart();
    ClassListWindow& w = window();
    QCOMPARE(w.lists->count(), 2);
    QCOMPARE(w.lists->currentText(), QStringLiteral("10b"));
    // Ann's row keeps its state and its file, so the link between student and reference is stored
    // with the list.
    QCOMPARE(rows(), (QStringList{QStringLiteral("ann Cole|F|10b|written (7 March 2026)|") +
                                      QDir::toNativeSeparators(savedAs("conn")),
                                  "bob Day|M|10b|not started|", "cy Eve||10b|not started|"}));
    w.lists->setFocus();
    QTest::keyClick(w.lists, Qt::Key_Down);
    QCOMPARE(rows(), QStringList{"Zed Young||9Y|not started|"});

    // The columns chosen are remembered for the next import.
    importFile(QByteArray("Forename,Family,Tutor\r\nAb,Ba,9Y\r\n"), QStringLiteral("again.csv"));
    QCOMPARE(w.importer->mapping[classlists::FamilyName]->currentText(), QStringLiteral("Family"));
    QCOMPARE(w.importer->mapping[classlists::Class]->currentText(), QStringLiteral("Tutor"));
    click(w.importer->cancelButton);
    QCOMPARE(w.message->text(),
             QStringLiteral("Nothing was imported; the class lists are as they were."));
    QCOMPARE(rows(), QStringList{"Zed Young||9Y|not started|"});
    QCOMPARE(f.home->messages, QStringList());
}

void TestClassList::aListFileThatCannotBeWrittenLeavesTheListOnScreen()
{
    // The lists have to be read before the folder takes the place of their file; otherwise the
    // program would meet the folder on reading and not on saving.
    window(); // the lists are read
    QDir().mkpath(listsFile());
    importFile(Export);
    takeImport();
    QCOMPARE(f.home->messages,
             QStringList{QStringLiteral("The class lists file \"%1\" could not be saved: a "
                                        "folder of that name is in the way. The class list stays "
                                        "on the screen as it is, and is saved again with its next "
                                        "change.")
                             .arg(QDir::toNativeSeparators(listsFile()))});
    QCOMPARE(rows().size(), 3);
    // Leaving TALV now asks about them first.
    f.home->questions.clear();
    // Answers "Cancel" to the question on leaving, so the program stays open for the rest of the
    // test. The question goes to the home's list because this is a choice among several answers,
    // not the yes-or-no that the shared function records.
    f.m->choose = [this](const QString& question, const QStringList& answers, int) {
        f.home->questions.append(question);
        return int(answers.indexOf(QStringLiteral("Cancel")));
    };
    f.main().exiter->trigger();
    QCOMPARE(f.home->questions, QStringList{"The class lists are not saved."});

    // With the way clear, the next change saves everything. Writing a reference is such a change,
    // and no second message may follow.
    QDir().rmdir(listsFile());
    click(f.m->classListWindow->writeButton);
    composeAndSaveWith(command1(f.main()));
    QCOMPARE(f.home->messages.size(), 1);
    QVERIFY(fileBytes(listsFile()).contains(savedAs("conn").toUtf8()));
}

void TestClassList::aDamagedListFileIsToldWhenFirstNeededAndKeptAside()
{
    // A sound header of 14 columns and a row that breaks off after its second value, as when
    // writing was interrupted.
    const QByteArray damaged("\"list\",\"given name\",\"family name\",\"gender\",\"class\",\"time "
                             "at school\",\"enrolment month/year\",\"leaving month/year\","
                             "\"previous school\",\"clubs\",\"sports\",\"final year level\","
                             "\"reference file\",\"written\"\r\n\"10B\",this line was cut");
    writeBytes(listsFile(), damaged);
    restart();
    QCOMPARE(f.home->messages, QStringList()); // nothing read at start
    // Beginning a new reference is enough to need the lists, so the damage is told here, before
    // the class list window has been opened.
    f.main().newref->trigger();
    const QString aside = f.home->dataFolder() + QStringLiteral("classlists-damaged.csv");
    QCOMPARE(f.home->messages,
             QStringList{
                 QStringLiteral("The class lists file \"%1\" is damaged: line 2 holds 2 values "
                                "where 14 belong. It has been kept as \"%2\"; the class lists "
                                "start empty.")
                     .arg(QDir::toNativeSeparators(listsFile()), QDir::toNativeSeparators(aside))});
    // Kept byte for byte, so that a teacher could still mend it by hand. The check at the end
    // repeats this, because the import has by then written a fresh lists file.
    QCOMPARE(fileBytes(aside), damaged);
    window();
    QCOMPARE(rows(), QStringList());
    importFile(Export);
    takeImport();
    QCOMPARE(fileBytes(aside), damaged);
}

void TestClassList::importingIntoAKeptListAsksFirst()
{
    importFile(Export);
    takeImport();
    ClassListWindow& w = *f.m->classListWindow;
    click(w.writeButton);
    composeAndSaveWith(command1(f.main()));

    // Ann is in both lists, once as "ann" and once as "Ann"; Bob and Cy are missing and Di is new.
    // There is no gender column.
    const QByteArray corrected("Surname,Forename,Form\r\nCole,Ann,10b\r\nFox,Di,10b\r\n");
    answer = false;
    importFile(corrected, QStringLiteral("corrected.csv"));
    // Clicked directly and not through takeImport(), because the refusal keeps the panel open for
    // another name or a cancel.
    click(w.importer->importButton);
    QCOMPARE(questions, QStringList{QStringLiteral("A class list named \"10b\" is kept already. "
                                                   "Put the students imported now in its place? "
                                                   "A student in both keeps the reference "
                                                   "written for them.")});
    QCOMPARE(w.pages->currentWidget(), w.importer);
    click(w.importer->cancelButton);
    QCOMPARE(rows().size(), 3);

    answer = true;
    importFile(corrected, QStringLiteral("corrected.csv"));
    takeImport();
    // Ann's reference survives although her name is now written with a capital, while her gender
    // is gone: everything but the reference comes from the new file. Bob and Cy leave with the old
    // list.
    QCOMPARE(rows(), (QStringList{QStringLiteral("Ann Cole||10b|written (7 March 2026)|") +
                                      QDir::toNativeSeparators(savedAs("conn")),
                                  "Di Fox||10b|not started|"}));
    QCOMPARE(w.lists->count(), 1);
}

void TestClassList::removingAListAsksFirst()
{
    importFile(Export);
    takeImport();
    importFile(QByteArray("Forename,Surname,Form\r\nZed,Young,9Y\r\n"), QStringLiteral("9y.csv"));
    takeImport();
    ClassListWindow& w = *f.m->classListWindow;
    QCOMPARE(w.lists->currentText(), QStringLiteral("9Y"));

    // Refused first: the question must come before anything is removed, and both lists must still
    // be there.
    answer = false;
    click(w.removeButton);
    QCOMPARE(questions, QStringList{QStringLiteral("Remove the class list 9Y and every student on "
                                                   "it? Their reference files stay as they are.")});
    QCOMPARE(w.lists->count(), 2);

    answer = true;
    click(w.removeButton);
    QCOMPARE(w.lists->count(), 1);
    QCOMPARE(w.lists->currentText(), QStringLiteral("10b"));
    QCOMPARE(rows().size(), 3);
    QCOMPARE(w.message->text(), QStringLiteral("The class list 9Y is removed."));
    // The students have to leave the file as well as the screen, or they would be back at the next
    // start.
    QVERIFY(!fileBytes(listsFile()).contains("Young"));
    // The answer is still yes, so this removes the last list; with no list left, the buttons that
    // act on one go grey.
    click(w.removeButton);
    QCOMPARE(rows(), QStringList());
    for (QPushButton* b : {w.writeButton, w.nextButton, w.removeButton})
        QVERIFY(!b->isEnabled());
    restart();
    QCOMPARE(f.m->classLists.lists.size(), 0);
}

void TestClassList::everyControlIsNamedAndTakesTheFocus()
{
    importFile(Export);
    ClassListWindow& w = *f.m->classListWindow;
    activate(&w);
    // Tab goes round every control of the page on show, and each has a name to be heard.
    const auto check = [](QWidget* page) {
        QList<QWidget*> controls;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled())
                controls.append(c);
        }
        // Guards against passing on an empty page, where the loops below would have nothing to
        // check.
        QVERIFY(controls.size() > 5);
        QSet<QWidget*> reached;
        controls.first()->setFocus();
        // Three rounds, because Tab may also stop at widgets that are not in the list, and one
        // count of the controls could then end too early.
        for (qsizetype i = 0; i < 3 * controls.size(); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* c : controls) {
            QVERIFY2(reached.contains(c), qPrintable(c->objectName()));
            QVERIFY2(!heardAs(c).isEmpty(), qPrintable(c->objectName()));
        }
    };
    check(w.importer);
    QCOMPARE(heardAs(w.importer->mapping[classlists::Gender]),
             QStringLiteral("gender: the column of each detail: Gender"));
    QCOMPARE(heardAs(w.importer->genders[0]),
             QStringLiteral("gender \"U\": genders to choose: not given"));
    QCOMPARE(heardAs(w.importer->listName), QStringLiteral("list name"));
    // Leaves the import panel for the list page, whose controls were hidden during the first check
    // and were therefore left out of it.
    takeImport();
    check(w.pages->widget(0));
    QCOMPARE(heardAs(w.lists), QStringLiteral("class: 10b"));
    QCOMPARE(heardAs(w.students), QStringLiteral("students"));
    QCOMPARE(heardAs(w.writeButton), QStringLiteral("write reference"));
}

QTEST_MAIN(TestClassList)
#include "tst_classlist.moc"
