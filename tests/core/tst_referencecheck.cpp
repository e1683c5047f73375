/*
 * Tests the search for slips in a student's reference: words of the wrong gender, other students'
 * names, leftover marks, repetitions and the holes that empty details leave. Texts go through a
 * one-shot check with a fixed student and a fixed list of others, and the findings are compared as
 * short strings in the order they stand in the text. A finding points at a student by index into
 * that list, so it means something only beside the list it was checked with. The last test feeds a
 * Checker one edit after another and holds it to what the one-shot check says of the same text.
 */
#include "core/expansion.h"
#include "core/referencecheck.h"

#include <QTest>

using referencecheck::Finding;
using referencecheck::Kind;

namespace {

// The reference is Ann Cole's; these are her classmates and earlier students.
const StudentNames Others{
    {QStringLiteral("Ben"), QStringLiteral("Dale")},
    {QStringLiteral("Siobhan"), QStringLiteral("O'Brien")},
    {QStringLiteral("Amy"), QStringLiteral("Smith-Jones")},
    {QStringLiteral("Tom"), QStringLiteral("Smith")},
    {QStringLiteral("Will"), QStringLiteral("Turner")},
    {QString::fromUtf8("Łukasz"), QStringLiteral("Nowak")},
    {QString::fromUtf8("Zoë"), QStringLiteral("Hart")},
    {QStringLiteral("Ann"), QStringLiteral("Baker")},
    {QStringLiteral("Mary Ann"), QStringLiteral("Price")},
    {QStringLiteral("Mary"), QStringLiteral("Price")},
};
// Ann is also a classmate's given name and part of Mary Ann, so the rows can show that her own
// names are passed over even when others share them.
const StudentName Student{QStringLiteral("Ann"), QStringLiteral("Cole")};

// The words handed over are those that fit the student, and the findings are words of the other
// gender. Only M selects the male words; any other value selects the female ones.
QList<Finding> check(const QString& text, const QString& gender)
{
    const auto& words = expansion::genderWords(gender == u"M" ? expansion::Gender::Male
                                                              : expansion::Gender::Female);
    return referencecheck::check(text, words, Student, Others);
}

// Everything a finding tells, on one line.
QString described(const QList<Finding>& found, const StudentNames& others)
{
    QStringList lines;
    for (const Finding& f : found) {
        // The context, the name and the details go in through one arg call, so a percent sign and
        // digit within them is not taken for a place marker. A negative student index means that
        // the finding names no one, and must not reach the list.
        lines.append(QStringLiteral("%1 at %2+%3 \"%4\" %5 (%6)")
                         .arg(int(f.kind))
                         .arg(f.position)
                         .arg(f.length)
                         .arg(f.context, f.student >= 0 ? others.at(f.student).full() : QString(),
                              f.emptyDetails.join(u',')));
    }
    return lines.join(u'\n');
}

// The switch has no default, so a compiler can warn when a kind is added without a name. The
// return below it serves only values outside the enum, which would show as an empty name before
// the colon.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::OtherGender:
        return QStringLiteral("gender");
    case Kind::OtherStudent:
        return QStringLiteral("student");
    case Kind::Placeholder:
        return QStringLiteral("placeholder");
    case Kind::EndMark:
        return QStringLiteral("end mark");
    case Kind::RepeatedWord:
        return QStringLiteral("word");
    case Kind::RepeatedSentence:
        return QStringLiteral("sentence");
    case Kind::EmptyDetail:
        return QStringLiteral("empty");
    case Kind::LooseBlank:
        return QStringLiteral("blank");
    }
    return QString();
}

} // namespace

// The tests with expected findings written out carry the weight. followsEveryEdit compares the
// Checker with the one-shot check, so it would not notice a mistake that both make.
class TestReferenceCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findings_data();
    void findings();
    void placesAndContext_data();
    void placesAndContext();
    void anotherStudentIsNamed();
    void aNeutralReferenceHasNoGenderedWord();
    void holesOfEmptyDetails_data();
    void holesOfEmptyDetails();
    void length_data();
    void length();
    void followsEveryEdit_data();
    void followsEveryEdit();
};

void TestReferenceCheck::findings_data()
{
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("text");
    // Each finding as its kind and the text it covers, in the order they stand.
    QTest::addColumn<QStringList>("found");
    const QStringList none;

    QTest::newRow("his in a girl's reference")
        << "F"
        << "Ann handed in his work on time." << QStringList{"gender:his"};
    // Gender words match in either case, and the finding covers the word as typed.
    QTest::newRow("other gender in either case")
        << "F"
        << "His work, and HIMSELF; a Gentleman."
        << QStringList{"gender:His", "gender:HIMSELF", "gender:Gentleman"};
    QTest::newRow("he's is he, the ending not covered")
        << "F"
        << "I know he's keen." << QStringList{"gender:he"};
    // Woman contains man and herself contains her, yet neither trips the search, since whole words
    // are compared.
    QTest::newRow("a girl's own words")
        << "F"
        << "She gave her best; the lass is a fine young woman and a lady in herself." << none;
    QTest::newRow("her in a boy's reference")
        << "M"
        << "He showed her the way, as a boy and a man." << QStringList{"gender:her"};
    // The plural girls is not among the words looked for.
    QTest::newRow("a boy's reference has no girl") << "M"
                                                   << "The girls' team thanked him." << none;
    QTest::newRow("other gender inside longer words")
        << "F"
        << "Her manner with the boys' team was chemistry itself; a sportsmanlike Heather." << none;

    QTest::newRow("family name inside another word")
        << "F"
        << "Ann walked the Yorkshire Dales with Daleside School." << none;
    QTest::newRow("family name as a word")
        << "F"
        << "Ann and Dale worked together." << QStringList{"student:Dale"};
    // The ending is left out of the finding, which covers the four letters of the name.
    QTest::newRow("name with 's") << "F"
                                  << "She led Dale's project." << QStringList{"student:Dale"};
    // Names, unlike gender words, must match in case. Will Turner is on the list, and without this
    // rule each plain "will" would be reported.
    QTest::newRow("name written small is a word") << "F"
                                                  << "Ann will do well and will thrive." << none;
    // The apostrophe inside the name belongs to it, while the one before the last s begins an
    // ending. Either form of apostrophe matches the list, and the finding keeps the one typed.
    QTest::newRow("apostrophes of either kind")
        << "F" << QString::fromUtf8("Siobhan O’Brien and O'Brien's class.")
        << QStringList{"student:Siobhan", QString::fromUtf8("student:O’Brien"), "student:O'Brien"};
    // Tom Smith is on the list too, but the Smith in Smith-Jones is not reported a second time.
    // Only the Smith that stands alone counts as his.
    QTest::newRow("hyphenated name whole, not its parts")
        << "F"
        << "Amy Smith-Jones won; Smith came second."
        << QStringList{"student:Amy", "student:Smith-Jones", "student:Smith"};
    QTest::newRow("part of a hyphenated word is no name")
        << "F"
        << "The Smith-Jackson prize went to Ann." << none;
    QTest::newRow("letters beyond ASCII")
        << "F" << QString::fromUtf8("Ann helped Łukasz; łukasz is a name.")
        << QStringList{QString::fromUtf8("student:Łukasz")};
    // The list holds ë as one character and the text as e plus an accent. They match all the same,
    // and the finding covers all four units of the text as it stands.
    QTest::newRow("accent written as two characters")
        << "F" << QString::fromUtf8("Ann and Zoe\u0308 sang.")
        << QStringList{QString::fromUtf8("student:Zoe\u0308")};
    QTest::newRow("the student's own names, shared by a classmate")
        << "F"
        << "Ann Cole, known as Ann, is kind." << none;
    // If Mary were tried first, the Ann after it would pass as the student's own name and the
    // finding would be cut short.
    QTest::newRow("a given name of two words, the longest first")
        << "F"
        << "Mary Ann Price and Mary helped."
        << QStringList{"student:Mary Ann", "student:Price", "student:Mary"};

    // The digits after the bar belong to one placeholder, so |17 is not cut to |1.
    QTest::newRow("placeholder left over") << "F"
                                           << "Ann joined in |17 and left |5 later."
                                           << QStringList{"placeholder:|17", "placeholder:|5"};
    QTest::newRow("a bar without a digit") << "F"
                                           << "either | or |x" << none;
    // Marks that touch make one finding; marks apart make one each.
    QTest::newRow("end marks") << "F"
                               << "Ann is kind. ~ Done.~~"
                               << QStringList{"end mark:~", "end mark:~~"};

    QTest::newRow("the the") << "F"
                             << "Ann read the the book." << QStringList{"word:the the"};
    QTest::newRow("the same word across a line break, either case")
        << "F"
        << "Ann read The\nthe book." << QStringList{"word:The\nthe"};
    // Only blanks or line breaks may stand between the two words, so a comma makes the repetition
    // acceptable.
    QTest::newRow("punctuation between the same words") << "F"
                                                        << "She said that, that was all." << none;

    // The later sentence is the one reported. Case, the number of blanks and the closing stop do
    // not matter in the comparison.
    QTest::newRow("the same sentence twice")
        << "F"
        << "Ann is kind. She works hard.  ANN IS  KIND!" << QStringList{"sentence:ANN IS  KIND!"};
    // A line end closes a sentence even without a stop, which is how a heading can be compared at
    // all.
    QTest::newRow("the same heading in two paragraphs")
        << "F"
        << "To whom it may concern\n\nAnn is kind.\nTo whom it may concern"
        << QStringList{"sentence:To whom it may concern"};
    // Three words, as in "Ann is kind", are enough to be reported when repeated; a single word
    // such as "Yes" is not.
    QTest::newRow("short sentences repeat freely")
        << "F"
        << "Yes. Mr. Jones agreed. Yes. Mr. Lee too." << none;

    // The kinds are mixed by position, not grouped, even where a placeholder and an end mark
    // touch.
    QTest::newRow("every kind, in the order they stand")
        << "F"
        << "Dale said his the the |15~"
        << QStringList{"student:Dale", "gender:his", "word:the the", "placeholder:|15",
                       "end mark:~"};
    QTest::newRow("empty") << "F"
                           << "" << none;
}

void TestReferenceCheck::findings()
{
    QFETCH(QString, gender);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList actual;
    // Cutting the covered text out by position and length checks both numbers without spelling
    // them out in each row.
    for (const Finding& f : check(text, gender))
        actual.append(kindName(f.kind) + u':' + text.mid(f.position, f.length));
    QCOMPARE(actual, found);
}

void TestReferenceCheck::placesAndContext_data()
{
    QTest::addColumn<QString>("text");
    // The numbers in the rows are cast because QtTest accepts a value only of the column's exact
    // type, and a plain int is not a qsizetype.
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("context");
    // The word his starts at 24, after five words. Three of those are kept on its left and three
    // on its right, and dots stand for the rest on each side.
    QTest::newRow("three words either side")
        << "One two three four five his six seven eight nine" << qsizetype(24) << qsizetype(3)
        << "... three four five his six seven eight ...";
    // Line breaks and runs of blanks become one blank in the context. There are no dots, because
    // nothing was left out on either side.
    QTest::newRow("at the start, on one line")
        << "his\nwork  is\n\ngood" << qsizetype(0) << qsizetype(3) << "his work is good";
    // The finding covers the bare word at 8, but its context shows the brackets around it.
    QTest::newRow("inside a word with punctuation") << "It was (his) idea, truly." << qsizetype(8)
                                                    << qsizetype(3) << "It was (his) idea, truly.";
    // The first sentence and the blank after it take up 13 characters, so the second starts at 13.
    // Its length of 12 includes the stop.
    QTest::newRow("the later of two sentences") << "Ann is kind. Ann is kind." << qsizetype(13)
                                                << qsizetype(12) << "Ann is kind. Ann is kind.";
}

void TestReferenceCheck::placesAndContext()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, length);
    QFETCH(QString, context);
    const QList<Finding> found = check(text, QStringLiteral("F"));
    // A failed QCOMPARE leaves the test here, so found[0] is not reached when the list is empty.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].position, position);
    QCOMPARE(found[0].length, length);
    QCOMPARE(found[0].context, context);
}

void TestReferenceCheck::anotherStudentIsNamed()
{
    const QList<Finding> found = check(QStringLiteral("Thanks to Nowak."), QStringLiteral("F"));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].kind, Kind::OtherStudent);
    // The family name alone is enough to lead to the right entry, and the index gives back the
    // full name.
    QCOMPARE(Others.at(found[0].student).full(), QString::fromUtf8("Łukasz Nowak"));
}

void TestReferenceCheck::aNeutralReferenceHasNoGenderedWord()
{
    const auto words = expansion::genderWords(expansion::Gender::Neutral, QStringLiteral("Ann"));
    // Their, them, themselves and young person are what a neutral reference may say, so they are
    // missing from the expected list. Gendered words of both sides are reported.
    const QString text = QStringLiteral(
        "Ann gave their best, and he said she was proud of him; her work, hers and his. The "
        "boy, the girl, a lad, a lass, a man, a woman, a gentleman, a lady: himself, herself. "
        "Staff trust them, and the young person did it themselves as a fine student.");
    QStringList found;
    for (const Finding& f : referencecheck::check(text, words, Student, Others))
        found.append(kindName(f.kind) + u':' + text.mid(f.position, f.length));
    // The brackets around the list keep the macro from taking its commas as separators between
    // arguments.
    QCOMPARE(found,
             (QStringList{"gender:he", "gender:she", "gender:him", "gender:her", "gender:hers",
                          "gender:his", "gender:boy", "gender:girl", "gender:lad", "gender:lass",
                          "gender:man", "gender:woman", "gender:gentleman", "gender:lady",
                          "gender:himself", "gender:herself"}));
}

void TestReferenceCheck::holesOfEmptyDetails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<referencecheck::ChosenWording>>("chosen");
    // Each finding as its kind, the text it covers and the details it names.
    QTest::addColumn<QStringList>("found");
    const QString clubs = QStringLiteral("Ann is a member of , attending.");
    // The fields are the wording as it was inserted, the names of its empty details and the places
    // of its holes. Places count from the start of the wording: 18 is the blank before the comma,
    // which lands at 28 once "Dear Sir. " stands in front.
    const referencecheck::ChosenWording fromClubs{clubs, {QStringLiteral("clubs")}, {18}};
    QTest::newRow("the hole an empty detail left")
        << QStringLiteral("Dear Sir. ") + clubs << QList{fromClubs}
        << QStringList{"empty: ,(clubs)"};
    // With no hole to point at, the finding covers the whole wording.
    QTest::newRow("a wording that took an empty detail and left no hole")
        << QStringLiteral("Ann came to us.")
        << QList<referencecheck::ChosenWording>{{QStringLiteral("Ann came to us."),
                                                 {QStringLiteral("previous school")},
                                                 {}}}
        << QStringList{"empty:Ann came to us.(previous school)"};
    // The holes are at 2 and 11. The first finding names both details, and the second is reported
    // as a mere loose blank, so the details are not listed twice.
    QTest::newRow("two holes in one wording")
        << QStringLiteral("In , she is . Yes")
        << QList<referencecheck::ChosenWording>{{QStringLiteral("In , she is ."),
                                                 {QStringLiteral("clubs"),
                                                  QStringLiteral("sports")},
                                                 {2, 11}}}
        << QStringList{"empty: ,(clubs, sports)", "blank: ."};
    QTest::newRow("a blank left by a detail that is not empty")
        << QStringLiteral("plays netball .")
        << QList<referencecheck::ChosenWording>{{QStringLiteral("plays netball ."), {}, {13}}}
        << QStringList{"blank: ."};
    // The wording is looked for as it was inserted. Once the teacher has changed it, its recorded
    // holes no longer apply.
    QTest::newRow("a wording the teacher has mended since")
        << QStringLiteral("Ann is a member of the choir, attending.") << QList{fromClubs}
        << QStringList();
    // The same stray blank stands before the comma, but no hole was recorded for it, so it is not
    // reported.
    QTest::newRow("a wording without empty details")
        << clubs << QList<referencecheck::ChosenWording>{{clubs, {}, {}}} << QStringList();
}

void TestReferenceCheck::holesOfEmptyDetails()
{
    QFETCH(QString, text);
    QFETCH(QList<referencecheck::ChosenWording>, chosen);
    QFETCH(QStringList, found);
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    QStringList got;
    for (const Finding& f : referencecheck::check(text, words, Student, Others, chosen)) {
        QString said = kindName(f.kind) + u':' + text.mid(f.position, f.length);
        // Details are added only where the finding has some, which leaves a loose blank without
        // brackets in the expected strings.
        if (!f.emptyDetails.isEmpty())
            said += u'(' + f.emptyDetails.join(QStringLiteral(", ")) + u')';
        got.append(said);
    }
    QCOMPARE(got, found);
}

void TestReferenceCheck::length_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<qsizetype>("words");
    QTest::newRow("empty") << "" << qsizetype(0) << qsizetype(0);
    QTest::newRow("a sentence") << "Ann is kind." << qsizetype(12) << qsizetype(3);
    QTest::newRow("hyphen and apostrophe inside words")
        << "Smith-Jones, O'Brien" << qsizetype(20) << qsizetype(2);
    QTest::newRow("a line break is a character and parts words")
        << "one\ntwo" << qsizetype(7) << qsizetype(2);
    // The text has five pieces between blanks, but only "e.g." and "10" contain a letter or digit
    // and count as words.
    QTest::newRow("abbreviations and numbers as a word processor counts")
        << "e.g. 10 % - ..." << qsizetype(15) << qsizetype(2);
    // Four UTF-16 units make three characters, since the accent belongs to the e before it.
    QTest::newRow("an accent in two characters is one")
        << QString::fromUtf8("Zoe\u0308") << qsizetype(3) << qsizetype(1);
    // The first letter takes two UTF-16 units but counts once: with the blank, o and k that makes
    // 4.
    QTest::newRow("a letter beyond the first plane")
        << QString::fromUtf8("\U00020000 ok") << qsizetype(4) << qsizetype(2);
    QTest::newRow("trailing blanks count") << "kind.   " << qsizetype(8) << qsizetype(1);
}

void TestReferenceCheck::length()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, characters);
    QFETCH(qsizetype, words);
    const referencecheck::Length length = referencecheck::lengthOf(text);
    QCOMPARE(length.characters, characters);
    QCOMPARE(length.words, words);
}

void TestReferenceCheck::followsEveryEdit_data()
{
    // The text after each edit, from the first; each is checked as it follows the one before.
    QTest::addColumn<QStringList>("texts");
    // The base text has several kinds of finding in different sentences, so an edit in one place
    // can be seen to leave or change those elsewhere.
    const QString kind = QStringLiteral("Ann is kind. Ben Dale helped his team. Ann is kind. ~");
    // The edit is in the first sentence, but the finding it takes away is on the last, which no
    // longer repeats anything. Looking again at the edited sentence alone would miss that.
    QTest::newRow("a word typed into a sentence and taken out again")
        << QStringList{kind, "Ann is very kind. Ben Dale helped his team. Ann is kind. ~", kind};
    QTest::newRow("a sentence split and joined again")
        << QStringList{"Ann sang in the the choir, as Mary Ann Price did.",
                       "Ann sang in the. The choir, as Mary Ann Price did.",
                       "Ann sang in the the choir, as Mary Ann Price did."};
    QTest::newRow("a stop typed into the first word")
        << QStringList{"his work is kind. Ann is kind.", "h. is work is kind. Ann is kind."};
    // When the first copy changes, the second becomes the original and only the third is still a
    // repetition. The last edit then runs these two together, so no repetition is left.
    QTest::newRow("the first of a sentence written twice changes")
        << QStringList{"She works hard. Ann is kind. She works hard. She works hard.",
                       "She worked hard. Ann is kind. She works hard. She works hard.",
                       "She worked hard. Ann is kind. She works hardShe works hard."};
    QTest::newRow("a name across a line break")
        << QStringList{"Ann met Mary\nAnn Price. Then his turn came.",
                       "Ann met Mary.\nAnn Price. Then his turn came.",
                       "Ann met Mary Ann Price. Then his turn came."};
    QTest::newRow("sentences pasted into the middle")
        << QStringList{kind, "Ann is kind. Ben Dale helped his team. Tom Smith and Tom Smith "
                             "sang. Ann is kind. Ann is kind. ~"};
    // The deleted stretch starts in one sentence and ends in the next, so what is left of the two
    // becomes a single sentence.
    QTest::newRow("a selection across sentences deleted, and undone")
        << QStringList{kind, "Ann is team. Ann is kind. ~", kind};
    QTest::newRow("a stop among quotes and brackets")
        << QStringList{"He said \"Go.\" Then Dale left (at once.) Dale left.",
                       "He said \"Go.\"Then Dale left (at once.) Dale left.",
                       "He said \"Go.\"Then Dale left (at once.)Dale left."};
    // Each stop put in front moves the later text by two places, so positions have to move even
    // where the sentences are unchanged.
    QTest::newRow("a stop that opens a sentence")
        << QStringList{"Ann is kind. Ann is kind.", ". Ann is kind. Ann is kind.",
                       ". . Ann is kind. . Ann is kind."};
    // Taking out one blank turns |1 into |15 and two end marks into one, so findings next to an
    // edit can grow or merge.
    QTest::newRow("placeholders and end marks cut and joined") << QStringList{
        "Ann at |1 5 went ~ ~ away.", "Ann at |15 went ~~ away.", "Ann at |15. Went ~~ away|"};
    // The first edit touches a word outside the finding but inside its context, so the finding
    // stays put while its context changes.
    QTest::newRow("around a finding, its context")
        << QStringList{"One two three four five his six seven eight nine",
                       "One two three four five his six sevenfold eight nine",
                       "One two three. Four five his six sevenfold eight nine", "His"};
    // "Dale. " in front moves the findings by six places, and the later edits add and remove text
    // at the end.
    QTest::newRow("at the start and the end")
        << QStringList{kind, "Dale. " + kind, "Dale. " + kind + " Ann is kind.",
                       "Ann is kind. Ben Dale helped his team. Ann is kind."};
    // Nothing of the earlier findings may outlive the empty text, and they must all return with
    // the text.
    QTest::newRow("emptied and written again") << QStringList{kind, "", "   ", kind};
    // The edits fall beside an accent and a two-unit letter, where what counts as one character is
    // longer than one unit.
    QTest::newRow("characters beyond the first plane and accents in two")
        << QStringList{QString::fromUtf8("Zoe\u0308 is kind. \U00020000 ok."),
                       QString::fromUtf8("Zoe\u0308\u0308 is kind. \U00020000. ok."),
                       QString::fromUtf8("Zoe is kind.\U00020000. ok.\u0308")};
    const QString hole = QStringLiteral("Ann is a member of , attending.");
    // One chosen wording can be absent, present once or present twice. The cut-off copy must not
    // match, and the whole one after it must still be found.
    QTest::newRow("a chosen wording mended, written twice and taken apart")
        << QStringList{"Dear Sir. " + hole, "Dear Sir. Ann is a member of the choir, attending.",
                       "Dear Sir. " + hole + ' ' + hole, "Dear Sir. Ann is a mem " + hole,
                       "Dear Sir. Ann is a mem "};
}

void TestReferenceCheck::followsEveryEdit()
{
    QFETCH(QStringList, texts);
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    const QList<referencecheck::ChosenWording> chosen{
        {QStringLiteral("Ann is a member of , attending."), {QStringLiteral("clubs")}, {18}},
        {QStringLiteral("Ann is kind."), {QStringLiteral("sports")}, {}}};
    // One checker asked after every edit, one only at the first and at the last.
    referencecheck::Checker each;
    referencecheck::Checker seldom;
    // What to check against is given once, before the first text, and holds for the texts that
    // follow.
    for (referencecheck::Checker* checker : {&each, &seldom})
        checker->checkAgainst(words, Student, Others, chosen);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        // The result worked out from nothing is the measure for both checkers.
        const QString fresh =
            described(referencecheck::check(text, words, Student, Others, chosen), Others);
        each.setText(text);
        seldom.setText(text);
        QCOMPARE(described(each.findings(), Others), fresh);
        // In between, seldom takes in texts without being asked, so several edits pile up before
        // its last answer. That answer must not depend on findings having been fetched along the
        // way.
        if (i == 0 || i == texts.size() - 1)
            QCOMPARE(described(seldom.findings(), Others), fresh);
        const referencecheck::Length length = referencecheck::lengthOf(text);
        QCOMPARE(each.length().characters, length.characters);
        QCOMPARE(each.length().words, length.words);
    }
}

// This makes a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestReferenceCheck)
#include "tst_referencecheck.moc"
