#pragma once

#include "core/textchange.h"

#include <QList>
#include <QString>
#include <QStringView>

// How the spelling splits a text into the words it checks.
namespace spelling {

// A word of a text: where it starts and how many characters it has.
struct Word {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Word&, const Word&) = default;
};

// The words a text is checked by: runs of letters, with an apostrophe between letters kept
// inside ("Mary's", "don’t"). A placeholder ("|15", a bar and the two characters after it)
// and a run that holds a digit ("Year12") are no words.
QList<Word> words(QStringView text);

// A word as names go: "Emma's" is Emma.
QString withoutPossessive(const QString& word);

// What of the text after `change` to split into words again: from the beginning of the sentence
// the change begins in to the end of the one it ends in, which takes in both sentences of one
// split and the sentence two are joined into. No word crosses either end, in `after` or in
// `before`, so the words outside are those of the text before, shifted. A sentence that runs
// on for long gives way to the words around the change.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};
Span sentencesAround(QStringView before, QStringView after, const TextChange& change);

} // namespace spelling
