#include "historyentry.h"
#include "testhome.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Heading = "date,given name,family name,class,file,type 1,variant 1,type 2,variant "
                           "2,type 3,variant 3,type 4,variant 4,type 5,variant 5,type 6,variant "
                           "6,type 7,variant 7,type 8,variant 8,type 9,variant 9,type 10,variant "
                           "10\r\n";

void compareEntries(const QList<history::Entry>& read, const QList<history::Entry>& written)
{
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].date, written[i].date);
        QCOMPARE(read[i].student.given, written[i].student.given);
        QCOMPARE(read[i].student.family, written[i].student.family);
        QCOMPARE(read[i].className, written[i].className);
        QCOMPARE(read[i].file, written[i].file);
        QVERIFY(read[i].sentences == written[i].sentences);
    }
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fileAfterEachSave();
    void readsBackWhatWasSaved();
    void missingOrEmptyFileIsAnEmptyHistory();
    void damagedFileIsKeptAsideUnread_data();
    void damagedFileIsKeptAsideUnread();
    void rowsOfTheFileAreKeptByteForByte();
    void failedWriteKeepsTheOldFile();
    void unreadableFileIsNotOverwritten();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

void TestHistory::init()
{
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath(QString::fromUtf16(history::FileName));
}

void TestHistory::fileAfterEachSave()
{
    QVERIFY(
        history::append(path, historyEntry("Ann", "Cole", {{1, 4}, {2, 7}, {3, 0}}, "10B")).ok());
    const QByteArray first =
        "2026-03-07,Ann,Cole,10B,/refs/rfco.doc,1,4,2,7,3,edited" + QByteArray(14, ',') + "\r\n";
    QCOMPARE(fileBytes(path), Heading + first);

    history::Entry ben = historyEntry(
        "Ben, Jr", "O'Dale \"Bo\"",
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}});
    ben.file = QString::fromUtf8("/home/zoë/refs/rfodbe.doc");
    QVERIFY(history::append(path, ben).ok());
    const QByteArray second =
        QString::fromUtf8("2026-03-07,\"Ben, Jr\",\"O'Dale \"\"Bo\"\"\",,/home/zoë/refs/rfodbe.doc,"
                          "1,1,2,2,3,3,4,4,5,5,6,6,7,7,8,8,9,9,10,10\r\n")
            .toUtf8();
    QCOMPARE(fileBytes(path), Heading + first + second);
}

void TestHistory::readsBackWhatWasSaved()
{
    const QList<history::Entry> written{
        historyEntry(QString::fromUtf8("Łukasz"), "Nowak", {{1, 10}, {2, 0}}, "11A"),
        historyEntry(" Mary Ann ", "Smith-Jones", {{1, 3}}, "11A"),
        historyEntry("Two\nlines", "", {}),
    };
    for (const history::Entry& e : written)
        QVERIFY(history::append(path, e).ok());
    const history::Read read = history::load(path);
    QVERIFY(read.outcome.ok());
    compareEntries(read.entries, written);
}

void TestHistory::missingOrEmptyFileIsAnEmptyHistory()
{
    history::Read read = history::load(path);
    QVERIFY(read.outcome.ok());
    QVERIFY(read.entries.isEmpty());

    writeBytes(path, QByteArray());
    read = history::load(path);
    QVERIFY(read.outcome.ok());
    QVERIFY(read.entries.isEmpty());
    QVERIFY(history::append(path, historyEntry("Ann", "Cole", {})).ok());
    QVERIFY(fileBytes(path).startsWith(Heading));
}

void TestHistory::damagedFileIsKeptAsideUnread_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray row = "2026-03-07,Ann,Cole,,f" + QByteArray(20, ',') + "\r\n";
    QTest::newRow("not CSV") << Heading + row + "a\"b\r\n"
                             << "line 3 is not in the CSV layout";
    QTest::newRow("another heading") << QByteArray("name,class\r\nAnn,10B\r\n")
                                     << "its first line is not the heading of the history";
    QTest::newRow("a row cut short") << Heading + row + "2026-03-08,Ben,Dale\r\n"
                                     << "line 3 holds 3 values where 25 belong";
    QTest::newRow("not UTF-8") << Heading + "2026-03-07,Ren\xE9" + QByteArray(23, ',') + "\r\n"
                               << "line 2 is not UTF-8 text";
}

void TestHistory::damagedFileIsKeptAsideUnread()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    writeBytes(path, bytes);

    // Saving while the damage stands writes nothing.
    const datafile::Outcome saved = history::append(path, historyEntry("Cara", "Eng", {{1, 1}}));
    QCOMPARE(saved.problem, datafile::Problem::Damaged);
    QCOMPARE(fileBytes(path), bytes);

    const history::Read read = history::load(path);
    QCOMPARE(read.outcome.problem, datafile::Problem::Damaged);
    QCOMPARE(read.outcome.reason, reason);
    QVERIFY(read.entries.isEmpty());
    const QString aside = dir->filePath(QStringLiteral("talvhistory-damaged.csv"));
    QCOMPARE(read.keptAs, aside);
    QCOMPARE(fileBytes(aside), bytes);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(datafile::message(QString::fromUtf16(history::What), path, read.outcome),
             QStringLiteral("The history of saved references \"%1\" is damaged: %2.")
                 .arg(QDir::toNativeSeparators(path), reason));

    // The next save begins a new history; a second damaged one is kept beside the first.
    QVERIFY(history::append(path, historyEntry("Cara", "Eng", {{1, 1}})).ok());
    writeBytes(path, bytes);
    QCOMPARE(history::load(path).keptAs,
             dir->filePath(QStringLiteral("talvhistory-damaged-2.csv")));
    QCOMPARE(fileBytes(aside), bytes);
}

void TestHistory::rowsOfTheFileAreKeptByteForByte()
{
    // As a spreadsheet may save it: every value quoted, the last line without its line end.
    QByteArray bytes = Heading;
    bytes += "\"2026-03-07\",\"Ann\",\"Cole\"" + QByteArray(22, ',') + "\"1\"";
    writeBytes(path, bytes);
    QVERIFY(history::append(path, historyEntry("Ben", "Dale", {})).ok());
    QCOMPARE(fileBytes(path),
             bytes + "\r\n2026-03-07,Ben,Dale,,/refs/rfda.doc" + QByteArray(20, ',') + "\r\n");
    const history::Read read = history::load(path);
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.entries.size(), 2);
    QCOMPARE(read.entries[0].student.family, QStringLiteral("Cole"));
    QCOMPARE(read.entries[0].sentences[9].type, 0); // a variant without its type is no choice
}

void TestHistory::failedWriteKeepsTheOldFile()
{
    QVERIFY(history::append(path, historyEntry("Ann", "Cole", {{1, 1}})).ok());
    const QByteArray before = fileBytes(path);
    datafile::failNextWriteForTests(path);
    const datafile::Outcome saved = history::append(path, historyEntry("Ben", "Dale", {{1, 2}}));
    QCOMPARE(saved.problem, datafile::Problem::Unwritable);
    QCOMPARE(fileBytes(path), before);
}

void TestHistory::unreadableFileIsNotOverwritten()
{
    QVERIFY(QDir().mkpath(path)); // a folder where the file should be
    QCOMPARE(history::append(path, historyEntry("Ann", "Cole", {})).problem,
             datafile::Problem::Unwritable);
    QCOMPARE(history::load(path).outcome.problem, datafile::Problem::Unreadable);
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
