/*
 * Checks how the personal word list is read and written, always against the bytes on disk. Each
 * test works in its own temporary folder, which is removed with the QTemporaryDir. Reading has
 * three outcomes to tell apart: a usable list, a damaged one that is set aside, and a missing
 * file.
 */
#include "core/wordlist.h"
#include "filebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The personal word list's layout: one word a line, UTF-8, LF line ends.
class TestWordList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void writtenByteForByte();
};

void TestWordList::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("as written") << QByteArray("colour\nThompson\n")
                                << QStringList{"colour", "Thompson"} << false;
    // Blanks and the CR round a word are removed, empty lines are dropped, and the last word
    // counts without a line end.
    QTest::newRow("CR LF, blanks, blank lines, no last line end")
        << QByteArray("  colour \r\n\r\n\nThompson") << QStringList{"colour", "Thompson"} << false;
    QTest::newRow("letters beyond ASCII")
        << QByteArray("Dvo\xc5\x99\xc3\xa1k\n") << QStringList{QStringLiteral("Dvořák")} << false;
    QTest::newRow("empty") << QByteArray() << QStringList{} << false;
    // In UTF-8 the byte E9 must be followed by two continuation bytes; here a line feed follows,
    // so the bytes cannot be decoded.
    QTest::newRow("Windows-1252, not UTF-8") << QByteArray("caf\xe9\n") << QStringList{} << true;
    // The length is given because the array would otherwise end at the zero byte and hold just
    // "ab".
    QTest::newRow("binary") << QByteArray("ab\0cd\n", 6) << QStringList{} << true;
}

void TestWordList::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, words);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvwords.txt"));
    writeBytes(path, bytes);

    const wordlist::Read list = wordlist::read(path);
    QCOMPARE(list.words, words);
    QCOMPARE(list.outcome.problem, damaged ? fileio::Problem::Damaged : fileio::Problem::None);
    if (damaged) {
        // Kept aside whole, so that the next word added begins a new list.
        QVERIFY(list.outcome.reason.contains(u"UTF-8"));
        QCOMPARE(list.keptAs, dir.filePath(QStringLiteral("talvwords-damaged.txt")));
        QCOMPARE(fileBytes(list.keptAs), bytes);
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QCOMPARE(list.keptAs, QString());
        // Reading leaves a usable file as it was, even one with CR LF and stray blanks.
        QCOMPARE(fileBytes(path), bytes);
    }
}

void TestWordList::writtenByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvwords.txt"));
    const QStringList words{QStringLiteral("Okonkwo"), QStringLiteral("Dvořák")};
    // This has to come before the write: a file that does not exist is reported as Missing, not as
    // an empty list.
    QCOMPARE(wordlist::read(path).outcome.problem, fileio::Problem::Missing);
    QVERIFY(wordlist::write(path, words).ok());
    QCOMPARE(fileBytes(path), QByteArray("Okonkwo\nDvo\xc5\x99\xc3\xa1k\n"));
    QCOMPARE(wordlist::read(path).words, words);
}

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
