#pragma once

#include "core/fileio.h"

#include <QString>
#include <QStringList>

// The personal word list: the words the teacher added to the dictionary, one a line, in
// UTF-8, each line ending in LF. On reading, a CR before the LF, blanks around a word and
// blank lines are passed over.
namespace wordlist {

struct Read {
    QStringList words;
    fileio::Outcome outcome;
    QString keptAs; // where a damaged list was moved; empty when it could not be moved
};
// Missing when there is no list yet. A file that is not UTF-8 text is Damaged, gives no
// words and is moved aside (fileio::keepAside), so that the next word added begins a new
// list beside it.
Read read(const QString& path);

fileio::Outcome write(const QString& path, const QStringList& words);

} // namespace wordlist
