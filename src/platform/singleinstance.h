#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

namespace platform {

// One running program for each user, so that two copies never undo each other's saves. The
// first start holds a lock in the user's own folder and listens for later starts; a later
// start asks it to come to the front and ends. A lock left by a program that crashed is
// taken over.
//
// The asking goes through the system itself (a Unix socket in the user's runtime folder, a
// named event of the Windows session) rather than through QtNetwork, whose libraries would
// be loaded at every start for this alone.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock; it is made, for the user alone, when missing.
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // Whether this is the one program running for the user. When it is not, the one that
    // runs has been asked to come to the front. Where the lock cannot be taken and no TALV
    // answers (a read-only folder, with or without a lock left there) the program runs
    // unguarded rather than not at all.
    bool claim();
    // Whether claim() took the lock; false while it runs unguarded.
    bool guarded() const { return lock.isLocked(); }
    QString lockFile() const;

Q_SIGNALS:
    // A later start asked this program to come to the front.
    void frontRequested();

private:
    void listen();

    const QString folder;
    const QString lockPath;
    const QString doorbell; // what later starts ring: the socket's path, or the event's name
    QLockFile lock;
#ifdef Q_OS_WIN
    void* event = nullptr;
#else
    int listener = -1;
#endif
};

} // namespace platform
