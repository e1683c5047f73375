// The files of our own that go with a shared bank: its setting, its lock, its versions.
#include "core/sharedbank.h"
#include "filebytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The tests share one temporary folder, so a file left by one row is still there for the next
// unless it is removed or overwritten.
class TestSharedBankFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingReadBack_data();
    void settingReadBack();
    void lockReadBack_data();
    void lockReadBack();
    void versionsNewestFirst();

private:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

void TestSharedBankFiles::settingReadBack_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("folder");
    // A null array means that no file is written. It differs from an empty line, which is a
    // decision in itself: set is true and the folder is empty.
    QTest::newRow("no file: the school decides") << QByteArray() << false << QString();
    QTest::newRow("an empty line: the teacher's own bank") << QByteArray("\r\n") << true << "";
    QTest::newRow("a folder") << QByteArray("\\\\srv\\talv\\bank\r\n") << true
                              << "\\\\srv\\talv\\bank";
    // The literal is split because the a that follows would be read as a further hex digit of
    // \xa7.
    QTest::newRow("UTF-8, no line end") << QByteArray("/srv/Fran\xc3\xa7"
                                                      "ais")
                                        << true << QString::fromUtf8("/srv/Français");
}

void TestSharedBankFiles::settingReadBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, set);
    QFETCH(QString, folder);
    const QString path = file(QStringLiteral("talvbank.txt"));
    // Without this, the file of an earlier row could stand in for the missing one.
    QFile::remove(path);
    if (!bytes.isNull())
        writeBytes(path, bytes);
    const sharedbank::Setting read = sharedbank::readSetting(path);
    // A missing file counts as success too, not as a failure to read.
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.set, set);
    QCOMPARE(read.folder, folder);
    if (!set)
        return;
    // Only the folder is compared after writing, as the bytes need not be the same: one row has no
    // line end.
    QVERIFY(sharedbank::writeSetting(path, folder).ok());
    QCOMPARE(sharedbank::readSetting(path).folder, folder);
}

void TestSharedBankFiles::lockReadBack_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: written from the lock below
    QTest::addColumn<QString>("user");     // as read; empty: no one is named
    QTest::newRow("written and read back") << QByteArray() << "Ann, Head of English";
    QTest::newRow("damaged: held by no one named")
        << QByteArray("user,computer\r\nann,\"PC\r\n") << "";
    QTest::newRow("another heading") << QByteArray("who,where,when,run\r\nann,PC,x,1\r\n") << "";
}

void TestSharedBankFiles::lockReadBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, user);
    const QString path = file(QStringLiteral("talvbank.lock"));
    // The comma in the user's name forces quotes in the file, and the time is in UTC, which is
    // written with a Z.
    const sharedbank::Lock lock{QStringLiteral("Ann, Head of English"), QStringLiteral("PC-12"),
                                QDateTime(QDate(2026, 3, 7), QTime(10, 15, 30), Qt::UTC),
                                QStringLiteral("5e0c")};
    writeBytes(path, bytes.isNull() ? sharedbank::lockBytes(lock) : bytes);
    const sharedbank::LockRead read = sharedbank::readLock(path);
    // Even a damaged file gives a lock, so a bank whose lock cannot be understood counts as held.
    QVERIFY(read.lock);
    QCOMPARE(read.lock->user, user);
    if (bytes.isNull()) {
        QCOMPARE(*read.lock, lock);
        QCOMPARE(fileBytes(path), QByteArray("user,computer,since,session\r\n\"Ann, Head of "
                                             "English\",PC-12,2026-03-07T10:15:30Z,5e0c\r\n"));
    } else {
        // Held since it was last changed: taken over only once that is 12 hours ago.
        QCOMPARE(read.lock->since, QFileInfo(path).lastModified());
        // The file was written a moment ago, so the lock is fresh now and stale one second past
        // twelve hours, at 43201 seconds.
        QVERIFY(!sharedbank::stale(*read.lock, QDateTime::currentDateTime()));
        QVERIFY(sharedbank::stale(*read.lock, QDateTime::currentDateTime().addSecs(12 * 3600 + 1)));
    }
    // With the file gone there is no lock at all, unlike with a damaged one.
    QFile::remove(path);
    QVERIFY(!sharedbank::readLock(path).lock);
}

void TestSharedBankFiles::versionsNewestFirst()
{
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 0));
    QCOMPARE(sharedbank::versionName(at), QStringLiteral("2026-03-07_090500"));
    // The last four names must be left out: a suffix of 1, a time without seconds, a plain word
    // and a thirteenth month. A second version within the same second starts at 2.
    for (const char* name : {"2026-03-07_090500", "2026-03-07_090500-2", "2026-03-07_090500-10",
                             "2026-03-08_000001", "2025-12-31_235959", "2026-03-07_090500-1",
                             "2026-03-07_0905", "notes", "2026-13-01_000000"})
        QVERIFY(QDir().mkpath(file(QStringLiteral("versions/") + QLatin1String(name))));
    // Suffixes are compared as numbers, so 10 is newer than 2, although as text it would sort
    // before it. The name without a suffix is the oldest of its second.
    QCOMPARE(sharedbank::versions(file(QStringLiteral("versions"))),
             (QStringList{"2026-03-08_000001", "2026-03-07_090500-10", "2026-03-07_090500-2",
                          "2026-03-07_090500", "2025-12-31_235959"}));
    // The suffix only tells apart versions of the same second and does not change the time read
    // from the name.
    QCOMPARE(sharedbank::versionTime(QStringLiteral("2026-03-07_090500-2")), at);
}

QTEST_MAIN(TestSharedBankFiles)
#include "tst_sharedbankfiles.moc"
