/*
 * Loads and stores the words as lines of UTF-8 text. A file that does not decode, or holds control
 * characters, is refused as a whole rather than read in part.
 */
#include "core/wordlist.h"

#include <QStringDecoder>

#include <algorithm>

namespace wordlist {

Read read(const QString& path)
{
    Read list;
    const QByteArray bytes = fileio::readAll(path, &list.outcome);
    if (!list.outcome.ok())
        return list;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Control characters are valid UTF-8, so decoding alone would let many binary files through;
    // line breaks and tabs are allowed.
    const bool binary = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\n' && c != u'\r' && c != u'\t';
    });
    if (utf8.hasError() || binary) {
        list.outcome = {fileio::Problem::Damaged,
                        QStringLiteral("it is not a list of words in UTF-8 text")};
        list.keptAs = fileio::keepAside(path);
        return list;
    }
    for (const QString& line : text.split(u'\n')) {
        // Trimming also takes off the CR that splitting at LF leaves behind.
        const QString word = line.trimmed();
        if (!word.isEmpty())
            list.words.append(word);
    }
    return list;
}

fileio::Outcome write(const QString& path, const QStringList& words)
{
    QString text;
    for (const QString& word : words)
        text += word + u'\n';
    return fileio::writeAll(path, text.toUtf8());
}

} // namespace wordlist
