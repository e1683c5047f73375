#pragma once

#include "core/destination.h"
#include "core/fileio.h"
#include "core/studentname.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <span>

// The history of saved references, a file of our own in the data folder: UTF-8 CSV with a
// heading row and one row for each reference saved, oldest first.
//   date,given name,family name,class,file,type 1,variant 1, ... ,type 10,variant 10
//   2026-03-07,Ann,Cole,10B,/home/t/Documents/references/rfcoan.doc,1,4,2,7,3,edited,,, ...
// Each sentence has the number of its type and of the variant chosen, "edited" in place of
// the variant when the teacher changed the wording after choosing it, and two empty values
// when the reference had fewer sentences. A last column, "destination", is there once a
// reference to another destination than the bank's own was saved: a file without it reads as
// references "as the bank writes it", and is given it, every row kept, at that first save.
namespace history {

inline constexpr char16_t FileName[] = u"talvhistory.csv";
inline constexpr char16_t What[] = u"history of saved references";
inline constexpr int Sentences = 10;

struct Choice {
    int type = 0; // 0: the reference has no such sentence
    int variant = 0;
    bool edited = false;
    bool operator==(const Choice&) const = default;
};

// A choice as the two values of a row that record it, and back: "3" "7"; "3" "edited"; two
// empty values for a sentence not chosen.
QStringList fieldsOf(const Choice& choice);
Choice choiceOf(const QString& type, const QString& variant);

struct Entry {
    QDate date;
    StudentName student;
    QString className;
    QString file;
    std::array<Choice, Sentences> sentences;
    destination::Destination destination = destination::AsTheBankWritesIt;
    bool operator==(const Entry&) const = default;
};

// The file as it was last read or written. While its size and its time of change are still
// these and it begins with its heading, it holds the rows checked then and no others: a row is
// added to it without reading it again.
struct Seen {
    qint64 size = -1; // -1: not seen, and the file is checked whole before a row is added
    QDateTime modified;
    bool withDestination = false; // its heading has the destination column
};

struct Read {
    QList<Entry> entries;
    fileio::Outcome outcome;
    QString keptAs; // where a damaged file was moved; empty when it could not be moved
    Seen seen;      // not seen when the file was missing, without a heading or not read
};

// The history in the file. A missing or empty file is an empty history. A damaged one (not
// CSV, another heading, a row of another length) gives Damaged, no entries, and is moved
// aside (fileio::keepAside) so that the next save begins a new history beside it.
Read load(const QString& path);

// Adds the entry at the end as one row appended to the file (fileio::append), keeping the rows
// before it byte for byte; a missing file is begun with the heading. A file that cannot be read
// or is damaged is left as it is and nothing is written. `seen`, the file as load or the last
// append left it, spares the reading of a file still as seen; the file is read and checked
// whole when it is not, or when `seen` is null. It is brought up to date, and is not seen
// after a failure.
fileio::Outcome append(const QString& path, const Entry& entry, Seen* seen = nullptr);
// Whether append() adds the entry's row alone, reading no more of the file than its heading
// and its last byte, however long it is.
bool appendsAlone(const QString& path, const Entry& entry, const Seen& seen);

// The sentences of a reference as its entry records them: choices[k] for sentence k + 1, as
// chosen, but edited when `text`, the reference as saved, no longer holds chosen[k], the
// wording taken for it. Blanks do not count: a run of blanks and line breaks is one blank, and
// those around a wording are no part of it.
std::array<Choice, Sentences> sentencesAsSaved(const QString& text, std::span<const QString> chosen,
                                               std::span<const Choice> choices);

// Each student of the history once (as StudentName::key tells them apart), as first named, in
// the order of their first reference.
StudentNames students(const QList<Entry>& entries);

} // namespace history
