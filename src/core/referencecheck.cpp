#include "core/referencecheck.h"

#include "core/expansion.h"
#include "core/textchange.h"
#include "core/textrules.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace referencecheck {

namespace {

constexpr int WordsAround = 3;
constexpr int ShortestRepeatedSentence = 3; // words; "Mr." and the like are no sentences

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
        const char32_t first = textrules::codePointAt(text, i, &size);
        if (!isWordCharacter(first)) {
            i += size;
            continue;
        }
        const qsizetype start = i;
        i += size;
        while (i < n) {
            if (isWordCharacter(textrules::codePointAt(text, i, &size))) {
                i += size;
                continue;
            }
            const char16_t c = text[i].unicode();
            if ((isApostrophe(c) || isHyphen(c)) && i + 1 < n &&
                isWordCharacter(textrules::codePointAt(text, i + 1, &size))) {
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

bool isStop(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'…';
}

bool isCloser(QChar c)
{
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'’' || c == u'”' || c == u'»';
}

struct Sentence {
    qsizetype start;
    qsizetype end;
};

// The sentences of `text` from `from`, where none is open, as [start, end) with the blanks
// around them left out, up to the first that ends at a stop; a sentence also ends at a line
// break. Gives where scanning stopped: at the blank after that stop, or at the end of the text.
// From there on the text starts afresh for every finding but the sentences written twice.
qsizetype sentencesToAStop(QStringView text, qsizetype from, QList<Sentence>* sentences)
{
    const qsizetype n = text.size();
    qsizetype start = -1;
    const auto close = [&](qsizetype end) {
        while (end > start && text[end - 1].isSpace())
            --end;
        sentences->append({start, end});
        start = -1;
    };
    for (qsizetype i = from; i < n; ++i) {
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
                return j;
            }
        }
    }
    if (start >= 0)
        close(n);
    return n;
}

// The finding's context: the finding with up to WordsAround words on either side, on one line;
// and the first and last characters read to make it, by which it is known to be the same after
// a change beyond them (`last` is the text's size where its end was reached).
struct Context {
    QString text;
    qsizetype first;
    qsizetype last;
};

Context contextOf(QStringView text, qsizetype position, qsizetype end)
{
    const auto blank = [&](qsizetype i) { return text[i].isSpace(); };
    qsizetype from = position;
    while (from > 0 && !blank(from - 1))
        --from;
    bool more = true;
    qsizetype f = from;
    for (int w = 0; w <= WordsAround; ++w) {
        f = from;
        while (f > 0 && blank(f - 1))
            --f;
        more = f > 0;
        if (!more || w == WordsAround)
            break;
        while (f > 0 && !blank(f - 1))
            --f;
        from = f;
    }
    Context context{more ? QStringLiteral("... ") : QString(), f > 0 ? f - 1 : 0, 0};

    const qsizetype n = text.size();
    qsizetype to = end;
    while (to < n && !blank(to))
        ++to;
    qsizetype t = to;
    for (int w = 0; w <= WordsAround; ++w) {
        t = to;
        while (t < n && blank(t))
            ++t;
        more = t < n;
        if (!more || w == WordsAround)
            break;
        while (t < n && !blank(t))
            ++t;
        to = t;
    }
    context.last = t;
    context.text += text.mid(from, to - from).toString().simplified();
    if (more)
        context.text += QStringLiteral(" ...");
    return context;
}

Length measure(QStringView text)
{
    Length length;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    while (characters.toNextBoundary() > 0)
        ++length.characters;

    bool counted = false; // the run of characters between blanks is counted already
    for (qsizetype i = 0, size = 1; i < text.size(); i += size) {
        const char32_t c = textrules::codePointAt(text, i, &size);
        if (QChar::isSpace(c)) {
            counted = false;
        } else if (!counted && isWordCharacter(c)) {
            ++length.words;
            counted = true;
        }
    }
    return length;
}

struct Name {
    QStringList keys;
    int student;
};

// What the text is checked against, prepared once for every change of the text.
struct Against {
    QSet<QString> otherGender;
    QHash<QString, QList<Name>> names; // by their first word
    QList<ChosenWording> chosen;       // those that are more than blanks
};

Against prepare(std::span<const QString> genderWords, const StudentName& student,
                const StudentNames& others, std::span<const ChosenWording> chosen)
{
    Against against;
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
            against.otherGender.insert(key);
    }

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
            against.names[first].append(Name{std::move(keys), i});
        }
    }
    // The longest name that fits is the one found: "Mary Ann" before "Mary".
    for (QList<Name>& list : against.names) {
        std::stable_sort(list.begin(), list.end(), [](const Name& a, const Name& b) {
            return a.keys.size() > b.keys.size();
        });
    }
    for (const ChosenWording& wording : chosen) {
        if (!wording.wording.trimmed().isEmpty())
            against.chosen.append(wording);
    }
    return against;
}

// What the check finds in a piece of the text that no finding crosses: the findings of its
// words and marks, in the order they stand, and for each of its sentences the keys of its
// words joined, or nothing for a sentence too short to count as written twice.
struct Found {
    QList<Finding> findings;
    QStringList sentenceKeys;
};

class PieceCheck {
public:
    PieceCheck(QStringView text, const Against& against)
        : text(text), words(wordsOf(text)), against(against)
    {
    }

    Found check(const QList<Sentence>& sentences)
    {
        findWords();
        findMarks();
        std::stable_sort(
            found.findings.begin(), found.findings.end(),
            [](const Finding& a, const Finding& b) { return a.position < b.position; });
        qsizetype w = 0;
        for (const auto& [start, end] : sentences) {
            while (w < words.size() && words[w].start < start)
                ++w;
            QStringList keys;
            for (; w < words.size() && words[w].start < end; ++w)
                keys.append(words[w].key);
            found.sentenceKeys.append(keys.size() < ShortestRepeatedSentence ? QString()
                                                                             : keys.join(u' '));
        }
        return std::move(found);
    }

private:
    void add(Kind kind, qsizetype start, qsizetype end, int student = -1)
    {
        found.findings.append(Finding{kind, start, end - start, QString(), student, {}});
    }

    bool blanksBetween(const Word& a, const Word& b) const
    {
        return onlyBlanks(text.mid(a.end, b.start - a.end));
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
            if (against.otherGender.contains(w.key))
                add(Kind::OtherGender, w.start, w.end);
            else if (!w.stemKey.isEmpty() && against.otherGender.contains(w.stemKey))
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
            const auto list = against.names.constFind(*key);
            if (list == against.names.cend())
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

    QStringView text;
    const QList<Word> words;
    const Against& against;
    Found found;
};

// A piece of the text: from its start, or the blank after a stop, to the next such blank or its
// end. Positions within are from the piece's start.
struct Piece {
    qsizetype size = 0;
    QList<Sentence> sentences;
    // Each made once it is wanted.
    std::optional<Length> length;
    std::optional<Found> found;
};

// Where `wording` first stands in `text`, from `before`, where it first stood in the text
// before `change` (or -1): only the text around the change is searched, unless the change went
// through the wording itself.
qsizetype firstAgain(QStringView text, QStringView wording, qsizetype before,
                     const TextChange& change)
{
    const qsizetype size = wording.size();
    if (before >= 0 && before + size <= change.start)
        return before;
    const qsizetype from = std::max<qsizetype>(0, change.start - size + 1);
    const qsizetype to = std::min(text.size(), change.start + change.added + size - 1);
    if (to - from >= size) {
        if (const qsizetype at = text.sliced(from, to - from).indexOf(wording); at >= 0)
            return from + at;
    }
    if (before < 0)
        return -1;
    if (before >= change.start + change.removed)
        return before + change.shift();
    return text.indexOf(wording, change.start + change.added);
}

} // namespace

struct Checker::Private {
    QString text;
    QList<Piece> pieces;

    std::optional<Against> against;
    // The findings of `checkedText` as last made, and what made them quick to make again: where
    // each chosen wording first stood, and each finding's context by its place.
    std::optional<QString> checkedText;
    QList<Finding> found;
    QList<qsizetype> wordingsAt;
    QHash<std::pair<qsizetype, qsizetype>, Context> contexts;
};

Checker::Checker() : d(std::make_unique<Private>()) {}

Checker::~Checker() = default;

void Checker::setText(const QString& text)
{
    const TextChange change = changeBetween(d->text, text);
    d->text = text;
    if (change.none())
        return;
    // The pieces before the one the change begins in stay. So does that one's start, unless the
    // change begins there: then the blank that ended the piece before may be gone.
    qsizetype first = 0;
    qsizetype at = 0;
    while (first < d->pieces.size() && at + d->pieces[first].size <= change.start)
        at += d->pieces[first++].size;
    if (first > 0 && (first == d->pieces.size() || at == change.start))
        at -= d->pieces[--first].size;

    // Scanned again until a piece ends, beyond the change, where one ended before it.
    const qsizetype shift = change.shift();
    qsizetype next = first; // the first piece of the text before that has not been passed
    qsizetype nextAt = at;
    QList<Piece> scanned;
    qsizetype from = at;
    while (from < text.size()) {
        Piece piece;
        const qsizetype end = sentencesToAStop(text, from, &piece.sentences);
        for (Sentence& sentence : piece.sentences) {
            sentence.start -= from;
            sentence.end -= from;
        }
        piece.size = end - from;
        scanned.append(std::move(piece));
        from = end;
        if (from < change.start + change.added)
            continue;
        while (next < d->pieces.size() && nextAt + shift < from)
            nextAt += d->pieces[next++].size;
        if (next < d->pieces.size() && nextAt + shift == from)
            break;
    }
    if (from >= text.size())
        next = d->pieces.size();

    d->pieces.remove(first, next - first);
    for (qsizetype i = 0; i < scanned.size(); ++i)
        d->pieces.insert(first + i, std::move(scanned[i]));
}

Length Checker::length()
{
    Length length;
    qsizetype at = 0;
    for (Piece& piece : d->pieces) {
        if (!piece.length)
            piece.length = measure(QStringView(d->text).sliced(at, piece.size));
        length.characters += piece.length->characters;
        length.words += piece.length->words;
        at += piece.size;
    }
    return length;
}

void Checker::checkAgainst(std::span<const QString> genderWords, const StudentName& student,
                           const StudentNames& others, std::span<const ChosenWording> chosen)
{
    d->against = prepare(genderWords, student, others, chosen);
    for (Piece& piece : d->pieces)
        piece.found.reset();
    d->checkedText.reset();
    d->found.clear();
    d->contexts.clear();
}

const QList<Finding>& Checker::findings()
{
    if (!d->against)
        return d->found;
    const QString& text = d->text;
    // Nothing of the findings made last is kept for the first.
    const bool again = d->checkedText.has_value();
    const TextChange change = again ? changeBetween(*d->checkedText, text) : TextChange();
    if (again && change.none())
        return d->found;

    QList<Finding> found;
    QList<Finding> repeated;
    QSet<QString> sentences;
    qsizetype at = 0;
    for (Piece& piece : d->pieces) {
        if (!piece.found) {
            piece.found = PieceCheck(QStringView(text).sliced(at, piece.size), *d->against)
                              .check(piece.sentences);
        }
        for (Finding finding : piece.found->findings) {
            finding.position += at;
            found.append(std::move(finding));
        }
        for (qsizetype s = 0; s < piece.sentences.size(); ++s) {
            const QString& key = piece.found->sentenceKeys[s];
            if (key.isEmpty())
                continue;
            const Sentence& sentence = piece.sentences[s];
            if (sentences.contains(key)) {
                repeated.append(Finding{Kind::RepeatedSentence,
                                        at + sentence.start,
                                        sentence.end - sentence.start,
                                        QString(),
                                        -1,
                                        {}});
            } else {
                sentences.insert(key);
            }
        }
        at += piece.size;
    }
    found += repeated;

    const QList<ChosenWording>& chosen = d->against->chosen;
    d->wordingsAt.resize(chosen.size(), -1);
    for (qsizetype c = 0; c < chosen.size(); ++c) {
        const ChosenWording& wording = chosen[c];
        const qsizetype where = again ? firstAgain(text, wording.wording, d->wordingsAt[c], change)
                                      : text.indexOf(wording.wording);
        d->wordingsAt[c] = where;
        if (where < 0)
            continue; // edited since: the teacher has seen to it
        const auto add = [&](Kind kind, qsizetype start, qsizetype end) {
            found.append(Finding{kind, start, end - start, QString(), -1, {}});
        };
        QList<qsizetype> blanks = wording.looseBlanks;
        if (!wording.emptyDetails.isEmpty()) {
            if (blanks.isEmpty()) {
                add(Kind::EmptyDetail, where, where + wording.wording.size());
            } else {
                add(Kind::EmptyDetail, where + blanks.first(), where + blanks.first() + 2);
                blanks.removeFirst();
            }
            found.last().emptyDetails = wording.emptyDetails;
        }
        for (const qsizetype blank : blanks) {
            if (blank + 1 < wording.wording.size())
                add(Kind::LooseBlank, where + blank, where + blank + 2);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Finding& a, const Finding& b) { return a.position < b.position; });

    // A context is made again only where the change came near enough to be read for it.
    QHash<std::pair<qsizetype, qsizetype>, Context> contexts;
    contexts.reserve(found.size());
    const qsizetype changeEnd = change.start + change.removed;
    for (Finding& finding : found) {
        const qsizetype end = finding.position + finding.length;
        qsizetype before = -1; // where the finding stood in the text checked last
        if (end <= change.start)
            before = finding.position;
        else if (finding.position >= change.start + change.added)
            before = finding.position - change.shift();
        const auto kept = again && before >= 0 ? d->contexts.constFind({before, finding.length})
                                               : d->contexts.cend();
        Context context;
        if (kept != d->contexts.cend() && kept->last < change.start) {
            context = *kept;
        } else if (kept != d->contexts.cend() && kept->first > changeEnd) {
            context = *kept;
            context.first += change.shift();
            context.last += change.shift();
        } else {
            context = contextOf(text, finding.position, end);
        }
        finding.context = context.text;
        contexts.insert({finding.position, finding.length}, std::move(context));
    }
    d->contexts = std::move(contexts);
    d->checkedText = text;
    d->found = std::move(found);
    return d->found;
}

QList<Finding> check(const QString& text, std::span<const QString> genderWords,
                     const StudentName& student, const StudentNames& others,
                     std::span<const ChosenWording> chosen)
{
    Checker checker;
    checker.checkAgainst(genderWords, student, others, chosen);
    checker.setText(text);
    return checker.findings();
}

Length lengthOf(const QString& text)
{
    return measure(text);
}

} // namespace referencecheck
