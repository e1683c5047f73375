// The About box: its captions, closing with Enter and Esc, reading the registry and
// starting the system's information program.
#include "about/frmAbout.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "driving.h"
#include "memoryregistry.h"
#include "testhome.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using KeyValue = frmAbout::KeyValue;
using platform::Registry;

namespace {

// The two registry keys the System Info button reads, in this order: the value PATH of the first
// names the program itself, and the value MSINFO of the second names only the folder that holds
// it.
const QString InfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString LocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Takes the length explicitly because the data holds zero bytes: built from a plain C string, a
// QByteArray would end at the first zero, and the terminating zero or the upper bytes of a number
// would be lost.
QByteArray bytes(const char* data, int size)
{
    return QByteArray(data, size);
}

} // namespace

// Drives the box through the program's own menu, with an in-memory registry and a recorder of
// program starts in place of the real ones. What a click did is then read from three records: the
// starts in `started`, the messages in the test home, and the keys opened in `registry`.
class TestFrmAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Declared after `home`, so that it is destroyed first, the same order cleanup() keeps.
    std::unique_ptr<RFMODULE> m;
    QByteArray oldPath;
    MemoryRegistry registry;
    // One entry for each attempted start, the path and its arguments joined by blanks; an attempt
    // that fails is listed too.
    QStringList started;
    bool startWorks = true;

    // Opens the box by its menu action and returns the program's current box, or null if there is
    // none. The registry and the starter are replaced only after the box exists, so this must run
    // before a test presses a button or reads a key. Both refer to members of this test, which
    // outlive the box.
    frmAbout* openAbout()
    {
        m->form1->abouttalv->trigger();
        frmAbout* box = m->aboutBox;
        if (box) {
            box->registry = &registry;
            box->programStarter = [this](const platform::Program& program) {
                started.append((QStringList{program.path} + program.arguments).join(u' '));
                return startWorks;
            };
        }
        return box;
    }

    // An empty folder of programs, so that what the machine has installed plays no part.
    QString programsFolder() const { return home->path() + QStringLiteral("/bin"); }

private Q_SLOTS:
    // Runs before each data row too, so every row begins with a new home, an empty registry and no
    // recorded starts. The home comes first, because its data and the programs folder lie within
    // it; the old PATH is saved before it is replaced.
    void init()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        m = home->startProgram();
        oldPath = qgetenv("PATH");
        QDir().mkpath(programsFolder());
        qputenv("PATH", QFile::encodeName(programsFolder()));
        registry = MemoryRegistry();
        started.clear();
        startWorks = true;
    }

    // The program goes before the home it was started from.
    void cleanup()
    {
        qputenv("PATH", oldPath);
        m.reset();
        home.reset();
    }

    void showsTheProgramsNameAndVersion()
    {
        frmAbout* box = openAbout();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("About TALV"));
        // Compared with every blank in place, the 49 in the middle included, so a caption whose
        // blanks were folded would fail here.
        QCOMPARE(box->lblTitle->text(), QStringLiteral("TALV   by kestrane.") +
                                            QString(49, QLatin1Char(' ')) +
                                            QStringLiteral("This is a   32 bit program "));
        QCOMPARE(box->lblVersion->text(), QStringLiteral("version 3.1"));
        QCOMPARE(box->lblDisclaimer->text(), QStringLiteral("Warning: ..."));
        QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(box->cmdOK->isDefault());
        QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("&System Info..."));
        QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));

        // the program's icon is drawn in picIcon
        const QImage icon = box->picIcon->pixmap().toImage();
        QVERIFY(!icon.isNull());
        // A fully transparent picture is not null either, so the centre pixel must show something.
        QVERIFY(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)) > 0);

        openAbout();
        QCOMPARE(m->aboutBox.data(), box); // an open box is not doubled
    }

    void enterAndEscClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnSysInfo");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("Esc from System Info") << int(Qt::Key_Escape) << true;
    }

    void enterAndEscClose()
    {
        QFETCH(int, key);
        QFETCH(bool, focusOnSysInfo);
        frmAbout* box = openAbout();
        activate(box);
        if (focusOnSysInfo)
            box->cmdSysInfo->setFocus();
        // The key goes to the widget that has the focus, as a real key press does. The box has to
        // be active by now, since without an active window there is no focus widget to send to.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!box->isVisible());
        // A deferred deletion waits for the event loop, which a test function does not return to,
        // so it is carried out here before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m->aboutBox);
        // With the focus on System Info, Esc must close the box without pressing that button.
        QVERIFY(started.isEmpty());

        frmAbout* again = openAbout();
        QVERIFY(again && again->isVisible());
        QCOMPARE(again->windowTitle(), QStringLiteral("About TALV"));
    }

    void okAndTheCloseButtonDestroyTheBox()
    {
        // No deferred deletions are carried out between this click and the next opening, so the
        // menu is used while the closed box may still exist.
        QTest::mouseClick(openAbout()->cmdOK, Qt::LeftButton);
        // a box on its way out is never shown again: the menu builds a new one
        frmAbout* second = openAbout();
        QVERIFY(second->isVisible());
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m->aboutBox);
    }

    // The text passed in starts as "as passed", which tells three outcomes apart: replaced by the
    // value, emptied when nothing is read, or left untouched.
    void GetKeyValue_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<bool>("valueExists");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("out");
        // Fills the first two columns, key and value both present, and returns the row so that the
        // other four can be streamed into it. The rows for a missing key or value fill all six
        // themselves.
        const auto row = [](const char* name) -> QTestData& {
            return QTest::newRow(name) << true << true;
        };
        const quint32 text = Registry::TextType;
        const quint32 number = Registry::NumberType;
        row("text with its terminating zero")
            << text << bytes("C:\\Tools\\msinfo32.exe\0", 22) << int(KeyValue::Read)
            << QStringLiteral("C:\\Tools\\msinfo32.exe");
        row("text without a terminating zero")
            << text << QByteArray("C:\\Tools") << int(KeyValue::Read)
            << QStringLiteral("C:\\Tools");
        row("a zero alone") << text << bytes("\0", 1) << int(KeyValue::Read) << QString();
        // The limit is 1024 bytes, and a value that fills it needs no terminating zero; one byte
        // more, in the next row, is not read and empties the text.
        row("1024 characters fill the buffer")
            << text << QByteArray(1024, 'x') << int(KeyValue::Read) << QString(1024, u'x');
        row("larger than the buffer")
            << text << QByteArray(1025, 'x') << int(KeyValue::NotRead) << QString();
        // A value without data differs from a missing one: the result is Unusable rather than
        // NotRead, and the text stays as it was.
        row("size 0") << text << QByteArray() << int(KeyValue::Unusable)
                      << QStringLiteral("as passed");
        row("32-bit number with a zero top byte")
            << number << bytes("\x2a\0\0\0", 4) << int(KeyValue::Read) << QStringLiteral("42");
        // The lowest byte comes first: 78 56 34 12 is 0x12345678, which is 305419896 in decimal.
        row("32-bit number of four bytes") << number << bytes("\x78\x56\x34\x12", 4)
                                           << int(KeyValue::Read) << QStringLiteral("305419896");
        // A type that is neither text nor number still counts as read, though the text is not
        // changed.
        row("another type leaves the text") << quint32(3) << QByteArray("xyz")
                                            << int(KeyValue::Read) << QStringLiteral("as passed");
        QTest::newRow("missing value")
            << true << false << text << QByteArray() << int(KeyValue::NotRead) << QString();
        QTest::newRow("missing key")
            << false << false << text << QByteArray() << int(KeyValue::NotRead) << QString();
    }

    void GetKeyValue()
    {
        QFETCH(bool, keyExists);
        QFETCH(bool, valueExists);
        QFETCH(quint32, type);
        QFETCH(QByteArray, stored);
        QFETCH(int, result);
        QFETCH(QString, out);
        if (keyExists)
            registry.addKey(InfoKey);
        if (valueExists)
            registry.setValue(InfoKey, QStringLiteral("PATH"), type, stored);

        QString text = QStringLiteral("as passed");
        const KeyValue read =
            openAbout()->GetKeyValue(Registry::LocalMachine, InfoKey, QStringLiteral("PATH"), text);
        QCOMPARE(int(read), result);
        QCOMPARE(text, out);
        QCOMPARE(registry.openKeys, 0); // the key is closed whatever happened
        // An attempt on a missing key is recorded as well, so this holds for every row.
        QCOMPARE(registry.keysOpened, QStringList{InfoKey});
    }

    // The number of keys read shows how far the search went: 1 when the PATH value settles the
    // matter, even by failing, and 2 when it is missing and the location is tried. A program on
    // the system's PATH comes last.
    void StartSysInfo_data()
    {
        QTest::addColumn<QByteArray>("pathValue"); // null: no such value
        QTest::addColumn<bool>("locationValue");   // the folder of the test, as text
        QTest::addColumn<bool>("programInFolder"); // MSINFO32.EXE lies in that folder
        QTest::addColumn<bool>("programOnPath");   // an information program on the PATH
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<QString>("expectedStart"); // what is started, "" for nothing
        QTest::addColumn<int>("keysRead");
        const QByteArray none;
        const QByteArray program("C:\\Windows\\msinfo32.exe", 24);
        QTest::newRow("PATH names the program") << program << true << true << true << true
                                                << QStringLiteral("C:\\Windows\\msinfo32.exe") << 1;
        QTest::newRow("only the location, without MSINFO32.EXE")
            << none << true << false << false << true << QString() << 2;
        QTest::newRow("only the location, with MSINFO32.EXE")
            << none << true << true << false << true << QStringLiteral("<folder>/MSINFO32.EXE")
            << 2;
        QTest::newRow("neither key, nothing on the PATH")
            << none << false << false << false << true << QString() << 2;
        QTest::newRow("neither key, an information program on the PATH")
            << none << false << false << true << true << QStringLiteral("<bin>/hardinfo") << 2;
        // The failed start is still expected in the record, and no other place is tried after it.
        QTest::newRow("the program does not start")
            << program << false << false << false << false
            << QStringLiteral("C:\\Windows\\msinfo32.exe") << 1;
        // The lone zero reads as an empty name: nothing is started, and the location is not tried
        // although its program is there.
        QTest::newRow("an empty program name")
            << bytes("\0", 1) << true << true << true << true << QString() << 1;
        // QByteArray("") is empty but not null, so the value is stored with size 0; a null array
        // would mean no value at all.
        QTest::newRow("a value of size 0 ends the attempt")
            << QByteArray("") << true << true << true << true << QString() << 1;
    }

    void StartSysInfo()
    {
        QFETCH(QByteArray, pathValue);
        QFETCH(bool, locationValue);
        QFETCH(bool, programInFolder);
        QFETCH(bool, programOnPath);
        QFETCH(bool, startWorks);
        QFETCH(QString, expectedStart);
        QFETCH(int, keysRead);
        // The fetched column hides the member of the same name, and the starter reads the member.
        this->startWorks = startWorks;

        const QString folder = home->path() + QStringLiteral("/msinfo");
        QDir().mkpath(folder);
        if (!pathValue.isNull())
            registry.setValue(InfoKey, QStringLiteral("PATH"), Registry::TextType, pathValue);
        if (locationValue)
            registry.setValue(LocationKey, QStringLiteral("MSINFO"), Registry::TextType,
                              QFile::encodeName(folder));
        if (programInFolder)
            writeBytes(folder + QStringLiteral("/MSINFO32.EXE"), "MZ");
        if (programOnPath) {
#ifdef Q_OS_WIN
            // Ends this row alone; the others still run.
            QSKIP("Windows has no information program of the PATH to fall back on");
#endif
            const QString tool = programsFolder() + QStringLiteral("/hardinfo");
            writeBytes(tool, "#!/bin/sh\n");
            // On Unix a file on the PATH counts as a program only if it may be executed.
            QVERIFY(QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner));
        }

        frmAbout* box = openAbout();
        QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);

        // The rows are built before init() makes the home, so they carry placeholders for folders
        // whose paths are known only now.
        expectedStart.replace(QStringLiteral("<folder>"), folder);
        expectedStart.replace(QStringLiteral("<bin>"), programsFolder());
        const bool running = !expectedStart.isEmpty() && startWorks;
        QCOMPARE(started, expectedStart.isEmpty() ? QStringList() : QStringList{expectedStart});
        // The message appears both when nothing was found to start and when the start failed, once
        // in either case.
        QCOMPARE(home->messages, running ? QStringList() : QStringList{Unavailable});
        QCOMPARE(registry.keysOpened.size(), keysRead);
        QCOMPARE(registry.openKeys, 0);
        QVERIFY(box->isVisible()); // the box stays open either way
    }

    // Builds the box directly instead of through openAbout(), so it keeps the registry it was
    // constructed with. The outcome must match that of a missing key in memory: not read, and the
    // text emptied.
    void theSystemRegistryHereHasNoKeys()
    {
        QString text = QStringLiteral("as passed");
        frmAbout box(*m, nullptr);
        QCOMPARE(box.GetKeyValue(Registry::LocalMachine, InfoKey, QStringLiteral("PATH"), text),
                 KeyValue::NotRead);
        QVERIFY(text.isEmpty());
    }
};

// Creates the QApplication that widgets need and runs the private slots, with init() and cleanup()
// around each row.
QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
