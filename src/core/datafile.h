#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing whole files, with what went wrong said in plain words for the
// teacher. Every write goes to a temporary file beside the old one and is renamed over
// it, so a failed write leaves the old file as it was.
namespace datafile {

enum class Problem { None, Missing, Unreadable, Short, Unwritable, Damaged };

struct Outcome {
    Problem problem = Problem::None;
    QString reason; // plain words, without the file's name
    bool ok() const { return problem == Problem::None; }
};

// A message for the teacher naming the file: `what` is its kind ("names file"), `path`
// its full name, `consequence` what the program does about it (may be empty).
QString message(const QString& what, const QString& path, const Outcome& outcome,
                const QString& consequence = QString());

// The message for a file of our own that is not used as it stands: where a damaged one was kept
// (`keptAs`; when it is empty the file stays where it is and nothing is written over it), then
// `lost`, what the program goes without:
//   The history of saved references "/d/talvhistory.csv" is damaged: line 3 is not in the CSV
//   layout. It has been kept as "/d/talvhistory-damaged.csv"; the history starts empty.
QString unusedFileMessage(const QString& what, const QString& path, const Outcome& outcome,
                          const QString& keptAs, const QString& lost);

// Reads a whole file; Missing or Unreadable when it cannot.
QByteArray readAll(const QString& path, Outcome* outcome);

// Replaces the file with `bytes` atomically; an existing read-only file is left alone. A
// new file is made readable and writable by its owner alone; a file that exists keeps its
// permissions.
Outcome writeAll(const QString& path, const QByteArray& bytes);

// Tests make a write fail part way by naming a file here: the next write to it stops
// before it is complete, as a full disk would make it.
void failNextWriteForTests(const QString& path);

// A line file of `count` values, decoded by linefile::decode. Missing values read as empty
// texts; Short tells how many the file held.
struct Lines {
    QStringList values; // always `count` entries
    Outcome outcome;
};
Lines readLines(const QString& path, int count);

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

} // namespace datafile
