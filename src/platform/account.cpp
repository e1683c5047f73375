/*
 * Reads the login name from the environment and the computer's name from Qt.
 */
#include "platform/account.h"

#include <QDir>
#include <QSysInfo>

namespace platform {

QString userName()
{
#ifdef Q_OS_WIN
    QString name = qEnvironmentVariable("USERNAME");
#else
    QString name = qEnvironmentVariable("USER");
#endif
    // The home folder's name stands in: "/home/ann" gives "ann".
    if (name.isEmpty())
        name = QDir::home().dirName();
    return name.isEmpty() ? QStringLiteral("someone") : name;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace platform
