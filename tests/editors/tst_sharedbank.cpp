// A bank a department shares: two teachers' TALVs on one bank folder, each with a home of its
// own, driven through the editors; what lands in the shared folder is checked file by file.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/sharedbank.h"
#include "core/talvfiles.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "faildevice.h"
#include "help/helper.h"
#include "platform/account.h"
#include "testhome.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs two complete programs in one process on one shared bank folder and checks that they do not
// overwrite each other's work. Before each test, init fills the folder with the supplied files;
// start then gives a teacher a home, a setting that names the folder, and a program. Opening an
// editor asks for the lock, the first save of a session keeps the earlier bank as a version, and
// leaving the editor gives the lock back. Tests therefore depend on when editors are opened and
// left, and they read results from the shared files, not from the windows.
struct Teacher {
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    // Has an effect beyond returning the window: each call opens the editor, which asks for the
    // lock if this teacher does not hold it. Some tests call it only for that.
    rf3& textEditor() const
    {
        m->form1->chrefsen_Click();
        return *m->form3;
    }
};

// Opens variant `variant` of type `type` in the sentence text editor and stores `wording`.
void store(rf3& w, int type, int variant, const QString& wording)
{
    clickRow(w.List1, type - 1);
    clickRow(w.List2, variant - 1);
    retype(w.Text4, wording);
    click(w.Command1);
}

// The file names are char16_t constants, so they are converted here before being joined to the
// folder that the build passes in as a macro.
QString supplied(const char16_t* name)
{
    return QStringLiteral(TALV_SUPPLIED_DATA "/") + QString::fromUtf16(name);
}

} // namespace

class TestSharedBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void secondTeacherFindsTheLockAndTheFirstsSaveSurvives();
    void lockLeftBehindIsTakenOver_data();
    void lockLeftBehindIsTakenOver();
    void earlierBankRestored();
    void theLastTwentyVersionsAreKept();
    void fileAColleagueHoldsOpenIsWrittenAtTheNextSave();
    void unreachableFolderFallsBackToTheLastCopy();
    void ownBankIsAsItWas();

private:
    QTemporaryDir share;
    Teacher ann;
    Teacher ben;
    // Ends in a slash, so file names are appended directly.
    QString bank() const { return share.path() + QStringLiteral("/bank/"); }
    QString bankFile(const char16_t* name) const { return bank() + QString::fromUtf16(name); }
    QString lock() const { return bankFile(sharedbank::LockFile); }
    // The wording of a variant as the shared sentence bank holds it, without its padding.
    QString sharedWording(int type, int variant) const;
    // A teacher whose TALV takes the shared folder from a setting of their own, or from the
    // school's defaults.
    void start(Teacher& teacher, bool fromDefaults = false);
};

// Each test begins with the bank as supplied, so "unchanged" can be checked against the supplied
// files. QFile::copy does not overwrite, so this relies on cleanup having removed the last test's
// bank.
void TestSharedBank::init()
{
    QDir().mkpath(bank());
    for (const sharedbank::File& file : sharedbank::Files)
        QVERIFY(QFile::copy(supplied(file.name), bankFile(file.name)));
}

// Runs after failed tests too. Each program is destroyed before the home it runs in, and both
// before the folder they share.
void TestSharedBank::cleanup()
{
    for (Teacher* teacher : {&ben, &ann}) {
        teacher->m.reset();
        teacher->home.reset();
    }
    QDir(bank()).removeRecursively();
}

// Reads the record from disk at each call, so it shows what a colleague would get. A failed read
// returns a text no test stores, which makes the comparison fail visibly.
QString TestSharedBank::sharedWording(int type, int variant) const
{
    fileio::Outcome read;
    const talvfiles::SentenceFieldsArray record =
        talvfiles::readSentenceRecord(bankFile(talvfiles::SentenceBankFile), type, &read);
    return read.ok() ? record[variant].trimmed() : QStringLiteral("(unreadable)");
}

// The order matters: first the home, then the setting inside it, and the program last, so that it
// knows the shared folder from its start.
void TestSharedBank::start(Teacher& teacher, bool fromDefaults)
{
    teacher.home = std::make_unique<TestHome>();
    teacher.home->installSuppliedData();
    if (fromDefaults)
        writeBytes(teacher.home->path() + QStringLiteral("/etc/talv/defaults.ini"),
                   "BankFolder=" + QDir::toNativeSeparators(bank()).toUtf8() + "\n");
    else
        QVERIFY(sharedbank::writeSetting(SharedBank::settingFile(), bank()).ok());
    teacher.m = teacher.home->startProgram();
}

// Walks through a full hand-over: Ann holds the lock and saves, Ben is refused in three places,
// Ann saves again and leaves, and Ben then gets his turn without losing any of her work.
void TestSharedBank::secondTeacherFindsTheLockAndTheFirstsSaveSurvives()
{
    start(ann);
    start(ben, true);
    QCOMPARE(ann.home->messages, QStringList());
    QCOMPARE(ben.home->messages, QStringList());
    QVERIFY(ann.m->form3->restorebank->isVisible());

    rf3& annEditor = ann.textEditor();
    // The lock is there before anything has been stored: opening the editor takes it, not the
    // first save.
    const sharedbank::LockRead taken = sharedbank::readLock(lock());
    QVERIFY(taken.lock);
    QCOMPARE(taken.lock->user, platform::userName());
    store(annEditor, 2, 3, QStringLiteral("Ann's wording. ~"));
    QCOMPARE(sharedWording(2, 3), QStringLiteral("Ann's wording. ~"));
    const QByteArray afterAnn = fileBytes(bankFile(talvfiles::SentenceBankFile));

    // Ben opens the same editor: told who changes the bank, he gets it read-only.
    rf3& benEditor = ben.textEditor();
    // Both programs run under one account on one computer, so user and computer name alone cannot
    // tell whose lock it is. Ben must still be asked about a lock that bears his own user name.
    QCOMPARE(ben.home->questions.size(), 1);
    QVERIFY2(ben.home->questions.first().startsWith(platform::userName() + QStringLiteral(" on ") +
                                                    platform::computerName() +
                                                    QStringLiteral(" has been changing the "
                                                                   "shared bank \"") +
                                                    QDir::toNativeSeparators(bank()) + u'"'),
             qPrintable(ben.home->questions.first()));
    clickRow(benEditor.List1, 1);
    clickRow(benEditor.List2, 2);
    // Ben's program was started before Ann's save, so seeing her wording means that the record is
    // read from the shared folder and not from an older copy.
    QCOMPARE(benEditor.Text4->toPlainText(), QStringLiteral("Ann's wording. ~"));
    QVERIFY(benEditor.Text4->isReadOnly());
    type(benEditor.Text4, QStringLiteral("Ben's"));
    click(benEditor.Command1);
    ben.m->form1->altsen_Click();
    clickRow(ben.m->form6->List1, 0);
    retype(ben.m->form6->Text1, QStringLiteral("Ben's type"));
    click(ben.m->form6->Command1);
    // Typing and saving in both of Ben's editors must leave no trace. The names still equal the
    // supplied ones, since Ann has changed only a sentence.
    QCOMPARE(fileBytes(bankFile(talvfiles::SentenceBankFile)), afterAnn);
    QCOMPARE(fileBytes(bankFile(talvfiles::NamesFile)), fileBytes(supplied(talvfiles::NamesFile)));

    // A help text saved with no editor open asks for the lock too.
    ben.m->form6->hide();
    ben.m->form3->hide();
    ben.m->form1->htt->trigger();
    ben.m->helpWindow->Combo1->setCurrentIndex(0);
    ben.m->helpWindow->Combo1_Click();
    ben.m->helpWindow->Text1->setPlainText(QStringLiteral("Ben's help"));
    ben.m->helpWindow->Text1_DblClick();
    QCOMPARE(ben.home->questions.size(), 3);
    QCOMPARE(fileBytes(bankFile(talvfiles::HelpTextsFile)),
             fileBytes(supplied(talvfiles::HelpTextsFile)));

    // Ann's next save still goes in, and keeps her first.
    store(annEditor, 4, 1, QStringLiteral("Ann again. ~"));
    QCOMPARE(sharedWording(2, 3), QStringLiteral("Ann's wording. ~"));
    QCOMPARE(sharedWording(4, 1), QStringLiteral("Ann again. ~"));
    // Leaving the editor through this action ends Ann's session and removes the lock file.
    annEditor.rmm->trigger();
    QVERIFY(!QFileInfo::exists(lock()));

    // Once she is done, Ben may change it; his editor shows the bank as she left it.
    benEditor.Command2->click();
    ben.textEditor();
    // Still three: the lock is free now, so opening the editor raises no question.
    QCOMPARE(ben.home->questions.size(), 3);
    QVERIFY(!benEditor.Text4->isReadOnly());
    store(benEditor, 4, 2, QStringLiteral("Ben's wording. ~"));
    QCOMPARE(sharedWording(2, 3), QStringLiteral("Ann's wording. ~"));
    QCOMPARE(sharedWording(4, 1), QStringLiteral("Ann again. ~"));
    QCOMPARE(sharedWording(4, 2), QStringLiteral("Ben's wording. ~"));
    QCOMPARE(ann.home->messages, QStringList());
    QCOMPARE(ben.home->messages, QStringList());

    // Each session kept the bank as it was before its first save: twice.
    const QStringList versions =
        sharedbank::versions(bank() + QString::fromUtf16(sharedbank::VersionsFolder));
    // Ann saved twice in one session, which makes one version, and Ben's single save makes the
    // second. His refused saves made none.
    QCOMPARE(versions.size(), 2);
    // The list runs from newest to oldest, so the last entry is the bank before Ann's first save,
    // which is the supplied one.
    const QString oldest = bank() + QStringLiteral("versions/") + versions.last() + u'/';
    for (const sharedbank::File& file : sharedbank::Files)
        QCOMPARE(fileBytes(oldest + QString::fromUtf16(file.name)), fileBytes(supplied(file.name)));
    // Neither teacher's own files went to the shared folder.
    QVERIFY(!QFileInfo::exists(bankFile(talvfiles::StudentFile)));
}

// The limit is 12 hours, or 43200 seconds. The first row is one minute past it and expects no
// question, so its answer is never used; at 3600 seconds the teacher decides.
void TestSharedBank::lockLeftBehindIsTakenOver_data()
{
    QTest::addColumn<qint64>("age");    // in seconds
    QTest::addColumn<bool>("takeOver"); // the teacher's answer
    QTest::addColumn<bool>("taken");
    QTest::newRow("older than 12 hours") << qint64(12 * 3600 + 60) << false << true;
    QTest::newRow("younger, and the teacher takes it over") << qint64(3600) << true << true;
    QTest::newRow("younger, and the teacher leaves it") << qint64(3600) << false << false;
}

void TestSharedBank::lockLeftBehindIsTakenOver()
{
    QFETCH(qint64, age);
    QFETCH(bool, takeOver);
    QFETCH(bool, taken);
    const sharedbank::Lock left{QStringLiteral("cara"), QStringLiteral("PC-7"),
                                QDateTime::currentDateTimeUtc().addSecs(-age),
                                QStringLiteral("a TALV that crashed")};
    writeBytes(lock(), sharedbank::lockBytes(left));
    start(ann);
    QStringList asked;
    // Set after the start but before the editor opens, which is when the question comes. The
    // answer is looked up by its caption, so the order of the buttons does not matter.
    ann.m->choose = [&](const QString& question, const QStringList& answers, int) {
        asked.append(question);
        return int(answers.indexOf(takeOver ? QStringLiteral("Take over the lock")
                                            : QStringLiteral("Read only")));
    };
    rf3& w = ann.textEditor();
    // An old lock is taken over without a question but with a message; a younger one brings a
    // question and no message.
    QCOMPARE(asked.size(), age > 12 * 3600 ? 0 : 1);
    QCOMPARE(ann.home->messages.size(), age > 12 * 3600 ? 1 : 0);
    const sharedbank::LockRead read = sharedbank::readLock(lock());
    QVERIFY(read.lock);
    QCOMPARE(read.lock->user == QStringLiteral("cara"), !taken);
    QCOMPARE(w.Text4->isReadOnly(), !taken);
    if (!taken)
        return;
    store(w, 1, 1, QStringLiteral("Mine now. ~"));
    QCOMPARE(sharedWording(1, 1), QStringLiteral("Mine now. ~"));
    w.rmm->trigger();
    QVERIFY(!QFileInfo::exists(lock()));
}

// Makes two sessions and then goes back to the oldest version. The restore must bring back every
// bank file, refresh the names in memory and keep the bank it replaces.
void TestSharedBank::earlierBankRestored()
{
    start(ann);
    rf3& w = ann.textEditor();
    store(w, 1, 2, QStringLiteral("First change. ~"));
    ann.m->form1->altsen_Click();
    clickRow(ann.m->form6->List1, 0);
    retype(ann.m->form6->Text1, QStringLiteral("Renamed"));
    // The sentence editor is still open, so this save belongs to the same session and makes no
    // version of its own.
    click(ann.m->form6->Command2);
    w.rmm->trigger();
    ann.textEditor(); // a second session
    store(w, 1, 2, QStringLiteral("Second change. ~"));
    // Taken before the restore, which overwrites these files; the newest version is compared with
    // it further down.
    const QMap<QString, QByteArray> beforeRestore = [&] {
        QMap<QString, QByteArray> files;
        for (const sharedbank::File& file : sharedbank::Files)
            files[QString::fromUtf16(file.name)] = fileBytes(bankFile(file.name));
        return files;
    }();

    QStringList offered;
    ann.m->pick = [&](const QString&, const QStringList& items) {
        offered = items;
        return int(items.size() - 1); // the oldest: the bank as supplied
    };
    w.restorebank->trigger();
    const QStringList versions =
        sharedbank::versions(bank() + QString::fromUtf16(sharedbank::VersionsFolder));
    // One version from each session's first save, and a third that the restore made of the bank it
    // was about to replace.
    QCOMPARE(versions.size(), 3);
    QCOMPARE(offered.size(), 2); // offered before the restore kept the third
    QCOMPARE(offered.last(), SharedBank::versionCaption(versions.last()));
    for (const sharedbank::File& file : sharedbank::Files)
        QCOMPARE(fileBytes(bankFile(file.name)), fileBytes(supplied(file.name)));
    // The bank the restore replaced is the newest version, and the names are read again.
    for (auto kept = beforeRestore.cbegin(); kept != beforeRestore.cend(); ++kept)
        QCOMPARE(
            fileBytes(bank() + QStringLiteral("versions/") + versions.first() + u'/' + kept.key()),
            kept.value());
    const talvfiles::NamesRead names = talvfiles::readNames(supplied(talvfiles::NamesFile));
    // Type 1 was "Renamed" in memory until now, so this fails if the restore changes only the
    // files.
    QCOMPARE(ann.m->TypeNames[1], names.names.TypeNames[1]);
    QCOMPARE(ann.home->messages.size(), 1);
    QVERIFY(ann.home->messages.first().startsWith(
        QStringLiteral("The shared bank \"") + QDir::toNativeSeparators(bank()) +
        QStringLiteral("\" is as it was on ") + offered.last()));
}

// With twenty versions already there, one save must add the newest and remove exactly one, the
// oldest.
void TestSharedBank::theLastTwentyVersionsAreKept()
{
    const QString versions = bank() + QString::fromUtf16(sharedbank::VersionsFolder) + u'/';
    QStringList kept;
    for (int day = 1; day <= 20; ++day) {
        const QString name = sharedbank::versionName(QDateTime(QDate(2025, 1, day), QTime(9, 0)));
        writeBytes(versions + name + QStringLiteral("/rfsen.dat"), "an earlier bank");
        // Prepending puts day 20 first and day 1 last, the same newest-first order that versions()
        // gives.
        kept.prepend(name);
    }
    start(ann);
    store(ann.textEditor(), 1, 1, QStringLiteral("The 21st. ~"));
    const QStringList now = sharedbank::versions(versions);
    QCOMPARE(now.size(), 20);
    // Behind the new version come days 20 down to 2, the first 19 entries of the list; day 1 is
    // gone.
    QCOMPARE(now.mid(1), kept.mid(0, 19)); // the oldest went
    QCOMPARE(fileBytes(versions + now.first() + QStringLiteral("/rfsen.dat")),
             fileBytes(supplied(talvfiles::SentenceBankFile)));
}

// A shared file that cannot be replaced does not cost the teacher the change. It waits in the
// teacher's own copy, the lock is kept meanwhile, and the next successful save writes it along
// with the new wording.
void TestSharedBank::fileAColleagueHoldsOpenIsWrittenAtTheNextSave()
{
    start(ann);
    rf3& w = ann.textEditor();
    const QByteArray before = fileBytes(bankFile(talvfiles::SentenceBankFile));
    // The fault strikes when the file is closed, with "permission denied" as the error, and the
    // shared file must still hold its old bytes afterwards.
    failNextWrite(bankFile(talvfiles::SentenceBankFile), {WriteFault::AtClose, EACCES, 0});
    store(w, 3, 3, QStringLiteral("Kept for later. ~"));
    QCOMPARE(fileBytes(bankFile(talvfiles::SentenceBankFile)), before);
    QCOMPARE(ann.home->messages.size(), 1);
    const QString copy = ann.home->dataFolder() + QStringLiteral("sharedbank/rfsen.dat");
    QVERIFY2(ann.home->messages.first().contains(
                 QStringLiteral("A colleague may have it open. Your change is kept in your copy "
                                "\"%1\", and written to the shared bank at your next save.")
                     .arg(QDir::toNativeSeparators(copy))),
             qPrintable(ann.home->messages.first()));
    // Nothing is lost meanwhile: the editor shows it, and while the file is still held open
    // when the editors are put away, they keep the lock.
    clickRow(w.List1, 2);
    clickRow(w.List2, 2);
    QCOMPARE(w.Text4->toPlainText(), QStringLiteral("Kept for later. ~"));
    // The first fault is used up, so a second is needed: putting the editor away tries the pending
    // write again, which has to fail once more for the lock to stay.
    failNextWrite(bankFile(talvfiles::SentenceBankFile), {WriteFault::AtClose, EACCES, 0});
    click(w.Command2);
    QCOMPARE(ann.home->messages.size(), 2);
    QVERIFY(QFileInfo::exists(lock()));
    QVERIFY(ann.m->bank.unwritten());
    // Nor does TALV end without asking.
    QStringList asked;
    // exchange hands back the usual answering function, which is put back after the close. Cancel
    // keeps the program running for the rest of the test.
    const auto choose = std::exchange(
        ann.m->choose, [&asked](const QString& question, const QStringList& answers, int) {
            asked.append(question);
            return int(answers.indexOf(QStringLiteral("Cancel")));
        });
    ann.m->form1->close();
    QCOMPARE(asked, QStringList{"The shared bank is not saved."});
    ann.m->choose = choose;

    store(ann.textEditor(), 3, 4, QStringLiteral("And this. ~"));
    // The earlier wording arrives together with the new one, although only variant 3.4 was stored
    // this time.
    QCOMPARE(sharedWording(3, 3), QStringLiteral("Kept for later. ~"));
    QCOMPARE(sharedWording(3, 4), QStringLiteral("And this. ~"));
    QVERIFY(!ann.m->bank.unwritten());
    QCOMPARE(ann.home->messages.size(), 2);
    w.rmm->trigger();
    QVERIFY(!QFileInfo::exists(lock()));
}

// With the folder gone, the program starts from the copy in the teacher's data folder and opens
// the editors read-only.
void TestSharedBank::unreachableFolderFallsBackToTheLastCopy()
{
    start(ann);
    store(ann.textEditor(), 5, 5, QStringLiteral("Ann's last. ~"));
    ann.m->form3->rmm->trigger();
    const QByteArray names = fileBytes(bankFile(talvfiles::NamesFile));
    ann.m.reset();
    // Moving the folder stands in for a lost network drive. The program is stopped first, so that
    // it meets the missing folder when it starts.
    QVERIFY(QDir().rename(bank(), share.path() + QStringLiteral("/away")));

    // Started directly and not through start(), which would make a new home and lose the copy made
    // in the first session.
    ann.m = ann.home->startProgram();
    QCOMPARE(ann.home->messages.size(), 1);
    QVERIFY2(ann.home->messages.first().startsWith(
                 QStringLiteral("The shared bank folder \"%1\" cannot be reached, so TALV reads "
                                "your copy of it from ")
                     .arg(QDir::toNativeSeparators(bank()))),
             qPrintable(ann.home->messages.first()));
    QCOMPARE(talvfiles::readNames(ann.m->bankFile(talvfiles::NamesFile)).names.TypeNames[1],
             ann.m->TypeNames[1]);
    QCOMPARE(fileBytes(ann.m->bankFile(talvfiles::NamesFile)), names);
    rf3& w = ann.textEditor();
    clickRow(w.List1, 4);
    clickRow(w.List2, 4);
    QCOMPARE(w.Text4->toPlainText(), QStringLiteral("Ann's last. ~"));
    QVERIFY(w.Text4->isReadOnly());
    w.rmm->trigger();
    ann.textEditor();
    // One message came at the start and one with the first opening of the editor; opening it again
    // after leaving adds none.
    QCOMPARE(ann.home->messages.size(), 2); // the editors' read-only state told once
    // Looks in the moved folder, since bank() no longer exists: a read-only session must not leave
    // a lock there.
    QVERIFY(!QFileInfo::exists(share.path() + QStringLiteral("/away/talvbank.lock")));
}

// Without a shared folder nothing of the sharing may show. start() is avoided because it would
// write the setting; saves go straight to the data folder, with no copy beside it.
void TestSharedBank::ownBankIsAsItWas()
{
    ann.home = std::make_unique<TestHome>();
    ann.home->installSuppliedData();
    ann.m = ann.home->startProgram();
    rf3& w = ann.textEditor();
    QVERIFY(!w.restorebank->isVisible());
    store(w, 1, 1, QStringLiteral("Own. ~"));
    QCOMPARE(ann.m->bankFile(talvfiles::SentenceBankFile),
             ann.home->dataFolder() + QStringLiteral("rfsen.dat"));
    QVERIFY(!QFileInfo::exists(ann.home->dataFolder() + QStringLiteral("sharedbank")));
    QCOMPARE(ann.home->messages, QStringList());
}

QTEST_MAIN(TestSharedBank)
#include "tst_sharedbank.moc"
