/*
 * Decides from which folder the bank is read and to which it is written, and guards a shared bank
 * with a lock file that holds a session id. open() settles the source; beginChanging() takes the
 * lock and refreshes the local copy, to which file() then points. For each save the caller asks
 * mayChange(), writes to file(name), then calls saved(name), which passes the copy on to the
 * shared folder. What cannot be passed on stays in unwritten_, and endChanging() keeps the lock
 * until that set is empty.
 */
#include "state/sharedbank.h"

#include "platform/account.h"
#include "platform/paths.h"
#include "platform/schooldefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

using sharedbank::Files;

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString when(const QDateTime& time)
{
    return QLocale(QLocale::English)
        .toString(time.toLocalTime(), QStringLiteral("d MMMM yyyy 'at' HH:mm"));
}

// A file copied whole, and the file a problem was met at: `from` when it could not be read,
// else `to`. A missing `from` is Missing, and nothing is written.
struct Copy {
    fileio::Outcome outcome;
    QString at;
};
Copy copyFile(const QString& from, const QString& to, fileio::Access access)
{
    Copy copy;
    const QByteArray bytes = fileio::readAll(from, &copy.outcome);
    copy.at = from;
    if (copy.outcome.ok()) {
        copy.outcome = fileio::writeAll(to, bytes, access);
        copy.at = to;
    }
    return copy;
}

// A lock may lack its names: user and computer give "Ann on PC4", a user alone "Ann", and no user
// "Someone", even when the computer is known.
QString holder(const sharedbank::Lock& lock)
{
    if (lock.user.isEmpty())
        return QStringLiteral("Someone");
    return lock.computer.isEmpty() ? lock.user
                                   : QStringLiteral("%1 on %2").arg(lock.user, lock.computer);
}

} // namespace

// The new id for each object tells apart two TALVs run by the same user on the same computer. The
// data folder is held by reference, so the string passed in must outlive this object.
SharedBank::SharedBank(Prompts& prompts, const QString& dataFolder)
    : prompts(prompts), dataFolder(dataFolder),
      session(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SharedBank::~SharedBank()
{
    letGo();
}

QString SharedBank::settingFile()
{
    return QFileInfo(platform::settingsSavePath()).absolutePath() + u'/' +
           QString::fromUtf16(sharedbank::SettingFile);
}

// The data folder is a prefix that already ends in its separator, so the name is joined to it
// directly.
QString SharedBank::copyFolder() const
{
    return dataFolder + QString::fromUtf16(sharedbank::CopyFolder) + u'/';
}

QString SharedBank::lockFile() const
{
    return folder_ + QString::fromUtf16(sharedbank::LockFile);
}

void SharedBank::tell(const QString& message) const
{
    (prompts.tell ? prompts.tell : prompts.warn)(message);
}

void SharedBank::open()
{
    // Has to come before folder_ changes: lockFile() is built from it, and the old folder's lock
    // would otherwise stay behind.
    letGo();
    unwritten_.clear();
    unreachableTold = false;
    const QString path = settingFile();
    const sharedbank::Setting setting = sharedbank::readSetting(path);
    if (!setting.outcome.ok()) {
        prompts.warn(fileio::message(QString::fromUtf16(sharedbank::SettingWhat), path,
                                     setting.outcome,
                                     QStringLiteral("The school's shared bank, if any, is read.")));
    }
    // A setting that is set but empty still wins over the school's default, so a teacher can keep
    // to the own bank where the school names a shared one.
    QString folder = setting.set ? setting.folder : platform::schoolDefaults().bankFolder.trimmed();
    folder = QDir::fromNativeSeparators(folder);
    // The other paths are made by appending to folder_, so "S:\Bank" becomes "S:/Bank/" here. An
    // empty folder stays empty, since that is what selects the own bank.
    folder_ = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    if (folder_.isEmpty()) {
        source_ = Source::Own;
    } else if (QFileInfo(folder_).isDir()) {
        source_ = Source::Shared;
        copyShared();
    } else {
        source_ = Source::Copy;
        const QString copy = copyFolder() + QString::fromUtf16(talvfiles::SentenceBankFile);
        const QString instead =
            QFileInfo::exists(copy)
                ? QStringLiteral("your copy of it from %1, in \"%2\"")
                      .arg(when(QFileInfo(copy).lastModified()), shown(copyFolder()))
                : QStringLiteral("the bank of your own data folder \"%1\"").arg(shown(dataFolder));
        prompts.warn(QStringLiteral("The shared bank folder \"%1\" cannot be reached, so TALV "
                                    "reads %2 in its place. It cannot be changed until TALV is "
                                    "started with the folder at hand again.")
                         .arg(shown(folder_), instead));
    }
}

QString SharedBank::file(const char16_t* name) const
{
    const QString own = QString::fromUtf16(name);
    switch (source_) {
    case Source::Own:
        break;
    case Source::Shared:
        // The teacher holding the lock works on the copy; everyone else reads the shared file
        // itself. The same name thus gives another path once `changing` flips, so a path should
        // not be kept across taking or losing the lock.
        return (changing ? copyFolder() : folder_) + own;
    case Source::Copy:
        // Decided for each file by itself: one that the copy lacks is read from the data folder,
        // while the others still come from the copy.
        if (QFileInfo::exists(copyFolder() + own))
            return copyFolder() + own;
        break;
    }
    return dataFolder + own;
}

void SharedBank::copyShared()
{
    if (!platform::makePrivateFolder(copyFolder()))
        return; // the shared files are read all the same; only the copy is missed
    for (const sharedbank::File& bankFile : Files) {
        const QString name = QString::fromUtf16(bankFile.name);
        fileio::Outcome read;
        const QByteArray bytes = fileio::readAll(folder_ + name, &read);
        if (!read.ok()) {
            QFile::remove(copyFolder() + name); // no copy of a file that is gone
            continue;
        }
        fileio::Outcome kept;
        // The bytes alone are not enough: a copy that cannot be read may give none, which would
        // equal an empty shared file and leave the copy unmade.
        if (fileio::readAll(copyFolder() + name, &kept) == bytes && kept.ok())
            continue;
        kept = fileio::writeAll(copyFolder() + name, bytes);
        if (!kept.ok())
            prompts.warn(fileio::message(
                QString::fromUtf16(bankFile.what), copyFolder() + name, kept,
                QStringLiteral("This copy of the shared bank is read only when the shared "
                               "folder cannot be reached.")));
    }
}

sharedbank::Lock SharedBank::ownLock() const
{
    return {platform::userName(), platform::computerName(), QDateTime::currentDateTimeUtc(),
            session};
}

// Reads the lock file, then makes it, takes it up again or replaces it; each way to success ends
// in took(), except when the bank is the teacher's own or the lock is already held.
bool SharedBank::beginChanging()
{
    switch (source_) {
    case Source::Own:
        return true;
    case Source::Copy:
        if (!unreachableTold)
            prompts.warn(QStringLiteral("The shared bank folder \"%1\" cannot be reached, so the "
                                        "bank is read-only until TALV is started with the folder "
                                        "at hand again.")
                             .arg(shown(folder_)));
        // The flag limits this warning to one for each open(), though mayChange() comes through
        // here at each save.
        unreachableTold = true;
        return false;
    case Source::Shared:
        break;
    }
    // The lock file is not looked at again here; mayChange() does that before a save.
    if (changing)
        return true;
    const QString path = lockFile();
    const QString what = QString::fromUtf16(sharedbank::LockWhat);
    // Twice at most: a colleague may make or take the lock at the same moment.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const sharedbank::LockRead read = sharedbank::readLock(path);
        if (!read.lock) {
            const fileio::Outcome made =
                fileio::writeNew(path, sharedbank::lockBytes(ownLock()), fileio::Access::Shared);
            if (made.ok())
                return took();
            // The file was not there to be read but is now, so a colleague made it in between. The
            // next pass reads that lock and treats it like any other.
            if (QFileInfo::exists(path))
                continue;
            prompts.warn(
                fileio::message(what, path, made, QStringLiteral("The bank is read-only here.")));
            return false;
        }
        const sharedbank::Lock& lock = *read.lock;
        if (lock.session == session)
            return took();
        // Both times are UTC, as ownLock() writes them, so the age does not shift with time zones
        // or the change to summer time.
        if (sharedbank::stale(lock, QDateTime::currentDateTimeUtc())) {
            tell(QStringLiteral("%1 took the lock of the shared bank \"%2\" on %3 and never let it "
                                "go; after 12 hours it is yours.")
                     .arg(holder(lock), shown(folder_), when(lock.since)));
        } else {
            const QString question =
                QStringLiteral("%1 has been changing the shared bank \"%2\" since %3, so it is "
                               "read-only here. Should that TALV no longer be running (its "
                               "computer was switched off, say), you may take its lock over.")
                    .arg(holder(lock), shown(folder_), when(lock.since));
            // Only answer 0, "Take over the lock", goes on; any other leaves the bank read-only.
            if (prompts.choose(question,
                               {QStringLiteral("Take over the lock"), QStringLiteral("Read only")},
                               1) != 0)
                return false;
        }
        const fileio::Outcome replaced =
            fileio::writeAll(path, sharedbank::lockBytes(ownLock()), fileio::Access::Shared);
        if (!replaced.ok()) {
            prompts.warn(fileio::message(what, path, replaced,
                                         QStringLiteral("The bank is read-only here.")));
            return false;
        }
        // Two TALVs may replace the lock at nearly the same moment, and the later write stands.
        // Reading it back shows whose session that is; the one that lost goes round again and
        // meets the other's lock.
        const sharedbank::LockRead now = sharedbank::readLock(path);
        if (now.lock && now.lock->session == session)
            return took();
    }
    return false;
}

// The order matters: with `changing` set, file() leads to the copy, which must be brought up to
// date before reread() makes others read it. Clearing versionKept makes the first save under this
// lock keep a version.
bool SharedBank::took()
{
    changing = true;
    versionKept = false;
    // The copy is what is changed from now on: the bank as it now stands.
    copyShared();
    if (reread)
        reread();
    return true;
}

void SharedBank::letGo()
{
    if (!changing)
        return;
    changing = false;
    versionKept = false;
    const sharedbank::LockRead read = sharedbank::readLock(lockFile());
    // A colleague may have taken the lock over meanwhile; the session is compared so that their
    // lock is not removed.
    if (read.lock && read.lock->session == session)
        QFile::remove(lockFile());
}

void SharedBank::endChanging()
{
    // Writing comes first because the lock covers writes to the shared folder. If a file is still
    // unwritten, the lock stays and a later save or call tries again.
    if (changing && writeUnwritten())
        letGo();
}

// Reads the lock file anew each time, since a takeover by a colleague is seen in no other way.
// Without the lock it goes through beginChanging(), which also answers for a folder that cannot be
// reached.
bool SharedBank::mayChange()
{
    if (source_ == Source::Own)
        return true;
    if (!changing)
        return beginChanging();
    const sharedbank::LockRead read = sharedbank::readLock(lockFile());
    if (read.lock && read.lock->session == session)
        return true;
    QString lost;
    if (read.lock) {
        lost = QStringLiteral("%1 took the lock of the shared bank \"%2\" over on %3")
                   .arg(holder(*read.lock), shown(folder_), when(read.lock->since));
    } else {
        // Removed by hand, or lost with the folder: taken again where it can be.
        const fileio::Outcome made =
            fileio::writeNew(lockFile(), sharedbank::lockBytes(ownLock()), fileio::Access::Shared);
        if (made.ok())
            return true;
        lost = fileio::message(QString::fromUtf16(sharedbank::LockWhat), lockFile(), made);
        lost.chop(1); // its full stop
    }
    changing = false;
    QString note = QStringLiteral(", so your change was not saved, and the bank is read-only here "
                                  "now.");
    if (unwritten())
        note += QStringLiteral(" What was still to be written to it is in your copy \"%1\".")
                    .arg(shown(copyFolder()));
    // Dropped so that a later writeUnwritten() does not put these files over what the colleague
    // has saved since. The note above must be built first, as it asks whether any were left.
    unwritten_.clear();
    prompts.warn(lost + note);
    if (lockLost)
        lockLost();
    return false;
}

void SharedBank::saved(const char16_t* name)
{
    if (source_ != Source::Shared || !changing)
        return;
    // Must come before writeUnwritten(), as the version is copied from the shared files that are
    // about to be replaced.
    if (!versionKept)
        keepVersion();
    // Set even when keeping the version failed, so that warning is not repeated at each save under
    // this lock.
    versionKept = true;
    unwritten_.insert(QString::fromUtf16(name));
    writeUnwritten();
}

// One file that fails does not hold up the rest: it stays in the set, and the loop goes on.
// Walking Files instead of the set allows names to be removed on the way.
bool SharedBank::writeUnwritten()
{
    for (const sharedbank::File& bankFile : Files) {
        const QString name = QString::fromUtf16(bankFile.name);
        if (!unwritten_.contains(name))
            continue;
        const Copy copy = copyFile(copyFolder() + name, folder_ + name, fileio::Access::Shared);
        if (copy.outcome.ok()) {
            unwritten_.remove(name);
            continue;
        }
        prompts.warn(fileio::message(
            QString::fromUtf16(bankFile.what), copy.at, copy.outcome,
            QStringLiteral("A colleague may have it open. Your change is kept in your copy "
                           "\"%1\", and written to the shared bank at your next save.")
                .arg(shown(copyFolder() + name))));
    }
    return unwritten_.isEmpty();
}

void SharedBank::keepVersion()
{
    const QString versions = folder_ + QString::fromUtf16(sharedbank::VersionsFolder) + u'/';
    const QString stamp = sharedbank::versionName(QDateTime::currentDateTime());
    QString version = stamp;
    // Two versions may get the same stamp; the second becomes the stamp with "-2", the third with
    // "-3", so none is written over.
    for (int n = 2; QFileInfo::exists(versions + version); ++n)
        version = stamp + u'-' + QString::number(n);
    const QString folder = versions + version + u'/';
    const QString kept = QStringLiteral("An earlier version of the shared bank could not be kept, "
                                        "so \"restore an earlier bank\" cannot bring back the bank "
                                        "as it was before this save.");
    if (!QDir().mkpath(folder)) {
        prompts.warn(QStringLiteral("The folder \"%1\" could not be made. ").arg(shown(folder)) +
                     kept);
        return;
    }
    for (const sharedbank::File& bankFile : Files) {
        const QString name = QString::fromUtf16(bankFile.name);
        const Copy copy = copyFile(folder_ + name, folder + name, fileio::Access::Shared);
        // A bank need not have each of the files; one that is missing is just not part of the
        // version.
        if (copy.outcome.problem == fileio::Problem::Missing)
            continue;
        if (!copy.outcome.ok()) {
            prompts.warn(
                fileio::message(QString::fromUtf16(bankFile.what), copy.at, copy.outcome, kept));
            // A version is kept whole or not at all, since a partial one would be listed for
            // restoring like the others.
            QDir(folder).removeRecursively();
            return;
        }
    }
    const QStringList all = sharedbank::versions(versions);
    // The list runs from newest to oldest, so what lies past the first VersionsKept are the
    // oldest; with no more than that, nothing is removed.
    for (const QString& old : all.mid(sharedbank::VersionsKept))
        QDir(versions + old).removeRecursively();
}

QStringList SharedBank::versions() const
{
    if (folder_.isEmpty())
        return {};
    return sharedbank::versions(folder_ + QString::fromUtf16(sharedbank::VersionsFolder));
}

QString SharedBank::versionCaption(const QString& version)
{
    return QLocale(QLocale::English)
        .toString(sharedbank::versionTime(version), QStringLiteral("d MMMM yyyy 'at' HH:mm:ss"));
}

bool SharedBank::restore(const QString& version)
{
    // Has to precede the copying: for a shared bank it makes sure of the lock, and so file() below
    // gives the copy and not the shared file.
    if (!mayChange())
        return false;
    const QString from =
        folder_ + QString::fromUtf16(sharedbank::VersionsFolder) + u'/' + version + u'/';
    QList<const char16_t*> restored;
    for (const sharedbank::File& bankFile : Files) {
        const Copy copy = copyFile(from + QString::fromUtf16(bankFile.name), file(bankFile.name),
                                   fileio::Access::Private);
        if (copy.outcome.problem == fileio::Problem::Missing)
            continue;
        if (!copy.outcome.ok()) {
            prompts.warn(fileio::message(
                QString::fromUtf16(bankFile.what), copy.at, copy.outcome,
                QStringLiteral("The earlier bank was not brought back whole; what was brought "
                               "back is saved.")));
            break;
        }
        restored.append(bankFile.name);
    }
    // Whatever this session saved before, the bank the restore replaces is kept.
    versionKept = false;
    // The first call keeps the replaced bank as a version before any shared file changes; the rest
    // find versionKept set. That may prune the very version being restored, which does no harm as
    // its files are already copied.
    for (const char16_t* name : restored)
        saved(name);
    if (reread)
        reread();
    // True once at least one file was brought back, also when a later one failed and the loop
    // stopped there.
    return restored.size() > 0;
}
