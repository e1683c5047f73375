/*
 * Sets the program up for a user who has no settings file yet. It reads the supplied settings,
 * settles and makes the folders, copies the data files that are not there, and writes the settings
 * file last, with the school's own values put in. Since the settings file is what the first check
 * looks for, leaving early on a failure lets a later start try the whole again. Failing to copy a
 * data file is only warned about and does not stop the setup.
 */
#include "app/firststart.h"

#include "core/talvfiles.h"
#include "platform/paths.h"
#include "platform/schooldefaults.h"

#include <QDir>
#include <QFileInfo>

namespace firststart {

namespace {

const char16_t* const DataFiles[] = {talvfiles::NamesFile,      talvfiles::LegendFile,
                                     talvfiles::StudentFile,    talvfiles::SentenceBankFile,
                                     talvfiles::HelpTopicsFile, talvfiles::HelpTextsFile};

// "Your school has set up TALV: ..." with what the school set, and where it was read.
QString schoolMessage(const talvfiles::SchoolDefaults& school, const talvfiles::Settings& settings)
{
    // The school name and the save folder are quoted from settings, as they were finally applied,
    // so a school folder that could not be made is not announced as the one in use.
    QStringList set;
    if (!school.schoolName.isEmpty())
        set.append(QStringLiteral("the school is %1").arg(settings.SchoolName));
    if (!school.bankFolder.isEmpty())
        set.append(QStringLiteral("the sentence bank is shared in \"%1\"")
                       .arg(QDir::toNativeSeparators(school.bankFolder)));
    if (!school.saveFolder.isEmpty())
        set.append(QStringLiteral("references are saved in \"%1\"")
                       .arg(QDir::toNativeSeparators(settings.SavePath)));
    QString last;
    // Taking the last item off leaves the rest to be joined by commas: three items read "A, B and
    // C", two read "A and B", and one stands alone with last empty.
    if (set.size() > 1)
        last = QStringLiteral(" and ") + set.takeLast();
    // One arg call with all three texts replaces the places together, so a "%1" inside a folder
    // name is not taken for a place to fill.
    return QStringLiteral("Your school has set up TALV: %1%2. These come from %3.")
        .arg(set.join(QStringLiteral(", ")), last, QDir::toNativeSeparators(school.source));
}

} // namespace

bool installIfNeeded(const QString& suppliedFolder, const std::function<void(const QString&)>& warn,
                     const std::function<void(const QString&)>& tell)
{
    if (QFileInfo::exists(platform::settingsFilePath()))
        return true;
    const QString settingsPath = platform::settingsSavePath();

    // The names are joined on directly, so suppliedFolder must end with a separator.
    const QString supplied = suppliedFolder + QString::fromUtf16(talvfiles::SettingsFile);
    const talvfiles::SettingsRead read = talvfiles::readSettings(supplied);
    if (!read.outcome.ok()) {
        warn(fileio::message(QStringLiteral("settings file supplied with the program"), supplied,
                             read.outcome,
                             QStringLiteral("The program cannot set itself up for you.")));
        return false;
    }

    const QString dataFolder = platform::userDataFolder();
    const talvfiles::SchoolDefaults school = platform::schoolDefaults();
    QString referencesFolder = platform::referencesFolder();
    if (!school.saveFolder.isEmpty()) {
        // Kept in Qt's separators, as the folders the first start writes are.
        QString folder = QDir::fromNativeSeparators(school.saveFolder);
        // Gives "S:/refs" the form "S:/refs/", so that a file name can be added straight after it.
        if (!folder.endsWith(u'/'))
            folder += u'/';
        // A school folder that cannot be made is no reason to stop: referencesFolder keeps the
        // user's own folder, which the loop below then makes.
        if (platform::makePrivateFolder(folder))
            referencesFolder = folder;
        else
            warn(QStringLiteral("The references folder \"%1\" that your school set could not be "
                                "made, so your references are saved in \"%2\".")
                     .arg(QDir::toNativeSeparators(folder),
                          QDir::toNativeSeparators(referencesFolder)));
    }
    // A school folder made just above passes through here a second time, so makePrivateFolder has
    // to succeed for a folder that already exists. Unlike the school's choice, these have nothing
    // to fall back on, and a failure ends the setup before any file is written.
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
        // Keeps what the user already has, for instance data files left by a setup that failed
        // later on.
        if (QFileInfo::exists(target))
            continue;
        // Written afresh rather than copied: a copy would take the installed file's mode,
        // readable by everyone and writable by no one, where the teacher's own copy is for
        // the teacher alone to read and change.
        fileio::Outcome reading;
        const QByteArray bytes = fileio::readAll(source, &reading);
        if (!reading.ok()) {
            warn(fileio::message(QStringLiteral("data file supplied with the program"), source,
                                 reading));
            continue;
        }
        const fileio::Outcome copied = fileio::writeAll(target, bytes);
        if (!copied.ok())
            warn(fileio::message(QStringLiteral("data file"), target, copied));
    }

    talvfiles::Settings settings = read.settings;
    if (!school.schoolName.isEmpty())
        settings.SchoolName = school.schoolName;
    // Both paths replace the supplied ones whatever those were, while the other settings keep
    // their supplied values unless the school names itself.
    settings.DataPath = dataFolder;
    settings.SavePath = referencesFolder;
    const fileio::Outcome written = talvfiles::writeSettings(settingsPath, settings);
    if (!written.ok()) {
        warn(fileio::message(QString::fromUtf16(talvfiles::SettingsWhat), settingsPath, written));
        return false;
    }
    // tell may be left out by the caller, and calling an empty std::function throws, so it is
    // tested first. The message comes only after the settings have been written.
    if (school.any() && tell)
        tell(schoolMessage(school, settings));
    return true;
}

} // namespace firststart
