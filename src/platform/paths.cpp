/*
 * Works out the program's file and folder names from Qt's standard locations, the platform and an
 * optional test home. The per-user locations go through userFolder, which swaps in a path below
 * testHome when one is set. No path is cached, so a new test home counts from the next call. Apart
 * from makePrivateFolder nothing here changes the disk, so a returned folder need not exist.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString testHome;

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString userFolder(QStandardPaths::StandardLocation location, const QString& inTestHome)
{
    return testHome.isEmpty() ? QStandardPaths::writableLocation(location) : testHome + inTestHome;
}

QString applicationFolder(const QString& parent)
{
    return u'/' + parent + u'/' + QCoreApplication::applicationName();
}

} // namespace

QString settingsFilePath()
{
    const QString perUser = settingsSavePath();
    const QString fixed = fixedSettingsFilePath();
    // fixed is empty on systems other than Windows, so the per-user path is returned there without
    // looking at the disk.
    if (!fixed.isEmpty() && !QFileInfo::exists(perUser) && QFileInfo::exists(fixed))
        return fixed;
    return perUser;
}

QString settingsSavePath()
{
    return configFile(QStringLiteral("talvinfo.dat"));
}

QString configFile(const QString& name)
{
#ifdef Q_OS_WIN
    // %APPDATA%, the roaming folder beside the data files: a school's roaming profile brings
    // the settings to every machine the teacher logs on to, with the data they name.
    const auto location = QStandardPaths::AppDataLocation;
#else
    const auto location = QStandardPaths::AppConfigLocation;
#endif
    return userFolder(location, applicationFolder(QStringLiteral(".config"))) + u'/' + name;
}

QString fixedSettingsFilePath()
{
#ifdef Q_OS_WIN
    return testHome.isEmpty() ? QStringLiteral("c:/program files/talv/talvinfo.dat")
                              : testHome + QStringLiteral("/program files/talv/talvinfo.dat");
#else
    return QString();
#endif
}

QString userDataFolder()
{
    return withSeparator(userFolder(QStandardPaths::AppDataLocation,
                                    applicationFolder(QStringLiteral(".local/share"))));
}

QString referencesFolder()
{
    return withSeparator(
               userFolder(QStandardPaths::DocumentsLocation, QStringLiteral("/Documents"))) +
           QStringLiteral("references/");
}

QString defaultsFilePath()
{
    if (!testHome.isEmpty())
        return testHome + QStringLiteral("/etc/talv/defaults.ini");
#ifdef Q_OS_WIN
    return QString();
#else
    return QStringLiteral("/etc/talv/defaults.ini");
#endif
}

bool makePrivateFolder(const QString& folder)
{
    // Cleaned to drop a "/" at the end: the path() of "/a/b/" is "/a/b", the folder itself and not
    // its parent.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    // mkdir makes one level, so the parents come first. A root is its own parent, which ends the
    // recursion.
    if (parent != path && !makePrivateFolder(parent))
        return false;
    // Made with its mode at once, so the folder is never open to others even briefly.
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Goes by the disk and not by mkdir's result, so a folder that another process made meanwhile
    // counts as success.
    return QFileInfo(path).isDir();
}

QString suppliedDataFolder()
{
    return withSeparator(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/talv")));
}

bool sameFile(const QString& a, const QString& b)
{
    // Two empty names would otherwise compare equal, though neither names a file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const auto clean = [](const QString& path) {
        // Works on the text of the path: "/a/../b/x" matches "/b/x", but symbolic links are not
        // followed.
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return clean(a).compare(clean(b), cs) == 0;
}

QString folderPrefix(const QString& typed)
{
    // Both separators count as an ending, since on Windows a teacher may type "\" or "/".
    const bool ended = typed.endsWith(u'/') || typed.endsWith(QDir::separator());
    // Qt's separator, which every system takes, as in the folders the first start writes.
    return !ended && QFileInfo(typed).isDir() ? typed + u'/' : typed;
}

QString typedPath(const QString& typed, const QString& stored)
{
    return typed == QDir::toNativeSeparators(stored) ? stored : typed;
}

void setHomeForTests(const QString& home)
{
    testHome = home;
}

} // namespace platform
