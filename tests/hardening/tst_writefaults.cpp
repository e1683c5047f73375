// Every file the program writes, under every way a write can fail, driven through the window
// that writes it: the old file stays as it was, the teacher is told once which file it was,
// and what was typed is still there to be saved once the fault is put right. A full disk is
// one that fails (FailDevice) everywhere, and a real small disk of its own where the mount is
// allowed (root on Linux).
#include "app/form1.h"
#include "app/rfmodule.h"
#include "classlist/classlistwindow.h"
#include "classlist/importpanel.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/classlists.h"
#include "core/destination.h"
#include "core/fileio.h"
#include "core/history.h"
#include "core/talvfiles.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "faildevice.h"
#include "help/helper.h"
#include "historyentry.h"
#include "mainwindow.h"
#include "settings/destinationsform.h"
#include "settings/rf2.h"
#include "smalldisk.h"
#include "spelling/speller.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

// Chooses the set-up function in failedWriteLosesNothing. A new value needs a case in that switch
// and a row in the table of writers, or it is not tried.
enum class Writer {
    Settings,
    Names,
    StudentDetails,
    SentenceBank,
    HelpTexts,
    Reference,
    Pdf,
    History,
    ClassLists,
    WordList,
    Destinations
};
// The faults are set at different moments: the missing folder and the two permission faults once,
// before the first press; the real disks before the folder is listed; and those that go through
// failNextWrite again ahead of each press.
enum class Fault {
    FolderMissing,
    FolderReadOnly,
    FileReadOnly,
    WriteStopsPartWay,
    DiskFull,       // a FailDevice: the small write Qt holds back is refused at the flush
    DiskNearlyFull, // a FailDevice: the disk takes part of the file
    RealDiskFull,   // a small disk of its own, full
    RealDiskNearlyFull
};
// Lets the enum travel in a QVariant, which addColumn and QFETCH rely on. The macro has to stand
// at global scope, so both enums are kept out of the unnamed namespace below.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Fault)

using talvfiles::namesLine;

namespace {

// One press of a button (or double click) that writes the file, and what must still stand
// after it failed.
struct Action {
    // Run once under the fault, and for the last action once more after it is put right, so the
    // press must work again from the state that `kept` describes.
    std::function<void()> press;
    // Called after the common checks on messages, old bytes and folder listing. A failed QVERIFY
    // in here leaves just this function, so the caller must ask currentTestFailed() afterwards.
    std::function<void()> kept;
};

// Filled by one set-up function and used after that function has returned. Its lambdas therefore
// copy local values; a capture such as [&w] is sound because w is itself a reference to a window
// that lives as long as the program object.
struct Case {
    // Must exist and hold something by the end of the set-up, since the test compares its bytes
    // before and after the failure.
    QString file;
    QList<Action> actions;
    // After the last action is pressed again with the fault put right; empty where the
    // window has moved on and there is nothing to press again.
    std::function<void()> saved;
};

// Decides which wording is expected: these four faults must give the full disk message, the other
// four the general "could not be saved".
bool isDiskFull(Fault fault)
{
    return fault == Fault::DiskFull || fault == Fault::DiskNearlyFull ||
           fault == Fault::RealDiskFull || fault == Fault::RealDiskNearlyFull;
}

// Compared with startsWith(), so the program may add more text after it, but this much must match
// to the letter, with the path in the platform's own separators.
QString diskFullMessage(const QString& path)
{
    return QStringLiteral("The disk that holds \"%1\" is full, so it was not saved; the file as it "
                          "was is kept. Free some space and try again.")
        .arg(QDir::toNativeSeparators(path));
}

// The size of the files in `folder`.
qint64 filesSize(const QString& folder)
{
    // Counts hidden files too, but not what lies in subfolders. The sum sets the size of the small
    // disk that stands in for the folder.
    qint64 size = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        size += info.size();
    return size;
}

// The messages that name the file at `path`, or a file in the folder `path` ending in "/".
QStringList naming(const QStringList& messages, const QString& path)
{
    QStringList found;
    const QString named = QLatin1Char('"') + QDir::toNativeSeparators(path);
    for (const QString& message : messages) {
        if (message.contains(path.endsWith(u'/') ? named : named + QLatin1Char('"')))
            found.append(message);
    }
    return found;
}

} // namespace

// For one row, init() starts a fresh program in a fresh home, a set-up function brings a window to
// the point of saving, failedWriteLosesNothing() sets the fault and presses, and cleanup() undoes
// the fault, including after a failure or a skip.
class TestWriteFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Declared after the home and before the disk: members are destroyed in reverse order, so the
    // disk goes first, then the program, then the home whose files it uses.
    std::unique_ptr<RFMODULE> m;
    std::unique_ptr<SmallDisk> disk;
    // Empty until the set-up has succeeded, which is how cleanup() knows what there is to undo.
    // `movedFolder` is filled only while the folder is away under another name. The `saved`
    // lambdas read `file` when they run, not when they are made.
    QString folder, movedFolder, file;

    // Follows the pointer in `m`, so it may be called only between init() and cleanup().
    Form1& main() const { return *m->form1; }

    // The set-up functions share one contract: open the window, type the change, name the file and
    // describe the presses, without setting a fault and without leaving a message behind.
    void settings(Case& c);
    void names(Case& c);
    void studentDetails(Case& c);
    void sentenceBank(Case& c);
    void helpTexts(Case& c);
    void reference(Case& c);
    void pdf(Case& c);
    void history(Case& c);
    void classLists(Case& c);
    void wordList(Case& c);
    void destinations(Case& c);
    // "write new reference", with the student's names typed.
    void beginReference(const QString& given = QStringLiteral("Ann"),
                        const QString& family = QStringLiteral("Cole"));
    // The reference composed with one sentence, shown in the main window to be saved.
    void composeReference(const QString& given = QStringLiteral("Ann"),
                          const QString& family = QStringLiteral("Cole"));
    // A class list imported through the class list window from a file of the home.
    void importClassList(const QByteArray& bytes);

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        m = home->startProgram();
        // A clean start is checked here, so that a message found later comes from what the test
        // did and not from loading the supplied data.
        QCOMPARE(home->messages, QStringList());
        // Recorded, and shown as a real message box is: it takes the focus from the window
        // that asked until the teacher closes it.
        m->ask = [](const QString&) { return true; };
        // The box is shown and accepted in code instead of through exec(), which would wait for a
        // click that nobody makes. The message is stored before the box appears.
        m->warn = [this](const QString& message) {
            home->messages.append(message);
            QMessageBox box(QMessageBox::Warning, QStringLiteral("TALV"), message, QMessageBox::Ok,
                            QApplication::activeWindow());
            activate(&box);
            box.accept();
        };
        activate(&main());
    }

    // The order matters. The folder gets its own name back before the permissions are set, because
    // `folder` and `file` hold the original paths. The program is ended before its home is
    // removed.
    void cleanup()
    {
        // Put every fault right, so that the home can be removed.
        disk.reset();
        if (!movedFolder.isEmpty())
            QDir().rename(movedFolder, folder);
        // Does no harm when the test has already restored the permissions itself; it is needed
        // when a check failed while the folder or file was still read-only.
        if (!folder.isEmpty())
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!file.isEmpty())
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        folder.clear();
        movedFolder.clear();
        file.clear();
        m.reset();
        home.reset();
    }

    void failedWriteLosesNothing_data();
    void failedWriteLosesNothing();
};

void TestWriteFaults::settings(Case& c)
{
    rf2& w = *m->form2;
    main().binf->trigger();
    activate(&w);
    retype(w.Text1[0], QStringLiteral("Riverside School"));
    retype(w.Text1[3], QStringLiteral("4"));
    c.file = home->settingsFile();
    c.actions.append({[&w] { click(w.Command1); },
                      [this, &w] {
                          QCOMPARE(w.Text1[0]->text(), QStringLiteral("Riverside School"));
                          QCOMPARE(w.Text1[3]->text(), QStringLiteral("4"));
                          // Kept open: hiding it would look as though it had been saved.
                          QVERIFY(w.isVisible());
                          // The new settings serve this run all the same.
                          QCOMPARE(m->SchoolName, QStringLiteral("Riverside School"));
                          QCOMPARE(m->SentenceCount, 4.0);
                      }});
    c.saved = [this, &w] {
        const QByteArrayList lines = fileLines(fileBytes(file));
        QCOMPARE(lines.value(0), QByteArray("Riverside School"));
        // A number is stored with a blank on either side, so the typed "4" comes back as " 4 ".
        // Lines are counted from 0 here: value(3) is the fourth line, matching box 3.
        QCOMPARE(lines.value(3), QByteArray(" 4 "));
        QVERIFY(!w.isVisible());
    };
}

// Rows are clicked counting from 0 while the program counts from 1: row 1 of the first list is
// type 2 and row 2 of the second is variant 3, hence VariantNames[2][3].
void TestWriteFaults::names(Case& c)
{
    rf6& w = *m->form6;
    main().altsen->trigger();
    activate(&w);
    clickRow(w.List1, 1);
    clickRow(w.List2, 2);
    retype(w.Text2, QStringLiteral("Kind and warm"));
    // Taken after the typing and before the press. The name in memory and the list must still
    // equal these copies after a failure: they may change only once the file has been written.
    const QString before = m->VariantNames[2][3];
    const QStringList listed = itemTexts(w.List2);
    c.file = m->dataFile(talvfiles::NamesFile);
    // " return to main screen - save alterations first": saves, and hides only when saved.
    c.actions.append({[&w] { click(w.Command2); },
                      [this, &w, before, listed] {
                          QVERIFY(w.isVisible());
                          QVERIFY(w.Text2->isVisible());
                          QCOMPARE(w.Text2->text(), QStringLiteral("Kind and warm"));
                          QCOMPARE(m->VariantNames[2][3], before);
                          QCOMPARE(itemTexts(w.List2), listed);
                          QCOMPARE(m->SelectedVariant, 3);
                      }});
    c.saved = [this, &w] {
        // namesLine() counts lines from 1 and value() from 0, so one is taken off.
        QCOMPARE(fileLines(fileBytes(file)).value(namesLine(2, 3) - 1),
                 QByteArray("Kind and warm"));
        QCOMPARE(m->VariantNames[2][3], QStringLiteral("Kind and warm"));
        QVERIFY(!w.isVisible());
    };
}

// Stops short of pressing the button, because studentDetails() needs that press as the one that
// fails. composeReference() goes on from here.
void TestWriteFaults::beginReference(const QString& given, const QString& family)
{
    rf4& p = *m->form4;
    main().newref->trigger();
    activate(&p);
    retype(p.Text1[5], given);
    retype(p.Text1[6], family);
}

void TestWriteFaults::composeReference(const QString& given, const QString& family)
{
    m->SentenceCount = 1;
    beginReference(given, family);
    click(m->form4->Command1);
    click(m->form5->Text1[0]);
    click(command6(main()));
    QVERIFY(text2(main())->toPlainText().contains(u"is ready to be saved as"));
}

void TestWriteFaults::importClassList(const QByteArray& bytes)
{
    const QString path = home->path() + QStringLiteral("/export.csv");
    writeBytes(path, bytes);
    main().classlist->trigger();
    ClassListWindow& w = *m->classListWindow;
    // Replaces the file dialog, which would wait for a person. The path is captured by value
    // because the window keeps the function after this one has returned.
    w.chooseFile = [path] { return path; };
    click(w.importButton);
    QCOMPARE(w.pages->currentWidget(), w.importer);
    click(w.importer->importButton);
}

void TestWriteFaults::studentDetails(Case& c)
{
    beginReference();
    rf4& p = *m->form4;
    c.file = m->dataFile(talvfiles::StudentFile);
    // The reference goes ahead: the details file serves only "review last reference".
    c.actions.append({[&p] { click(p.Command1); },
                      [this, &p] {
                          QCOMPARE(p.Text1[5]->text(), QStringLiteral("Ann"));
                          QCOMPARE(p.Text1[6]->text(), QStringLiteral("Cole"));
                          QCOMPARE(m->GivenName, QStringLiteral("Ann"));
                          // The family name typed in box 6 is kept as substitution 16. It must be
                          // there although the file failed, since the sentences still to be
                          // composed are expanded from these values.
                          QCOMPARE(m->Substitutions[16], QStringLiteral("Cole"));
                          QVERIFY(m->form5->isVisible());
                          QCOMPARE(m->form5->windowTitle(),
                                   QStringLiteral("Preparing a reference for Ann  Cole"));
                      }});
}

// Rows 1 and 3 stand for type 2 and variant 4. One press saves two names and a text; if the
// sentence bank cannot be written, neither name may change in memory.
void TestWriteFaults::sentenceBank(Case& c)
{
    rf3& w = *m->form3;
    main().chrefsen->trigger();
    activate(&w);
    clickRow(w.List1, 1);
    clickRow(w.List2, 3);
    retype(w.Text3, QStringLiteral("Renamed type"));
    retype(w.Text2, QStringLiteral("Renamed variant"));
    retype(w.Text4, QStringLiteral("|15 works hard.\nEvery day."));
    const QString typeName = m->TypeNames[2];
    const QString variantName = m->VariantNames[2][4];
    // A copy, not a reference: comparing the record with itself after the press would prove
    // nothing.
    const talvfiles::SentenceFieldsArray record = m->SentenceRecord;
    c.file = m->dataFile(talvfiles::SentenceBankFile);
    c.actions.append(
        {[&w] { click(w.Command1); },
         [this, &w, typeName, variantName, record] {
             // The element type is written out because the boxes are of different widget classes,
             // from which a common type could not be deduced.
             for (QWidget* box : std::initializer_list<QWidget*>{w.Text2, w.Text3, w.Text4})
                 QVERIFY(box->isVisible());
             QVERIFY(w.List1->isHidden());
             QCOMPARE(w.Text3->text(), QStringLiteral("Renamed type"));
             QCOMPARE(w.Text2->text(), QStringLiteral("Renamed variant"));
             QCOMPARE(w.Text4->toPlainText(), QStringLiteral("|15 works hard.\nEvery day."));
             QCOMPARE(m->TypeNames[2], typeName);
             QCOMPARE(m->VariantNames[2][4], variantName);
             QVERIFY(m->SentenceRecord == record);
         }});
    c.saved = [this, &w] {
        // Records count from 1, and the text of variant 4 starts after four whole fields of record
        // 2.
        const QString field =
            fileio::recordText(fileBytes(file), talvfiles::SentenceRecordLength, 2)
                .mid(4 * talvfiles::SentenceFieldLength, talvfiles::SentenceFieldLength);
        // The line break typed as one character is stored as CR LF and the field is filled up with
        // blanks: 15 characters, 2 for the break and 10 more make 27, and the rest is padding.
        QCOMPARE(field, QStringLiteral("|15 works hard.\r\nEvery day.")
                            .leftJustified(talvfiles::SentenceFieldLength));
        QCOMPARE(m->TypeNames[2], QStringLiteral("Renamed type"));
        QVERIFY(w.Text4->isHidden());
    };
}

void TestWriteFaults::helpTexts(Case& c)
{
    main().htt->trigger();
    helper* w = m->helpWindow;
    activate(w);
    QLineEdit* edit = w->Combo1->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, w->Combo1->itemText(0));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(w->Text1->isVisible());
    const int record = m->HelpRecordNumber;
    // Records are numbered from 1, so a lower number would mean that the typed topic had led to no
    // record and the check in `saved` would read the wrong place.
    QVERIFY(record >= 1);
    click(w->Text1);
    retype(w->Text1, QStringLiteral("A help text\nof my own."));
    c.file = m->dataFile(talvfiles::HelpTextsFile);
    // Sent to the viewport because a scrolling text box receives its mouse events there, not on
    // the outer widget.
    const auto doubleClick = [w] {
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {},
                           w->Text1->viewport()->rect().center());
    };
    c.actions.append({doubleClick, [this, w, record] {
                          QVERIFY(w->isVisible());
                          QVERIFY(w->Text1->isVisible());
                          QCOMPARE(w->Text1->toPlainText(),
                                   QStringLiteral("A help text\nof my own."));
                          QCOMPARE(m->HelpRecordNumber, record);
                      }});
    c.saved = [this, record] {
        QCOMPARE(
            fileio::recordText(fileBytes(file), talvfiles::HelpRecordLength, record),
            QStringLiteral("A help text\r\nof my own.").leftJustified(talvfiles::HelpRecordLength));
    };
}

void TestWriteFaults::reference(Case& c)
{
    composeReference();
    text1(main())->moveCursor(QTextCursor::End);
    QTest::keyClick(text1(main()), Qt::Key_Return);
    QTest::keyClicks(text1(main()), QStringLiteral("Added by hand."));
    const QString text = text1(main())->toPlainText();
    c.file = m->ReferenceFileName;
    writeBytes(c.file, "An older reference.\r\n");
    const QString notSaved = QStringLiteral("The reference for Ann Cole has not been saved.");
    const auto stillThere = [this, text, notSaved] {
        QVERIFY(text1(main())->isVisible());
        QCOMPARE(text1(main())->toPlainText(), text);
        QVERIFY(text2(main())->isVisible());
        QCOMPARE(text2(main())->toPlainText(), notSaved);
        // Nor does the status bar claim it was.
        QCOMPARE(main().statusBar()->currentMessage(), QString());
        for (QPushButton* b :
             {command1(main()), command2(main()), command3(main()), command4(main())})
            QVERIFY(b->isVisible());
        QCOMPARE(m->form4->Text1[5]->text(), QStringLiteral("Ann"));
        QCOMPARE(m->form4->Text3->text(), QDir::toNativeSeparators(m->ReferenceFileName));
        QCOMPARE(m->CurrentSentence, 0);
    };
    // "load reference with MSWORD", then "ok".
    c.actions.append({[this] { click(command3(main())); },
                      [this, stillThere] {
                          stillThere();
                          QVERIFY(ole1(main())->isHidden());
                      }});
    c.actions.append({[this] { click(command1(main())); }, stillThere});
    c.saved = [this, text] {
        QCOMPARE(fileBytes(file), text.toUtf8().replace("\n", "\r\n") + "\r\n");
        QVERIFY(text2(main())->isHidden());
        QCOMPARE(m->form4->Text1[5]->text(), QString());
    };
}

void TestWriteFaults::pdf(Case& c)
{
    composeReference();
    const QString text = text1(main())->toPlainText();
    c.file =
        m->SavePath + QFileInfo(m->ReferenceFileName).completeBaseName() + QStringLiteral(".pdf");
    writeBytes(c.file, "An older PDF.");
    // "save reference as PDF", replacing the one there.
    c.actions.append({[this] { main().savepdf->trigger(); },
                      [this, text] {
                          QVERIFY(text1(main())->isVisible());
                          QCOMPARE(text1(main())->toPlainText(), text);
                          QVERIFY(main().savepdf->isEnabled());
                          QCOMPARE(main().statusBar()->currentMessage(), QString());
                      }});
    c.saved = [this] {
        QVERIFY(fileBytes(file).startsWith("%PDF"));
        QVERIFY(main().statusBar()->currentMessage().contains(u"has been saved as a PDF"));
    };
}

void TestWriteFaults::history(Case& c)
{
    // A save adds its row to the end of the history: one row that ends the file at 4 KiB, a
    // page of the disk, leaves the next none of the room a full disk still has in the last page.
    c.file = m->dataFile(history::FileName);
    const QByteArray start = historyHeading() + "2026-03-07,Ann,Cole,,/refs/rfco";
    const QByteArray end = ".doc,1,1" + QByteArray(18, ',') + "\r\n";
    writeBytes(c.file, start + QByteArray(4096 - start.size() - end.size(), 'o') + end);
    composeReference(QStringLiteral("Ben"), QStringLiteral("Dale"));
    QCOMPARE(home->messages, QStringList());
    const QString reference = m->ReferenceFileName;
    const QString text = text1(main())->toPlainText();
    // "ok": the reference is saved all the same, and its row waits for the next save.
    c.actions.append({[this] { click(command1(main())); },
                      [reference, text] {
                          QCOMPARE(fileBytes(reference),
                                   text.toUtf8().replace("\n", "\r\n") + "\r\n");
                      }});
}

void TestWriteFaults::classLists(Case& c)
{
    // This first import succeeds and creates the lists file with one student, giving the later
    // failure an old file to preserve.
    importClassList("Surname,Forename,Form\r\nCole,Ann,10b\r\n");
    c.file = m->dataFile(classlists::ListsFile);
    QCOMPARE(home->messages, QStringList());
    ClassListWindow& w = *m->classListWindow;
    const QByteArray another("Surname,Forename,Form\r\nDale,Ben,11a\r\nEng,Cara,11a\r\n");
    // Another list imported: it stays on the screen, to be saved with its next change.
    c.actions.append({[this, another] { importClassList(another); },
                      [&w] {
                          QVERIFY(w.isVisible());
                          QCOMPARE(w.lists->count(), 2);
                          QCOMPARE(w.lists->currentText(), QStringLiteral("11a"));
                          QCOMPARE(w.students->rowCount(), 2);
                      }});
    // The repeated press imports the second list again. Finding names from both imports shows that
    // the file holds the old list as well as the one whose save had failed.
    c.saved = [this] {
        const QByteArray saved = fileBytes(file);
        QVERIFY(saved.contains("Cole") && saved.contains("Dale") && saved.contains("Eng"));
    };
}

void TestWriteFaults::wordList(Case& c)
{
    composeReference();
    c.file = m->dataFile(talvfiles::PersonalWordsFile);
    writeBytes(c.file, "Thandiwe\n");
    QPlainTextEdit* box = text1(main());
    activate(&main());
    box->moveCursor(QTextCursor::End);
    click(box);
    QTest::keyClicks(box, QStringLiteral(" Ndlovu"));
    const QString text = box->toPlainText();
    // "add to dictionary": the word is accepted until the program ends all the same.
    c.actions.append({[box, text] {
                          chooseFromContextMenu(box, int(text.size()) - 2,
                                                QStringLiteral("add to dictionary"));
                      },
                      [this, box, text] {
                          QCOMPARE(box->toPlainText(), text);
                          QVERIFY(m->speller->misspellings(text).isEmpty());
                      }});
}

void TestWriteFaults::destinations(Case& c)
{
    c.file = m->dataFile(destination::FileName);
    destination::Settings before;
    before.schoolStatement = QStringLiteral("A college of 900.");
    // Written straight to the file and then read by the program, so that file and memory agree on
    // the old statement before the window is opened.
    QVERIFY(destination::write(c.file, before).ok());
    m->readDestinations();
    main().ucasstatement->trigger();
    DestinationsForm& w = *m->destinationsForm;
    activate(&w);
    retype(w.statement, QStringLiteral("A college of 950."));
    c.actions.append({[&w] { click(w.okButton); },
                      [this, &w] {
                          // Kept open with what was written, and the old statement serves.
                          QVERIFY(w.isVisible());
                          QCOMPARE(w.statement->toPlainText(), QStringLiteral("A college of 950."));
                          QCOMPARE(m->destinations.schoolStatement,
                                   QStringLiteral("A college of 900."));
                      }});
    c.saved = [this, &w] {
        QVERIFY(fileBytes(file).contains("school statement,A college of 950.\r\n"));
        QCOMPARE(m->destinations.schoolStatement, QStringLiteral("A college of 950."));
        QVERIFY(!w.isVisible());
    };
}

void TestWriteFaults::failedWriteLosesNothing_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("alsoTold"); // another file the same fault makes the program name
    const std::pair<Writer, const char*> writers[] = {{Writer::Settings, "settings"},
                                                      {Writer::Names, "names"},
                                                      {Writer::StudentDetails, "student details"},
                                                      {Writer::SentenceBank, "sentence bank"},
                                                      {Writer::HelpTexts, "help texts"},
                                                      {Writer::Reference, "reference"},
                                                      {Writer::Pdf, "PDF"},
                                                      {Writer::History, "history"},
                                                      {Writer::ClassLists, "class lists"},
                                                      {Writer::WordList, "word list"},
                                                      {Writer::Destinations, "school statement"}};
    const std::pair<Fault, const char*> faults[] = {
        {Fault::FolderMissing, "folder missing"},
        {Fault::FolderReadOnly, "folder read-only"},
        {Fault::FileReadOnly, "file read-only"},
        {Fault::WriteStopsPartWay, "write stops part way"},
        {Fault::DiskFull, "disk full"},
        {Fault::DiskNearlyFull, "disk nearly full"},
        {Fault::RealDiskFull, "real disk full"},
        {Fault::RealDiskNearlyFull, "real disk nearly full"}};
    for (const auto& [writer, writerName] : writers) {
        for (const auto& [fault, faultName] : faults) {
            // A real disk counts in pages of 4 KiB: only a file larger than the room left on
            // it is cut short there.
            if (fault == Fault::RealDiskNearlyFull && writer != Writer::SentenceBank &&
                writer != Writer::HelpTexts)
                continue;
            // With the data folder gone the reference that goes ahead has no sentence bank, and
            // the reference saved has no record beside its history row.
            QString alsoTold;
            if (writer == Writer::StudentDetails && fault == Fault::FolderMissing)
                alsoTold = QStringLiteral("rfsen.dat");
            else if (writer == Writer::History &&
                     (fault == Fault::FolderMissing || fault == Fault::RealDiskFull))
                alsoTold = QStringLiteral("references/");
            QTest::addRow("%s, %s", writerName, faultName) << writer << fault << alsoTold;
        }
    }
}

void TestWriteFaults::failedWriteLosesNothing()
{
    QFETCH(Writer, writer);
    QFETCH(Fault, fault);
    QFETCH(QString, alsoTold);
    Case c;
    // There is no default branch, so a compiler can warn when a Writer value has no case.
    switch (writer) {
    case Writer::Settings:
        settings(c);
        break;
    case Writer::Names:
        names(c);
        break;
    case Writer::StudentDetails:
        studentDetails(c);
        break;
    case Writer::SentenceBank:
        sentenceBank(c);
        break;
    case Writer::HelpTexts:
        helpTexts(c);
        break;
    case Writer::Reference:
        reference(c);
        break;
    case Writer::Pdf:
        pdf(c);
        break;
    case Writer::History:
        history(c);
        break;
    case Writer::ClassLists:
        classLists(c);
        break;
    case Writer::WordList:
        if (Speller::dictionary().isEmpty())
            QSKIP("No dictionary is installed, so no word is marked to be added");
        wordList(c);
        break;
    case Writer::Destinations:
        destinations(c);
        break;
    }
    // A failed check in a set-up function returns from that function alone. Without this line the
    // test would go on with a window or file that is not ready.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(home->messages, QStringList());
    // Set only now: had the set-up failed, cleanup() would find these empty and leave folder and
    // permissions alone.
    file = c.file;
    folder = QFileInfo(file).absolutePath();
    const QByteArray before = fileBytes(file);
    // An empty or missing file would pass the later comparison without showing that anything had
    // been preserved.
    QVERIFY(!before.isEmpty());
    if (fault == Fault::RealDiskFull || fault == Fault::RealDiskNearlyFull) {
        // Sized to hold the files already in the folder plus 256 KiB. It is then filled up,
        // leaving either no room or 8192 bytes, two pages of 4 KiB.
        disk = std::make_unique<SmallDisk>(folder, filesSize(folder) + 256 * 1024);
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("No disk of its own could be mounted: ") +
                             disk->refusal()));
        QVERIFY(disk->fill(fault == Fault::RealDiskNearlyFull ? 8192 : 0));
    }
    // Listed after the small disk is in place, so that whatever the mount changes in the folder is
    // not taken for a half-written file.
    const QStringList folderBefore = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

    // Where the old bytes are to be found after the press. It differs from `file` only while the
    // folder is moved away; the messages must still name the original path.
    QString oldFile = file;
    QString reason;
    switch (fault) {
    case Fault::FolderMissing:
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
        movedFolder = folder + QStringLiteral(".away");
        oldFile = movedFolder + u'/' + QFileInfo(file).fileName();
        reason = QStringLiteral("does not exist");
        break;
    case Fault::FolderReadOnly:
#ifdef Q_OS_WIN
        QSKIP("Windows has no read-only folders");
#endif
        // The execute permission stays, since without it the files in the folder could not be
        // opened even for the reading done by the checks.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        reason = QStringLiteral("its folder is read-only");
        break;
    case Fault::FileReadOnly:
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        reason = QStringLiteral("the file is read-only");
        break;
    // Nothing to do here: the simulated faults are set in the loop below, ahead of each press, and
    // the real disks are already mounted.
    case Fault::WriteStopsPartWay:
    case Fault::DiskFull:
    case Fault::DiskNearlyFull:
    case Fault::RealDiskFull:
    case Fault::RealDiskNearlyFull:
        break;
    }

    for (const Action& action : c.actions) {
        home->messages.clear();
        // The nearly full disk stops at 8 for a small file and at 8192 for one above 16384 bytes:
        // an old file of 20000 bytes gets 8192, one of 300 gets 8.
        if (fault == Fault::WriteStopsPartWay)
            failNextWrite(file, {WriteFault::ShortWrite, EIO, 8});
        else if (fault == Fault::DiskFull)
            failNextWrite(file, {WriteFault::AtFlush, ENOSPC});
        else if (fault == Fault::DiskNearlyFull)
            failNextWrite(file, {WriteFault::ShortWrite, ENOSPC, before.size() > 16384 ? 8192 : 8});
        action.press();
        const QStringList told = naming(home->messages, file);
        // Must come before told[0] is read: a failed comparison returns from the test, so the list
        // is known to hold one message below.
        QCOMPARE(told.size(), 1);
        if (isDiskFull(fault))
            QVERIFY2(told[0].startsWith(diskFullMessage(file)), qPrintable(told[0]));
        else
            QVERIFY2(told[0].contains(u"could not be saved") && told[0].contains(reason),
                     qPrintable(told[0]));
        // The total is checked as well as the message for this file, so an extra message about
        // something else fails the row. With a second file expected, there must be one message for
        // each.
        if (alsoTold.isEmpty()) {
            QCOMPARE(home->messages.size(), 1);
        } else {
            QCOMPARE(home->messages.size(), 2);
            QCOMPARE(naming(home->messages, m->DataPath + alsoTold).size(), 1);
        }
        QCOMPARE(fileBytes(oldFile), before);
        // The program must not make the missing folder anew, which would hide from the teacher
        // that the data has gone elsewhere.
        if (fault == Fault::FolderMissing)
            QVERIFY(!QFileInfo::exists(folder));
        else // no half-written file left beside the old one
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), folderBefore);
        action.kept();
        if (QTest::currentTestFailed())
            return;
    }

    // An empty std::function counts as false: for these writers there is no press to repeat.
    if (!c.saved)
        return;
    // Once the fault is put right, the same press saves what stood on the screen.
    if (disk)
        disk->empty();
    if (!movedFolder.isEmpty())
        QVERIFY(QDir().rename(movedFolder, folder));
    // Cleared so that cleanup() does not try to move the folder a second time.
    movedFolder.clear();
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    home->messages.clear();
    // Only the last action is repeated, without typing anything again, so what reaches the file
    // can come only from what the window had kept.
    c.actions.last().press();
    QCOMPARE(home->messages, QStringList());
    c.saved();
}

// Supplies the program's entry point with the application object that the windows need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
