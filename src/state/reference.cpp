/*
 * Holds one open reference at a time as a record in memory and keeps a copy of it in a file of the
 * records folder. begin() and reopen() first close whatever is open; update() and written() then
 * change the record, and keep() writes it when something changed. While a kept record is open, a
 * small list file beside it holds its name, and close() removes that list. A list still there when
 * leftOpen() looks therefore means a reference was not closed, and the caller can complete, drop
 * or reopen it. Write failures are handed back as outcomes, not shown here.
 */
#include "state/reference.h"

#include "core/csvtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString OpenList = QStringLiteral("open.csv");
const QStringList OpenHeading{QStringLiteral("record")};

} // namespace

void Reference::setFolder(const QString& folder)
{
    recordsFolder = folder;
}

QString Reference::path() const
{
    return recordsFolder.isEmpty() || name.isEmpty() ? QString() : recordsFolder + u'/' + name;
}

QString Reference::openListPath() const
{
    return recordsFolder + u'/' + OpenList;
}

// The suffix goes before the extension: with a.csv and a-2.csv in the folder, a.csv becomes
// a-3.csv. Nothing is created here, so the name is taken only once a record is written under it.
QString Reference::nameFor(const QDateTime& begun, const QString& account) const
{
    const QString first = referencerecord::fileName(begun, account);
    QString candidate = first;
    // Two references begun in the same second by the same teacher.
    for (int n = 2; QFileInfo::exists(recordsFolder + u'/' + candidate); ++n)
        candidate = first.chopped(4) + u'-' + QString::number(n) + QStringLiteral(".csv");
    return candidate;
}

void Reference::makeFolder() const
{
    // Within the data folder, never the data folder itself: one that is gone is told when the
    // record is written, and not made again here.
    const QFileInfo folder(recordsFolder);
    if (recordsFolder.isEmpty() || folder.isDir() ||
        !QDir(folder.absolutePath()).mkdir(folder.fileName()))
        return;
    // Reached only for a folder just made; the permissions of one that was already there are left
    // as they are.
    QFile::setPermissions(recordsFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void Reference::begin(const Record& record, const QString& account)
{
    // Closed before the new name is chosen: close() clears the name, and may write the old record,
    // whose file nameFor() must see.
    close(true);
    name = nameFor(record.begun, account);
    everKept = false;
    // One saved before (a file that had no record) is worth its record at once.
    changedSinceKept = !record.versions.isEmpty();
    take(record);
}

void Reference::reopen(const QString& path, const Record& record)
{
    close(true);
    const QFileInfo info(path);
    recordsFolder = info.absolutePath();
    name = info.fileName();
    everKept = true;
    changedSinceKept = false;
    // Should the list not be written here, namedAsOpen stays false and the next keep() that writes
    // the record tries again.
    nameAsOpen();
    take(record);
}

void Reference::take(const Record& record)
{
    current = record;
    // Without versions there is no saved state to go back to, and close(false) removes the
    // record's file instead of restoring it.
    lastSaved.reset();
    if (!record.versions.isEmpty())
        lastSaved = record;
    open = true;
    Q_EMIT changed();
    Q_EMIT stateChanged();
}

void Reference::update(Record record, const QDateTime& now)
{
    if (!open)
        return;
    // What the windows do not hold stays the record's own.
    record.begun = current.begun;
    record.saved = current.saved;
    record.versions = current.versions;
    // The old time is copied so that it makes no difference in the comparison below; only a real
    // change gets the new time.
    record.changed = current.changed;
    if (record.section1.isEmpty())
        record.section1 = current.section1;
    if (record == current)
        return;
    record.changed = now;
    const bool passed = record.stage != current.stage;
    current = std::move(record);
    changedSinceKept = true;
    Q_EMIT changed();
    if (passed)
        Q_EMIT stateChanged();
}

fileio::Outcome Reference::written(const QString& file, const QString& text,
                                   const QString& section1, const QDateTime& now)
{
    current.file = file;
    current.text = text;
    current.section1 = section1;
    current.sentence = 0;
    current.taken = false;
    current.stage = referencerecord::Stage::Written;
    current.saved = now;
    current.changed = now;
    current.keepVersion(text, now);
    // The version is added before the copy to lastSaved, so that close(false) goes back to a
    // record that includes this save.
    lastSaved = current;
    changedSinceKept = true;
    const fileio::Outcome kept = keep();
    Q_EMIT saved();
    Q_EMIT stateChanged();
    return kept;
}

// Does nothing when nothing changed. After a failed write changedSinceKept stays true, so the next
// call tries again. The record is written before the list, which then names a file that is there.
fileio::Outcome Reference::keep()
{
    if (!open || recordsFolder.isEmpty() || !changedSinceKept)
        return {};
    // A reference with no words yet, never kept before, is not worth a record.
    if (current.text.trimmed().isEmpty() && current.versions.isEmpty() &&
        !QFileInfo::exists(path())) {
        changedSinceKept = false;
        return {};
    }
    makeFolder();
    const fileio::Outcome written = referencerecord::write(path(), current);
    if (!written.ok())
        return written;
    changedSinceKept = false;
    everKept = true;
    return nameAsOpen();
}

fileio::Outcome Reference::nameAsOpen()
{
    if (namedAsOpen || name.isEmpty())
        return {};
    const fileio::Outcome named = writeOpenList(name);
    namedAsOpen = named.ok();
    return named;
}

void Reference::forgetOpen()
{
    if (namedAsOpen)
        QFile::remove(openListPath());
    namedAsOpen = false;
}

// With `kept` false, a reference never saved loses its record file, and one changed since its last
// save is written back as it was then. The reference is closed even when that write fails; the
// outcome returned is what tells the caller.
fileio::Outcome Reference::close(bool kept)
{
    if (!open)
        return {};
    fileio::Outcome outcome;
    if (kept) {
        outcome = keep();
    } else if (!lastSaved) {
        if (!name.isEmpty())
            QFile::remove(path());
    } else if (!(current == *lastSaved)) {
        current = *lastSaved;
        changedSinceKept = true;
        outcome = keep();
    }
    // After keep(), which may itself write the list: forgotten any earlier, a closed reference
    // could be named as open again.
    forgetOpen();
    open = false;
    name.clear();
    current = {};
    lastSaved.reset();
    changedSinceKept = false;
    Q_EMIT changed();
    Q_EMIT stateChanged();
    return outcome;
}

// An empty path means that no reference was left open. A list with an unusable name, or one whose
// record gives nothing, is removed, so that the next start does not meet it again.
Reference::LeftOpen Reference::leftOpen() const
{
    LeftOpen left;
    if (recordsFolder.isEmpty())
        return left;
    const csvtable::OwnFile list =
        csvtable::readOwnFile(openListPath(), OpenHeading, QStringLiteral("list of open records"));
    left.outcome = list.outcome;
    left.keptAs = list.keptAs;
    if (list.rows.isEmpty())
        return left;
    const QString named = list.rows.first().fields.first();
    // Only a record of this folder: the list names a file, never a path.
    if (named.isEmpty() || named.contains(u'/') || named.contains(u'\\') ||
        named.startsWith(u'.')) {
        QFile::remove(openListPath());
        return left;
    }
    left.path = recordsFolder + u'/' + named;
    const referencerecord::Read read = referencerecord::read(left.path);
    left.record = read.record;
    left.outcome = read.outcome;
    left.keptAs = read.keptAs;
    if (!left.record)
        QFile::remove(openListPath());
    return left;
}

// Changes only the record passed in; writing it is left to the caller. The second of leeway allows
// for file systems that keep whole seconds: a change at 10:00:05.7 and a file stamped 10:00:05
// still count as a save, since the limit is 10:00:04.7.
bool Reference::completeLeftOpen(Record& record)
{
    const QFileInfo file(record.file);
    // Written after the record last changed: that was the save, and the text is what it wrote.
    if (record.file.isEmpty() || !file.exists() || file.size() == 0 || !record.changed.isValid() ||
        file.lastModified() < record.changed.addSecs(-1) || record.text == record.savedText())
        return false;
    record.stage = referencerecord::Stage::Written;
    record.sentence = 0;
    record.taken = false;
    record.saved = file.lastModified();
    record.keepVersion(record.text, record.saved);
    return true;
}

// A record with no versions is deleted; another goes back to its last saved text, and is written
// only if it differs from that. The list goes in each case, even when the write fails.
fileio::Outcome Reference::dropLeftOpen(const LeftOpen& left)
{
    fileio::Outcome outcome;
    if (left.record) {
        Record kept = *left.record;
        if (kept.versions.isEmpty()) {
            QFile::remove(left.path);
        } else if (kept.text != kept.savedText() || kept.stage != referencerecord::Stage::Written) {
            kept.text = kept.savedText();
            kept.stage = referencerecord::Stage::Written;
            kept.sentence = 0;
            kept.taken = false;
            outcome = referencerecord::write(left.path, kept);
        }
    }
    QFile::remove(openListPath());
    return outcome;
}

// Heading and a single row, replacing what the list held: leftOpen() reads only the first row.
fileio::Outcome Reference::writeOpenList(const QString& recordName) const
{
    return fileio::writeAll(openListPath(),
                            csvtable::row(OpenHeading) + csvtable::row({recordName}));
}

fileio::Outcome Reference::adoptDraft(const Record& record, const QString& draftPath,
                                      const QString& account)
{
    if (recordsFolder.isEmpty())
        return {};
    makeFolder();
    const QString adopted = nameFor(record.begun, account);
    fileio::Outcome written = referencerecord::write(recordsFolder + u'/' + adopted, record);
    if (written.ok())
        written = writeOpenList(adopted);
    // The draft goes last, once both the record and the list are written; a failure before that
    // leaves it in place.
    if (written.ok())
        QFile::remove(draftPath);
    return written;
}
