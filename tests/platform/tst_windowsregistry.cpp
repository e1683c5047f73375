// Windows: the About box reads the registry through the Win32 calls, values of a key of the
// test's own under HKEY_LOCAL_MACHINE.
#include "about/frmAbout.h"
#include "app/rfmodule.h"
#include "testhome.h"

#include <QTest>

#include <windows.h>

using KeyValue = frmAbout::KeyValue;

namespace {

// Stores a value in the real registry and compares what frmAbout::GetKeyValue returns with what it
// leaves in the text passed to it. The key's name holds the process id, so test programs running
// side by side use different keys. For each test init makes a fresh home and program, because an
// About box is built on an RFMODULE, and cleanup removes the key before both. Creating a key under
// HKEY_LOCAL_MACHINE takes administrator rights; without them GetKeyValue fails at
// RegCreateKeyExA.
const QString Key = QStringLiteral("SOFTWARE\\talv-test-%1").arg(GetCurrentProcessId());

} // namespace

class TestWindowsRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Declared after home so that it is destroyed before it, the order cleanup keeps too.
    std::unique_ptr<RFMODULE> m;

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        m = home->startProgram();
    }

    void cleanup()
    {
        // Each row starts without the key, so the row that stores no value cannot find that of an
        // earlier row.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, Key.toLatin1().constData());
        m.reset();
        home.reset();
    }

    // The rows pair each result with its effect on the text: NotRead empties it, Unusable leaves
    // it alone, and Read replaces it unless the type is one that is not turned into text.
    void GetKeyValue_data()
    {
        QTest::addColumn<quint32>("type"); // 0: the value is not stored
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("text with its terminating zero")
            << quint32(REG_SZ) << QByteArray("C:\\Windows\\msinfo32.exe", 24) << int(KeyValue::Read)
            << QStringLiteral("C:\\Windows\\msinfo32.exe");
        QTest::newRow("text without a terminating zero")
            << quint32(REG_SZ) << QByteArray("C:\\Tools") << int(KeyValue::Read)
            << QStringLiteral("C:\\Tools");
        // The low byte comes first, so 78 56 34 12 is 0x12345678, which is 305419896 in decimal.
        QTest::newRow("32-bit number") << quint32(REG_DWORD) << QByteArray("\x78\x56\x34\x12", 4)
                                       << int(KeyValue::Read) << QStringLiteral("305419896");
        QTest::newRow("another type leaves the text")
            << quint32(REG_BINARY) << QByteArray("ab") << int(KeyValue::Read)
            << QStringLiteral("as passed");
        QTest::newRow("empty") << quint32(REG_SZ) << QByteArray() << int(KeyValue::Unusable)
                               << QStringLiteral("as passed");
        QTest::newRow("longer than the buffer")
            << quint32(REG_SZ) << QByteArray(2000, 'x') << int(KeyValue::NotRead) << QString();
        QTest::newRow("the key without the value")
            << quint32(0) << QByteArray() << int(KeyValue::NotRead) << QString();
    }

    void GetKeyValue()
    {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        QFETCH(QString, text);
        HKEY key = nullptr;
        QCOMPARE(RegCreateKeyExA(HKEY_LOCAL_MACHINE, Key.toLatin1().constData(), 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                 LONG(ERROR_SUCCESS));
        if (type != 0) {
            QCOMPARE(RegSetValueExA(key, "Value", 0, type,
                                    reinterpret_cast<const BYTE*>(data.constData()), data.size()),
                     LONG(ERROR_SUCCESS));
        }
        RegCloseKey(key);

        frmAbout box(*m, nullptr);
        // A text that is neither empty nor stored in the registry shows whether the call left it,
        // emptied it or replaced it.
        QString out = QStringLiteral("as passed");
        QCOMPARE(int(box.GetKeyValue(platform::Registry::LocalMachine, Key, QStringLiteral("Value"),
                                     out)),
                 result);
        QCOMPARE(out, text);
    }

    void missingKey()
    {
        frmAbout box(*m, nullptr);
        QString out = QStringLiteral("as passed");
        // Here the key itself is missing, not just the value as in the last row of GetKeyValue;
        // the outcome must be the same.
        QCOMPARE(box.GetKeyValue(platform::Registry::LocalMachine, Key + QStringLiteral("\\none"),
                                 QStringLiteral("Value"), out),
                 KeyValue::NotRead);
        QVERIFY(out.isEmpty());
    }
};

QTEST_MAIN(TestWindowsRegistry)
#include "tst_windowsregistry.moc"
