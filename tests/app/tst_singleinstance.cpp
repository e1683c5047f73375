#include "driving.h"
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

// One TALV at a time for each user. This test starts the program as main() does and then
// the built program beside it: the second start ends, touching no file, and the running
// TALV comes to the front; a lock left by a killed TALV does not block the next start.
class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartBringsTheRunningOneToTheFront_data();
    void secondStartBringsTheRunningOneToTheFront();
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
        QProcess killed;
        start(killed);
        const qint64 pid = killed.processId();
        QTRY_VERIFY_WITH_TIMEOUT(lockHolder() == pid && QFileInfo::exists(home.settingsFile()),
                                 StartTimeoutMs);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QCOMPARE(lockHolder(), pid); // left behind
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

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
