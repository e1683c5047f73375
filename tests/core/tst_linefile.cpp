#include "cp1252.h"
#include "linefile.h"

#include <QRandomGenerator>
#include <QTest>

class TestLineFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingRule_data();
    void readingRule();
    void textLines_data();
    void textLines();
    void numberLines_data();
    void numberLines();
    void anyTextReadsBack();
    void windows1252();
};

void TestLineFile::readingRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("plain lines") << "a\r\nb\r\n" << 2 << QStringList{"a", "b"};
    QTest::newRow("empty line") << "a\r\n\r\nc\r\n" << 3 << QStringList{"a", "", "c"};
    QTest::newRow("blank-only line") << "   \r\nx\r\n" << 2 << QStringList{"", "x"};
    QTest::newRow("leading blanks skipped") << "   Smith\r\n" << 1 << QStringList{"Smith"};
    QTest::newRow("trailing blanks kept") << "Smith  \r\n" << 1 << QStringList{"Smith  "};
    QTest::newRow("comma splits") << "Smith, John\r\nx\r\n"
                                  << 3 << QStringList{"Smith", "John", "x"};
    QTest::newRow("quoted value") << "\"a, b\"\r\nc\r\n" << 2 << QStringList{"a, b", "c"};
    QTest::newRow("text after the closing quote skipped") << "\"ab\" junk\r\nc\r\n"
                                                          << 2 << QStringList{"ab", "c"};
    QTest::newRow("text after the quote up to a comma") << "\"ab\"x,y\r\n"
                                                        << 2 << QStringList{"ab", "y"};
    QTest::newRow("doubled quote inside quotes") << "\"say \"\"hi\"\"\"\r\n"
                                                 << 1 << QStringList{"say \"hi\""};
    QTest::newRow("line break inside quotes") << "\"a\r\nb\"\r\nc\r\n"
                                              << 2 << QStringList{"a\r\nb", "c"};
    QTest::newRow("unclosed quote runs to the end") << "\"abc" << 2 << QStringList{"abc"};
    QTest::newRow("last value without a line end") << "a\r\nlast" << 2 << QStringList{"a", "last"};
    QTest::newRow("bare LF and bare CR end lines") << "a\nb\rc" << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("only as many as asked") << "a\r\nb\r\nc\r\n" << 2 << QStringList{"a", "b"};
    QTest::newRow("fewer when the file ends") << "a\r\n" << 3 << QStringList{"a"};
    QTest::newRow("empty file") << "" << 3 << QStringList{};
    QTest::newRow("number line") << " 10 \r\n-3 \r\n" << 2 << QStringList{"10 ", "-3 "};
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
    QTest::newRow("apostrophe and inner quote stay plain") << "O'Neil 5\" x"
                                                           << "O'Neil 5\" x\r\n";
    QTest::newRow("comma") << "Smith, John"
                           << "\"Smith, John\"\r\n";
    QTest::newRow("leading blank") << " x"
                                   << "\" x\"\r\n";
    QTest::newRow("trailing blank") << "x "
                                    << "\"x \"\r\n";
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

// Texts made of the characters that trouble the reading rule, in every position.
void TestLineFile::anyTextReadsBack()
{
    const QString alphabet = QStringLiteral(" ,\"\r\nab'|~\t") + QChar(0xE9) + QChar(0x20AC);
    QRandomGenerator random(20261222);
    QStringList texts;
    QString file;
    for (int i = 0; i < 5000; ++i) {
        QString text;
        const int length = random.bounded(12);
        for (int k = 0; k < length; ++k)
            text += alphabet.at(random.bounded(alphabet.size()));
        texts.append(text);
        file += linefile::textLine(text);
    }
    const QString decoded = cp1252::decode(cp1252::encode(file));
    QCOMPARE(linefile::readValues(decoded, texts.size()), texts);
}

void TestLineFile::windows1252()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    bool held = false;
    QCOMPARE(cp1252::encode(text, &held), all); // every byte comes back
    QVERIFY(held);

    QCOMPARE(cp1252::encode(QString::fromUtf8("Zoë €5 Ł"), &held), QByteArray("Zo\xEB \x80"
                                                                              "5 ?"));
    QVERIFY(!held);
    QVERIFY(!cp1252::canHold(QString::fromUtf8("Łódź")));
    QVERIFY(cp1252::canHold(QString::fromUtf8("Renée Müller-Núñez")));
}

QTEST_APPLESS_MAIN(TestLineFile)
#include "tst_linefile.moc"
