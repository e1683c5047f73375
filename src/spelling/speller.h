#pragma once

#include "core/spellingwords.h"
#include "core/wordlist.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringConverter>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

class Hunspell;
class SharedState;

// Checks words against a Hunspell dictionary: the one of the program's language where it is
// installed, else British English. Besides the dictionary's words it accepts those of the
// personal word list in the data folder, those the teacher ignored while the program runs,
// and the names of SharedState::wordsNeverMarked(). The dictionary is loaded at the first
// check, so a program that checks nothing never waits for it.
class Speller : public QObject {
    Q_OBJECT
public:
    explicit Speller(SharedState& module);
    ~Speller() override;

    // The installed dictionary the speller uses, as "<folder>/en_GB" (its .aff and .dic
    // files); empty when none is installed, and spelling is off.
    static QString dictionary();

    // The words of `text` that are neither in the dictionary nor accepted otherwise; none
    // while spelling is off.
    QList<spelling::Word> misspellings(QStringView text);

    // A text with the misspellings found in it, kept to be checked again as it changes.
    struct Checked {
        QString text;
        QList<spelling::Word> misspelt;
        quint64 accepting = 0; // what the speller accepted then; 0: never checked
    };
    // Brings `checked` up to `text`: only the sentences the change from its text touched are
    // checked again, unless the speller has come to accept other words since (all are then).
    void recheck(Checked& checked, const QString& text);
    // The dictionary's suggestions for a misspelt word, best first.
    QStringList suggestions(const QString& word);

    // Accepts `word` until the program ends.
    void ignore(const QString& word);
    // Accepts `word` from now on: it is added to the personal word list. When the list
    // cannot be written the teacher is told, and the word is accepted until the program ends.
    void addToDictionary(const QString& word);

Q_SIGNALS:
    // Words marked before may be accepted now: the marks are to be made again.
    void wordsAccepted();

private:
    // Loads the dictionary and the personal word list, once; false while spelling is off.
    bool ready();
    bool inDictionary(const QString& word);
    // The word in the dictionary's encoding; `held` tells whether it could hold it whole.
    std::string encoded(const QString& word, bool* held = nullptr);
    // The personal word list, with what is wrong with it told to the teacher.
    wordlist::Read readPersonalWords();
    // The words of SharedState::wordsNeverMarked(), each without "'s"; built again only when the
    // reference's names or the class list change, not at each key the teacher presses.
    const QSet<QString>& namesNeverMarked();
    // Counts each change to the words accepted: a word ignored or added, other names.
    quint64 accepting();

    SharedState& m;
    std::optional<bool> loaded;
    std::unique_ptr<Hunspell> hunspell;
    // Between our text and the dictionary's own encoding.
    std::optional<QStringEncoder> toDictionary;
    std::optional<QStringDecoder> fromDictionary;
    // The reference's names and the class list's version and choice that the names' words are
    // of; the words are built when first wanted.
    using NamesKey = std::tuple<QStringList, quint64, QString>;
    NamesKey namesKey;
    std::optional<QSet<QString>> names;
    quint64 accepted = 1;
};
