#include "singleinstance.h"

#include "paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>

namespace platform {

namespace {

// Named after the lock's path, so that each user, and each test in a home of its own, has a
// server of its own. A bare name puts the socket in the system's folder for temporary files
// (on Windows among the named pipes), where its path is never too long for the system.
QString serverName(const QString& lockPath)
{
    return QStringLiteral("talv-") +
           QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(lockPath), QCryptographicHash::Sha256)
                   .toHex()
                   .left(32));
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
        socket.waitForConnected(2000);
        return false;
    }
    QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
    // What is left of the server of a program that crashed is ours to clear once the lock is.
    QLocalServer::removeServer(name);
    // Should listening fail, later starts still end, only unheard: the lock is what counts.
    server.listen(name);
    return true;
}

} // namespace platform
