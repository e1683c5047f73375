#pragma once

#include <QObject>
#include <QString>
#ifdef Q_OS_WIN
#include <QLockFile>
#endif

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
    // answers (a read-only folder without a lock left there, and on Windows with one) the
    // program runs unguarded rather than not at all.
    bool claim();
    // Whether claim() took the lock; false while it runs unguarded.
    bool guarded() const;
    QString lockFile() const;

Q_SIGNALS:
    // A later start asked this program to come to the front.
    void frontRequested();

private:
    enum class Lock { Taken, Held, Failed }; // held: by a TALV that runs
    Lock takeLock();
    void listen();

    const QString folder;
    const QString lockPath;
    const QString doorbell; // what later starts ring: the socket's path, or the event's name
#ifdef Q_OS_WIN
    QLockFile lock;
    void* event = nullptr;
#else
    // Locked by the system, which lets go of it however the program ends: a lock that a killed
    // TALV left behind is no lock. QLockFile would also sync the file to the disk at each start.
    int lock = -1;
    int listener = -1;
#endif
};

} // namespace platform
