/*
 * Moves the program's home into a temporary folder while a TestHome lives, through environment
 * variables and the platform layer's override. Homes can nest: each keeps the one it displaced and
 * hands it back on destruction, so they must go in reverse order of creation. Supplied data has to
 * be installed before the program starts if its forms are to load with it.
 */
#include "testhome.h"

#include "app/firststart.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/talvfiles.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <utility>

namespace {
const char* const Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
QString currentHome; // of the innermost TestHome
} // namespace

// The header declares dir before home, so the temporary folder exists by the time home is derived
// from it.
TestHome::TestHome(const QString& folderName)
    : home(folderName.isEmpty() ? dir.path() : dir.filePath(folderName))
{
    QCoreApplication::setApplicationName(QStringLiteral("talv"));
    QDir().mkpath(home);
    // Saved before anything is overwritten, in the order of Variables, because the destructor
    // pairs the two by index.
    for (const char* variable : Variables)
        oldEnv.append(qgetenv(variable));
    const QByteArray encoded = QFile::encodeName(home);
    qputenv("HOME", encoded);
    qputenv("XDG_CONFIG_HOME", encoded + "/.config");
    qputenv("XDG_DATA_HOME", encoded + "/.local/share");
    qputenv("XDG_RUNTIME_DIR", encoded + "/runtime");
    // Windows takes the user's folders from the system, not from the environment.
    outerHome = std::exchange(currentHome, home);
    platform::setHomeForTests(currentHome);
}

TestHome::~TestHome()
{
    for (qsizetype i = 0; i < oldEnv.size(); ++i)
        qputenv(Variables[i], oldEnv.at(i));
    currentHome = outerHome;
    platform::setHomeForTests(currentHome);
}

QString TestHome::settingsFile() const
{
    return platform::settingsFilePath();
}

void TestHome::installSuppliedData()
{
    const QString supplied = QStringLiteral(TALV_SUPPLIED_DATA "/");
    QDir().mkpath(dataFolder());
    for (const QString& name : QDir(supplied).entryList(QDir::Files)) {
        // The settings file is left out here and written below with this home's paths in it.
        if (name != QString::fromUtf16(talvfiles::SettingsFile))
            QFile::copy(supplied + name, dataFolder() + name);
    }
    talvfiles::Settings settings =
        talvfiles::readSettings(supplied + QString::fromUtf16(talvfiles::SettingsFile)).settings;
    settings.DataPath = dataFolder();
    settings.SavePath = home + QStringLiteral("/refs/");
    QDir().mkpath(settings.SavePath);
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    // On failure QVERIFY returns from this function only; the calling test runs on, marked as
    // failed.
    QVERIFY(talvfiles::writeSettings(settingsFile(), settings).ok());
}

std::unique_ptr<RFMODULE> TestHome::startProgram(bool holdsLock)
{
    auto module = std::make_unique<RFMODULE>();
    module->holdsLock = holdsLock;
    // The callbacks hold this TestHome, so the module must be destroyed before it.
    module->warn = [this](const QString& message) { messages.append(message); };
    module->tell = module->warn;
    module->choose = [this](const QString& question, const QStringList& answers, int preferred) {
        questions.append(question);
        // The order of these words decides, not that of the answers: {"Cancel", "Replace"} with
        // preferred 0 gives 1.
        for (const char* answer : {"Discard", "Replace", "Begin again"}) {
            if (const qsizetype i = answers.indexOf(QLatin1String(answer)); i >= 0)
                return int(i);
        }
        return preferred;
    };
    module->createForms();
    module->form1->Form_Load();
    return module;
}
