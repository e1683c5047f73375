#include "platform/singleinstance.h"

#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QWinEventNotifier>

#include <windows.h>
#else
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Named after the lock's path, so that each user, and each test in a home of its own, has a
// doorbell of its own even where they share a runtime folder.
QString doorbellFor(const QString& lockPath)
{
    const QString name = QStringLiteral("talv-") +
                         QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(lockPath),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(32));
#ifdef Q_OS_WIN
    return QStringLiteral("Local\\") + name; // an event of the user's session
#else
    // In the user's own runtime folder, where no other user can take the name first.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name;
#endif
}

#ifndef Q_OS_WIN
// The address of the socket at `path`; false when the path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}
#endif

// Asks the TALV that listens at `doorbell` to come to the front; false when none answers.
bool ring(const QString& doorbell)
{
#ifdef Q_OS_WIN
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, qUtf16Printable(doorbell));
    if (!event)
        return false;
    const bool rung = SetEvent(event) != 0;
    CloseHandle(event);
    return rung;
#else
    sockaddr_un address;
    if (!socketAddress(doorbell, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answered;
#endif
}

} // namespace

#ifdef Q_OS_WIN
SingleInstance::SingleInstance(const QString& folder)
    : folder(folder), lockPath(folder + QStringLiteral("/talv.lock")),
      doorbell(doorbellFor(lockPath)), lock(lockPath)
{
    // A running program's lock never grows stale with age; only one whose program is gone.
    lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (event)
        CloseHandle(event);
}

bool SingleInstance::guarded() const
{
    return lock.isLocked();
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (lock.tryLock(0))
        return Lock::Taken;
    return lock.error() == QLockFile::LockFailedError ? Lock::Held : Lock::Failed;
}
#else
SingleInstance::SingleInstance(const QString& folder)
    : folder(folder), lockPath(folder + QStringLiteral("/talv.lock")),
      doorbell(doorbellFor(lockPath))
{
}

SingleInstance::~SingleInstance()
{
    if (listener >= 0) {
        ::close(listener);
        ::unlink(QFile::encodeName(doorbell).constData());
    }
    if (lock >= 0) {
        // Removed while still locked, so that no later start takes this file for its own.
        ::unlink(QFile::encodeName(lockPath).constData());
        ::close(lock);
    }
}

bool SingleInstance::guarded() const
{
    return lock >= 0;
}

SingleInstance::Lock SingleInstance::takeLock()
{
    const QByteArray path = QFile::encodeName(lockPath);
    // A TALV that ends removes its file; one that did so between this open and this lock
    // leaves a file of no name, and the new file is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (file < 0)
            return Lock::Failed;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(file);
            return held ? Lock::Held : Lock::Failed;
        }
        struct stat opened = {}, named = {};
        if (::fstat(file, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            // Who holds it, for whoever looks; the lock itself is the system's.
            const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) +
                                      '\n' +
                                      QFile::encodeName(QCoreApplication::applicationName()) + '\n';
            const bool told =
                ::ftruncate(file, 0) == 0 &&
                ::write(file, holder.constData(), size_t(holder.size())) == holder.size();
            Q_UNUSED(told) // a holder not written, on a full disk, leaves the lock as good
            lock = file;
            return Lock::Taken;
        }
        ::close(file);
    }
    return Lock::Failed;
}
#endif

QString SingleInstance::lockFile() const
{
    return QDir::cleanPath(lockPath);
}

bool SingleInstance::claim()
{
    if (!makePrivateFolder(folder))
        return true;
    switch (takeLock()) {
    case Lock::Failed:
        return true;
    case Lock::Held:
        // A lock that no TALV answers for: one left behind where it cannot be removed, or
        // one whose TALV could not listen.
        return !ring(doorbell);
    case Lock::Taken:
        break;
    }
    QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
    listen();
    return true;
}

// Should listening fail, a later start finds the lock held and no TALV answering: it runs,
// and says that another TALV may be running.
void SingleInstance::listen()
{
#ifdef Q_OS_WIN
    event = CreateEventW(nullptr, FALSE, FALSE, qUtf16Printable(doorbell));
    if (!event)
        return;
    auto* notifier = new QWinEventNotifier(event, this);
    connect(notifier, &QWinEventNotifier::activated, this, &SingleInstance::frontRequested);
#else
    sockaddr_un address;
    if (!socketAddress(doorbell, address))
        return;
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return;
    // The socket of a TALV that crashed is replaced; the lock says none is running.
    ::unlink(address.sun_path);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 8) != 0) {
        ::close(listener);
        listener = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        int caller;
        while ((caller = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
            ::close(caller);
            Q_EMIT frontRequested();
        }
    });
#endif
}

} // namespace platform
