#pragma once

#include "core/studentname.h"

#include <QList>
#include <QString>

#include <memory>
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

// A reference followed as the teacher edits it: its length and its findings, as lengthOf()
// and check() give them, found again after each change only in the sentences it touched. A
// finding never crosses a sentence that ends at a stop, so the rest keep theirs; only the
// sentences written twice, the chosen wordings and the findings' contexts are looked at across
// the whole text, and those too from what they were before the change.
class Checker {
public:
    Checker();
    ~Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // The text as it now stands.
    void setText(const QString& text);
    Length length();

    // What the findings are of from now on, as for check(); until it is given, there are none.
    void checkAgainst(std::span<const QString> genderWords, const StudentName& student,
                      const StudentNames& others, std::span<const ChosenWording> chosen = {});
    // The findings in the text as it stands.
    const QList<Finding>& findings();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace referencecheck
