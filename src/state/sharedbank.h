#pragma once

#include "core/sharedbank.h"
#include "state/prompts.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The bank as this TALV uses it (core/sharedbank.h): the teacher's own, in the data folder, or
// one a department shares in a folder of its own. A shared bank is read from its folder; while
// the teacher changes it, under its lock, the teacher's copy is read and written, and each save
// replaces the shared file from it, so a file a colleague holds open is only written later and
// nothing is lost. A folder that cannot be reached leaves the copy to read, and nothing to
// change. With no shared bank everything stays in the data folder, as it always was.
class SharedBank {
public:
    // `dataFolder` is the data folder prefix of the settings, followed as it changes.
    SharedBank(Prompts& prompts, const QString& dataFolder);
    ~SharedBank(); // lets the lock go
    SharedBank(const SharedBank&) = delete;
    SharedBank& operator=(const SharedBank&) = delete;

    enum class Source {
        Own,    // no shared bank: the data folder's
        Shared, // the shared folder's
        Copy,   // the shared folder cannot be reached: the teacher's copy of it
    };

    // Takes the shared folder from the teacher's setting, else from the school's defaults, and
    // looks for it: a folder at hand is copied into the teacher's copy; one that cannot be
    // reached is told, and the copy (or, without one, the data folder's bank) is read instead.
    void open();
    Source source() const { return source_; }
    // The shared folder as set, ending in "/"; empty for the teacher's own bank.
    QString folder() const { return folder_; }
    // The full name of the bank file `name`, to read and to write.
    QString file(const char16_t* name) const;

    // The teacher begins to change the bank: takes the shared bank's lock, or says who holds it
    // and offers to take it over; one older than 12 hours is taken over. True when the bank may
    // be changed: always for the teacher's own bank.
    bool beginChanging();
    // The editors are put away: what is still to be written is tried again, and the lock let go
    // once nothing is.
    void endChanging();
    // Before each save of the bank: the lock is still this TALV's (a help text saved with no
    // editor open takes it first). When a colleague has taken it over, says so and gives false.
    bool mayChange();
    // After the bank file `name` was saved to file(name): the shared file is replaced from the
    // teacher's copy, the bank kept as an earlier version first at the session's first save. A
    // file that cannot be replaced (a colleague has it open) is told, and tried again at the
    // next save.
    void saved(const char16_t* name);
    // Files of the teacher's copy still to be written to the shared folder.
    bool unwritten() const { return !unwritten_.isEmpty(); }
    // Tries them again; true when none is left.
    bool writeUnwritten();

    // The earlier versions kept beside the shared bank, newest first, and each one's time as
    // the teacher reads it ("7 March 2026 at 10:15:30").
    QStringList versions() const;
    static QString versionCaption(const QString& version);
    // Brings the version back as a save of the whole bank would: the bank it replaces is kept
    // as a version in its turn. False, with a message, when it could not be.
    bool restore(const QString& version);

    // The teacher's own setting, in the configuration folder.
    static QString settingFile();

    // Told when the bank was read afresh (the names and the legend are to be read again), and
    // when the lock was lost to a colleague (the editors become read-only).
    std::function<void()> reread;
    std::function<void()> lockLost;

private:
    QString copyFolder() const;
    QString lockFile() const;
    sharedbank::Lock ownLock() const;
    bool took();
    void letGo();
    void copyShared();
    void keepVersion();
    void tell(const QString& message) const;

    Prompts& prompts;
    const QString& dataFolder;
    const QString session;
    Source source_ = Source::Own;
    QString folder_;
    bool changing = false;        // the lock is this TALV's
    bool versionKept = false;     // at this session's first save
    QSet<QString> unwritten_;     // files of the copy, by name
    bool unreachableTold = false; // that the copy cannot be changed
};
