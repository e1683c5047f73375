#include "platform/singleinstance.h"

#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {

namespace {

// Named after the lock's path, so that each user, and each test in a home of its own, has a
// server of its own even where they share a runtime folder.
QString serverName(const QString& lockPath)
{
    const QString name = QStringLiteral("talv-") +
                         QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(lockPath),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(32));
#ifdef Q_OS_WIN
    return name; // a named pipe of the user's session
#else
    // A socket in the user's own runtime folder, where no other user can take the name first;
    // without one, Qt puts it in the folder for temporary files.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : runtime + u'/' + name;
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : folder(folder), lockPath(folder + QStringLiteral("/talv.lock")), lock(lockPath)
{
    // A running program's lock never grows stale with age; only one whose program is gone.
    lock.setStaleLockTime(0);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            socket->deleteLater();
            Q_EMIT frontRequested();
        }
    });
}

QString SingleInstance::lockFile() const
{
    return QDir::cleanPath(lockPath);
}

bool SingleInstance::claim()
{
    if (!makePrivateFolder(folder))
        return true;
    const QString name = serverName(lockPath);
    if (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError)
            return true;
        QLocalSocket socket;
        socket.connectToServer(name);
        // A lock that no TALV answers for is one left behind where it cannot be removed.
        return !socket.waitForConnected(2000);
    }
    QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
    // The socket of a TALV that crashed is replaced. Should listening fail, later starts
    // still end, only unheard: the lock is what counts.
    server.listen(name);
    return true;
}

} // namespace platform
