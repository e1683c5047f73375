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

bool isStop(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool isCloser(QChar c)
{
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'\u2019' || c == u'\u201D' ||
           c == u'\u00BB';
}

// Beyond this many characters a sentence is split by its words.
constexpr qsizetype LongestSentence = 1000;

// Whether words() starts afresh at `i`, as at the start of the text, whatever comes before:
// after a blank that is not one of the two characters a placeholder's bar takes with it. Only
// the three characters before `i` are read.
bool wordsRestart(QStringView text, qsizetype i)
{
    return text[i - 1].isSpace() && (i < 2 || text[i - 2] != u'|') &&
           (i < 3 || text[i - 3] != u'|');
}

// Where the sentence that ends before `i`, where words restart, ends: at the stop before the
// blank (and any closing quotes or brackets), or at a line break; -1 when no sentence ends there.
qsizetype sentenceEnd(QStringView text, qsizetype i)
{
    if (text[i - 1] == QChar::LineSeparator)
        return i - 1;
    qsizetype stop = i - 2;
    while (stop >= 0 && isCloser(text[stop]))
        --stop;
    return stop >= 0 && isStop(text[stop]) ? stop : -1;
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

Span sentencesAround(QStringView before, QStringView after, const TextChange& change)
{
    const qsizetype start = change.start;
    const qsizetype end = change.start + change.added;
    Span around{0, after.size()};
    qsizetype nearest = -1; // where words restart nearest the change, should the sentence run on
    for (qsizetype i = start; i > 0; --i) {
        if (!wordsRestart(after, i))
            continue;
        if (sentenceEnd(after, i) >= 0) {
            around.start = i;
            break;
        }
        if (nearest < 0) {
            nearest = i;
        } else if (start - i > LongestSentence) {
            around.start = nearest;
            break;
        }
    }
    // After the change, where words restart in the text before it too (a bar it took away took
    // the blank after it), and at the end of a sentence that was there before: a stop typed
    // splits the sentence, and both halves are taken.
    nearest = -1;
    for (qsizetype i = end + 1; i < after.size(); ++i) {
        if (!wordsRestart(after, i) || !wordsRestart(before, i - change.shift()))
            continue;
        if (sentenceEnd(after, i) >= end) {
            around.end = i;
            break;
        }
        if (nearest < 0) {
            nearest = i;
        } else if (i - end > LongestSentence) {
            around.end = nearest;
            break;
        }
    }
    return around;
}

} // namespace spelling
