#pragma once

#include "core/destination.h"
#include "core/fileio.h"
#include "core/history.h"
#include "core/studentname.h"

#include <QString>

#include <array>
#include <optional>

// The reference being written, as an older TALV kept it in a file of its own in the data
// folder while it was not saved; it is read once, to become a record (referencerecord.h).
// UTF-8 CSV with a heading row and one row.
//   given name,family name,gender,class,file,sentence,taken,text,wording 1,type 1,variant 1, ...
//   Ann,Cole,F,10B,/home/t/Documents/references/rfcoan.doc,2,yes,"Ann is ...",Ann is ...,1,4, ...
// `sentence` is the sentence being chosen (0 once the reference is complete) and `taken`
// whether its wording is chosen already; then, for each of the ten sentences, the wording
// taken for it and the type and variant it was taken from, as the history records them; last,
// where the reference goes and UCAS's section 2 once the student has agreed to its sharing
// (a draft an older TALV left, without them, goes where the bank writes).
namespace draft {

inline constexpr char16_t FileName[] = u"talvdraft.csv";
inline constexpr char16_t What[] = u"reference kept while it is written";

struct Draft {
    StudentName student;
    QString gender;
    QString className;
    QString file;
    int sentence = 0;
    bool taken = false;
    QString text;
    std::array<QString, history::Sentences> wordings;
    std::array<history::Choice, history::Sentences> choices;
    destination::Destination destination = destination::AsTheBankWritesIt;
    QString section2; // empty unless agreed to
    bool operator==(const Draft&) const = default;
};

struct Read {
    std::optional<Draft> draft; // none when there is no file, or it is damaged
    fileio::Outcome outcome;    // a missing file is no problem
    QString keptAs;             // where a damaged file was moved
};

Read read(const QString& path);

} // namespace draft
