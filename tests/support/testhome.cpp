#include "testhome.h"

#include "datafiles.h"
#include "firststart.h"
#include "form1.h"
#include "paths.h"
#include "rfmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <utility>

namespace {
const char* const Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
QString currentHome; // of the innermost TestHome
} // namespace

TestHome::TestHome(const QString& folderName)
    : home(folderName.isEmpty() ? dir.path() : dir.filePath(folderName))
{
    QCoreApplication::setApplicationName(QStringLiteral("talv"));
    QDir().mkpath(home);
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
        if (name != QString::fromUtf16(datafiles::SettingsFile))
            QFile::copy(supplied + name, dataFolder() + name);
    }
    datafiles::Settings settings =
        datafiles::readSettings(supplied + QString::fromUtf16(datafiles::SettingsFile)).settings;
    settings.DataPath = dataFolder();
    settings.SavePath = home + QStringLiteral("/refs/");
    QDir().mkpath(settings.SavePath);
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QVERIFY(datafiles::writeSettings(settingsFile(), settings).ok());
}

std::unique_ptr<RFMODULE> TestHome::startProgram()
{
    auto module = std::make_unique<RFMODULE>();
    module->warn = [this](const QString& message) { messages.append(message); };
    module->createForms();
    module->form1->Form_Load();
    return module;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray linesOf(const QStringList& values)
{
    QByteArray bytes;
    for (const QString& value : values)
        bytes += value.toLatin1() + "\r\n";
    return bytes;
}

QString fileMode(const QString& path)
{
    const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                      QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                      QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    const QFile::Permissions permissions = QFile::permissions(path);
    int mode = 0;
    for (const QFile::Permission bit : bits)
        mode = mode << 1 | (permissions.testFlag(bit) ? 1 : 0);
    return QStringLiteral("0%1").arg(mode, 3, 8, QLatin1Char('0'));
}

QString fillBoxes(QPlainTextEdit* box, int boxes)
{
    QString text;
    for (int sentence = 1;; ++sentence) {
        text +=
            QStringLiteral("Sentence %1 tells what the student did well in year %1.").arg(sentence);
        text += sentence % 5 ? QStringLiteral(" ") : QStringLiteral("\n");
        box->setPlainText(text);
        const QScrollBar* lines = box->verticalScrollBar();
        if (lines->maximum() + lines->pageStep() >= boxes * lines->pageStep())
            return text;
    }
}
