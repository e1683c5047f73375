/*
 * Tests the word splitting, the sentence spans rechecked after an edit, and the speller's marks,
 * against expected results written in data rows. Before each test function or data row, a new home
 * folder and a new module on its data folder are set up, so accepted words and names do not carry
 * over. Checks then go through the module's speller, which draws on the student's names, the class
 * lists, the installed dictionary and the personal list in that folder. Warnings are gathered in
 * the home, where tests count or read them. The last test compares rechecking edit by edit with a
 * full check of the same text.
 */
#include "app/rfmodule.h"
#include "core/classlists.h"
#include "installedtool.h"
#include "spelling/speller.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// The speller on its own: which words it checks, which it marks, the dictionary it takes and
// the personal word list it keeps.
class TestSpeller : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void words_data();
    void words();
    void sentencesAroundAnEdit_data();
    void sentencesAroundAnEdit();
    void misspellings_data();
    void misspellings();
    void namesFollowTheStudentAndTheClassList();
    void dictionaryOfTheLocale_data();
    void dictionaryOfTheLocale();
    void acceptedWords_data();
    void acceptedWords();
    void checkedAgainAfterEachEdit_data();
    void checkedAgainAfterEachEdit();

private:
    std::unique_ptr<TestHome> home;
    // Declared after the home, so it is destroyed first: the module's warning callback writes into
    // the home's messages.
    std::unique_ptr<RFMODULE> m;
    std::unique_ptr<RFMODULE> startModule();
    QString listFile() const { return home->dataFolder() + QStringLiteral("talvwords.txt"); }
    QStringList misspelt(const QString& text);
};

// Stands for one run of the program. A second call within a test gives a new module on the same
// data folder, so what it still knows must have come from disk. The callback looks up the home
// through this object when a warning comes, so the home must exist by then.
std::unique_ptr<RFMODULE> TestSpeller::startModule()
{
    auto module = std::make_unique<RFMODULE>();
    module->DataPath = home->dataFolder();
    module->warn = [this](const QString& message) { home->messages.append(message); };
    return module;
}

// Gives the marked words as text, in the order the speller reports them. Positions count from the
// start of the given text, so the words are cut from that same string.
QStringList TestSpeller::misspelt(const QString& text)
{
    QStringList found;
    for (const spelling::Word& w : m->speller->misspellings(text))
        found.append(text.mid(w.start, w.length));
    return found;
}

void TestSpeller::initTestCase()
{
    // The dictionary is chosen by the default locale, so the locale is set before the dictionary
    // is looked for. The rows with real English words rest on the British one: "colour" and
    // "behaviour" must pass.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    REQUIRE_INSTALLED(Speller::dictionary().endsWith(u"/en_GB"),
                      "The British English dictionary (Debian package hunspell-en-gb)");
}

void TestSpeller::init()
{
    home = std::make_unique<TestHome>();
    QDir().mkpath(home->dataFolder());
    m = startModule();
}

void TestSpeller::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks and stops")
        << "She worked hard.  Very hard!" << QStringList{"She", "worked", "hard", "Very", "hard"};
    QTest::newRow("apostrophes inside")
        << "Emma's work; don’t, didn't" << QStringList{"Emma's", "work", "don’t", "didn't"};
    // An apostrophe belongs to a word only between letters. In "the girls' teams" the closing one
    // is left out and the word is "girls", while "Emma's" above stays whole.
    QTest::newRow("quotes and a possessive plural around")
        << "'well' the girls' teams" << QStringList{"well", "the", "girls", "teams"};
    QTest::newRow("hyphens part words")
        << "well-known, part-time" << QStringList{"well", "known", "part", "time"};
    // Letters joined to a placeholder are no word of their own: the "'s" after "|16" and the
    // "self" after "|05" are dropped, which leaves "work" and "at".
    QTest::newRow("placeholders and what is written onto them")
        << "|15 |16's work at |01.|05self" << QStringList{"work", "at"};
    // A digit rules out the whole run it stands in, so "Year12" does not give "Year", nor "3rd"
    // give "rd".
    QTest::newRow("digits") << "Year12 in 2026, 3rd" << QStringList{"in"};
    // The second word ends in a plain e followed by a combining accent. The accent must stay in
    // the word, or its length would be one short.
    QTest::newRow("letters beyond ASCII")
        << QStringLiteral("Dvořák, cafe\u0301, Łukasz")
        << QStringList{QStringLiteral("Dvořák"), QStringLiteral("cafe\u0301"),
                       QStringLiteral("Łukasz")};
    QTest::newRow("line breaks") << "one\ntwo\r\nthree" << QStringList{"one", "two", "three"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestSpeller::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList found;
    for (const spelling::Word& w : spelling::words(text))
        found.append(text.mid(w.start, w.length));
    QCOMPARE(found, words);
}

void TestSpeller::sentencesAroundAnEdit_data()
{
    QTest::addColumn<QString>("before");
    // The text after the edit, "{" and "}" around what is split into words again.
    QTest::addColumn<QString>("marked");
    // The span takes in the blank after the sentence's stop, so the next span begins right at a
    // letter. Here a "u" typed into "for" gives back "Three four five. " and neither neighbour.
    QTest::newRow("a letter typed") << "One two. Three for five. Six seven."
                                    << "One two. {Three four five. }Six seven.";
    QTest::newRow("at a sentence's start") << "One two. Three four. Six."
                                           << "One two. {XThree four. }Six.";
    QTest::newRow("before its stop") << "One two. Three four. Six."
                                     << "One two. {Three fours. }Six.";
    // The new stop makes two sentences out of one. Both must be checked again, as words on either
    // side of the stop now stand in a different sentence.
    QTest::newRow("a stop typed splits a sentence, both halves") << "One. Two three four. Five."
                                                                 << "One. {Two. three four. }Five.";
    QTest::newRow("a stop deleted joins two") << "One. Two. three four. Five."
                                              << "One. {Two three four. }Five.";
    // A stop still ends its sentence when a closing quote or bracket comes between it and the
    // blank. So the span starts after the quoted "Go." and runs past "(at once.) ".
    QTest::newRow("after closing quotes and brackets") << "He said \"Go.\" Thn (at once.) It"
                                                       << "He said \"Go.\" {Then (at once.) }It";
    // A line separator bounds a sentence without any stop: "One" has none, yet it stays outside
    // the span.
    QTest::newRow("a line break") << "One\u2028Tw three. Four"
                                  << "One\u2028{Two three. }Four";
    QTest::newRow("the ends of the text") << "One two"
                                          << "{XOne two}";
    // The bar claims the characters after it, here the stop and the blank, so that stop ends no
    // sentence and the span reaches back to "Done".
    QTest::newRow("a placeholder's bar takes the blank after a stop") << "Done|. abc efg. Hij."
                                                                      << "{Done|. abcd efg. }Hij.";
    QTest::newRow("a bar typed before a blank") << "One. Two three four. Five."
                                                << "One. {Two |x three four. }Five.";
    // Without the bar, the stop after "Ok" ends a sentence that it did not end before. The span
    // has to cover the old, longer sentence, as marks on both sides may be out of date.
    QTest::newRow("a bar taken away before a blank") << "Ok |. recieved. Fine."
                                                     << "{Ok . recieved. }Fine.";
    QTest::newRow("a letter after a stop written over by a blank") << "One.x two. Three."
                                                                   << "{One.  two. }Three.";
    // Each run is 300 times five characters, so the sentence is over 3000 long. Rechecking all of
    // it at each key would be slow, and the expected span shrinks to the edited word and its
    // blank.
    const QString longRun = QStringLiteral(" word").repeated(300);
    QTest::newRow("a sentence that runs on gives way to its words")
        << "Start. " + longRun + " tw " + longRun + " end."
        << "Start. " + longRun + " {two }" + longRun + " end.";
    // Even in the shortened span the bar must be included, since it decides how the characters
    // after it are read.
    QTest::newRow("and to what a bar takes with it")
        << "Start. " + longRun + " | tw " + longRun + " end."
        << "Start. " + longRun + " {| two }" + longRun + " end.";
}

void TestSpeller::sentencesAroundAnEdit()
{
    QFETCH(QString, before);
    QFETCH(QString, marked);
    QString after = marked;
    after.remove(u'{').remove(u'}');
    // The span refers to the text after the edit. The earlier text is passed too, because a
    // boundary that the edit removed can be seen only there.
    const spelling::Span span =
        spelling::sentencesAround(before, after, changeBetween(before, after));
    const qsizetype start = marked.indexOf(u'{');
    // The opening brace's index is also where the span starts once the braces are gone. The
    // closing brace's index is one too high because of the opening one, hence the minus one: in
    // "One. {Two. three four. }Five." the braces are at 5 and 23, so 17 characters are compared.
    QCOMPARE(after.mid(span.start, span.end - span.start),
             after.mid(start, marked.indexOf(u'}') - start - 1));
}

void TestSpeller::misspellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names"); // given, family, school, previous school, writer
    QTest::addColumn<QStringList>("misspelt");
    const QStringList none{"", "", "", "", ""};
    const QStringList student{"Thandiwe", "Okonkwo", "Kestrane Academy", "Ngong Road Primary",
                              "Mwangi"};
    QTest::newRow("misspelt words") << "She recieved a prize for acheiving the most." << none
                                    << QStringList{"recieved", "acheiving"};
    QTest::newRow("British spelling")
        << "Her colour, judgement and behaviour." << none << QStringList{};
    QTest::newRow("the names of the reference")
        << "Thandiwe Okonkwo's years at Kestrane Academy, after Ngong Road Primary. Mwangi"
        << student << QStringList{};
    // The counterpart of the row above: with no names set, the same words are marked. "Academy" is
    // not, being an ordinary word, and "Okonkwo's" is marked with its ending.
    QTest::newRow("the same names in another student's reference")
        << "Thandiwe Okonkwo's years at Kestrane Academy" << none
        << QStringList{"Thandiwe", "Okonkwo's", "Kestrane"};
    // The school's name holds just the possessive form, yet "Okoro" alone must pass too.
    QTest::newRow("a possessive in a name")
        << "Okoro's College, where Okoro taught" << QStringList{"", "", "Okoro's College", "", ""}
        << QStringList{};
    QTest::newRow("a name is taken as it is written")
        << "thandiwe okonkwo" << student << QStringList{"thandiwe", "okonkwo"};
    // No row names this classmate as the student. The test puts her in a class list for all rows,
    // so "Siobhan Nwachukwu" passes while "recieved" is still marked.
    QTest::newRow("a classmate of the class list")
        << "Unlike Siobhan Nwachukwu, she recieved it." << none << QStringList{"recieved"};
    QTest::newRow("placeholders") << "|15 |16's work at |01 was |20." << none << QStringList{};
    QTest::newRow("typographic apostrophe") << "She didn’t stop." << none << QStringList{};
}

void TestSpeller::misspellings()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, misspelt);
    m->GivenName = names.at(0);
    m->FamilyName = names.at(1);
    m->SchoolName = names.at(2);
    m->PreviousSchool = names.at(3);
    m->WriterName = names.at(4);
    classlists::Student classmate;
    classmate.details[classlists::GivenName] = QStringLiteral("Siobhan");
    classmate.details[classlists::FamilyName] = QStringLiteral("Nwachukwu");
    m->classLists.replace({QStringLiteral("12B"), {classmate}});
    // The local column variable hides the method of the same name, so the call needs "this".
    QCOMPARE(this->misspelt(text), misspelt);
    QVERIFY(home->messages.isEmpty());
}

// The names are built once for each change, not for each check: a check made after the
// student, the class list or the list chosen changed sees the names as they are now.
void TestSpeller::namesFollowTheStudentAndTheClassList()
{
    const auto classOf = [](const QString& name, const QString& given, const QString& family) {
        classlists::Student student;
        student.details[classlists::GivenName] = given;
        student.details[classlists::FamilyName] = family;
        return classlists::ClassList{name, {student}};
    };
    const QString text = QStringLiteral("Xolani Nwachukwu, Thandiwe Okonkwo and Zanele Dube.");
    // The starting point: without a student or class list, all six names are marked. This check
    // also makes the speller build its names once, so the later steps test whether they are
    // renewed.
    QCOMPARE(misspelt(text),
             (QStringList{"Xolani", "Nwachukwu", "Thandiwe", "Okonkwo", "Zanele", "Dube"}));
    m->classLists.replace(classOf("12B", "Xolani", "Nwachukwu"));
    QCOMPARE(misspelt(text), (QStringList{"Thandiwe", "Okonkwo", "Zanele", "Dube"}));
    m->GivenName = QStringLiteral("Thandiwe");
    QCOMPARE(misspelt(text), (QStringList{"Okonkwo", "Zanele", "Dube"}));
    // A list added under a new name takes over: the names of 12C pass and those of 12B are marked
    // again, though 12B is still held.
    m->classLists.replace(classOf("12C", "Zanele", "Dube"));
    QCOMPARE(misspelt(text), (QStringList{"Xolani", "Nwachukwu", "Okonkwo"}));
    // A plain assignment, with no call that could tell the speller. It has to notice the change at
    // its next check.
    m->classLists.chosen = QStringLiteral("12B");
    QCOMPARE(misspelt(text), (QStringList{"Okonkwo", "Zanele", "Dube"}));
    // Same list name and same number of students, with another family name: the old "Nwachukwu"
    // must be marked again and "Okonkwo" must pass.
    m->classLists.replace(classOf("12B", "Xolani", "Okonkwo"));
    QCOMPARE(misspelt(text), (QStringList{"Nwachukwu", "Zanele", "Dube"}));
    m->classLists = classlists::Lists();
    m->GivenName.clear();
    QCOMPARE(misspelt(text),
             (QStringList{"Xolani", "Nwachukwu", "Thandiwe", "Okonkwo", "Zanele", "Dube"}));
}

void TestSpeller::dictionaryOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QStringList>("misspelt"); // of "bonjour hello"
    QTest::newRow("the locale's own")
        << "fr_FR" << QStringList{"fr_FR", "en_GB"} << "fr_FR" << QStringList{"hello"};
    QTest::newRow("British English when the locale has none")
        << "de_DE" << QStringList{"fr_FR", "en_GB"} << "en_GB" << QStringList{"bonjour"};
    QTest::newRow("British English for the C locale")
        << "C" << QStringList{"en_GB"} << "en_GB" << QStringList{"bonjour"};
    // A dictionary for some other language is no substitute. With only French installed for a
    // German locale nothing is taken, and without a dictionary no word is marked.
    QTest::newRow("none: spelling is off")
        << "de_DE" << QStringList{"fr_FR"} << "" << QStringList{};
    QTest::newRow("none at all") << "en_GB" << QStringList{} << "" << QStringList{};
}

void TestSpeller::dictionaryOfTheLocale()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes dictionaries from the program's folder, not from XDG_DATA_DIRS");
#endif
    QFETCH(QString, locale);
    QFETCH(QStringList, installed);
    QFETCH(QString, taken);
    QFETCH(QStringList, misspelt);
    // Small dictionaries of our own, each knowing one word of its language.
    const QString share = home->path() + QStringLiteral("/share");
    QDir().mkpath(share + QStringLiteral("/hunspell"));
    const QHash<QString, QByteArray> word{{"fr_FR", "bonjour"}, {"en_GB", "hello"}};
    for (const QString& language : installed) {
        const QString base = share + QStringLiteral("/hunspell/") + language;
        writeBytes(base + QStringLiteral(".aff"), "SET UTF-8\n");
        // The first line of a Hunspell word file is the number of entries, here one, and the word
        // follows.
        writeBytes(base + QStringLiteral(".dic"), "1\n" + word.value(language) + "\n");
    }
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(share));
    QLocale::setDefault(QLocale(locale));
    // The environment and the default locale belong to the whole process, and a failed comparison
    // returns early from the test. The guard puts both back on every way out, so later tests find
    // British English again.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_DIRS", dataDirs);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    });

    const QString dictionary = Speller::dictionary();
    QCOMPARE(QFileInfo(dictionary).fileName(), taken);
    // The module was made in init(), before the folder and the locale were changed. The result is
    // right only if its speller looks for a dictionary no earlier than this first check.
    QCOMPARE(this->misspelt(QStringLiteral("bonjour hello")), misspelt);
}

void TestSpeller::acceptedWords_data()
{
    QTest::addColumn<bool>("ignore"); // else "add to dictionary"
    QTest::addColumn<QByteArray>("listBefore");
    QTest::addColumn<bool>("listReadOnly");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<QStringList>("markedBefore"); // of "Thandiwe Okonkwo"
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("acceptedNextTime");
    const QStringList both{"Thandiwe", "Okonkwo"};
    const QStringList okonkwo{"Okonkwo"};
    QTest::newRow("added: the list begins")
        << false << QByteArray() << false << QByteArray("Okonkwo\n") << both << 0 << true;
    QTest::newRow("added to the list") << false << QByteArray("Thandiwe\n") << false
                                       << QByteArray("Thandiwe\nOkonkwo\n") << okonkwo << 0 << true;
    // Told when the list is first read; kept aside, and the word begins a new list.
    QTest::newRow("added, the list damaged") << false << QByteArray("Thandiwe\ncaf\xe9\n") << false
                                             << QByteArray("Okonkwo\n") << both << 1 << true;
    // The word cannot be saved, which gives one message, but it is still accepted for the rest of
    // this run. The next run reads the unchanged list and marks it again.
    QTest::newRow("added, the list read-only") << false << QByteArray("Thandiwe\n") << true
                                               << QByteArray("Thandiwe\n") << okonkwo << 1 << false;
    QTest::newRow("ignored") << true << QByteArray("Thandiwe\n") << false
                             << QByteArray("Thandiwe\n") << okonkwo << 0 << false;
}

void TestSpeller::acceptedWords()
{
    QFETCH(bool, ignore);
    QFETCH(QByteArray, listBefore);
    QFETCH(bool, listReadOnly);
    QFETCH(QByteArray, listAfter);
    QFETCH(QStringList, markedBefore);
    QFETCH(int, messages);
    QFETCH(bool, acceptedNextTime);
    // An empty value means that no list file exists yet, not that an empty one does.
    if (!listBefore.isEmpty())
        writeBytes(listFile(), listBefore);
    if (listReadOnly)
        QFile::setPermissions(listFile(), QFile::ReadOwner);
    // The list must be in place before this line, as the first check reads it. In the damaged row
    // "Thandiwe" is marked as well: one bad byte sets the whole list aside, its good lines
    // included.
    QCOMPARE(misspelt(QStringLiteral("Thandiwe Okonkwo")), markedBefore);

    QSignalSpy accepted(m->speller.get(), &Speller::wordsAccepted);
    if (ignore)
        m->speller->ignore(QStringLiteral("Okonkwo"));
    else
        m->speller->addToDictionary(QStringLiteral("Okonkwo"));
    // Accepting a word signals exactly once, also when saving it failed, since the marks must be
    // refreshed either way.
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(misspelt(QStringLiteral("Okonkwo")), QStringList());
    QCOMPARE(fileBytes(listFile()), listAfter);
    QCOMPARE(home->messages.size(), messages);
    for (const QString& message : home->messages)
        QVERIFY2(message.contains(QDir::toNativeSeparators(listFile())), qPrintable(message));
    const QString aside = home->dataFolder() + QStringLiteral("talvwords-damaged.txt");
    // This byte is found only in the damaged row. There the old list must be kept aside byte for
    // byte and the message must name that copy; in the other rows no copy may appear.
    if (listBefore.contains('\xe9')) {
        QCOMPARE(fileBytes(aside), listBefore);
        QVERIFY(home->messages.first().contains(QDir::toNativeSeparators(aside)));
    } else {
        QVERIFY(!QFileInfo::exists(aside));
    }

    // The next run on the same folder: an added word comes back from the list, an ignored one was
    // held in memory only and is marked again.
    m = startModule();
    QCOMPARE(misspelt(QStringLiteral("Okonkwo")).isEmpty(), acceptedNextTime);
}

void TestSpeller::checkedAgainAfterEachEdit_data()
{
    // The text after each edit, from the first.
    QTest::addColumn<QStringList>("texts");
    // Before the last edit: "ignore" ignores Ndlovu, "name" makes her the student.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("a misspelt word split and joined again")
        << QStringList{"She recieved it. Then more.", "She rec ieved it. Then more.",
                       "She recieved it. Then more."}
        << "";
    QTest::newRow("two sentences joined and split")
        << QStringList{"It was grate. Thank you. Acheive.", "It was grateThank you. Acheive.",
                       "It was grat. eThank you. Acheive."}
        << "";
    // The deletion runs from the end of "tiem" into "Recieve", so the remains of two misspelt
    // words become one, "tiemeceive", and the sentence between them goes with its mark.
    QTest::newRow("pasted, and a selection across sentences deleted")
        << QStringList{"One tiem. Two.", "One tiem. Acheive this. Recieve that. Two.",
                       "One tiemeceive that. Two."}
        << "";
    QTest::newRow("a placeholder's bar taken away before a stop, and back")
        << QStringList{"Ok |. recieved. Fine.", "Ok . recieved. Fine.", "Ok |. recieved. Fine."}
        << "";
    // These edits touch only characters beside the bar, but they shift what the placeholder takes
    // in, and so can change whether the text after it is checked as a word.
    QTest::newRow("what is written onto a placeholder")
        << QStringList{"|15 recieved it.", "|1 recieved it.", "| recieved it.", "|recieved it."}
        << "";
    // The last edit changes the second sentence, while the word ignored stands in the first. Its
    // mark must go all the same, so a change in accepted words must reach sentences the edit left
    // alone.
    QTest::newRow("a word ignored between edits elsewhere")
        << QStringList{"Ndlovu came. She recieved it.", "Ndlovu came. She recieved its."}
        << "ignore";
    QTest::newRow("the student named between edits elsewhere")
        << QStringList{"Ndlovu came. She recieved it.", "Ndlovu came. She recieved its."} << "name";
}

void TestSpeller::checkedAgainAfterEachEdit()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, meanwhile);
    // Kept across the edits of a row: each recheck builds on the result of the one before. It
    // starts empty, so the first text is checked from nothing.
    Speller::Checked checked;
    // The position is listed with the word, as in "recieved at 4". Text typed earlier in the line
    // moves later marks, and words alone would not show a mark on the wrong one of two equal
    // words.
    const auto listed = [](const QString& text, const QList<spelling::Word>& words) {
        QStringList found;
        for (const spelling::Word& w : words)
            found.append(QStringLiteral("%1 at %2").arg(text.mid(w.start, w.length)).arg(w.start));
        return found;
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i == texts.size() - 1 && meanwhile == u"ignore")
            m->speller->ignore(QStringLiteral("Ndlovu"));
        else if (i == texts.size() - 1 && meanwhile == u"name")
            m->GivenName = QStringLiteral("Ndlovu");
        m->speller->recheck(checked, texts[i]);
        // The full check comes from the same speller, with the same names and ignored words, so a
        // difference can come only from what the recheck carried over.
        QCOMPARE(listed(texts[i], checked.misspelt),
                 listed(texts[i], m->speller->misspellings(texts[i])));
    }
}

QTEST_MAIN(TestSpeller)
#include "tst_speller.moc"
