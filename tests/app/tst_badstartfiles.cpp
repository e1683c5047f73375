#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/talvfiles.h"
#include "editors/rf3.h"
#include "testhome.h"

#include <QDir>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>

// Damaged files read at start-up: each gives one message naming it, and the program opens
// with what it has; nothing is written.
class TestBadStartFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedFile_data();
    void damagedFile();
};

void TestBadStartFiles::damagedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // a null array: the file is missing
    QTest::addColumn<bool>("named");       // random bytes may hold enough values to read silently

    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& c : random)
        c = char(generator.bounded(256));
    const QByteArray longLine = QByteArray(100000, 'x') + "\r\n";
    const QByteArray nuls("\0\0\0\r\n\0", 6);
    const QByteArray bareCr("a\rb\rc");

    for (const char* file : {"talvinfo.dat", "talvnames.dat", "sss.txt", "std.dat"}) {
        const QString name = QString::fromLatin1(file);
        if (name != u"talvinfo.dat") // a missing settings file is the first start
            QTest::addRow("%s missing", file) << name << QByteArray() << true;
        QTest::addRow("%s empty", file) << name << QByteArray("") << true;
        QTest::addRow("%s short", file) << name << QByteArray("one\r\ntwo\r\n") << true;
        QTest::addRow("%s random bytes", file) << name << random << false;
        QTest::addRow("%s long line", file) << name << longLine << true;
        QTest::addRow("%s NUL bytes", file) << name << nuls << true;
        QTest::addRow("%s bare CR", file) << name << bareCr << true;
    }
}

void TestBadStartFiles::damagedFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, named);

    TestHome home;
    home.installSuppliedData();
    const QString path = file == u"talvinfo.dat" ? home.settingsFile() : home.dataFolder() + file;
    if (bytes.isNull())
        QVERIFY(QFile::remove(path));
    else
        writeBytes(path, bytes);
    const auto before = [&] {
        QMap<QString, QByteArray> files;
        for (const QFileInfo& f : QDir(home.dataFolder()).entryInfoList(QDir::Files))
            files[f.fileName()] = fileBytes(f.absoluteFilePath());
        files[QStringLiteral("settings")] = fileBytes(home.settingsFile());
        return files;
    };
    const auto snapshot = before();

    auto m = home.startProgram();
    if (named) {
        QCOMPARE(home.messages.size(), 1);
        QVERIFY2(home.messages.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(home.messages.first()));
    } else {
        QVERIFY(home.messages.size() <= 1); // random settings name a data folder that is not there
    }
    m->form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m->form1.get()));
    QCOMPARE(m->form3->List1->count(), 10);
    QCOMPARE(before(), snapshot);
}

QTEST_MAIN(TestBadStartFiles)
#include "tst_badstartfiles.moc"
