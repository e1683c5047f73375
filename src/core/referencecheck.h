#pragma once

#include "core/studentname.h"

#include <QList>
#include <QString>

#include <span>

// What the main window tells about the reference text before it leaves the desk: the slips
// a reference written from a bank is prone to, and its length.
namespace referencecheck {

enum class Kind {
    OtherGender,      // "his" in a girl's reference, "she" in a boy's
    OtherStudent,     // another student's given or family name
    Placeholder,      // "|15" left unexpanded
    EndMark,          // a "~" left in the text
    RepeatedWord,     // "the the"
    RepeatedSentence, // a sentence the reference already holds
    EmptyDetail,      // a wording that took a detail left empty
    LooseBlank,       // "member of , attending": a blank an empty detail left before a mark
};

struct Finding {
    Kind kind;
    qsizetype position; // in the text, in the units of QString
    qsizetype length;
    QString context;          // the finding with up to three words on either side, on one line:
                              // "... and said his work was ..."
    int student = -1;         // OtherStudent: the index of the student in `others`
    QStringList emptyDetails; // EmptyDetail: the captions of the details left empty
};

// A wording taken from the bank, as it went into the reference: the details it took that were
// empty (by their captions), and where in `wording` they left a blank directly before a
// comma or a full stop that the stored wording did not hold (expansion::looseBlanks).
struct ChosenWording {
    QString wording;
    QStringList emptyDetails;
    QList<qsizetype> looseBlanks;
};

// The findings in `text`, in the order they stand. Words are compared whole and in either
// case; an apostrophe or a hyphen between letters belongs to the word ("O'Brien",
// "Smith-Jones"), and a word followed by "'s", "'d", "'ll", "'re", "'ve" or "'m" is also
// that word ("Cole's" is Cole, "he's" is he).
// - `genderWords` are the student's own ten gender words; the words of the other column are
//   the findings.
// - A name of `others` is found as a whole word, or words, written with a capital: "Will"
//   is a name, "will" is not. Names made only of words of the student's own names are left
//   out, so that a classmate who shares a given name is no finding.
// - A placeholder is a "|" followed by a digit; the same word twice may stand across a line
//   break; a sentence ends at ".", "!" or "?" followed by a blank, or at a line break, and
//   one of three words or more that the text already held is a finding.
// - Each of `chosen` that the text still holds as it was taken, and that took an empty
//   detail, is a finding: at its first loose blank (the blank and the mark), or the whole
//   wording when it has none. Its further loose blanks, and those of a wording that took no
//   empty detail, are findings of their own.
QList<Finding> check(const QString& text, std::span<const QString> genderWords,
                     const StudentName& student, const StudentNames& others,
                     std::span<const ChosenWording> chosen = {});

// The length as application forms count it: characters as a reader sees them (a line break
// is one), and words as a word processor counts them, runs between blanks or line breaks
// that hold a letter or a digit.
struct Length {
    qsizetype characters = 0;
    qsizetype words = 0;
};
Length lengthOf(const QString& text);

} // namespace referencecheck
