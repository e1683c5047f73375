#pragma once

#include "datafile.h"

#include <QString>
#include <QStringList>

// The personal word list: the words the teacher added to the dictionary, one a line, in
// UTF-8, each line ending in LF. On reading, a CR before the LF, blanks around a word and
// blank lines are passed over.
namespace wordlist {

struct Read {
    QStringList words;
    datafile::Outcome outcome;
};
// Missing when there is no list yet. A file that is not UTF-8 text is Unreadable and gives
// no words: it may hold the teacher's words, so it must not be written over.
Read read(const QString& path);

datafile::Outcome write(const QString& path, const QStringList& words);

} // namespace wordlist
