// The data set installed at first start, checked as a teacher would meet it: every stored
// wording filled in for a boy and for a girl, the names, the legend, the last student and
// the help. Run "tst_dataset allWordingsForReading" to print all wordings for reading.

#include "app/rfmodule.h"
#include "core/cp1252.h"
#include "core/expansion.h"
#include "core/fileio.h"
#include "core/talvfiles.h"
#include "testhome.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

// Types and variants are numbered from 1 in the data, so arrays indexed by them have one element
// more and loops run up to and including these values.
constexpr int Types = 10;
constexpr int Variants = 10;

// The folder macro must expand to a string literal, since it is joined with "/" at compile time.
QString supplied(const char16_t* name)
{
    return QStringLiteral(TALV_SUPPLIED_DATA "/") + QString::fromUtf16(name);
}

// The lines of a line file exactly as stored; every line must end in CR LF.
QStringList storedLines(const char16_t* name)
{
    const QString text = cp1252::decode(fileBytes(supplied(name)));
    // A missing last line end gives an empty list, which callers notice when they compare the
    // number of lines.
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {};
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting leaves an empty piece after the final CR LF, which is not a line of the file.
    lines.removeLast();
    return lines;
}

// Holds the details that differ between the sample students; slotsFor() gives all of them the same
// values for the rest.
struct Sample {
    const char* label;
    char gender; // 'M', 'F' or 'X', the neutral column
    const char* given;
    const char* family;
    const char* sports;
    const char* finalYear;
    const char* previousSchool;
};

const Sample Boy{
    "boy", 'M', "James", "Whitfield", "rugby and cricket", "Year 13", "Westmead Intermediate"};
const Sample Girl{"girl",
                  'F',
                  "Emma",
                  "Thompson",
                  "netball and athletics",
                  "Year 12",
                  "Riverside Primary School"};

const Sample Neutral{"neither", 'X', "Sam", "Okafor", "hockey", "Year 13", "Lakeside Academy"};

// The slots as the program fills them for a student with every detail given.
expansion::SlotTable slotsFor(const Sample& s)
{
    // The order matters: entry i fills slot 5 + i. "He" at index 6 is therefore slot 11, the
    // capitalised pronoun, and "himself" at index 8 is slot 13.
    static const char* const Male[10] = {"he",  "him", "his",       "lad",     "man",
                                         "boy", "He",  "gentleman", "himself", "his"};
    static const char* const Female[10] = {"she",  "her", "her",  "lass",    "woman",
                                           "girl", "She", "lady", "herself", "Her"};
    const QByteArray given(s.given);
    // Not static like the two tables above, because it points into given, which differs between
    // calls and lasts only for this one. The strings are copied into the slots before the function
    // returns.
    const char* const Neither[10] = {
        given.constData(), "them",         "their",      "young person", "young person", "student",
        given.constData(), "young person", "themselves", "their"};
    expansion::SlotTable slots;
    slots[1] = QStringLiteral("Hillview College");
    slots[2] = QStringLiteral("J. M. Brown");
    slots[3] = QStringLiteral("Deputy Principal");
    slots[4] = QStringLiteral("is a loyal friend and a patient helper to younger students");
    // Covers slots 5 to 14; the details before and after them are set one by one.
    for (int i = 0; i < 10; ++i)
        slots[5 + i] = QString::fromLatin1(s.gender == 'M'   ? Male[i]
                                           : s.gender == 'F' ? Female[i]
                                                             : Neither[i]);
    slots[15] = QString::fromLatin1(s.given);
    slots[16] = QString::fromLatin1(s.family);
    slots[17] = QStringLiteral("February 2020");
    slots[18] = QStringLiteral("December 2025");
    slots[19] = QStringLiteral("six years");
    slots[20] = QStringLiteral("the Debating Society and the school choir");
    slots[21] = QString::fromLatin1(s.sports);
    slots[22] = QString::fromLatin1(s.finalYear);
    slots[23] = QString::fromLatin1(s.previousSchool);
    slots[24] = QStringLiteral("12-22-2026");
    slots[25] = QStringLiteral("Law");
    slots[26] = QStringLiteral("the University of Leeds");
    slots[27] = QStringLiteral("A* in History and A in English");
    slots[28] = QStringLiteral("97%");
    slots[29] = QStringLiteral("the Duke of Edinburgh's Award");
    slots[30] = QStringLiteral("two weeks at a solicitors' firm");
    return slots;
}

// Placeholders filled in the plain way, independent of the program's expansion: "|" and two
// digits give that slot; anything else is left for the checks to find.
QString fillIn(const QString& text, const expansion::SlotTable& slots)
{
    // Exactly two digits belong to a placeholder, so "|155" would give slot 15 followed by a plain
    // 5.
    static const QRegularExpression placeholder(QStringLiteral("\\|(\\d\\d)"));
    QString result;
    qsizetype from = 0;
    for (const auto& m : placeholder.globalMatch(text)) {
        const int slot = m.captured(1).toInt();
        // Copies the text between the previous placeholder and this one. The text after the last
        // placeholder is added at the return.
        result += QStringView(text).mid(from, m.capturedStart() - from);
        // A number beyond the table yields nothing instead of reading outside it.
        result += slot < int(slots.size()) ? slots[slot] : QString();
        from = m.capturedEnd();
    }
    return result + text.mid(from);
}

// Stored fields have a fixed length and are filled up with blanks at the end. A field of blanks
// alone becomes empty.
QString withoutPadding(QString field)
{
    while (field.endsWith(u' '))
        field.chop(1);
    return field;
}

// The signature lines (|02, |03 and |24 each on a line of its own) at the end of a closing
// wording, after "Yours faithfully" where the closing takes it, or nothing.
const QRegularExpression& signatureBlock()
{
    // Anchored at the closing " ~", so a detail in the middle of the wording does not count as a
    // signature. In "Good luck.", two line breaks, "|02", a line break and "|03 ~", the match
    // starts right after the full stop, which leaves the sentences to its left.
    static const QRegularExpression block(
        QStringLiteral("((\\r\\n)+Yours faithfully)?((\\r\\n)+(\\|02|\\|03|\\|24))+ ~$"));
    return block;
}

// The opening wordings end their paragraph and the closing wordings begin their own, so that
// a reference has an opening paragraph, a body and a closing.
const QString ParagraphBreak = QStringLiteral("\r\n\r\n");

// A stored wording without the paragraph break its type carries: what is left must read as
// the sentences of the body do.
QString withoutParagraphBreak(int type, const QString& text)
{
    // Drops the four characters of the break and the "~", then puts " ~" back so that the opening
    // ends as a body wording does. The caller must have checked that the break is there, since
    // this cuts by length alone.
    if (type == 1)
        return text.chopped(ParagraphBreak.size() + 1) + QStringLiteral(" ~");
    if (type == Types)
        return text.mid(ParagraphBreak.size());
    return text;
}

// A stop counts only with the blank after it. An abbreviation such as "Dr. " would therefore also
// count as the end of a sentence.
bool atSentenceStart(const QString& text, qsizetype pos)
{
    if (pos == 0)
        return true;
    const QStringView before = QStringView(text).left(pos);
    return before.endsWith(u"\r\n") || before.endsWith(u". ") || before.endsWith(u"! ") ||
           before.endsWith(u"? ");
}

// Slots that are empty for many students, with the mark that the name of a variant using one
// carries; every type must do without them as well.
struct OptionalDetail {
    // The marks are searched for as parts of a variant's name. Those with only one bracket let a
    // name such as "(course, provider)" carry two of them.
    const char* slot;
    const char* mark;
};
constexpr OptionalDetail OptionalDetails[] = {
    {"|04", "(phrase)"}, {"|20", "(clubs)"},   {"|21", "(sports)"}, {"|23", "(prev. school)"},
    {"|25", "(course"},  {"|26", "provider)"}, {"|27", "grades"},   {"|28", "attendance"}};

// One optional slot is enough to make a wording unsuitable for a student who lacks that detail.
bool needsOptionalDetail(const QString& text)
{
    for (const OptionalDetail& detail : OptionalDetails)
        if (text.contains(QString::fromLatin1(detail.slot)))
            return true;
    return false;
}

// Phrases a reader notices when a reference says them twice, matched at the start of a word
// in any case, so that "matur" finds "mature" and "maturity". A reference takes one wording
// of each type, so a phrase may recur within its own type.
constexpr const char* DistinctivePhrases[] = {"time with us",
                                              "I have known",
                                              "life of the school",
                                              "younger students",
                                              "exemplary",
                                              "a credit to",
                                              "young |09",
                                              "pleasure",
                                              "pleased",
                                              "recommend",
                                              "support",
                                              "matur",
                                              "quiet",
                                              "stead",
                                              "genuine",
                                              "trust",
                                              "reliab",
                                              "sensib",
                                              "respect",
                                              "patien",
                                              "encourag",
                                              "help",
                                              "humour",
                                              "cheer",
                                              "lead",
                                              "determin",
                                              "confiden",
                                              "warm"};

QString typeVariant(int type, int variant)
{
    return QStringLiteral("%1.%2").arg(type).arg(variant);
}

} // namespace

// Qt Test runs initTestCase() first and skips the other tests if it fails, so they can rely on the
// bank and the names being loaded. They only read these members, which keeps them independent of
// one another.
class TestDataSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sentenceBankHoldsTenTypesWithFieldZeroBlank();
    void wordingIsSound_data();
    void wordingIsSound();
    void everyTypeOffersDistinctWordingsWithoutOptionalDetails();
    void optionalDetailIsNamed_data();
    void optionalDetailIsNamed();
    void bodyOpeningsVary_data();
    void bodyOpeningsVary();
    void distinctivePhraseStandsInOneType_data();
    void distinctivePhraseStandsInOneType();
    void allWordingsForReading();
    void namesFileHoldsTenTypesOfTenVariants();
    void legendNamesEverySlot();
    void lastStudentIsComplete();
    void helpTopicsUseEveryRecordOnce();
    void helpTextsFitTheirRecords();
    void suppliedSetStartsWithoutComplaint();

private:
    // Indexed by type and then variant, both from 1; element 0 stays unused.
    std::array<talvfiles::SentenceFieldsArray, Types + 1> bank;
    // Lines come in groups of eleven, the type's name followed by its ten variants. Variant 3 of
    // type 2 is at 11 * (2 - 1) + 3 = 14.
    QStringList nameLines;
};

// Each record is read through the program's own reader. The number of name lines is checked here
// because later tests index them without a check of their own.
void TestDataSet::initTestCase()
{
    for (int r = 1; r <= Types; ++r) {
        fileio::Outcome outcome;
        bank[r] = talvfiles::readSentenceRecord(supplied(talvfiles::SentenceBankFile), r, &outcome);
        QVERIFY2(outcome.ok(), qPrintable(outcome.reason));
    }
    nameLines = storedLines(talvfiles::NamesFile);
    QCOMPARE(nameLines.size(), talvfiles::NamesValues);
}

void TestDataSet::sentenceBankHoldsTenTypesWithFieldZeroBlank()
{
    // The exact size rules out a cut last record as well as bytes after it.
    QCOMPARE(fileBytes(supplied(talvfiles::SentenceBankFile)).size(),
             qsizetype(Types * talvfiles::SentenceRecordLength));
    for (int r = 1; r <= Types; ++r)
        QCOMPARE(bank[r][0], QString(talvfiles::SentenceFieldLength, u' '));
}

// Gives every wording its own row, so that one faulty wording does not hide the others.
void TestDataSet::wordingIsSound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("variant");
    for (int t = 1; t <= Types; ++t)
        for (int v = 1; v <= Variants; ++v)
            QTest::addRow("type %d variant %d", t, v) << t << v;
}

// Checks the stored form first, then the placeholders, then the text as filled in for three
// students. A failed check ends the row, and later steps build on that: the paragraph break is
// removed only after it has been found.
void TestDataSet::wordingIsSound()
{
    QFETCH(int, type);
    QFETCH(int, variant);
    const QString field = bank[type][variant];
    const QString stored = withoutPadding(field);
    if (type == 1)
        QVERIFY2(stored.endsWith(ParagraphBreak + u'~'),
                 qPrintable(QStringLiteral("the opening ends no paragraph: %1").arg(stored)));
    else if (type == Types)
        QVERIFY2(stored.startsWith(ParagraphBreak),
                 qPrintable(QStringLiteral("the closing begins no paragraph: %1").arg(stored)));
    else
        QVERIFY2(!stored.contains(QStringLiteral("\r\n")),
                 qPrintable(QStringLiteral("a line break in the body: %1").arg(stored)));
    const QString text = withoutParagraphBreak(type, stored);
    const QByteArray shown = text.toUtf8();

    // The end mark " ~" is two characters by itself, so a wording needs more than that.
    QVERIFY2(text.size() > 2, "the wording is empty");
    QVERIFY2(text.endsWith(QStringLiteral(" ~")), shown);
    // The program's expansion is cut at the first "~", so a second one inside the wording would
    // lose the rest of the sentence.
    QVERIFY2(text.count(u'~') == 1, shown);

    for (qsizetype bar = text.indexOf(u'|'); bar >= 0; bar = text.indexOf(u'|', bar + 1)) {
        const QString digits = text.mid(bar + 1, 2);
        // The size is tested first because a "|" near the end leaves fewer than two characters to
        // index.
        QVERIFY2(digits.size() == 2 && digits[0].isDigit() && digits[1].isDigit(),
                 qPrintable(QStringLiteral("stray \"|\" in: %1").arg(text)));
        const int slot = digits.toInt();
        QVERIFY2(slot >= 1 && slot <= 30,
                 qPrintable(QStringLiteral("slot %1 names no detail: %2").arg(digits, text)));
        // The tables hold "his" for a boy but "Her" with a capital for a girl, so no place in a
        // sentence suits both.
        QVERIFY2(slot != 14,
                 qPrintable(QStringLiteral("|14 reads wrongly for a boy or a girl: %1").arg(text)));
        const bool startsSentence = atSentenceStart(text, bar);
        // Slot 11 is "He" or "She" and needs a sentence start; the lower-case pronouns in the next
        // check need the opposite.
        if (slot == 11)
            QVERIFY2(startsSentence,
                     qPrintable(QStringLiteral("|11 inside a sentence: %1").arg(text)));
        if (slot == 5 || slot == 6 || slot == 7 || slot == 13)
            QVERIFY2(!startsSentence,
                     qPrintable(QStringLiteral("|%1 starts a sentence: %2").arg(digits, text)));
    }

    // The signature appears only in the closing type, each detail on its own line.
    const auto signature = signatureBlock().match(text);
    // From here on body is the wording without its signature lines. With " ~" put back it ends
    // like any other wording, and a signature detail still found in it stands in the wrong place.
    QString body = text;
    if (signature.hasMatch()) {
        QCOMPARE(type, Types);
        body = text.left(signature.capturedStart()) + QStringLiteral(" ~");
    }
    for (const char* slot : {"|02", "|03", "|24"})
        QVERIFY2(!body.contains(QString::fromLatin1(slot)),
                 qPrintable(QStringLiteral("%1 outside a signature block: %2")
                                .arg(QString::fromLatin1(slot), text)));

    // A word that is right for one gender only must come from a placeholder.
    static const QRegularExpression gendered(
        QStringLiteral("\\b(he|she|him|her|hers|his|himself|herself|boys?|girls?|lads?|lass|"
                       "men|man|woman|women|gentleman|lady|son|daughter|mr|mrs|miss|ms)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // With the placeholders gone only fixed words are left. "|15 and his friends" still contains
    // "his" and fails, while "|15 and |07 friends" passes.
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("\\|\\d\\d")));
    const auto word = gendered.match(plain);
    QVERIFY2(
        !word.hasMatch(),
        qPrintable(QStringLiteral("\"%1\" fits only one gender: %2").arg(word.captured(), text)));

    // Most students are still at school when the reference is written: their grades are
    // predicted or so far.
    static const QRegularExpression results(QStringLiteral("\\b(results|grades)\\b"));
    // Either phrase anywhere in the wording is enough; it need not stand next to the word it
    // qualifies.
    if (text.contains(results))
        QVERIFY2(text.contains(QStringLiteral("predicted")) ||
                     text.contains(QStringLiteral("so far")),
                 qPrintable(QStringLiteral("results that are not yet known: %1").arg(text)));

    // A wording has to read well for all three students, because the same stored text serves each
    // of them.
    for (const Sample& sample : {Boy, Girl, Neutral}) {
        const expansion::SlotTable slots = slotsFor(sample);
        const QString filled = fillIn(text, slots);
        // The signature has no full stop, so the check on how the sentences end needs the body
        // alone.
        const QString filledBody = fillIn(body, slots);
        const QString where =
            QStringLiteral(" (%1): %2").arg(QString::fromLatin1(sample.label), filled);
        QVERIFY2(!filled.contains(u'|'), qPrintable(QStringLiteral("a \"|\" is left") + where));
        // This time the filled text is searched, so the neutral column of the slot table is
        // checked together with the wording.
        if (sample.gender == 'X') {
            const auto left = gendered.match(filled);
            QVERIFY2(!left.hasMatch(),
                     qPrintable(QStringLiteral("\"%1\" left for a student who is neither")
                                    .arg(left.captured()) +
                                where));
        }
        // No sample detail is empty, so two blanks in a row come from the wording itself.
        QVERIFY2(!filled.contains(QStringLiteral("  ")),
                 qPrintable(QStringLiteral("double blank") + where));
        static const QRegularExpression twice(QStringLiteral("\\b(\\w+) \\1\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        // Finds words doubled by a detail. Slot 26 holds "the University of Leeds", so "at the
        // |26" would read "at the the University of Leeds".
        const auto doubled = twice.match(filled);
        QVERIFY2(!doubled.hasMatch(),
                 qPrintable(QStringLiteral("\"%1\" twice").arg(doubled.captured()) + where));
        static const QRegularExpression blankBeforeStop(QStringLiteral(" [.,;:!?]"));
        QVERIFY2(!filled.contains(blankBeforeStop),
                 qPrintable(QStringLiteral("blank before a stop") + where));
        // An ellipsis fails here as well, since it contains two stops in a row.
        QVERIFY2(!filled.contains(QStringLiteral("..")),
                 qPrintable(QStringLiteral("double stop") + where));
        // Some details begin in lower case: a wording opening with slot 19 would start "six years"
        // and fail.
        QVERIFY2(filled[0].isUpper(),
                 qPrintable(QStringLiteral("no capital at the start") + where));
        QVERIFY2(filledBody.endsWith(QStringLiteral(". ~")) ||
                     filledBody.endsWith(QStringLiteral("! ~")),
                 qPrintable(QStringLiteral("no full stop before \" ~\"") + where));
        // The length is taken from the stored form with its paragraph break and "~", after
        // filling, because details are usually longer than the three characters of their
        // placeholder.
        const QString filledWhole = fillIn(stored, slots);
        QVERIFY2(filledWhole.size() <= talvfiles::SentenceFieldLength,
                 qPrintable(QStringLiteral("over 500 characters") + where));

        // What the choice form offers and appends: the program's expansion cut at the first "~".
        const QString expanded = expansion::expandField(field, slots);
        // The program's expansion gets the padded field, so it is cut at the "~". The plain
        // filling ends in "~" and loses just that character. The two then have to be equal, line
        // breaks included.
        QCOMPARE(expanded.left(expanded.indexOf(u'~')), filledWhole.chopped(1));
    }
}

void TestDataSet::optionalDetailIsNamed_data()
{
    wordingIsSound_data();
}

// A student without clubs, sports or previous school leaves those boxes empty; the variant
// names tell the teacher which wordings would then read with a hole.
void TestDataSet::optionalDetailIsNamed()
{
    QFETCH(int, type);
    QFETCH(int, variant);
    const QString text = withoutPadding(bank[type][variant]);
    const QString name = nameLines[11 * (type - 1) + variant];
    for (const OptionalDetail& detail : OptionalDetails) {
        const QString slot = QString::fromLatin1(detail.slot);
        const QString mark = QString::fromLatin1(detail.mark);
        // Checked in both directions: a detail used without its mark fails, and so does a mark for
        // a detail that is not used.
        if (text.contains(slot))
            QVERIFY2(name.contains(mark),
                     qPrintable(QStringLiteral("uses %1 but its name \"%2\" does not say %3")
                                    .arg(slot, name, mark)));
        else
            QVERIFY2(!name.contains(mark),
                     qPrintable(QStringLiteral("its name \"%1\" says %2 but it does not use %3")
                                    .arg(name, mark, slot)));
    }
}

void TestDataSet::bodyOpeningsVary_data()
{
    QTest::addColumn<int>("type");
    // Only types 2 to 9 form the body; the first and the last type have paragraphs of their own.
    for (int t = 2; t < Types; ++t)
        QTest::addRow("type %d", t) << t;
}

// The body's sentences follow one another: when most wordings of a type open with the
// student's name or a pronoun, a reference runs sentence after sentence opening alike.
void TestDataSet::bodyOpeningsVary()
{
    QFETCH(int, type);
    // These are the pronoun slots and the given name, and they count only at the very start of the
    // wording.
    static const QRegularExpression student(QStringLiteral("^\\|(05|06|07|11|13|14|15)"));
    QStringList alike;
    for (int v = 1; v <= Variants; ++v)
        if (withoutPadding(bank[type][v]).contains(student))
            alike.append(typeVariant(type, v));
    // Half of the wordings may open alike: five of ten passes, while six gives 12, which is more
    // than 10.
    QVERIFY2(alike.size() * 2 <= Variants,
             qPrintable(QStringLiteral("%1 of %2 open with the name or a pronoun: %3")
                            .arg(alike.size())
                            .arg(Variants)
                            .arg(alike.join(u' '))));
}

void TestDataSet::distinctivePhraseStandsInOneType_data()
{
    QTest::addColumn<QString>("phrase");
    for (const char* phrase : DistinctivePhrases)
        QTest::newRow(phrase) << QString::fromLatin1(phrase);
}

void TestDataSet::distinctivePhraseStandsInOneType()
{
    QFETCH(QString, phrase);
    // Escaping is needed for "young |09", where a bare "|" would mean either of two patterns. The
    // search runs over the stored text, so placeholders in a phrase are matched as written.
    const QRegularExpression found(QStringLiteral("\\b") + QRegularExpression::escape(phrase),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList where;
    QSet<int> types;
    for (int t = 1; t <= Types; ++t)
        for (int v = 1; v <= Variants; ++v)
            if (bank[t][v].contains(found)) {
                where.append(typeVariant(t, v));
                types.insert(t);
            }
    // A phrase that occurs in no wording passes too, so the list may hold phrases the bank does
    // not use at present.
    QVERIFY2(types.size() <= 1,
             qPrintable(QStringLiteral("a reference can take it twice: %1").arg(where.join(u' '))));
}

void TestDataSet::everyTypeOffersDistinctWordingsWithoutOptionalDetails()
{
    for (int t = 1; t <= Types; ++t) {
        QSet<QString> seen;
        int withoutOptional = 0;
        for (int v = 1; v <= Variants; ++v) {
            const QString text = withoutPadding(bank[t][v]);
            // Padding is removed before comparing, so two wordings count as the same only if their
            // text is identical.
            QVERIFY2(!seen.contains(text),
                     qPrintable(QStringLiteral("type %1 repeats: %2").arg(t).arg(text)));
            seen.insert(text);
            if (!needsOptionalDetail(text))
                ++withoutOptional;
        }
        // A student with none of the optional details still has at least four wordings to choose
        // from in each type.
        QVERIFY2(withoutOptional >= 4,
                 qPrintable(QStringLiteral("type %1 has only %2 wordings for a student without "
                                           "clubs, sports, previous school or phrase")
                                .arg(t)
                                .arg(withoutOptional)));
    }
}

// Meant for a person to read: it prints all wordings for each sample student and then ten whole
// references. Apart from the number of names it checks only that something was printed, and the
// judgement of the wording is left to the reader.
void TestDataSet::allWordingsForReading()
{
    const QStringList names = storedLines(talvfiles::NamesFile);
    QCOMPARE(names.size(), talvfiles::NamesValues);
    QString listing;
    for (const Sample& sample : {Boy, Girl, Neutral}) {
        const expansion::SlotTable slots = slotsFor(sample);
        listing += QStringLiteral("\n######## %1 %2 (%3)\n")
                       .arg(slots[15], slots[16], QString::fromLatin1(sample.label));
        for (int t = 1; t <= Types; ++t) {
            listing += QStringLiteral("\n== %1. %2\n").arg(t).arg(names[11 * (t - 1)]);
            for (int v = 1; v <= Variants; ++v) {
                QString shown = expansion::expandField(bank[t][v], slots);
                shown.truncate(shown.indexOf(u'~'));
                shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n      "));
                // The name and the wording are inserted by one arg() call, so a percent sign
                // followed by a digit in one of them is not taken for a marker.
                listing +=
                    QStringLiteral("%1 [%2] %3\n").arg(v, 2).arg(names[11 * (t - 1) + v], shown);
            }
        }
    }
    // Ten whole references, boys and girls in turn, each taking a different wording of every
    // type, joined as the choice form joins them.
    for (int r = 0; r < 10; ++r) {
        const Sample& sample = r % 2 == 0 ? Boy : Girl;
        listing += QStringLiteral("\n######## reference %1 (%2)\n")
                       .arg(r + 1)
                       .arg(QString::fromLatin1(sample.label));
        QString reference;
        for (int t = 1; t <= Types; ++t) {
            // For a given type, r from 0 to 9 runs through all ten variants once, so the ten
            // references together use every wording once. Reference r = 0 takes variant 2 of type
            // 1 and variant 1 of type 10, since 10 % 10 + 1 is 1.
            const QString expanded =
                expansion::expandField(bank[t][(r + t) % Variants + 1], slotsFor(sample));
            reference += expanded.left(expanded.indexOf(u'~'));
        }
        listing += reference.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
    }
    std::fputs(listing.toUtf8().constData(), stdout);
    QVERIFY(!listing.isEmpty());
}

void TestDataSet::namesFileHoldsTenTypesOfTenVariants()
{
    const QStringList lines = storedLines(talvfiles::NamesFile);
    QCOMPARE(lines.size(), talvfiles::NamesValues);
    // The program's own reader must give every name back as it stands.
    QCOMPARE(fileio::readLines(supplied(talvfiles::NamesFile), talvfiles::NamesValues).values,
             lines);
    for (int t = 1; t <= Types; ++t) {
        const QString type = lines[11 * (t - 1)];
        QVERIFY2(!type.isEmpty(), qPrintable(QStringLiteral("type %1 has no name").arg(t)));
        QSet<QString> variants;
        for (int v = 1; v <= Variants; ++v) {
            const QString name = lines[11 * (t - 1) + v];
            // A name must not be empty, exceed 30 characters or have white space at either end.
            QVERIFY2(
                !name.isEmpty() && name.size() <= 30 && name == name.trimmed(),
                qPrintable(QStringLiteral("type %1 variant %2: \"%3\"").arg(t).arg(v).arg(name)));
            variants.insert(name);
        }
        // A set drops repeats, so a smaller size means that two variants share a name.
        QVERIFY2(variants.size() == Variants,
                 qPrintable(QStringLiteral("type %1 has two variants of one name").arg(type)));
    }
}

void TestDataSet::legendNamesEverySlot()
{
    const QStringList lines = storedLines(talvfiles::LegendFile);
    QCOMPARE(lines.size(), talvfiles::LegendValues);
    QCOMPARE(fileio::readLines(supplied(talvfiles::LegendFile), talvfiles::LegendValues).values,
             lines);
    for (int slot = 1; slot <= 24; ++slot)
        QVERIFY2(lines[slot].startsWith(QStringLiteral("|%1 ").arg(slot, 2, 10, QLatin1Char('0'))),
                 qPrintable(lines[slot]));
}

void TestDataSet::lastStudentIsComplete()
{
    const QStringList values = storedLines(talvfiles::StudentFile);
    QCOMPARE(values.size(), talvfiles::StudentValues);
    QCOMPARE(fileio::readLines(supplied(talvfiles::StudentFile), talvfiles::StudentValues).values,
             values);
    // The fifth value is the gender, for which the supplied student must be M or F.
    QVERIFY(values[4] == QStringLiteral("M") || values[4] == QStringLiteral("F"));
    // These values must be filled in; the remaining ones are not checked, so they may be empty.
    // The message counts from 1 where the index counts from 0.
    for (int i : {0, 1, 2, 5, 6, 7, 8, 9, 12})
        QVERIFY2(!values[i].isEmpty(), qPrintable(QStringLiteral("value %1 is empty").arg(i + 1)));
    const talvfiles::Settings settings =
        talvfiles::readSettings(supplied(talvfiles::SettingsFile)).settings;
    // The school and the writer are stored both with the student and in the settings, and the two
    // copies have to agree.
    QCOMPARE(values[0], settings.SchoolName);
    QCOMPARE(values[1], settings.WriterName);
    QCOMPARE(settings.SentenceCount, double(Types));
    QCOMPARE(settings.VariantCount, double(Variants));
}

void TestDataSet::helpTopicsUseEveryRecordOnce()
{
    const QStringList topics = storedLines(talvfiles::HelpTopicsFile);
    QCOMPARE(topics.size(), talvfiles::HelpTopicValues);
    QCOMPARE(
        fileio::readLines(supplied(talvfiles::HelpTopicsFile), talvfiles::HelpTopicValues).values,
        topics);
    // A topic starts with a visible character and ends in a blank and the two digits of its help
    // record.
    static const QRegularExpression title(QStringLiteral("^\\S.* (\\d\\d)$"));
    QSet<int> records;
    for (const QString& topic : topics) {
        const auto m = title.match(topic);
        QVERIFY2(m.hasMatch(), qPrintable(topic));
        records.insert(m.captured(1).toInt());
    }
    // Three checks together show that the numbers run from 1 without a gap or a repeat: as many
    // different numbers as topics, the smallest being 1 and the largest the number of topics.
    QCOMPARE(records.size(), talvfiles::HelpTopicValues);
    QCOMPARE(*std::min_element(records.cbegin(), records.cend()), 1);
    QCOMPARE(*std::max_element(records.cbegin(), records.cend()), talvfiles::HelpTopicValues);
}

void TestDataSet::helpTextsFitTheirRecords()
{
    const QString path = supplied(talvfiles::HelpTextsFile);
    // Records are found by position, so the file must hold exactly one full record for each topic.
    QCOMPARE(fileBytes(path).size(),
             qsizetype(talvfiles::HelpTopicValues * talvfiles::HelpRecordLength));
    for (int r = 1; r <= talvfiles::HelpTopicValues; ++r) {
        fileio::Outcome outcome;
        const QString text =
            withoutPadding(fileio::readRecord(path, talvfiles::HelpRecordLength, r, &outcome));
        QVERIFY(outcome.ok());
        // A record left blank shrinks to nothing once its padding is removed, and this limit also
        // catches a mere stub.
        QVERIFY2(text.size() > 100, qPrintable(QStringLiteral("help text %1 is missing").arg(r)));
        // A text that reaches the last character may have been cut.
        QVERIFY2(text.size() < talvfiles::HelpRecordLength,
                 qPrintable(QStringLiteral("help text %1 fills its record").arg(r)));
    }
}

// Installs the supplied files in a test home and starts the program there. Any message shown
// during the start counts as a failure and is printed.
void TestDataSet::suppliedSetStartsWithoutComplaint()
{
    TestHome home;
    home.installSuppliedData();
    // Declared after home and so destroyed before it, which keeps the home in place for as long as
    // the program object exists.
    const auto module = home.startProgram();
    QVERIFY2(home.messages.isEmpty(), qPrintable(home.messages.join(u'\n')));
    // Shows that the names were really loaded: the first line of the file is the name of type 1,
    // and the program also counts types from 1.
    QCOMPARE(module->TypeNames[1], storedLines(talvfiles::NamesFile).first());
}

QTEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
