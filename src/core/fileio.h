#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Reading and writing whole files, with what went wrong said in plain words for the
// teacher. Every write goes to a temporary file beside the old one and is renamed over
// it, so a failed write leaves the old file as it was; an append cuts a file it failed to
// add to back to its old size.
namespace fileio {

enum class Problem { None, Missing, Unreadable, Short, Unwritable, DiskFull, Damaged };

struct Outcome {
    Problem problem = Problem::None;
    QString reason; // plain words, without the file's name
    bool ok() const { return problem == Problem::None; }
};

// A message for the teacher naming the file: `what` is its kind ("names file"), `path`
// its full name, `consequence` what the program does about it (may be empty). A full disk
// is told in words of its own, whatever the file:
//   The disk that holds "/d/talvnames.dat" is full, so it was not saved; the file as it was
//   is kept. Free some space and try again.
QString message(const QString& what, const QString& path, const Outcome& outcome,
                const QString& consequence = QString());

// The message for a file of our own that is not used as it stands: where a damaged one was kept
// (`keptAs`; when it is empty the file stays where it is and nothing is written over it), then
// `lost`, what the program goes without:
//   The history of saved references "/d/talvhistory.csv" is damaged: line 3 is not in the CSV
//   layout. It has been kept as "/d/talvhistory-damaged.csv"; the history starts empty.
QString unusedFileMessage(const QString& what, const QString& path, const Outcome& outcome,
                          const QString& keptAs, const QString& lost);

// Reads a whole file, or its first `most` bytes when `most` is 0 or more; Missing or Unreadable
// when it cannot.
QByteArray readAll(const QString& path, Outcome* outcome, qint64 most = -1);

// Who may read and change a file that a write makes: the teacher alone (what TALV keeps about
// students), or, for the files of a bank a department shares, the owner's group as well, and
// everyone may read it.
enum class Access { Private, Shared };

// Replaces the file with `bytes` atomically; an existing read-only file is left alone. A
// new file is made readable and writable as `access` says; a file that exists keeps its
// permissions. The old file is replaced only once the system has taken every byte, flushed
// them and synced them to the disk; a full disk (DiskFull) or any other failure on the way
// leaves it as it was, and a new file is not there until it is whole.
Outcome writeAll(const QString& path, const QByteArray& bytes, Access access = Access::Private);

// Removes from `folder` the copies that writes killed before they were done left beside files
// whose names `ours` accepts, and gives the full names of those removed. Such a copy is named
// as Qt's QSaveFile names it: the file's name, a dot and six random letters
// ("rfsen.dat.qWzKpa"). Six letters that read as a word ("rfsen.dat.backup", "BACKUP",
// "Backup") are taken for a name someone gave a file of their own, and kept; Qt's letters
// fall that way in 3 copies of 64.
QStringList removeLeftovers(const QString& folder,
                            const std::function<bool(const QString& name)>& ours);

// Makes a new file holding `bytes`, and never one that exists: of two programs that make the
// same file at once, one alone makes it, and the other's write fails and leaves it as it is.
// A write that fails part way leaves no file.
Outcome writeNew(const QString& path, const QByteArray& bytes, Access access);

// Adds `bytes` at the end of the file at `path`, which must exist, and has the system put them
// on the disk before it says so. A file or folder marked read-only is left alone, as by
// writeAll. When any step fails (a full disk that took part of them, a flush or a sync that
// failed), the file is cut back to the size it had: it keeps every byte it held and none of
// `bytes`.
Outcome append(const QString& path, const QByteArray& bytes);

// The file writeAll fills beside the old one and then puts in its place. Its steps (writeData
// and the two below) are virtual so that a test's device can fail at any of them as a disk
// does (tests/support/faildevice.h).
class SaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;
    // Hands on what Qt holds back and asks the system to put it on the disk.
    virtual bool flushToDisk();
    // Renames the file over the old one (QSaveFile::commit).
    virtual bool replaceFile();
};

// The file append adds to, opened without Qt's buffer: a write that failed leaves nothing held
// back to be written after the file was cut back. Its steps are virtual as SaveFile's are.
class AppendFile : public QFile {
public:
    using QFile::QFile;
    // As SaveFile's.
    virtual bool flushToDisk();
};

// For tests: writeAll and append make their files with `make` from now on; an empty function
// restores the program's own.
using SaveFileMaker = std::function<std::unique_ptr<SaveFile>(const QString& path)>;
void setSaveFileMaker(SaveFileMaker make);
using AppendFileMaker = std::function<std::unique_ptr<AppendFile>(const QString& path)>;
void setAppendFileMaker(AppendFileMaker make);

// A line file of `count` values, decoded by linefile::decode. Missing values read as empty
// texts; Short tells how many the file held.
// With `longest` above 0, a value that takes more characters of its line than that (its blanks
// before it and what follows a closing quote included) refuses the whole file: every value
// empty, Unreadable, and the reason names the line where it begins:
//   "line 3 holds a value of more than 500 characters"
// No more of the file is read than `count` values of that length can take, whatever its size.
struct Lines {
    QStringList values; // always `count` entries
    Outcome outcome;
    int tooLongLine = 0; // the line of the value that refused the file; 0 when none did
};
Lines readLines(const QString& path, int count, int longest = 0);

// Writes prepared lines (linefile::textLine / numberLine) in the encoding linefile::encode
// chooses, so any character is kept.
Outcome writeLines(const QString& path, const QString& lines);

// Record files: fixed-length records numbered from 1. A record beyond the end reads as
// blanks, as does the missing part of a short last record; reading an empty file or a short
// record gives Short. A write beyond the end pads the skipped records with blanks. Record
// numbers below 1 are refused.
QString readRecord(const QString& path, int recordLength, int record, Outcome* outcome);
Outcome writeRecord(const QString& path, int recordLength, int record, const QString& text);

// Record `record` (1 or more) of a record file's bytes, decoded, `recordLength` characters.
QString recordText(const QByteArray& bytes, int recordLength, int record);

// Moves a damaged file of our own out of the way, beside it, so that it is never read or
// overwritten: "talvhistory.csv" becomes "talvhistory-damaged.csv", or "-damaged-2" and on
// when that name is taken. Gives the new name, or an empty text when it cannot be moved.
QString keepAside(const QString& path);

// A text file for other programs, in the system's encoding (UTF-8 on Linux, the ANSI code
// page on Windows); a text that encoding cannot hold whole is written in UTF-8 with a
// byte-order mark.
Outcome writeSystemText(const QString& path, const QString& text);
// Such a file read back: UTF-8 after a byte-order mark, UTF-8 where it is valid UTF-8 with a byte
// above 127, else the system's encoding (or Windows-1252 where that is UTF-8: a file written on
// Windows).
QString readSystemText(const QString& path, Outcome* outcome);

} // namespace fileio
