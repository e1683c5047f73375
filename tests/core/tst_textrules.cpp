/*
 * Checks the textrules helpers against expected results: numbers read from and written to text,
 * rounding, dates, capitals, trimming, file names and line breaks. Table-driven checks come in
 * pairs: a slot ending in _data fills the rows, and Qt Test runs its partner once for each row,
 * which fetches the values by column name. The other slots compare a few values inline. The slots
 * share no state, so their order does not matter.
 */
#include "core/textrules.h"

#include <QTest>

using namespace textrules;

// Only the name ties a test to its table: numericValue_data() serves numericValue(). Renaming one
// of the two leaves the test without the rows its QFETCH lines need.
class TestTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numericValue_data();
    void numericValue();
    void numberText_data();
    void numberText();
    void wholeNumberRoundsHalfToEven_data();
    void wholeNumberRoundsHalfToEven();
    void trailingNumber_data();
    void trailingNumber();
    void dateText();
    void capitalizeWords_data();
    void capitalizeWords();
    void trims();
    void fixedText();
    void referenceNames_data();
    void referenceNames();
    void lineBreaks();
    void textBackToItsFile_data();
    void textBackToItsFile();
};

// A column's type must match both the value streamed into it and the type given to QFETCH, hence
// 12.0 and not 12 for a double.
void TestTextRules::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("blank and 12") << " 12" << 12.0;
    QTest::newRow("12 sentences") << "12 sentences" << 12.0;
    // Blanks are skipped even between digits, so the two digits join into one number.
    QTest::newRow("1 2") << "1 2" << 12.0;
    QTest::newRow("12,5 stops at the comma") << "12,5" << 12.0;
    QTest::newRow("12.5 keeps the fraction") << "12.5" << 12.5;
    QTest::newRow("twelve") << "twelve" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("written number") << " 10 " << 10.0;
    QTest::newRow("minus") << "-3 " << -3.0;
    QTest::newRow("minus apart from digits") << "- 3" << -3.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("tab and line feed skipped") << "\t1\n5" << 15.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // A sign counts only ahead of the first digit. Here reading ends at the minus and leaves 5,
    // neither 2 nor 53.
    QTest::newRow("sign after digits stops") << "5-3" << 5.0;
    QTest::newRow("letter after one digit") << "5a" << 5.0;
    // Unlike the tab and line feed skipped above, a carriage return ends the number.
    QTest::newRow("carriage return stops") << "1\r5" << 1.0;
}

void TestTextRules::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The namespace must be spelled out, because inside the class the bare name finds the slot and
    // not the function. QCOMPARE allows doubles a tiny relative difference, but where 0 is
    // expected only 0 passes.
    QCOMPARE(textrules::numericValue(text), value);
}

void TestTextRules::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A number that is not negative gets a blank where the minus sign would stand, so 10 takes
    // three characters and -3 only two.
    QTest::newRow("10") << 10.0 << " 10";
    QTest::newRow("0") << 0.0 << " 0";
    QTest::newRow("minus 3") << -3.0 << "-3";
    QTest::newRow("fraction") << 12.5 << " 12.5";
    QTest::newRow("shortest form") << 0.1 << " 0.1";
    QTest::newRow("no exponent") << 1e20 << " 100000000000000000000";
}

void TestTextRules::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(textrules::numberText(value), text);
    QCOMPARE(textrules::numericValue(text), value); // reads back as the same number
}

void TestTextRules::wholeNumberRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("whole");
    // Ties go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4 and
    // -1.5 gives -2. The row with 1.4 is no tie and simply goes to the nearest.
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("1.4") << "1.4" << 1;
    QTest::newRow("-1.5") << "-1.5" << -2;
    // A value beyond the range of int is held at the largest int and does not wrap round.
    QTest::newRow("huge") << "99999999999999" << std::numeric_limits<int>::max();
}

void TestTextRules::wholeNumberRoundsHalfToEven()
{
    QFETCH(QString, text);
    QFETCH(int, whole);
    QCOMPARE(wholeNumber(text), whole);
}

// The width is how many characters at the end may hold the number. With 4, "Opening     10" is
// read from "  10".
void TestTextRules::trailingNumber_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("number");
    QTest::newRow("type 1") << "Opening     1" << 4 << 1;
    QTest::newRow("type 10") << "Opening     10" << 4 << 10;
    QTest::newRow("empty name") << "     7" << 4 << 7;
    // The width keeps digits of the name out. The last four characters give 3, whereas a reading
    // from "12" onwards that skips blanks, as numericValue does, would give 123.
    QTest::newRow("name ending in digits") << "Year 12     3" << 4 << 3;
    QTest::newRow("six blanks") << "Year 12       10" << 4 << 10;
    QTest::newRow("help, blank and 12") << "Printing 12" << 3 << 12;
    QTest::newRow("help, two blanks and 7") << "Printing  7" << 3 << 7;
    QTest::newRow("help, 007") << "Printing007" << 3 << 7;
    // The last three characters are "ing", so the result is 0, the same as for a written 0.
    QTest::newRow("help, no number") << "Printing" << 3 << 0;
    QTest::newRow("shorter than the width") << "5" << 3 << 5;
}

void TestTextRules::trailingNumber()
{
    QFETCH(QString, item);
    QFETCH(int, width);
    QFETCH(int, number);
    QCOMPARE(textrules::trailingNumber(item, width), number);
}

void TestTextRules::dateText()
{
    QCOMPARE(textrules::dateText(QDate(2026, 3, 7)), QStringLiteral("03-07-2026"));
    // 22 cannot be a month, so this date settles that the month comes first; the one above settles
    // the leading zeros.
    QCOMPARE(textrules::dateText(QDate(2026, 12, 22)), QStringLiteral("12-22-2026"));
}

void TestTextRules::capitalizeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("capitalised");
    QTest::newRow("school") << "st mary's college"
                            << "St Mary's College";
    QTest::newRow("apostrophe and hyphen") << "o'brien-smith"
                                           << "O'brien-smith";
    QTest::newRow("two leading blanks") << "  john"
                                        << "  John";
    QTest::newRow("digit first") << "10b"
                                 << "10b";
    QTest::newRow("empty") << ""
                           << "";
    // Only the first letter of a word is raised and nothing is lowered, so capitals already typed
    // survive.
    QTest::newRow("other letters keep their case") << "mcDONALD"
                                                   << "McDONALD";
    QTest::newRow("tab is no separator") << "a\tb"
                                         << "A\tb";
    QTest::newRow("accented letter left alone")
        << QString::fromUtf8("élan vital") << QString::fromUtf8("élan Vital");
    QTest::newRow("full stop is no separator") << "j.m. brown"
                                               << "J.m. Brown";
    QTest::newRow("small words of a title") << "head of year 11"
                                            << "Head of Year 11";
    QTest::newRow("a school's name")
        << "st aidan's church of england academy and the sixth form for all"
        << "St Aidan's Church of England Academy and the Sixth Form for All";
    // The first word gets its capital even when it is on the list of small words; the same "of"
    // stays small further on.
    QTest::newRow("a small word first") << "of mice and men"
                                        << "Of Mice and Men";
    QTest::newRow("after leading blanks, the first word") << "  the grange"
                                                          << "  The Grange";
    // A comma does not start a new first word: "da" after it stays small.
    QTest::newRow("names") << "ludwig van beethoven, anne le brun, da silva"
                           << "Ludwig van Beethoven, Anne le Brun, da Silva";
    QTest::newRow("a small word typed with a capital stays") << "head Of year"
                                                             << "Head Of Year";
    QTest::newRow("only whole words are small") << "tony at atlantic"
                                                << "Tony at Atlantic";
}

void TestTextRules::capitalizeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, capitalised);
    // The function changes its argument in place. QFETCH made a local copy, so the table row is
    // not touched.
    CapitalizeWords(text);
    QCOMPARE(text, capitalised);
}

void TestTextRules::trims()
{
    // Only blanks are trimmed, not tabs: from the right, one blank goes and the tab before it
    // stops the trimming.
    const QString text = QStringLiteral("  a b \t ");
    QCOMPARE(trimLeft(text), QStringLiteral("a b \t "));
    QCOMPARE(trimRight(text), QStringLiteral("  a b \t"));
    QCOMPARE(trimBoth(QStringLiteral("  x  ")), QStringLiteral("x"));
    // QString compares null and empty as equal, so this holds whichever of the two comes back.
    QCOMPARE(trimBoth(QStringLiteral("   ")), QString());
}

void TestTextRules::fixedText()
{
    // The result has exactly the given length: short text is filled with blanks on the right, long
    // text is cut.
    QCOMPARE(textrules::fixedText(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    QCOMPARE(textrules::fixedText(QStringLiteral("abcdef"), 5), QStringLiteral("abcde"));
    QCOMPARE(textrules::fixedText(QString(), 3), QStringLiteral("   "));
}

// The two functions build different names from the same person. On loading, three letters of the
// family name and the first two of the given name are used: smi + jo. On the family name, it is
// two letters and the last two of the given name: sm + hn. Shorter names give what they have, so
// Li and Jo agree in both.
void TestTextRules::referenceNames_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("onLoading");
    QTest::addColumn<QString>("onFamilyName");
    QTest::newRow("Smith John") << "Smith"
                                << "John"
                                << "/r/rfsmijo.doc"
                                << "/r/rfsmhn.doc";
    QTest::newRow("Jo Li") << "Li"
                           << "Jo"
                           << "/r/rflijo.doc"
                           << "/r/rflijo.doc";
    QTest::newRow("empty given name") << "Li"
                                      << ""
                                      << "/r/rfli.doc"
                                      << "/r/rfli.doc";
    QTest::newRow("blank kept, lower-cased") << "De Vries"
                                             << "Ann"
                                             << "/r/rfde an.doc"
                                             << "/r/rfdenn.doc";
    // Slashes of both kinds become underscores, so a name cannot lead into another folder. Dots
    // stay: "a/b" and ".." give "a_b..", and the extension adds its own dot.
    QTest::newRow("separators replaced") << "a/b"
                                         << "..\\"
                                         << "/r/rfa_b...doc"
                                         << "/r/rfa_._.doc";
    // Other characters that Windows does not allow in file names become hyphens, one for one,
    // after the letters are picked: +c" and a: give "+c-a-".
    QTest::newRow("what Windows refuses") << "+c\")"
                                          << "a:*?<>|"
                                          << "/r/rf+c-a-.doc"
                                          << "/r/rf+c--.doc";
}

void TestTextRules::referenceNames()
{
    QFETCH(QString, family);
    QFETCH(QString, given);
    QFETCH(QString, onLoading);
    QFETCH(QString, onFamilyName);
    QCOMPARE(referenceNameOnLoading(QStringLiteral("/r/"), family, given), onLoading);
    QCOMPARE(referenceNameOnFamilyName(QStringLiteral("/r/"), family, given), onFamilyName);
}

void TestTextRules::lineBreaks()
{
    QCOMPARE(toBoxText(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\nb\n"));
    QCOMPARE(toFileText(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
    QCOMPARE(toFileText(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb")); // no stray CR
}

void TestTextRules::textBackToItsFile_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("stored");
    // The box text equals the given text with its breaks turned into line feeds, which counts as
    // unedited, so the given text comes back with its mixed breaks.
    QTest::newRow("unedited: lone LF and CR stay") << "a\nb\r\nc\rd"
                                                   << "a\nb\nc\nd"
                                                   << "a\nb\r\nc\rd";
    QTest::newRow("unedited: no-break space stays")
        << QStringLiteral("one\u00a0two") << QStringLiteral("one\u00a0two")
        << QStringLiteral("one\u00a0two");
    // One added character makes the text edited, and then the lone line feed and the lone carriage
    // return both become CR LF.
    QTest::newRow("edited: CR LF throughout") << "a\nb\rc"
                                              << "a\nb\nc!"
                                              << "a\r\nb\r\nc!";
    QTest::newRow("edited: no-break space stays")
        << QStringLiteral("one two") << QStringLiteral("one\u00a0two")
        << QStringLiteral("one\u00a0two");
    QTest::newRow("typed into nothing") << ""
                                        << "x\ny"
                                        << "x\r\ny";
}

void TestTextRules::textBackToItsFile()
{
    QFETCH(QString, given);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    QCOMPARE(toFileText(box, given), stored);
}

// No application object is created, so a test added here cannot rely on one. The .moc include has
// to stay, because the class with Q_OBJECT is declared in this .cpp.
QTEST_APPLESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
