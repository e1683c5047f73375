#include "app/firststart.h"

#include "core/datafiles.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace firststart {

namespace {

const char16_t* const DataFiles[] = {datafiles::NamesFile,      datafiles::LegendFile,
                                     datafiles::StudentFile,    datafiles::SentenceBankFile,
                                     datafiles::HelpTopicsFile, datafiles::HelpTextsFile};

} // namespace

bool installIfNeeded(const QString& suppliedFolder, const std::function<void(const QString&)>& warn)
{
    if (QFileInfo::exists(platform::settingsFilePath()))
        return true;
    const QString settingsPath = platform::settingsSavePath();

    const QString supplied = suppliedFolder + QString::fromUtf16(datafiles::SettingsFile);
    const datafiles::SettingsRead read = datafiles::readSettings(supplied);
    if (!read.outcome.ok()) {
        warn(datafile::message(QStringLiteral("settings file supplied with the program"), supplied,
                               read.outcome,
                               QStringLiteral("The program cannot set itself up for you.")));
        return false;
    }

    const QString dataFolder = platform::userDataFolder();
    const QString referencesFolder = platform::referencesFolder();
    for (const QString& folder :
         {QFileInfo(settingsPath).absolutePath(), dataFolder, referencesFolder}) {
        if (!platform::makePrivateFolder(folder)) {
            warn(QStringLiteral("The folder \"%1\" could not be made. The program cannot set "
                                "itself up for you.")
                     .arg(QDir::toNativeSeparators(folder)));
            return false;
        }
    }

    for (const char16_t* name : DataFiles) {
        const QString fileName = QString::fromUtf16(name);
        const QString source = suppliedFolder + fileName;
        const QString target = dataFolder + fileName;
        if (QFileInfo::exists(target))
            continue;
        // Written afresh rather than copied: a copy would take the installed file's mode,
        // readable by everyone and writable by no one, where the teacher's own copy is for
        // the teacher alone to read and change.
        datafile::Outcome reading;
        const QByteArray bytes = datafile::readAll(source, &reading);
        if (!reading.ok()) {
            warn(datafile::message(QStringLiteral("data file supplied with the program"), source,
                                   reading));
            continue;
        }
        const datafile::Outcome copied = datafile::writeAll(target, bytes);
        if (!copied.ok())
            warn(datafile::message(QStringLiteral("data file"), target, copied));
    }

    datafiles::Settings settings = read.settings;
    settings.DataPath = dataFolder;
    settings.SavePath = referencesFolder;
    const datafile::Outcome written = datafiles::writeSettings(settingsPath, settings);
    if (!written.ok()) {
        warn(datafile::message(QString::fromUtf16(datafiles::SettingsWhat), settingsPath, written));
        return false;
    }
    return true;
}

} // namespace firststart
