// Damaged data files read on use: the sentence bank by the choice form and the sentence text
// editor, the help topic list and the help texts by the help window. A missing, unreadable or
// short file is told once, naming it, each time a task reads it; garbage reads as the text it
// holds; nothing is written or created; the window opens and works on.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/expansion.h"
#include "core/fileio.h"
#include "core/referencerecord.h"
#include "core/talvfiles.h"
#include "core/textrules.h"
#include "driving.h"
#include "editors/rf3.h"
#include "help/helper.h"
#include "mainwindow.h"
#include "testhome.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr int BankRecord = talvfiles::SentenceRecordLength;
constexpr int HelpRecord = talvfiles::HelpRecordLength;

// Marks a row whose file is replaced by a folder of the same name.
const QByteArray FolderInPlace("<folder>");

// `bytes` repeated or cut to `size` bytes.
QByteArray filled(const QByteArray& bytes, qsizetype size)
{
    QByteArray out;
    while (out.size() < size)
        out += bytes;
    return out.left(size);
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

const QByteArray LongLine = QByteArray(100000, 'x') + "\r\n";
const QByteArray Nuls("\0\0\0\r\n\0", 6);
const QByteArray BareCr("a\rb\rc");

// The damage done to a record file of which the test reads records 1 to `read`. Garbage fills
// whole records, so that it is told from a file cut short. `told`: messages expected.
void recordFileDamage(const QByteArray& good, int length, int read, bool covered)
{
    QTest::addColumn<QByteArray>("bytes"); // a null array: the file is missing
    QTest::addColumn<int>("told");
    const qsizetype whole = qsizetype(length) * read;
    if (!covered) {
        QTest::newRow("missing") << QByteArray() << 1;
        QTest::newRow("fewer records than read") << good.left(2 * length) << 0;
    }
    QTest::newRow("empty") << QByteArray("") << 1;
    QTest::newRow("last record read cut short") << good.left((read - 1) * length + 300) << 1;
    QTest::newRow("cut short beyond the records read") << good.left(whole) + good.left(300) << 0;
    QTest::newRow("random bytes") << randomBytes(whole) << 0;
    QTest::newRow("long line") << filled(LongLine, whole) << 0;
    QTest::newRow("NUL bytes") << filled(Nuls, whole) << 0;
    QTest::newRow("bare CR") << filled(BareCr, whole) << 0;
    QTest::newRow("a folder in its place") << FolderInPlace << 1;
}

// What a record file holds on disk after damage(): a folder holds no records.
QByteArray onDisk(const QByteArray& bytes)
{
    return bytes == FolderInPlace ? QByteArray() : bytes;
}

// Record `record` as a box shows it, read back with toPlainText(): a box takes a bare CR for
// a line break, and toPlainText() gives a no-break space as a blank. A box shows a record
// without its padding.
QString shownRecord(const QByteArray& bytes, int length, int record)
{
    QString text = textrules::toBoxText(
        textrules::trimRight(fileio::recordText(onDisk(bytes), length, record)));
    text.replace(QChar::Nbsp, u' ');
    return text;
}

void damage(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QFile::remove(path));
    if (bytes == FolderInPlace)
        QVERIFY(QDir().mkdir(path));
    else if (!bytes.isNull())
        writeBytes(path, bytes);
}

// Every entry of the folders a reading could write to, with the bytes of each file.
QMap<QString, QByteArray> snapshot(const TestHome& home, const QStringList& except = {})
{
    QMap<QString, QByteArray> files;
    for (const QString& folder : {home.dataFolder(), home.path() + QStringLiteral("/refs/")}) {
        for (const QFileInfo& entry :
             QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (!except.contains(entry.fileName()))
                files[entry.absoluteFilePath()] = fileBytes(entry.absoluteFilePath());
        }
    }
    files[home.settingsFile()] = fileBytes(home.settingsFile());
    return files;
}

void verifyTold(const QStringList& messages, int told, const QString& path)
{
    QCOMPARE(messages.size(), told);
    for (const QString& message : messages)
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
}

// Thirty topics "Topic   1" to "Topic  30", each naming the record of its number, so that
// the sorted list holds topic n in place n.
QByteArray numberedTopics()
{
    QStringList topics;
    for (int n = 1; n <= talvfiles::HelpTopicValues; ++n)
        topics.append(QStringLiteral("Topic %1").arg(n, 3));
    return linesOf(topics);
}

// The next topic of the list, chosen with the arrow key as a teacher may.
void chooseNextTopic(helper* w)
{
    QTest::keyClick(w->Combo1, Qt::Key_Down);
    QVERIFY(w->Text1->isVisible());
}

} // namespace

class TestBadFilesOnUse : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;

    void start()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        writeBytes(home->dataFolder() + QString::fromUtf16(talvfiles::HelpTopicsFile),
                   numberedTopics());
        m = home->startProgram();
        QCOMPARE(home->messages, QStringList());
    }

    QString dataFile(const char16_t* name) const { return m->dataFile(name); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        m.reset();
        home.reset();
    }

    // A whole reference of ten sentences, each read from the bank as it is shown.
    void choiceFormReadsTheBank_data()
    {
        recordFileDamage(fileBytes(QStringLiteral(TALV_SUPPLIED_DATA "/rfsen.dat")), BankRecord, 10,
                         false);
    }
    void choiceFormReadsTheBank()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, told);
        const QString bank = dataFile(talvfiles::SentenceBankFile);
        damage(bank, bytes);
        // "ok - proceed with reference" saves the student's details, as it always does, and
        // the reference begun has its record.
        const QStringList written{QString::fromUtf16(talvfiles::StudentFile),
                                  QString::fromUtf16(referencerecord::Folder)};
        const auto before = snapshot(*home, written);

        Form1& main = *m->form1;
        main.show();
        main.newref->trigger();
        rf4& prep = *m->form4;
        prep.Text1[4]->setText(QStringLiteral("M"));
        prep.Text1[5]->setText(QStringLiteral("Ann"));
        prep.Text1[6]->setText(QStringLiteral("Cole"));
        QTest::mouseClick(prep.Command1, Qt::LeftButton);
        rf5& choice = *m->form5;
        for (int sentence = 1; sentence <= 10; ++sentence) {
            QCOMPARE(m->CurrentSentence, sentence);
            QVERIFY(choice.isVisible());
            QTest::mouseClick(choice.Label2[0], Qt::LeftButton);
            // The wording as expanded, every character kept, up to its end mark.
            const QString expanded = textrules::toBoxText(
                expansion::expandField(m->SentenceRecord[1], m->Substitutions));
            QCOMPARE(m->ChosenSentences[sentence], expanded.section(u'~', 0, 0));
            if (sentence < 10)
                QTest::mouseClick(command6(main), Qt::LeftButton);
        }
        QCOMPARE(command6(main)->text(), QStringLiteral("completed and OK"));
        if (onDisk(bytes).isEmpty())
            QCOMPARE(choice.Text1[9]->toPlainText(), QString(500, u' ') + u'~');
        verifyTold(home->messages, told, bank);
        QCOMPARE(snapshot(*home, written), before);
    }

    // The sentence text editor reads the record when a variant is opened and again at "ok".
    void sentenceEditorReadsTheBank_data()
    {
        // A missing bank and records beyond its end are tried with the editor's own tests.
        recordFileDamage(fileBytes(QStringLiteral(TALV_SUPPLIED_DATA "/rfsen.dat")), BankRecord, 4,
                         true);
    }
    void sentenceEditorReadsTheBank()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, told);
        const QString bank = dataFile(talvfiles::SentenceBankFile);
        damage(bank, bytes);
        const auto before = snapshot(*home);

        m->form1->chrefsen->trigger();
        rf3& w = *m->form3;
        activate(&w);
        clickRow(w.List1, 3);
        clickRow(w.List2, 1);
        QVERIFY(w.Text4->isVisible());
        const QString shown = w.Text4->toPlainText();
        QCOMPARE(shown, shownRecord(onDisk(bytes).mid(3 * BankRecord + 2 * 500, 500), 500, 1));
        verifyTold(home->messages, told, bank);
        QCOMPARE(snapshot(*home), before);

        // "ok" reads the record afresh; a file it cannot read at all is left as it is.
        home->messages.clear();
        retype(w.Text4, QStringLiteral("new wording ~"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        const bool unreadable = bytes == FolderInPlace;
        verifyTold(home->messages, unreadable ? 1 : 0, bank);
        if (unreadable) {
            QCOMPARE(snapshot(*home), before);
        } else {
            const QByteArray stored = fileBytes(bank);
            QCOMPARE(stored.mid(3 * BankRecord + 2 * 500, 500),
                     QByteArray("new wording ~").leftJustified(500, ' '));
        }
    }

    void helpReadsTheTopicList_data()
    {
        // A missing topic list and one of five topics are tried with the help window's tests.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("told");
        QTest::newRow("empty") << QByteArray("") << 0 << 1;
        QTest::newRow("two values") << QByteArray("one\r\ntwo\r\n") << 2 << 1;
        QTest::newRow("random bytes") << randomBytes(4096) << 30 << 0;
        QTest::newRow("long line") << LongLine << 1 << 1;
        QTest::newRow("NUL bytes") << Nuls << 2 << 1;
        QTest::newRow("bare CR") << BareCr << 3 << 1;
        QTest::newRow("a folder in its place") << FolderInPlace << 0 << 1;
    }
    void helpReadsTheTopicList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, topics);
        QFETCH(int, told);
        const QString list = dataFile(talvfiles::HelpTopicsFile);
        damage(list, bytes);
        const auto before = snapshot(*home);

        m->form1->htt->trigger();
        helper* w = m->helpWindow;
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Combo1->count(), topics);
        QVERIFY(w->Combo1->currentText().isEmpty());
        verifyTold(home->messages, told, list);
        if (topics > 0)
            chooseNextTopic(w); // whatever record the garbage names, it reads without a message
        verifyTold(home->messages, told, list);
        QCOMPARE(snapshot(*home), before);
    }

    // Topics 1 to 4 chosen one after the other in one help window.
    void helpReadsTheTexts_data()
    {
        recordFileDamage(fileBytes(QStringLiteral(TALV_SUPPLIED_DATA "/talvhhh.hlp")), HelpRecord,
                         4, false);
    }
    void helpReadsTheTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, told);
        const QString texts = dataFile(talvfiles::HelpTextsFile);
        damage(texts, bytes);
        const auto before = snapshot(*home);

        m->form1->htt->trigger();
        helper* w = m->helpWindow;
        QVERIFY(w && w->isVisible());
        for (int record = 1; record <= 4; ++record) {
            chooseNextTopic(w);
            QCOMPARE(m->HelpRecordNumber, record);
            QCOMPARE(w->Text1->toPlainText(), shownRecord(bytes, HelpRecord, record));
        }
        verifyTold(home->messages, told, texts);
        QCOMPARE(snapshot(*home), before);

        // Each opening of the window is a reading of its own.
        m->form1->htt->trigger();
        for (int record = 1; record <= 4; ++record)
            chooseNextTopic(m->helpWindow);
        QCOMPARE(home->messages.size(), 2 * told);
    }
};

QTEST_MAIN(TestBadFilesOnUse)
#include "tst_badfilesonuse.moc"
