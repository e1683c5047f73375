#include "core/spellingwords.h"

namespace spelling {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

} // namespace

QString withoutPossessive(const QString& word)
{
    if (word.size() > 2 && isApostrophe(word.at(word.size() - 2)) && word.back().toLower() == u's')
        return word.chopped(2);
    return word;
}

QList<Word> words(QStringView text)
{
    QList<Word> found;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] == u'|') {
            // What is written onto a placeholder ("|15's") goes with the name it stands for.
            i += 3;
            while (i < n && (isWordCharacter(text[i]) || isApostrophe(text[i])))
                ++i;
            continue;
        }
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool digit = false;
        while (i < n && (isWordCharacter(text[i]) ||
                         (isApostrophe(text[i]) && i + 1 < n && isWordCharacter(text[i + 1])))) {
            digit = digit || text[i].isDigit();
            ++i;
        }
        if (!digit)
            found.append({start, i - start});
    }
    return found;
}

} // namespace spelling
