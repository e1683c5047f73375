/*
 * Checks how stored wording becomes the text of a reference: placeholders are filled from a slot
 * table, the slots a wording uses are listed, a typed gender is classed, and blanks stranded
 * before punctuation are found. The rows of a _data function feed the test of the same name, and
 * stored wording is padded to 500 characters before it is expanded. Most slot tables are set by
 * hand here, so a fault in expansion::substitutions cannot upset the expansion tests; the last two
 * tests check that function itself. The tests share no state and can run in any order.
 */
#include "core/expansion.h"

#include <QDate>
#include <QTest>

using expansion::SlotTable;

namespace {

// Ann Cole, a male or a female student.
SlotTable slotsFor(bool male)
{
    // Slots not set below, such as 0 and 25, stay empty strings, and the rows that expect a
    // placeholder to give nothing rely on that.
    SlotTable s;
    s[1] = QStringLiteral("Hillview College");
    const QStringList words = male ? QStringList{"he",  "him", "his",       "lad",     "man",
                                                 "boy", "He",  "gentleman", "himself", "his"}
                                   : QStringList{"she",  "her", "her",  "lass",    "woman",
                                                 "girl", "She", "lady", "herself", "Her"};
    // Word 0 goes to slot 5 and word 9 to slot 14, so both lists must hold ten words in slot
    // order: |10 takes words.at(5), which is "boy" or "girl".
    for (int i = 0; i < 10; ++i)
        s[5 + i] = words.at(i);
    s[15] = QStringLiteral("Ann");
    s[16] = QStringLiteral("Cole");
    s[24] = QStringLiteral("03-07-2026");
    return s;
}

// Pads with blanks to the 500 characters of a stored field. Longer text is not cut, so a row that
// is too long fails the size check in expandField().
QString field(const QString& stored)
{
    return stored.leftJustified(500, u' ');
}

// Expected results count the blanks left over from the stored text, not from the expanded one.
// "|15 |16 is a fine |10." is 22 characters long, so 478 blanks follow whether the words put in
// are long or short.
QString blanks(qsizetype count)
{
    return QString(count, u' ');
}

} // namespace

class TestExpansion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expandField_data();
    void expandField();
    void slotValuesAreNeverScannedAgain();
    void usedSlots_data();
    void usedSlots();
    void genderOfTheTypedGender_data();
    void genderOfTheTypedGender();
    void looseBlanks_data();
    void looseBlanks();
    void substitutions_data();
    void substitutions();
    void factsFillSlots25To30();
};

// A placeholder is a bar and the two characters after it, whatever they are; those two are read as
// a number that names the slot. The first end mark "~" outside a placeholder stops the expansion,
// and the rest is copied as it stands. One more "~" is appended to the 500 characters before they
// are read, which is why most results end in one.
void TestExpansion::expandField_data()
{
    QTest::addColumn<QString>("field"); // the whole 500 characters
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("expanded");

    const QString fine = QStringLiteral("|15 |16 is a fine |10.");
    QTest::newRow("names and a gender word, male")
        << field(fine) << true << QStringLiteral("Ann Cole is a fine boy.") + blanks(478) + u'~';
    QTest::newRow("names and a gender word, female")
        << field(fine) << false << QStringLiteral("Ann Cole is a fine girl.") + blanks(478) + u'~';
    // The stored "~" does not replace the appended one: the result holds both, with the 479 blanks
    // of padding between them.
    QTest::newRow("stored end mark keeps what follows")
        << field(QStringLiteral("|11 was a fine |10. ~")) << true
        << QStringLiteral("He was a fine boy. ~") + blanks(479) + u'~';
    // "|5 " takes the blank as its second character, so "he" runs straight into "is". Stored
    // wordings that want the blank have to name the slot with two characters.
    QTest::newRow("single digit swallows the blank")
        << field(QStringLiteral("|15 |5 is")) << true
        << QStringLiteral("Ann heis") + blanks(491) + u'~';
    QTest::newRow("single digit swallows a letter")
        << field(QStringLiteral("|5x")) << true << QStringLiteral("he") + blanks(497) + u'~';
    QTest::newRow("three digits: slot 15 then the 0")
        << field(QStringLiteral("|150")) << true << QStringLiteral("Ann0") + blanks(496) + u'~';
    // "no" is not a number and counts as 0. Slot 0 is empty, so the three characters "|no" leave
    // nothing behind.
    QTest::newRow("letters name slot 0") << field(QStringLiteral("yes|no more")) << true
                                         << QStringLiteral("yes more") + blanks(489) + u'~';
    QTest::newRow("slot 14, male") << field(QStringLiteral("It was |14 best year.")) << true
                                   << QStringLiteral("It was his best year.") + blanks(479) + u'~';
    QTest::newRow("slot 14, female")
        << field(QStringLiteral("It was |14 best year.")) << false
        << QStringLiteral("It was Her best year.") + blanks(479) + u'~';
    // The text comes back unchanged: |15 stands after the "~" and is copied as written, bar and
    // all.
    QTest::newRow("placeholder after the end mark") << field(QStringLiteral("a ~ b |15 c")) << true
                                                    << field(QStringLiteral("a ~ b |15 c")) + u'~';
    QTest::newRow("empty field") << field(QString()) << true << blanks(500) + u'~';
    QTest::newRow("no placeholder") << field(QStringLiteral("Plain words.")) << true
                                    << field(QStringLiteral("Plain words.")) + u'~';
    QTest::newRow("side by side") << field(QStringLiteral("|15|16")) << true
                                  << QStringLiteral("AnnCole") + blanks(494) + u'~';
    // The bar takes the first two blanks of the padding as its number. Of the 496 blanks after the
    // four stored characters 494 are left.
    QTest::newRow("bar at the end of the stored text vanishes with two blanks")
        << field(QStringLiteral("end|")) << true << QStringLiteral("end") + blanks(494) + u'~';
    // The bar is character 499 and the "1" character 500, so the second character of the
    // placeholder is the appended "~". It is used up there and the result has no end mark.
    QTest::newRow("bar second to last of a full field takes the appended end mark")
        << blanks(498) + QStringLiteral("|1") << true
        << blanks(498) + QStringLiteral("Hillview College");
    // Only the appended "~" follows the bar. It is taken as the whole number, names slot 0 and
    // gives nothing, so neither the bar nor an end mark is left after the 499 blanks.
    QTest::newRow("bar last of a full field expands to nothing")
        << blanks(499) + u'|' << true << blanks(499);
    QTest::newRow("slot 24 is the date")
        << field(QStringLiteral("Written |24.")) << true
        << QStringLiteral("Written 03-07-2026.") + blanks(488) + u'~';
    QTest::newRow("slots 25 and 0 are empty")
        << field(QStringLiteral("a|25b|00c")) << true << QStringLiteral("abc") + blanks(491) + u'~';
    // A number outside the table, too high or negative as in the next row, must be dropped before
    // the table is indexed. The three characters of the placeholder still vanish.
    QTest::newRow("slot beyond the table gives nothing")
        << field(QStringLiteral("a|45b")) << true << QStringLiteral("ab") + blanks(495) + u'~';
    QTest::newRow("negative slot gives nothing")
        << field(QStringLiteral("a|-1b")) << true << QStringLiteral("ab") + blanks(495) + u'~';
    QTest::newRow("leading blank: slot 5")
        << field(QStringLiteral("| 5.")) << true << QStringLiteral("he.") + blanks(496) + u'~';
    QTest::newRow("fraction rounds half to even: .5 is slot 0")
        << field(QStringLiteral("a|.5b")) << true << QStringLiteral("ab") + blanks(495) + u'~';
    QTest::newRow("line breaks are kept")
        << field(QStringLiteral("|11 reads.\r\n|11 writes.")) << true
        << QStringLiteral("He reads.\r\nHe writes.") + blanks(477) + u'~';
    QTest::newRow("every placeholder before the end mark, none after")
        << field(QStringLiteral("|15, |15 ~ |15")) << true
        << QStringLiteral("Ann, Ann ~ |15") + blanks(486) + u'~';
    // The "~" is taken as the second character of "|1~", which reads as slot 1. The scan therefore
    // goes on and |15 is still filled in.
    QTest::newRow("end mark inside a placeholder ends nothing")
        << field(QStringLiteral("|1~ then |15")) << true
        << QStringLiteral("Hillview College then Ann") + blanks(488) + u'~';
}

void TestExpansion::expandField()
{
    // This variable hides the helper field(), so the rows have to pad their text themselves.
    QFETCH(QString, field);
    QFETCH(bool, male);
    QFETCH(QString, expanded);
    // Guards the rows, not the code under test: a mistyped row would otherwise fail with a
    // puzzling difference in blanks.
    QCOMPARE(field.size(), 500);
    QCOMPARE(expansion::expandField(field, slotsFor(male)), expanded);
}

// Values are copied in one pass over the stored text. The "|16" inside slot 15 stays as it is, and
// its "~" does not stop the real |16 after it from being filled in.
void TestExpansion::slotValuesAreNeverScannedAgain()
{
    SlotTable slots;
    slots[15] = QStringLiteral("A|16~b");
    slots[16] = QStringLiteral("Cole");
    QCOMPARE(expansion::expandField(field(QStringLiteral("|15 |16")), slots),
             QStringLiteral("A|16~b Cole") + blanks(493) + u'~');
}

// Lists the slots by the same reading rules as expandField(), so the two must change together.
// Slot 0 is listed when letters name it, while numbers outside the table are left out.
void TestExpansion::usedSlots_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("used");
    QTest::newRow("each once, in order of first use")
        << field(QStringLiteral("|17 to |18, from |17.")) << QList<int>{17, 18};
    QTest::newRow("none after the end mark")
        << field(QStringLiteral("|15 left. ~ |19")) << QList<int>{15};
    QTest::newRow("end mark inside a placeholder ends nothing")
        << field(QStringLiteral("|1~ then |15")) << QList<int>{1, 15};
    QTest::newRow("a single digit") << field(QStringLiteral("|5x")) << QList<int>{5};
    QTest::newRow("letters name slot 0") << field(QStringLiteral("yes|no")) << QList<int>{0};
    QTest::newRow("numbers beyond the table are left out")
        << field(QStringLiteral("a|45b|-1c|23")) << QList<int>{23};
    QTest::newRow("the last placeholder takes the appended end mark")
        << blanks(498) + QStringLiteral("|1") << QList<int>{1};
    QTest::newRow("no placeholder") << field(QStringLiteral("Plain words.")) << QList<int>{};
}

void TestExpansion::usedSlots()
{
    QFETCH(QString, field);
    QFETCH(QList<int>, used);
    QCOMPARE(expansion::usedSlots(field), used);
}

void TestExpansion::genderOfTheTypedGender_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gender");
    const int male = int(expansion::Gender::Male), female = int(expansion::Gender::Female),
              neutral = int(expansion::Gender::Neutral);
    // "M" exactly is the boy's, as it always was; anything that is no neutral code the girl's.
    for (const char* t : {"M"})
        QTest::newRow(t) << QString::fromLatin1(t) << male;
    // The male code is matched exactly, without trimming or folding case, so "m" and " M" fall
    // through to female, as does an empty entry.
    for (const char* t : {"m", " M", "F", "", "Male", "NB"})
        QTest::addRow("'%s'", t) << QString::fromLatin1(t) << female;
    // Neutral codes are matched more loosely than "M": case does not count, and neither do the
    // blanks around " Other ".
    for (const char* t : {"X", "x", "N", "n", "Non-binary", "NONBINARY", " Other "})
        QTest::addRow("'%s'", t) << QString::fromLatin1(t) << neutral;
}

void TestExpansion::genderOfTheTypedGender()
{
    QFETCH(QString, typed);
    QFETCH(int, gender);
    QCOMPARE(int(expansion::genderOf(typed)), gender);
}

// The positions count in the expanded text, not in the stored one. "plays |21." is 10 characters
// long, but it expands to "plays netball ." and its loose blank is number 13, counted from 0.
void TestExpansion::looseBlanks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<qsizetype>>("blanks");
    // Slot 20 (clubs) is empty, slot 21 (sports) holds "netball ", slot 15 "Ann".
    QTest::newRow("an empty detail before a comma")
        << "a member of |20, attending" << QList<qsizetype>{11};
    QTest::newRow("an empty detail before a full stop") << "In |20. She" << QList<qsizetype>{2};
    // Expanded, this is "came from  and .": the first empty detail leaves two blanks before a
    // word, which are not reported, and only the blank before the full stop is.
    QTest::newRow("the detail used twice, the second before a full stop")
        << "came from |20 and |20." << QList<qsizetype>{14};
    QTest::newRow("a detail that ends in a blank") << "plays |21." << QList<qsizetype>{13};
    QTest::newRow("a blank the wording holds itself") << "|15 , as ever ." << QList<qsizetype>{};
    QTest::newRow("a detail that is there") << "|15, then" << QList<qsizetype>{};
    QTest::newRow("none after the end mark") << "done.~ of |20," << QList<qsizetype>{};
}

void TestExpansion::looseBlanks()
{
    QFETCH(QString, stored);
    QFETCH(QList<qsizetype>, blanks);
    // Slot 20 is left empty on purpose, for the rows about an empty detail.
    expansion::SlotTable slots;
    slots[15] = QStringLiteral("Ann");
    slots[21] = QStringLiteral("netball ");
    QCOMPARE(expansion::looseBlanks(field(stored), slots), blanks);
}

void TestExpansion::substitutions_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("value");
    const QStringList filled{"Hillview College", "J. Brown", "Head of Year", "a loyal friend"};
    // Slots 1 and 2 come from the first two arguments of substitutions(), slots 3 and 4 from the
    // first two details.
    for (int slot = 1; slot <= 4; ++slot)
        QTest::addRow("slot %d", slot) << true << slot << filled[slot - 1];
    QTest::newRow("slot 5, male") << true << 5 << "he";
    QTest::newRow("slot 5, female") << false << 5 << "she";
    QTest::newRow("slot 14, male") << true << 14 << "his";
    QTest::newRow("slot 14, female") << false << 14 << "Her";
    const QStringList student{"Ann",        "Cole",   "Feb 2020", "Dec 2025",  "five years",
                              "chess club", "tennis", "Year 12",  "St Peter's"};
    for (int slot = 15; slot <= 23; ++slot)
        QTest::addRow("slot %d", slot) << false << slot << student[slot - 15];
    QTest::newRow("slot 24 is the date") << false << 24 << "03-07-2026";
    // Without facts the slots from 25 on are empty, so a wording that names them expands to
    // nothing there.
    for (int slot : {0, 25, 30})
        QTest::addRow("slot %d is empty", slot) << false << slot << QString();
}

void TestExpansion::substitutions()
{
    QFETCH(bool, male);
    QFETCH(int, slot);
    QFETCH(QString, value);
    // The values are given by position, so their order must be that of the members of
    // StudentDetails. The "F" is no slot value, and it does not choose the gender words either:
    // the male rows expect "he" with this same "F", because the words are passed in separately.
    const talvfiles::StudentDetails details{QStringLiteral("Head of Year"),
                                            QStringLiteral("a loyal friend"),
                                            QStringLiteral("F"),
                                            QStringLiteral("Ann"),
                                            QStringLiteral("Cole"),
                                            QStringLiteral("Feb 2020"),
                                            QStringLiteral("Dec 2025"),
                                            QStringLiteral("five years"),
                                            QStringLiteral("chess club"),
                                            QStringLiteral("tennis"),
                                            QStringLiteral("Year 12"),
                                            QStringLiteral("St Peter's")};
    // The date goes in as 7 March 2026 and slot 24 holds it month first, as "03-07-2026".
    const SlotTable slots = expansion::substitutions(
        QStringLiteral("Hillview College"), QStringLiteral("J. Brown"), details,
        expansion::genderWords(male ? expansion::Gender::Male : expansion::Gender::Female),
        QDate(2026, 3, 7));
    QCOMPARE(slots[slot], value);
}

// The six facts go to slots 25 to 30 in their own order, so facts[3], the "96%", is what |28
// gives. Names, details and date are left empty, since these slots do not depend on them.
void TestExpansion::factsFillSlots25To30()
{
    const studentfacts::Facts facts{"Law", "University of Leeds",       "History A*",
                                    "96%", "Duke of Edinburgh's Award", "two weeks at a law firm"};
    const SlotTable slots =
        expansion::substitutions(QString(), QString(), {},
                                 expansion::genderWords(expansion::Gender::Female), QDate(), facts);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(slots[25 + i], facts[i]);
    // The expected text is 46 characters long; left(46) cuts off the full stop, the padding and
    // the end mark.
    QCOMPARE(expansion::expandField(field(QStringLiteral("the course in |25 at |26 (|28).")), slots)
                 .left(46),
             QStringLiteral("the course in Law at University of Leeds (96%)"));
}

// Starts a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestExpansion)
#include "tst_expansion.moc"
