// The school's defaults as Windows keeps them: values of the policy key, which the MSI writes.
#include "memoryregistry.h"
#include "platform/schooldefaults.h"

#include <QTest>

// Fills an in-memory registry with one policy key for each data row and compares the three
// defaults that platform::defaultsInRegistry finds there. The rows say whether the key exists and
// which bytes the school and bank values hold, and policyKeyValues stores them before it asks for
// the defaults. It also checks the source reported and the number of keys left open.
class TestSchoolDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void policyKeyValues_data();
    void policyKeyValues();
};

void TestSchoolDefaults::policyKeyValues_data()
{
    QTest::addColumn<bool>("key");
    QTest::addColumn<QByteArray>("school"); // stored with its terminating zero; empty: none
    QTest::addColumn<QByteArray>("bank");
    QTest::addColumn<QStringList>("read"); // school, bank folder, save folder
    QTest::newRow("no key") << false << QByteArray() << QByteArray() << QStringList{"", "", ""};
    QTest::newRow("the key without values")
        << true << QByteArray() << QByteArray() << QStringList{"", "", ""};
    // The school's 16 characters are stored as 17 bytes, the last one a zero; the bank path has 15
    // characters in 15 bytes, with no zero. Both must read as plain text.
    QTest::newRow("the school and the bank")
        << true << QByteArray("Moorside Academy", 17) << QByteArray("\\\\srv\\talv\\bank", 15)
        << QStringList{"Moorside Academy", "\\\\srv\\talv\\bank", ""};
    // A transform that left a property empty writes an empty value.
    QTest::newRow("an empty value is none")
        << true << QByteArray("", 1) << QByteArray("  S:\\bank  ")
        << QStringList{"", "S:\\bank", ""};
}

void TestSchoolDefaults::policyKeyValues()
{
    QFETCH(bool, key);
    QFETCH(QByteArray, school);
    QFETCH(QByteArray, bank);
    QFETCH(QStringList, read);
    MemoryRegistry registry;
    const QString path = QStringLiteral("Software\\Policies\\TALV");
    if (key)
        registry.addKey(path);
    // A default-built QByteArray is null and stores no value. The single zero byte of the last row
    // is not null, so that value exists but is empty.
    if (!school.isNull())
        registry.setValue(path, QStringLiteral("SchoolName"), platform::Registry::TextType, school);
    if (!bank.isNull())
        registry.setValue(path, QStringLiteral("BankFolder"), platform::Registry::TextType, bank);
    const talvfiles::SchoolDefaults defaults = platform::defaultsInRegistry(registry);
    QCOMPARE((QStringList{defaults.schoolName, defaults.bankFolder, defaults.saveFolder}), read);
    // The key is named as the source just when any() holds; otherwise the source must be empty.
    QCOMPARE(defaults.source,
             defaults.any() ? QStringLiteral("HKEY_LOCAL_MACHINE\\") + path : QString());
    // A key opened for reading must have been closed again.
    QCOMPARE(registry.openKeys, 0);
}

QTEST_MAIN(TestSchoolDefaults)
#include "tst_schooldefaults.moc"
