/*
 * Tests a text format that holds one value after another, in both directions: values read from
 * text, values written as lines, and text turned into bytes and back. Each table of rows feeds the
 * test of the same name. The reading rule is pinned down first with hand-written text. The writing
 * tests then lean on it, since a written text line must read back as the value it came from. The
 * byte tests settle when a file is Windows-1252 and when it is UTF-8.
 */
#include "core/cp1252.h"
#include "core/linefile.h"

#include <QRandomGenerator>
#include <QTest>

// QtTest calls the slot ending in _data once to fill the table, then runs its partner once for
// each row. The two are matched by name alone, so rename them together.
class TestLineFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingRule_data();
    void readingRule();
    void textLines_data();
    void textLines();
    void numberLines_data();
    void numberLines();
    void anyTextReadsBack_data();
    void anyTextReadsBack();
    void encodings_data();
    void encodings();
    void windows1252();
};

void TestLineFile::readingRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("plain lines") << "a\r\nb\r\n" << 2 << QStringList{"a", "b"};
    QTest::newRow("empty line") << "a\r\n\r\nc\r\n" << 3 << QStringList{"a", "", "c"};
    // Skipping leading blanks stops at the line end. Otherwise the blank line would vanish and x
    // would become the first value.
    QTest::newRow("blank-only line") << "   \r\nx\r\n" << 2 << QStringList{"", "x"};
    QTest::newRow("leading blanks skipped") << "   Smith\r\n" << 1 << QStringList{"Smith"};
    QTest::newRow("trailing blanks kept") << "Smith  \r\n" << 1 << QStringList{"Smith  "};
    // A comma ends a value just as a line end does, so two lines hold three values here and the
    // count asked for is of values, not lines.
    QTest::newRow("comma splits") << "Smith, John\r\nx\r\n"
                                  << 3 << QStringList{"Smith", "John", "x"};
    QTest::newRow("quoted value") << "\"a, b\"\r\nc\r\n" << 2 << QStringList{"a, b", "c"};
    // Whatever follows the closing quote is dropped up to the next line end or comma, so c is
    // still the second value.
    QTest::newRow("text after the closing quote skipped") << "\"ab\" junk\r\nc\r\n"
                                                          << 2 << QStringList{"ab", "c"};
    QTest::newRow("text after the quote up to a comma") << "\"ab\"x,y\r\n"
                                                        << 2 << QStringList{"ab", "y"};
    // In the file this ends in three quotes: the first two stand for one quote in the value, the
    // third closes it.
    QTest::newRow("doubled quote inside quotes") << "\"say \"\"hi\"\"\"\r\n"
                                                 << 1 << QStringList{"say \"hi\""};
    QTest::newRow("line break inside quotes") << "\"a\r\nb\"\r\nc\r\n"
                                              << 2 << QStringList{"a\r\nb", "c"};
    // The end of the text closes the quote. Two values are asked for, but no empty second one is
    // made up.
    QTest::newRow("unclosed quote runs to the end") << "\"abc" << 2 << QStringList{"abc"};
    QTest::newRow("last value without a line end") << "a\r\nlast" << 2 << QStringList{"a", "last"};
    QTest::newRow("bare LF and bare CR end lines") << "a\nb\rc" << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("only as many as asked") << "a\r\nb\r\nc\r\n" << 2 << QStringList{"a", "b"};
    QTest::newRow("fewer when the file ends") << "a\r\n" << 3 << QStringList{"a"};
    // No text gives no values, whereas an empty line gives one empty value.
    QTest::newRow("empty file") << "" << 3 << QStringList{};
    // The blank after a number stays in the value, so whoever turns it into a number has to allow
    // for it.
    QTest::newRow("number line") << " 10 \r\n-3 \r\n" << 2 << QStringList{"10 ", "-3 "};
    // A quote opens a quoted value only as its first character.
    QTest::newRow("quote in the middle is plain") << "5\" disk\r\n" << 1 << QStringList{"5\" disk"};
}

void TestLineFile::readingRule()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QStringList, values);
    QCOMPARE(linefile::readValues(text, count), values);
}

void TestLineFile::textLines_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "Hillview College"
                           << "Hillview College\r\n";
    QTest::newRow("empty") << ""
                           << "\r\n";
    // A quote that is not first needs neither wrapping nor doubling, because the reader takes it
    // as plain.
    QTest::newRow("apostrophe and inner quote stay plain") << "O'Neil 5\" x"
                                                           << "O'Neil 5\" x\r\n";
    QTest::newRow("comma") << "Smith, John"
                           << "\"Smith, John\"\r\n";
    // Unquoted, this blank would be skipped on reading and the value would come back as x.
    QTest::newRow("leading blank") << " x"
                                   << "\" x\"\r\n";
    QTest::newRow("trailing blank") << "x "
                                    << "\"x \"\r\n";
    // The value's own two quotes are doubled and the whole is wrapped, so the line begins with
    // three quotes: one opening, two for the first of the value's own.
    QTest::newRow("leading quote") << "\"x\" y"
                                   << "\"\"\"x\"\" y\"\r\n";
    QTest::newRow("line break") << "a\r\nb"
                                << "\"a\r\nb\"\r\n";
}

void TestLineFile::textLines()
{
    QFETCH(QString, value);
    QFETCH(QString, line);
    QCOMPARE(linefile::textLine(value), line);
    QCOMPARE(linefile::readValues(line, 1), QStringList{value});
}

void TestLineFile::numberLines_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("line");
    // A number that is not negative has a blank where the minus sign would stand, and a blank
    // follows each number.
    QTest::newRow("10") << 10.0 << " 10 \r\n";
    QTest::newRow("minus 3") << -3.0 << "-3 \r\n";
    QTest::newRow("zero") << 0.0 << " 0 \r\n";
    QTest::newRow("fraction") << 12.5 << " 12.5 \r\n";
}

void TestLineFile::numberLines()
{
    QFETCH(double, value);
    QFETCH(QString, line);
    QCOMPARE(linefile::numberLine(value), line);
}

void TestLineFile::anyTextReadsBack_data()
{
    QTest::addColumn<QString>("letters");
    // Both letters are in the code page, so this row can go through single bytes, while the next
    // row's Ł and Ω cannot.
    QTest::newRow("Windows-1252") << QString(QChar(0xE9)) + QChar(0x20AC);
    // É and ’ give bytes that are UTF-8 too; Ł and Ω are not in the code page.
    QTest::newRow("beyond Windows-1252") << QStringLiteral("é€É’ŁΩ");
}

// Texts made of the characters that trouble the reading rule, in every position, through the
// bytes of a file.
void TestLineFile::anyTextReadsBack()
{
    QFETCH(QString, letters);
    const QString alphabet = QStringLiteral(" ,\"\r\nab'|~\t") + letters;
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    QStringList texts;
    QString file;
    for (int i = 0; i < 5000; ++i) {
        QString text;
        // Lengths run from 0 to 11, so empty texts are among them.
        const int length = random.bounded(12);
        for (int k = 0; k < length; ++k)
            text += alphabet.at(random.bounded(alphabet.size()));
        texts.append(text);
        file += linefile::textLine(text);
    }
    const QString decoded = linefile::decode(linefile::encode(file));
    // The texts share one file, so a single value split or joined wrongly shifts those after it
    // and shows up here.
    QCOMPARE(linefile::readValues(decoded, texts.size()), texts);
}

void TestLineFile::encodings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("written"); // the text is written as these bytes, not only read
    QTest::newRow("ASCII") << "Hillview\r\n" << QByteArray("Hillview\r\n") << true;
    // The literal is split because a hex escape takes in as many hex digits as follow: the e after
    // \xe9 would become part of it.
    QTest::newRow("é in Windows-1252") << QString::fromUtf8("Renée\r\n")
                                       << QByteArray("Ren\xe9"
                                                     "e\r\n")
                                       << true;
    QTest::newRow("€ and quotes in Windows-1252") << QString::fromUtf8("€5 ‘x’")
                                                  << QByteArray("\x80"
                                                                "5 \x91x\x92")
                                                  << true;
    QTest::newRow("Ł in UTF-8") << QString::fromUtf8("Łukasz\r\n")
                                << QByteArray("\xc5\x81ukasz\r\n") << true;
    // One letter outside the code page moves the whole text to UTF-8, so é takes two bytes here
    // instead of the single E9 above.
    QTest::newRow("é beside Ł: all in UTF-8") << QString::fromUtf8("Renée Dvořák")
                                              << QByteArray("Ren\xc3\xa9"
                                                            "e Dvo\xc5\x99\xc3\xa1k")
                                              << true;
    QTest::newRow("Greek") << QString::fromUtf8("Αλέξης") << QString::fromUtf8("Αλέξης").toUtf8()
                           << true;
    // É and ’ are C9 92 in Windows-1252, which UTF-8 would read as one other letter.
    QTest::newRow("Windows-1252 bytes that are UTF-8 too")
        << QString::fromUtf8("JOSÉ’s") << QByteArray("JOS\xc3\x89\xe2\x80\x99s") << true;
    // Read only: as the Ł row shows, the writer puts no mark before such a text.
    QTest::newRow("byte-order mark dropped")
        << QString::fromUtf8("Łukasz") << QByteArray("\xef\xbb\xbf\xc5\x81ukasz") << false;
    // The mark a file begins with is dropped, so a text that begins with one is written after
    // a mark of the file's own.
    QTest::newRow("a text that begins with a byte-order mark")
        << QChar(QChar::ByteOrderMark) + QString::fromUtf8("Łukasz")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xc5\x81ukasz") << true;
    QTest::newRow("a byte-order mark inside a text")
        << QStringLiteral("a") + QChar(QChar::ByteOrderMark) + u'b'
        << QByteArray("a\xef\xbb\xbf"
                      "b")
        << true;
    // C5 opens a two-byte UTF-8 sequence that never ends, so the bytes are read as Windows-1252,
    // where C5 is Å.
    QTest::newRow("UTF-8 cut off at the end")
        << QString::fromUtf8("abÅ") << QByteArray("ab\xc5") << false;
    QTest::newRow("not UTF-8 at all") << QString::fromUtf8("À€") << QByteArray("\xc0\x80") << false;
}

void TestLineFile::encodings()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, written);
    QCOMPARE(linefile::decode(bytes), text);
    if (written)
        QCOMPARE(linefile::encode(text), bytes);
}

void TestLineFile::windows1252()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // One byte gives one character, so the index into the text is the byte's value.
    const QString text = cp1252::decode(all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    bool held = false;
    // This takes in the five bytes to which the code page gives no character. Decoding must keep
    // them apart, or they could not come back.
    QCOMPARE(cp1252::encode(text, &held), all); // every byte comes back
    QVERIFY(held);

    // A character outside the code page is written as a question mark. The flag was true from the
    // call above, so encode has to clear it.
    QCOMPARE(cp1252::encode(QString::fromUtf8("Zoë €5 Ł"), &held), QByteArray("Zo\xEB \x80"
                                                                              "5 ?"));
    QVERIFY(!held);
    cp1252::encode(QString::fromUtf8("Łódź"), &held);
    QVERIFY(!held);
    // The flag turns true again, so it tells of the latest call alone.
    cp1252::encode(QString::fromUtf8("Renée Müller-Núñez"), &held);
    QVERIFY(held);
}

// No application object is made, as nothing here needs an event loop. The .moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestLineFile)
#include "tst_linefile.moc"
