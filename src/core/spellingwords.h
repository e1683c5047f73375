#pragma once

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

} // namespace spelling
