#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// What changed, word by word, between a kept version of a reference and the text as it is now,
// for the window of earlier versions.
namespace worddiff {

struct Piece {
    enum Kind { Same, Deleted, Inserted } kind = Same;
    QString text;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Past this many tokens deleted and inserted in all, the texts between their same beginning
// and end are taken as unrelated: all of the one deleted, all of the other inserted. The search
// for the fewest changes grows with the square of their number (two unrelated texts of 10,000
// characters would take some 20 ms, and take some 3 ms to give up on), and a text changed that
// much reads better as a new text than as a scatter of blanks and commas that happen to match.
inline constexpr qsizetype MostChanges = 2000;

// The tokens a text is compared by, in order: words (letters, digits and accents, with an
// apostrophe between them kept inside, as in "Ann's"), runs of blanks, line breaks ("\n",
// "\r\n", "\r", U+2028, U+2029) and each other character on its own. Together they are the
// text: "Ann's  Year-12\r\n" is "Ann's", "  ", "Year", "-", "12", "\r\n".
QList<QStringView> tokens(QStringView text);

// The fewest tokens deleted from `before` and inserted into it that make `after`, as pieces
// in the order of the texts: the Same and Deleted pieces joined are `before`, the Same and
// Inserted pieces joined are `after`. No piece is empty, no two pieces side by side are of
// one kind, and where text was replaced its Deleted piece comes first:
//   "Ann works hard." -> "Ann worked hard!"
//   Same "Ann ", Deleted "works", Inserted "worked", Same " hard", Deleted ".", Inserted "!"
QList<Piece> differences(const QString& before, const QString& after);

// The pieces as a reader takes them in: blanks and marks alone between two changes are no
// common ground but part of one change, so that a phrase rewritten reads as one deletion and
// one insertion, not a scatter of them around the blanks that happen to match:
//   "did 1. did 4." -> "did all six."
//   Same "did ", Deleted "1. did 4.", Inserted "all six."
// Its Same and Deleted pieces still make `before`, and its Same and Inserted pieces `after`.
QList<Piece> readable(const QList<Piece>& pieces);

// The pieces as rich text for a QTextBrowser or QLabel: deleted text struck through, inserted
// text underlined, blanks kept as typed and line breaks as <br>.
QString toHtml(const QList<Piece>& pieces);

// The pieces as plain text a screen reader reads out: the same text as it is, and each change
// marked, "Ann [deleted: works] [inserted: worked] hard". A change of blanks alone is named
// ("[deleted: space]", "[inserted: line break]").
QString describe(const QList<Piece>& pieces);

} // namespace worddiff
