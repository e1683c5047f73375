#pragma once

#include "core/fileio.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <array>

// Where a reference goes, and the shape that gives it: the bank's own text, UCAS's three
// sections, or a letter framed by the school's salutation and sign-off.
namespace destination {

enum Destination { AsTheBankWritesIt, Ucas, SixthFormOrCollege, ApprenticeshipOrEmployment, Count };

// "as the bank writes it", "UCAS", "sixth form or college", "apprenticeship or employment".
QString nameOf(Destination destination);
// The destination of that name; any other text (an older file's empty value) is the bank's.
Destination named(const QString& name);
// A letter: its salutation and sign-off come from the destination, not from the wordings.
bool framed(Destination destination);

// UCAS's sections, in the order universities receive them.
inline constexpr int Sections = 3;
inline constexpr int UcasLimit = 4000;
using SectionTexts = std::array<QString, Sections>;
// "Establishment details", "Extenuating circumstances", "Other supportive information".
QString heading(int section);

// Characters as UCAS counts them: every character 1, blanks included, and a line break 2
// (UCAS says "at least one"), so the count is never below the portal's. A CR LF is one break.
qsizetype counted(const QString& text);
// One section: its heading, a line break and its text as sent, without blanks or line breaks
// at either end; a section without text is left out
// with its heading and counts 0. Headings of 21 and 28 with 1,000 and 2,000 characters holding
// 4 and 9 line breaks give (21 + 2 + 1,000 + 8) + (28 + 2 + 2,000 + 18) = 3,079 in all.
qsizetype sectionCount(int section, const QString& text);
qsizetype ucasCount(const SectionTexts& sections);
// The sections with their headings, in order, as saved, printed and handed to the word
// processor; an empty section is left out with its heading:
//   "Establishment details\n<1>\n\nOther supportive information\n<3>"
QString ucasReference(const SectionTexts& sections);
// A text as ucasReference put it together, back in its sections; none when it does not begin
// with a section's heading on a line of its own (a reference not for UCAS).
std::optional<SectionTexts> ucasSections(const QString& text);

// A section as UCAS's portal takes it when pasted: plain lines, a tab as a blank, no bullet at
// a line's start, no blanks at a line's end, and no empty lines at either end:
//   "\t• Chess club \r\n- Choir" -> "Chess club\nChoir"
QString portalText(const QString& text);

// What the check reports of a reference past its limit: "312 characters over UCAS's 4,000",
// "12 characters over the limit of 2,000"; empty within the limit, or with none (0).
QString overLimit(Destination destination, qsizetype count, int limit);

// A salutation line: "To whom it may concern", "Dear ..." (a comma or colon after it allowed).
bool isSalutation(const QString& line);
// A sign-off paragraph: "Yours faithfully", "Yours sincerely" (a comma after it allowed).
bool isSignOff(const QString& paragraph);
// The walk's text as a letter: a first line that is a salutation, and a last paragraph that
// is a sign-off (or the one before the signature block, when the text ends with it), are taken
// out; then `opening` goes first and `closing` last, before the signature block when the text
// ends with it. Paragraphs are parted by an empty line.
//   "To whom it may concern\n\nAnn is kind.\n\nYours sincerely\n\nJo Bell\nHead"
//     with "Dear Sir" and "Yours faithfully", signature "Jo Bell\nHead"
//   -> "Dear Sir\n\nAnn is kind.\n\nYours faithfully\n\nJo Bell\nHead"
QString letter(const QString& text, const QString& opening, const QString& closing,
               const QString& signature);

// What the school sets once for its destinations, in a file of our own in the data folder:
// UTF-8 CSV headed "setting,value", a setting a row.
//   school statement,"St Mary's is a comprehensive ..."
//   opening,To whom it may concern
//   closing,Yours faithfully
//   limit UCAS,4000
inline constexpr char16_t FileName[] = u"talvdestinations.csv";
inline constexpr char16_t What[] = u"school statement and letter frame";

struct Settings {
    QString schoolStatement;
    QString opening = QStringLiteral("To whom it may concern");
    QString closing = QStringLiteral("Yours faithfully");
    // The most characters a reference to each destination may hold; 0 for no limit.
    std::array<int, Count> limits{0, UcasLimit, 0, 0};
    bool operator==(const Settings&) const = default;
};

// The reference as it leaves the desk, as saved, printed and handed on: for UCAS the three
// sections under their headings (ucasReference), for a letter `sections[2]` framed by the
// school's opening and closing, the closing before `signature` (the writer's name and position,
// a line each) when the text ends with it (letter), else the text itself, `sections[2]`.
QString finished(Destination destination, const SectionTexts& sections, const Settings& settings,
                 const QString& signature);
// What is checked against the destination's limit: ucasCount for UCAS, else counted() of the
// finished text.
qsizetype finishedCount(Destination destination, const SectionTexts& sections,
                        const Settings& settings, const QString& signature);

struct Read {
    Settings settings;
    fileio::Outcome outcome; // a missing file is no problem
    QString keptAs;          // where a damaged file was moved
};
Read read(const QString& path);
fileio::Outcome write(const QString& path, const Settings& settings);

} // namespace destination
