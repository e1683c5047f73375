#include "form1.h"
#include "frmsplash.h"
#include "paths.h"
#include "program.h"
#include "rfmodule.h"
#include "testhome.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

// One TALV at a time for each user, tried with the built program: a second start brings
// the running one to the front and ends; a lock left by a killed program does not block.
class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void secondStartBringsTheRunningOneToTheFront_data();
    void secondStartBringsTheRunningOneToTheFront();
    void lockOfAKilledProgramIsTakenOver();

private:
    std::unique_ptr<TestHome> home;
    // Every file of the home with its bytes and when it was last written.
    QMap<QString, std::pair<QByteArray, QDateTime>> homeFiles() const;
};

namespace {

constexpr int StartTimeoutMs = 20000;

// Starts the built program in the test's home, on the offscreen platform like the test.
void start(QProcess& program)
{
    program.start(QStringLiteral(TALV_PROGRAM), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
}

// The process that holds the lock, as the lock file names it; 0 when there is none.
qint64 lockHolder()
{
    QFile lock(platform::userDataFolder() + QStringLiteral("talv.lock"));
    return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
}

} // namespace

void TestSingleInstance::init()
{
    home = std::make_unique<TestHome>();
}

QMap<QString, std::pair<QByteArray, QDateTime>> TestSingleInstance::homeFiles() const
{
    QMap<QString, std::pair<QByteArray, QDateTime>> files;
    QDirIterator it(home->path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = {fileBytes(path), QFileInfo(path).lastModified()};
    }
    return files;
}

void TestSingleInstance::secondStartBringsTheRunningOneToTheFront_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("behind another window") << false;
    QTest::newRow("minimised") << true;
}

void TestSingleInstance::secondStartBringsTheRunningOneToTheFront()
{
    QFETCH(bool, minimised);
    frmsplash::pauseMs = 0;
    RFMODULE module;
    module.warn = [this](const QString& message) { home->messages.append(message); };
    const auto running = startProgram(module); // a first start, in this process
    QVERIFY(running);
    QTRY_VERIFY(module.form1 && module.form1->isVisible());
    QCOMPARE(home->messages, QStringList());
    Form1& main = *module.form1;
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    if (minimised)
        main.showMinimized();
    QVERIFY(!main.isActiveWindow());
    const auto before = homeFiles();

    QProcess second;
    start(second);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, StartTimeoutMs);
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             second.readAllStandardError().constData());
    QTRY_VERIFY(main.isActiveWindow());
    QVERIFY(!(main.windowState() & Qt::WindowMinimized));
    QCOMPARE(homeFiles(), before);
}

void TestSingleInstance::lockOfAKilledProgramIsTakenOver()
{
    QProcess first;
    start(first);
    const qint64 killed = first.processId();
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), killed, StartTimeoutMs);
    first.kill();
    QVERIFY(first.waitForFinished());
    QCOMPARE(lockHolder(), killed); // the lock is left behind

    QProcess next;
    start(next);
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), next.processId(), StartTimeoutMs);
    QCOMPARE(next.state(), QProcess::Running);
    QCOMPARE(fileMode(platform::userDataFolder() + QStringLiteral("talv.lock")),
             QStringLiteral("0600"));

    // The program that took the lock over is the one running: a start against it ends.
    QProcess again;
    start(again);
    QTRY_COMPARE_WITH_TIMEOUT(again.state(), QProcess::NotRunning, StartTimeoutMs);
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);
    QCOMPARE(lockHolder(), next.processId());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
