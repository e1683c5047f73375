#include "core/referencecheck.h"

#include "core/expansion.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace referencecheck {

namespace {

constexpr int WordsAround = 3;
constexpr int ShortestRepeatedSentence = 3; // words; "Mr." and the like are no sentences

// The code point at `i` and the number of QChars it takes.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* size)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *size = 1;
    return c.unicode();
}

bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool isApostrophe(char16_t c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

bool isHyphen(char16_t c)
{
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

bool onlyBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// What a word is compared by: typographic apostrophes and hyphens as the plain ones, accents
// composed, case folded.
QString keyOf(QStringView word)
{
    QString key = word.toString();
    for (QChar& c : key) {
        if (isApostrophe(c.unicode()))
            c = u'\'';
        else if (isHyphen(c.unicode()))
            c = u'-';
    }
    return key.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Where "'s", "'d", "'ll", "'re", "'ve" or "'m" begins at the end of a word, or -1.
qsizetype cliticStart(QStringView word)
{
    static const QStringView clitics[] = {u"s", u"d", u"ll", u"re", u"ve", u"m"};
    for (qsizetype i = word.size() - 2; i > 0 && i >= word.size() - 3; --i) {
        if (!isApostrophe(word[i].unicode()))
            continue;
        const QStringView rest = word.mid(i + 1);
        const bool clitic = std::any_of(std::begin(clitics), std::end(clitics), [&](auto c) {
            return rest.compare(c, Qt::CaseInsensitive) == 0;
        });
        return clitic ? i : -1;
    }
    return -1;
}

struct Word {
    qsizetype start;
    qsizetype end;
    qsizetype stemEnd; // the end without "'s" and the like
    QString key;
    QString stemKey; // empty when the word has no such ending
    bool capital;    // begins with a letter that is not lower case
};

QList<Word> wordsOf(QStringView text)
{
    QList<Word> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype size;
        const char32_t first = codePointAt(text, i, &size);
        if (!isWordCharacter(first)) {
            i += size;
            continue;
        }
        const qsizetype start = i;
        i += size;
        while (i < n) {
            if (isWordCharacter(codePointAt(text, i, &size))) {
                i += size;
                continue;
            }
            const char16_t c = text[i].unicode();
            if ((isApostrophe(c) || isHyphen(c)) && i + 1 < n &&
                isWordCharacter(codePointAt(text, i + 1, &size))) {
                i += 1 + size;
                continue;
            }
            break;
        }
        const QStringView word = text.mid(start, i - start);
        Word w{start, i, i, keyOf(word), QString(), !QChar::isLower(first)};
        if (const qsizetype clitic = cliticStart(word); clitic > 0) {
            w.stemEnd = start + clitic;
            w.stemKey = keyOf(word.left(clitic));
        }
        words.append(std::move(w));
    }
    return words;
}

QStringList keysOf(const QString& name)
{
    QStringList keys;
    for (const Word& w : wordsOf(name))
        keys.append(w.key);
    return keys;
}

// Sentences as [start, end) with the blanks around them left out.
QList<std::pair<qsizetype, qsizetype>> sentencesOf(QStringView text)
{
    const auto isStop = [](QChar c) { return c == u'.' || c == u'!' || c == u'?' || c == u'…'; };
    const auto isCloser = [](QChar c) {
        return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'’' || c == u'”' ||
               c == u'»';
    };
    QList<std::pair<qsizetype, qsizetype>> sentences;
    const qsizetype n = text.size();
    qsizetype start = -1;
    const auto close = [&](qsizetype end) {
        while (end > start && text[end - 1].isSpace())
            --end;
        sentences.append({start, end});
        start = -1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (start < 0) {
            if (!c.isSpace())
                start = i;
            continue;
        }
        if (c == u'\n' || c == QChar::ParagraphSeparator) {
            close(i);
        } else if (isStop(c)) {
            qsizetype j = i + 1;
            while (j < n && (isStop(text[j]) || isCloser(text[j])))
                ++j;
            if (j == n || text[j].isSpace()) {
                close(j);
                i = j - 1;
            }
        }
    }
    if (start >= 0)
        close(n);
    return sentences;
}

// The finding with up to WordsAround words on either side, on one line.
QString contextOf(QStringView text, qsizetype position, qsizetype end)
{
    const auto blank = [&](qsizetype i) { return text[i].isSpace(); };
    qsizetype from = position;
    while (from > 0 && !blank(from - 1))
        --from;
    bool more = true;
    for (int w = 0; w <= WordsAround; ++w) {
        qsizetype f = from;
        while (f > 0 && blank(f - 1))
            --f;
        more = f > 0;
        if (!more || w == WordsAround)
            break;
        while (f > 0 && !blank(f - 1))
            --f;
        from = f;
    }
    QString context = more ? QStringLiteral("... ") : QString();

    const qsizetype n = text.size();
    qsizetype to = end;
    while (to < n && !blank(to))
        ++to;
    for (int w = 0; w <= WordsAround; ++w) {
        qsizetype t = to;
        while (t < n && blank(t))
            ++t;
        more = t < n;
        if (!more || w == WordsAround)
            break;
        while (t < n && !blank(t))
            ++t;
        to = t;
    }
    context += text.mid(from, to - from).toString().simplified();
    if (more)
        context += QStringLiteral(" ...");
    return context;
}

class Checker {
public:
    Checker(const QString& text, std::span<const QString> genderWords, const StudentName& student,
            const StudentNames& others)
        : text(text), words(wordsOf(text))
    {
        QSet<QString> own;
        for (const QString& word : genderWords)
            own.insert(keyOf(word));
        // "hers" stands in no column, but is as much a girl's word as "her".
        QStringList gendered{QStringLiteral("hers")};
        for (const auto gender : {expansion::Gender::Male, expansion::Gender::Female}) {
            for (const QString& word : expansion::genderWords(gender))
                gendered.append(word);
        }
        for (const QString& word : gendered) {
            if (const QString key = keyOf(word); !own.contains(key))
                otherGender.insert(key);
        }
        prepareNames(student, others);
    }

    QList<Finding> findings(std::span<const ChosenWording> chosen)
    {
        findWords();
        findMarks();
        findRepeatedSentences();
        for (const ChosenWording& wording : chosen)
            findHoles(wording);
        std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
            return a.position < b.position;
        });
        for (Finding& finding : found)
            finding.context = contextOf(text, finding.position, finding.position + finding.length);
        return found;
    }

private:
    struct Name {
        QStringList keys;
        int student;
    };

    void prepareNames(const StudentName& student, const StudentNames& others)
    {
        QSet<QString> ownWords;
        for (const QString& part : {student.given, student.family}) {
            for (const QString& key : keysOf(part))
                ownWords.insert(key);
        }
        QSet<QString> seen;
        for (int i = 0; i < others.size(); ++i) {
            for (const QString& part : {others[i].given, others[i].family}) {
                QStringList keys = keysOf(part);
                if (std::all_of(keys.begin(), keys.end(),
                                [&](const QString& key) { return ownWords.contains(key); }))
                    continue; // no words at all, or only the student's own
                const QString joined = keys.join(u' ');
                if (seen.contains(joined))
                    continue;
                seen.insert(joined);
                const QString first = keys.first();
                names[first].append(Name{std::move(keys), i});
            }
        }
        // The longest name that fits is the one found: "Mary Ann" before "Mary".
        for (QList<Name>& list : names) {
            std::stable_sort(list.begin(), list.end(), [](const Name& a, const Name& b) {
                return a.keys.size() > b.keys.size();
            });
        }
    }

    void add(Kind kind, qsizetype start, qsizetype end, int student = -1)
    {
        found.append(Finding{kind, start, end - start, QString(), student, {}});
    }

    bool blanksBetween(const Word& a, const Word& b) const
    {
        return onlyBlanks(QStringView(text).mid(a.end, b.start - a.end));
    }

    // The end of `name` when it stands at word `i`, or -1.
    qsizetype nameEnd(qsizetype i, const Name& name) const
    {
        const qsizetype last = i + name.keys.size() - 1;
        if (last >= words.size())
            return -1;
        for (qsizetype j = i; j < last; ++j) {
            if (words[j].key != name.keys[j - i] || !blanksBetween(words[j], words[j + 1]))
                return -1;
        }
        const Word& w = words[last];
        if (w.key == name.keys.last())
            return w.end;
        return w.stemKey == name.keys.last() ? w.stemEnd : -1;
    }

    void findWords()
    {
        qsizetype nameCovers = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            if (otherGender.contains(w.key))
                add(Kind::OtherGender, w.start, w.end);
            else if (!w.stemKey.isEmpty() && otherGender.contains(w.stemKey))
                add(Kind::OtherGender, w.start, w.stemEnd);

            if (w.capital && w.start >= nameCovers)
                findName(i, &nameCovers);

            if (i > 0 && w.key == words[i - 1].key && blanksBetween(words[i - 1], w))
                add(Kind::RepeatedWord, words[i - 1].start, w.end);
        }
    }

    void findName(qsizetype i, qsizetype* covers)
    {
        const Word& w = words[i];
        for (const QString* key : {&w.key, &w.stemKey}) {
            if (key->isEmpty())
                continue;
            const auto list = names.constFind(*key);
            if (list == names.cend())
                continue;
            for (const Name& name : *list) {
                if (const qsizetype end = nameEnd(i, name); end >= 0) {
                    add(Kind::OtherStudent, w.start, end, name.student);
                    *covers = end;
                    return;
                }
            }
        }
    }

    void findMarks()
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (text[i] == u'|' && i + 1 < n && text[i + 1].isDigit()) {
                const qsizetype digits = i + 2 < n && text[i + 2].isDigit() ? 2 : 1;
                add(Kind::Placeholder, i, i + 1 + digits);
                i += digits;
            } else if (text[i] == u'~') {
                qsizetype end = i + 1;
                while (end < n && text[end] == u'~')
                    ++end;
                add(Kind::EndMark, i, end);
                i = end - 1;
            }
        }
    }

    void findRepeatedSentences()
    {
        QSet<QString> seen;
        qsizetype w = 0;
        for (const auto& [start, end] : sentencesOf(text)) {
            while (w < words.size() && words[w].start < start)
                ++w;
            QStringList keys;
            for (; w < words.size() && words[w].start < end; ++w)
                keys.append(words[w].key);
            if (keys.size() < ShortestRepeatedSentence)
                continue;
            const QString key = keys.join(u' ');
            if (seen.contains(key))
                add(Kind::RepeatedSentence, start, end);
            else
                seen.insert(key);
        }
    }

    void findHoles(const ChosenWording& chosen)
    {
        if (chosen.wording.trimmed().isEmpty())
            return;
        const qsizetype at = text.indexOf(chosen.wording);
        if (at < 0)
            return; // edited since: the teacher has seen to it
        QList<qsizetype> blanks = chosen.looseBlanks;
        if (!chosen.emptyDetails.isEmpty()) {
            if (blanks.isEmpty()) {
                add(Kind::EmptyDetail, at, at + chosen.wording.size());
            } else {
                add(Kind::EmptyDetail, at + blanks.first(), at + blanks.first() + 2);
                blanks.removeFirst();
            }
            found.last().emptyDetails = chosen.emptyDetails;
        }
        for (const qsizetype blank : blanks) {
            if (blank + 1 < chosen.wording.size())
                add(Kind::LooseBlank, at + blank, at + blank + 2);
        }
    }

    const QString& text;
    const QList<Word> words;
    QSet<QString> otherGender;
    QHash<QString, QList<Name>> names; // by their first word
    QList<Finding> found;
};

} // namespace

QList<Finding> check(const QString& text, std::span<const QString> genderWords,
                     const StudentName& student, const StudentNames& others,
                     std::span<const ChosenWording> chosen)
{
    return Checker(text, genderWords, student, others).findings(chosen);
}

Length lengthOf(const QString& text)
{
    Length length;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    while (characters.toNextBoundary() > 0)
        ++length.characters;

    bool counted = false; // the run of characters between blanks is counted already
    for (qsizetype i = 0, size = 1; i < text.size(); i += size) {
        const char32_t c = codePointAt(text, i, &size);
        if (QChar::isSpace(c)) {
            counted = false;
        } else if (!counted && isWordCharacter(c)) {
            ++length.words;
            counted = true;
        }
    }
    return length;
}

} // namespace referencecheck
