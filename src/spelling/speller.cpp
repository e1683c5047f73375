/*
 * Finds misspelt words with Hunspell and keeps earlier results up to date as a text changes. The
 * first text with a word in it makes ready() load the dictionary, the two converters and the
 * personal words; the methods that use Hunspell go through it first. A word passes if it is among
 * the names or in the dictionary, to which ignored and personal words are added in memory. The
 * counter `accepted` ties this together: it grows when the accepted words change, and recheck
 * compares it with the number kept beside a text.
 */
#include "spelling/speller.h"

#include "core/talvfiles.h"
#include "core/textchange.h"
#include "core/wordlist.h"
#include "state/sharedstate.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <hunspell.hxx>

Speller::Speller(SharedState& module) : m(module) {}

Speller::~Speller() = default;

QString Speller::dictionary()
{
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("hunspell"),
                                  QStandardPaths::LocateDirectory);
    // The language is the outer loop, so the program's own language in any folder wins over en_GB
    // in the first one. A base counts only with both of its files.
    for (const QString& language : {QLocale().name(), QStringLiteral("en_GB")}) {
        for (const QString& folder : folders) {
            const QString base = folder + u'/' + language;
            if (QFile::exists(base + QStringLiteral(".aff")) &&
                QFile::exists(base + QStringLiteral(".dic")))
                return base;
        }
    }
    return QString();
}

bool Speller::ready()
{
    // Unset means not tried yet. A failed search is remembered as false, so a dictionary installed
    // later is found only after a restart.
    if (loaded)
        return *loaded;
    const QString base = dictionary();
    loaded = !base.isEmpty();
    if (!*loaded)
        return false;
    hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                   QFile::encodeName(base + QStringLiteral(".dic")).constData());
    const QByteArray encoding = QByteArray::fromStdString(hunspell->get_dict_encoding());
    toDictionary.emplace(encoding.constData());
    fromDictionary.emplace(encoding.constData());
    // An encoding name Qt does not know leaves the converter invalid; both directions then change
    // to UTF-8 together.
    if (!toDictionary->isValid()) {
        toDictionary.emplace(QStringConverter::Utf8);
        fromDictionary.emplace(QStringConverter::Utf8);
    }
    // encoded() needs the converters, so the personal words come after them.
    for (const QString& word : readPersonalWords().words)
        hunspell->add(encoded(word));
    return true;
}

wordlist::Read Speller::readPersonalWords()
{
    const QString path = m.dataFile(talvfiles::PersonalWordsFile);
    const wordlist::Read list = wordlist::read(path);
    // A missing list is the normal state before a first word is added, so it is not told.
    if (!list.outcome.ok() && list.outcome.problem != fileio::Problem::Missing) {
        m.warn(fileio::unusedFileMessage(
            QString::fromUtf16(talvfiles::PersonalWordsWhat), path, list.outcome, list.keptAs,
            list.keptAs.isEmpty()
                ? QStringLiteral("its words are not used, and a word added to the dictionary is "
                                 "kept only until the program ends.")
                : QStringLiteral("its words are not used, and the next word added to the "
                                 "dictionary begins a new list.")));
    }
    return list;
}
std::string Speller::encoded(const QString& word, bool* held)
{
    // Clears the error an earlier word may have left; otherwise one word that cannot be encoded
    // would make later ones look unencodable too.
    toDictionary->resetState();
    const QByteArray bytes = toDictionary->encode(word);
    if (held)
        *held = !toDictionary->hasError();
    return bytes.toStdString();
}

bool Speller::inDictionary(const QString& word)
{
    bool held = true;
    const std::string bytes = encoded(word, &held);
    // A word the dictionary's encoding cannot hold is not the dictionary's to judge.
    return !held || hunspell->spell(bytes);
}

QList<spelling::Word> Speller::misspellings(QStringView text)
{
    QList<spelling::Word> misspelt;
    // The boxes' first, empty marking at start-up loads no dictionary.
    const QList<spelling::Word> words = spelling::words(text);
    if (words.isEmpty() || !ready())
        return misspelt;
    const QSet<QString>& names = namesNeverMarked();
    for (const spelling::Word& w : words) {
        const QString word = text.sliced(w.start, w.length).toString();
        // Names are compared without the possessive, so "Smith's" passes when "Smith" is a name;
        // the dictionary gets the word whole.
        if (!names.contains(spelling::withoutPossessive(word)) && !inDictionary(word))
            misspelt.append(w);
    }
    return misspelt;
}

const QSet<QString>& Speller::namesNeverMarked()
{
    // Has to come before the test of `names`, because it drops the set when the names have
    // changed. A name such as "Mary Smith" then enters as two words.
    accepting();
    if (names)
        return *names;
    QSet<QString> words;
    for (const QString& name : m.wordsNeverMarked()) {
        for (const spelling::Word& w : spelling::words(name))
            words.insert(spelling::withoutPossessive(name.mid(w.start, w.length)));
    }
    names.emplace(std::move(words));
    return *names;
}

quint64 Speller::accepting()
{
    // The count starts at 1, so it never equals the 0 of a text not checked yet.
    NamesKey key{m.referenceNames(), m.classLists.version, m.classLists.chosen};
    if (key != namesKey) {
        namesKey = std::move(key);
        names.reset();
        ++accepted;
    }
    return accepted;
}

void Speller::recheck(Checked& checked, const QString& text)
{
    const quint64 now = accepting();
    if (checked.accepting != now) {
        checked = {text, misspellings(text), now};
        return;
    }
    const TextChange change = changeBetween(checked.text, text);
    if (change.none()) {
        checked.text = text;
        return;
    }
    const auto [from, to] = spelling::sentencesAround(checked.text, text, change);
    const qsizetype shift = change.shift();
    QList<spelling::Word> misspelt;
    auto kept = checked.misspelt.cbegin();
    // Both loops rely on the misspellings standing in text order. Those ending before the
    // rechecked span keep their positions.
    for (; kept != checked.misspelt.cend() && kept->start + kept->length <= from; ++kept)
        misspelt.append(*kept);
    for (const spelling::Word& w : misspellings(QStringView(text).sliced(from, to - from)))
        misspelt.append({from + w.start, w.length});
    // The span is in new positions, the old words in old ones. If three letters were typed and the
    // span ends at 33, old words from 30 on are kept, and one at 40 moves to 43. Those inside the
    // span are dropped, as it was checked again.
    for (; kept != checked.misspelt.cend(); ++kept) {
        if (kept->start >= to - shift)
            misspelt.append({kept->start + shift, kept->length});
    }
    checked.text = text;
    checked.misspelt = std::move(misspelt);
}

QStringList Speller::suggestions(const QString& word)
{
    QStringList found;
    if (!ready())
        return found;
    for (const std::string& suggestion : hunspell->suggest(encoded(word)))
        found.append(fromDictionary->decode(QByteArray::fromStdString(suggestion)));
    return found;
}

void Speller::ignore(const QString& word)
{
    if (!ready())
        return;
    hunspell->add(encoded(word));
    // Counted before the signal: the highlighter marks again at once, and with the old count
    // recheck would keep the old marks.
    ++accepted;
    Q_EMIT wordsAccepted();
}

void Speller::addToDictionary(const QString& word)
{
    // Comes first, so the word is accepted for this run even if the list cannot be written.
    ignore(word);
    // Read afresh: the data folder may have changed, and the list is never written over
    // unread.
    wordlist::Read list = readPersonalWords();
    // A new list is begun only when there is no file or the damaged one was kept aside. Any other
    // failed read ends here, leaving the file as it is.
    const bool begun = list.outcome.problem == fileio::Problem::Missing || !list.keptAs.isEmpty();
    if (!(list.outcome.ok() || begun) || list.words.contains(word))
        return;
    list.words.append(word);
    const QString path = m.dataFile(talvfiles::PersonalWordsFile);
    m.warnAbout(talvfiles::PersonalWordsWhat, path, wordlist::write(path, list.words),
                QStringLiteral("\"%1\" is not marked again until the program ends, but it is "
                               "not kept for the next time.")
                    .arg(word));
}
