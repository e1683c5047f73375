// Windows: one TALV at a time for each user, through a lock file and a named event. Two
// claims in one program stand for two starts, since a program started by a test cannot be
// given the test's home on Windows.
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QTest>

class TestWindowsSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondClaimAsksTheFirstToComeToTheFront()
    {
        TestHome home;
        platform::SingleInstance first(platform::userDataFolder());
        QSignalSpy front(&first, &platform::SingleInstance::frontRequested);
        QVERIFY(first.claim());
        {
            platform::SingleInstance second(platform::userDataFolder());
            QVERIFY(!second.claim());
        }
        QTRY_COMPARE(front.count(), 1);
    }
};

QTEST_MAIN(TestWindowsSingleInstance)
#include "tst_windowssingleinstance.moc"
