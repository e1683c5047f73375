#include "paths.h"

#include <QCoreApplication>
#include <QDir>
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

QString suppliedDataFolder()
{
    return withSeparator(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/talv")));
}

} // namespace platform
