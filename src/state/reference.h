#pragma once

#include "core/referencerecord.h"

#include <QObject>
#include <QString>

#include <optional>

// The reference the teacher is writing or has open, as a document: its record, the file the
// record is kept in, and whether the record holds changes not yet written. The windows show
// it and hand it what they hold; it tells who listens when it changes, is saved or passes
// into another state.
//
// The record of the reference on show is named in "open.csv" beside the records while it is
// shown, so that the next start knows which one a TALV that was killed left open.
class Reference : public QObject {
    Q_OBJECT
public:
    using Record = referencerecord::Record;

    // The folder of the records; an empty one keeps none (another TALV holds the data folder).
    void setFolder(const QString& folder);
    QString folder() const { return recordsFolder; }

    // Whether a reference is on show, and its record.
    bool isOpen() const { return open; }
    const Record& record() const { return current; }
    // Its record's file; empty while none is kept.
    QString path() const;

    // A new reference: its record is named from `now` and `account`, and written once it holds
    // something worth keeping.
    void begin(const Record& record, const QString& account);
    // A reference kept before is on show again.
    void reopen(const QString& path, const Record& record);
    // What the windows hold now, at `now`: when it differs from the record, the record takes it
    // and is to be written.
    void update(Record record, const QDateTime& now);
    // The reference was written to `file` with `text` (and UCAS's `section1`) at `now`: a version
    // is kept and the record is written at once.
    fileio::Outcome written(const QString& file, const QString& text, const QString& section1,
                            const QDateTime& now);
    // Writes the record, and names it as the one on show, unless nothing changed since.
    fileio::Outcome keep();
    bool unkept() const { return changedSinceKept; }
    // Whether its record has been written since it was begun.
    bool kept() const { return everKept; }
    // The reference is no longer on show. Kept: its record stays, as it is now. Otherwise the
    // changes since it was last saved go: the record of a reference never saved with them.
    // Gives how its record's last write went.
    fileio::Outcome close(bool kept);

    // The record named as on show when a TALV ended; no path when it ended as it should.
    struct LeftOpen {
        QString path;
        std::optional<Record> record; // none when it could not be read
        fileio::Outcome outcome;
        QString keptAs; // where a damaged record was moved
    };
    LeftOpen leftOpen() const;
    // What a record left open holds is not wanted: it is put back as last saved, or removed
    // when it never was.
    fileio::Outcome dropLeftOpen(const LeftOpen& left);
    // A record left open whose reference was written to its file, by a TALV that ended before
    // the record took it, takes it now.
    static bool completeLeftOpen(Record& record);

    // A draft an older TALV kept while a reference was written becomes a record, named as left
    // open, and the draft is removed.
    fileio::Outcome adoptDraft(const Record& record, const QString& draftPath,
                               const QString& account);

    // The path of the list naming the record on show.
    QString openListPath() const;

Q_SIGNALS:
    // The record took a change.
    void changed();
    // The reference was written to its file.
    void saved();
    // It passed from unfinished to finished, or to written, or back.
    void stateChanged();

private:
    void makeFolder() const;
    // `record` on show, its last saved version the one it was saved with.
    void take(const Record& record);
    fileio::Outcome nameAsOpen();
    fileio::Outcome writeOpenList(const QString& recordName) const;
    void forgetOpen();
    QString nameFor(const QDateTime& begun, const QString& account) const;

    QString recordsFolder;
    QString name; // of the record's file within the folder
    Record current;
    std::optional<Record> lastSaved; // the record as the reference was last saved
    bool open = false;
    bool changedSinceKept = false;
    bool namedAsOpen = false;
    bool everKept = false;
};
