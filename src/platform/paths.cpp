#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString settingsFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\program files\\talv\\talvinfo.dat");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/talvinfo.dat");
#endif
}

QString userDataFolder()
{
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString referencesFolder()
{
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
           QStringLiteral("references/");
}

bool makePrivateFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePrivateFolder(parent))
        return false;
    // Made with its mode at once, so the folder is never open to others even briefly.
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(path).isDir();
}

QString suppliedDataFolder()
{
    return withSeparator(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/talv")));
}

QString folderPrefix(const QString& typed)
{
    const bool ended = typed.endsWith(u'/') || typed.endsWith(QDir::separator());
    return !ended && QFileInfo(typed).isDir() ? typed + QDir::separator() : typed;
}

} // namespace platform
