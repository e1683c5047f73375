#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/program.h"
#include "app/rfmodule.h"
#include "driving.h"
#include "platform/paths.h"
#include "testhome.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

// One TALV at a time for each user. This test starts the program as main() does and then
// the built program beside it: the second start ends, touching no file, and the running
// TALV comes to the front; a lock left by a killed TALV does not block the next start, not
// even in a read-only folder; one that cannot be made is told; a TALV asked to end lets its
// lock go.
class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartBringsTheRunningOneToTheFront_data();
    void secondStartBringsTheRunningOneToTheFront();
    void aReadOnlyFolderGuardsWithTheLockLeftThere_data();
    void aReadOnlyFolderGuardsWithTheLockLeftThere();
    void askedToEndItLetsItsLockGo_data();
    void askedToEndItLetsItsLockGo();
};

namespace {

constexpr int StartTimeoutMs = 20000;

// Starts the built program; it inherits the test's home and its offscreen platform.
void start(QProcess& program)
{
    program.start(QStringLiteral(TALV_PROGRAM), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
}

QString lockFile()
{
    return platform::userDataFolder() + QStringLiteral("talv.lock");
}

// The process that holds the lock, as the lock file names it; 0 when there is none.
qint64 lockHolder()
{
    QFile lock(lockFile());
    return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
}

// Every file under `folder` with its bytes and when it was last written.
QMap<QString, std::pair<QByteArray, QDateTime>> filesUnder(const QString& folder)
{
    QMap<QString, std::pair<QByteArray, QDateTime>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = {fileBytes(path), QFileInfo(path).lastModified()};
    }
    return files;
}

// Starts the built program and kills it once it holds the lock, which it leaves behind.
void leaveLockBehind(const TestHome& home)
{
    QProcess killed;
    start(killed);
    const qint64 pid = killed.processId();
    QTRY_VERIFY_WITH_TIMEOUT(lockHolder() == pid && QFileInfo::exists(home.settingsFile()),
                             StartTimeoutMs);
    killed.kill();
    QVERIFY(killed.waitForFinished());
    QCOMPARE(lockHolder(), pid);
}

// A folder made read-only while it lives: by its permissions, and where the test runs as
// root, whom permissions do not stop, by the file system's immutable flag as well.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder(folder)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
#ifdef Q_OS_LINUX
        if (::geteuid() == 0 && !setImmutable(true))
            refused = QStringLiteral("the folder cannot be made immutable: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
#endif
    }
    ~ReadOnlyFolder()
    {
#ifdef Q_OS_LINUX
        if (::geteuid() == 0)
            setImmutable(false);
#endif
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString refused; // why the folder could not be made read-only; empty when it is

private:
#ifdef Q_OS_LINUX
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return set;
    }
#endif
    QString folder;
};

} // namespace

void TestSingleInstance::secondStartBringsTheRunningOneToTheFront_data()
{
    QTest::addColumn<bool>("afterAKilledOne"); // a TALV was killed holding the lock
    QTest::addColumn<bool>("minimised");
    QTest::newRow("behind another window") << false << false;
    QTest::newRow("minimised") << false << true;
    QTest::newRow("after a killed TALV") << true << false;
}

void TestSingleInstance::secondStartBringsTheRunningOneToTheFront()
{
    QFETCH(bool, afterAKilledOne);
    QFETCH(bool, minimised);
    TestHome home;
    if (afterAKilledOne) {
        leaveLockBehind(home);
        if (QTest::currentTestFailed())
            return;
    }

    frmsplash::pauseMs = 0;
    RFMODULE module;
    module.warn = [&home](const QString& message) { home.messages.append(message); };
    const auto running = startProgram(module);
    QVERIFY(running);
    QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
    QCOMPARE(fileMode(lockFile()), QStringLiteral("0600"));
    QTRY_VERIFY(module.form1 && module.form1->isVisible());
    QCOMPARE(home.messages, QStringList());
    Form1& main = *module.form1;
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QWidget other;
    activate(&other);
    if (minimised)
        main.showMinimized();
    QVERIFY(!main.isActiveWindow());
    const auto before = filesUnder(home.path());

    QProcess second;
    start(second);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, StartTimeoutMs);
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             second.readAllStandardError().constData());
    QTRY_VERIFY(main.isActiveWindow());
    QVERIFY(!(main.windowState() & Qt::WindowMinimized));
    QCOMPARE(filesUnder(home.path()), before);
    QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
}

void TestSingleInstance::aReadOnlyFolderGuardsWithTheLockLeftThere_data()
{
    QTest::addColumn<bool>("leftBehind"); // by a TALV killed holding it
    QTest::newRow("a lock left behind in a read-only folder") << true;
    QTest::newRow("a read-only folder without a lock") << false;
}

// In a folder it cannot write to, TALV takes the lock a killed TALV left there, which the
// system no longer holds; where there is none and it cannot make one, it starts and says once
// why it cannot keep a second TALV from starting.
void TestSingleInstance::aReadOnlyFolderGuardsWithTheLockLeftThere()
{
    QFETCH(bool, leftBehind);
    TestHome home;
    leaveLockBehind(home); // the first start installs the data set
    if (QTest::currentTestFailed())
        return;
    if (!leftBehind)
        QVERIFY(QFile::remove(lockFile()));
    const ReadOnlyFolder readOnly(platform::userDataFolder());
    if (!readOnly.refused.isEmpty())
        QSKIP(qPrintable(readOnly.refused));

    frmsplash::pauseMs = 0;
    RFMODULE module;
    module.warn = [&home](const QString& message) { home.messages.append(message); };
    const auto running = startProgram(module);
    QVERIFY(running);
    QTRY_VERIFY(module.form1 && module.form1->isVisible());
    QCOMPARE(module.holdsLock, leftBehind);
    if (leftBehind) {
        QCOMPARE(home.messages, QStringList());
        QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
    } else {
        QCOMPARE(home.messages,
                 QStringList{QStringLiteral("Another TALV may be running: the lock \"%1\" could "
                                            "not be taken, so two could change the same files. "
                                            "Close any other TALV.")
                                 .arg(QDir::toNativeSeparators(lockFile()))});
        QVERIFY(!QFileInfo::exists(lockFile()));
    }
}

void TestSingleInstance::askedToEndItLetsItsLockGo_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("loaded"); // the signal comes once the start's pauses are over
    QTest::newRow("SIGTERM while it starts") << int(SIGTERM) << false;
    QTest::newRow("SIGTERM once it runs") << int(SIGTERM) << true;
    QTest::newRow("SIGINT once it runs") << int(SIGINT) << true;
}

// A TALV that the system asks to end (at logout, or Ctrl+C in a terminal) ends as when it is
// closed, and the next start finds no lock.
void TestSingleInstance::askedToEndItLetsItsLockGo()
{
    QFETCH(int, signal);
    QFETCH(bool, loaded);
    TestHome home;
    QProcess program;
    start(program);
    QTRY_VERIFY_WITH_TIMEOUT(lockHolder() == program.processId(), StartTimeoutMs);
    if (loaded) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.settingsFile()), StartTimeoutMs);
        QTest::qWait(2000); // the splash window's pauses, and the loading after them
    }
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(StartTimeoutMs));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
    QVERIFY(!QFileInfo::exists(lockFile()));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
