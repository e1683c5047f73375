#pragma once

#include "core/destination.h"
#include "core/fileio.h"
#include "core/history.h"
#include "core/studentfacts.h"
#include "core/studentname.h"
#include "core/talvfiles.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// Every reference begun has a record, a file of our own in the "references" folder of the data
// folder, named when the reference is begun and never renamed:
//   references/20270105-093012-ann.csv
// UTF-8 CSV with a heading row, then one row for each value, so that later values (a review,
// an approval) join it without a new layout: a reader gives the values it knows and passes over
// the others.
//   field,value,when
//   given name,Freya,
//   ...
//   sentence,2,
//   of,10,
//   state,unfinished,
//   begun,,2027-01-05T09:30:12
//   version,"Freya is ...",2027-01-03T16:02:40
// `sentence` is the sentence being chosen (0 once the walk is complete) of `of` in the walk,
// and `taken` whether its wording is chosen already; for each of the ten sentences, the wording
// taken and the type and variant it came from, as the history records them. `section 1` is
// UCAS's section 1 as it stood when the reference was saved, `section 2` the student's section 2
// once they agreed to its sharing. The versions are the texts saved, oldest first, each with the
// time it was saved; the last is the text saved last.
namespace referencerecord {

inline constexpr char16_t Folder[] = u"references";
inline constexpr char16_t What[] = u"record of a reference";
// The versions a record keeps at most, and the size it keeps to: a long letter gives up its
// oldest versions first.
inline constexpr int KeptVersions = 10;
inline constexpr qsizetype MostBytes = 64 * 1024;

enum class Stage {
    Unfinished, // sentences still to choose
    Finished,   // every sentence chosen, not saved
    Written,    // saved to its file
};

struct Version {
    QDateTime saved;
    QString text;
    bool operator==(const Version&) const = default;
};

struct Record {
    // The student as "ok - proceed with reference" took them, so that the sentences still to
    // choose are filled in for them whoever was written for since.
    talvfiles::StudentDetails details;
    QString className;
    QString file; // the file it is saved to, or is to be
    int sentence = 0;
    int sentences = 0; // of the walk
    bool taken = false;
    QString text;
    std::array<QString, history::Sentences> wordings;
    std::array<history::Choice, history::Sentences> choices;
    destination::Destination destination = destination::AsTheBankWritesIt;
    QString section1;
    QString section2; // empty unless agreed to
    studentfacts::Facts facts;
    // What the check found to look at when it last ran: the class list tells it without
    // checking every reference again.
    int findings = 0;
    Stage stage = Stage::Unfinished;
    QDateTime begun;
    QDateTime changed;
    QDateTime saved; // invalid until it is first saved
    QList<Version> versions;
    bool operator==(const Record&) const = default;

    StudentName student() const { return {details.GivenName, details.FamilyName}; }
    // The text as last saved; empty when it never was.
    QString savedText() const;
    // Takes `text` as saved at `when`: a version, the oldest going beyond KeptVersions; the
    // text of the last version saved again is that version, saved later.
    void keepVersion(const QString& text, const QDateTime& when);
};

// "20270105-093012-ann.csv": the name of a record begun at `begun` by `account`, whose letters
// that could change the folder it names are replaced.
QString fileName(const QDateTime& begun, const QString& account);

// "unfinished, sentence 4 of 10", "finished, not saved", "written on 5 January 2027", and
// "written on 5 January 2027, changed since" once its text differs from the text saved.
QString describe(const Record& record);

struct Read {
    std::optional<Record> record; // none when there is no file, or it is damaged
    fileio::Outcome outcome;      // a missing file is no problem
    QString keptAs;               // where a damaged file was moved
};
Read read(const QString& path);
// The records of a folder, the last changed first. A damaged one is kept aside (as read does)
// and named in `damaged`; the list of the record on show and anything not a record are passed
// over.
struct Listed {
    QString path;
    Record record;
};
struct Listing {
    QList<Listed> records;
    QStringList damaged; // where each damaged record was kept
};
Listing list(const QString& folder);
// Whether `a` is the newer of two records: changed later, or begun later in the same second.
bool newer(const Listed& a, const Listed& b);

// The record last changed of each student (StudentName::key: "ann  cole" is Ann Cole) among
// `records`, which point into them.
QHash<QString, const Listed*> newestByStudent(const QList<Listed>& records);

// How far a student's reference has got, as a class list tells it: "not started",
// "unfinished (sentence 4 of 10)", "finished, not saved", "written (5 January 2027)", or
// "to check (2 findings)" for one written with things to check.
QString progress(const Record* record);

// The record's bytes, which keep to MostBytes by leaving out the oldest versions.
QByteArray bytes(const Record& record);
fileio::Outcome write(const QString& path, const Record& record);

} // namespace referencerecord
