// Windows: the settings file lives in the teacher's own folder, since a teacher's account
// cannot write under Program Files; the file earlier versions kept at the fixed path there is
// read until the settings are first saved.
#include "app/firststart.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/talvfiles.h"
#include "platform/paths.h"
#include "settings/rf2.h"
#include "testhome.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

// Checks which of two settings files the program uses: the per-user one or the fixed one under
// Program Files. One test compares the real Windows paths, one goes through the four combinations
// of files present, and the last goes from the fixed file through a save in the form to a restart.
// TestHome moves both paths under its own folder, so the test of the real paths makes none, while
// the two that write files make it first.
class TestSettingsPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePerUserFolderOfWindows();
    void fileRead_data();
    void fileRead();
    void fixedFileIsReadUntilTheSettingsAreSaved();
};

void TestSettingsPath::thePerUserFolderOfWindows()
{
    // Qt builds AppDataLocation from the application's name, which would otherwise be that of the
    // test program.
    QCoreApplication::setApplicationName(QStringLiteral("talv"));
    const QString perUser = platform::settingsSavePath();
    QCOMPARE(perUser,
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/talvinfo.dat");
    // APPDATA comes with backslashes while Qt's paths use slashes, and the case of letters does
    // not count in Windows paths.
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY2(!appData.isEmpty() && perUser.startsWith(appData + "/", Qt::CaseInsensitive),
             qPrintable(perUser));
    QCOMPARE(platform::fixedSettingsFilePath(),
             QStringLiteral("c:/program files/talv/talvinfo.dat"));
}

void TestSettingsPath::fileRead_data()
{
    QTest::addColumn<bool>("perUserExists");
    QTest::addColumn<bool>("fixedExists");
    QTest::addColumn<bool>("fixedIsRead");
    QTest::newRow("neither: the per-user one, for the first start to write")
        << false << false << false;
    QTest::newRow("only the fixed one") << false << true << true;
    QTest::newRow("only the per-user one") << true << false << false;
    QTest::newRow("both: the per-user one, saved since") << true << true << false;
}

void TestSettingsPath::fileRead()
{
    QFETCH(bool, perUserExists);
    QFETCH(bool, fixedExists);
    QFETCH(bool, fixedIsRead);
    TestHome home;
    const QString perUser = platform::settingsSavePath();
    const QString fixed = platform::fixedSettingsFilePath();
    // Checked before anything is written, so that a path outside the test's home stops the test
    // and real settings are not overwritten.
    QVERIFY(perUser.startsWith(home.path()) && fixed.startsWith(home.path()));
    if (perUserExists)
        writeBytes(perUser, "per-user\r\n");
    if (fixedExists)
        writeBytes(fixed, "fixed\r\n");
    // The path to read depends on which files exist; the path to save to is the per-user one in
    // all four rows.
    QCOMPARE(platform::settingsFilePath(), fixedIsRead ? fixed : perUser);
    QCOMPARE(platform::settingsSavePath(), perUser);
}

void TestSettingsPath::fixedFileIsReadUntilTheSettingsAreSaved()
{
    TestHome home;
    home.installSuppliedData();
    const QString fixed = platform::fixedSettingsFilePath();
    // The supplied settings serve as a model: they are written to the fixed path with another
    // school name, and the per-user file is then removed. This leaves the state of the "only the
    // fixed one" row, but with contents the program can start from.
    talvfiles::Settings settings = talvfiles::readSettings(platform::settingsSavePath()).settings;
    settings.SchoolName = QStringLiteral("Hillview College");
    QDir().mkpath(QFileInfo(fixed).absolutePath());
    QVERIFY(talvfiles::writeSettings(fixed, settings).ok());
    QVERIFY(QFile::remove(platform::settingsSavePath()));
    const QByteArray fixedBytes = fileBytes(fixed);

    // No first start: the program finds its settings and leaves the data folder as it is.
    QVERIFY(firststart::installIfNeeded(QStringLiteral(TALV_SUPPLIED_DATA "/"),
                                        [](const QString& w) { QFAIL(qPrintable(w)); }));
    QVERIFY(!QFileInfo::exists(platform::settingsSavePath()));
    QVERIFY(!QFileInfo::exists(platform::userDataFolder()));
    auto m = home.startProgram();
    QCOMPARE(home.messages, QStringList());
    QCOMPARE(m->SchoolName, QStringLiteral("Hillview College"));

    m->form1->binf->trigger();
    rf2& form = *m->form2;
    QCOMPARE(form.Text1[0]->text(), QStringLiteral("Hillview College"));
    form.Text1[0]->setText(QStringLiteral("Hilltop School"));
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QCOMPARE(home.messages, QStringList());
    QVERIFY(form.isHidden());
    // Saving writes the per-user file and leaves the fixed one byte for byte as it was. From then
    // on both exist, so the per-user one is read.
    QCOMPARE(fileBytes(fixed), fixedBytes);
    QCOMPARE(platform::settingsFilePath(), platform::settingsSavePath());
    QCOMPARE(talvfiles::readSettings(platform::settingsSavePath()).settings.SchoolName,
             QStringLiteral("Hilltop School"));

    // The first program is gone before the second starts, so the new name can only have come from
    // the saved file.
    m.reset();
    m = home.startProgram();
    QCOMPARE(m->SchoolName, QStringLiteral("Hilltop School"));
}

QTEST_MAIN(TestSettingsPath)
#include "tst_settingspath.moc"
