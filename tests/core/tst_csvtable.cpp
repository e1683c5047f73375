#include "csvtable.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Rows as "line:value|value|...", to compare a whole table at once.
QStringList shown(const csvtable::Table& table)
{
    QStringList rows;
    for (const csvtable::Row& row : table.rows)
        rows.append(QString::number(row.line) + u':' + row.fields.join(u'|'));
    return rows;
}

} // namespace

class TestCsvTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void damaged_data();
    void damaged();
    void rowsWrittenByteForByte_data();
    void rowsWrittenByteForByte();
    void anyRowReadsBackWhole();
};

void TestCsvTable::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("plain") << QByteArray("a,b,c\r\nd,e,f\r\n") << QStringList{"1:a|b|c", "2:d|e|f"};
    QTest::newRow("quoted comma, quotes and a line break")
        << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext\r\n")
        << QStringList{"1:a,b|say \"hi\"|two\r\nlines", "3:next"};
    QTest::newRow("blanks around values kept")
        << QByteArray(" a , b \r\n") << QStringList{"1: a | b "};
    QTest::newRow("empty values") << QByteArray(",,\r\n") << QStringList{"1:||"};
    QTest::newRow("empty lines are no rows")
        << QByteArray("a\r\n\r\n\nb\n") << QStringList{"1:a", "4:b"};
    QTest::newRow("no line end at the end") << QByteArray("a,b") << QStringList{"1:a|b"};
    QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "a\r\n")
                                             << QStringList{"1:a"};
    QTest::newRow("UTF-8") << QString::fromUtf8("Łukasz,Zoë\r\n").toUtf8()
                           << QStringList{QString::fromUtf8("1:Łukasz|Zoë")};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TestCsvTable::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    const csvtable::Table table = csvtable::parse(bytes);
    QVERIFY2(table.ok(), qPrintable(table.error));
    QCOMPARE(shown(table), rows);
}

void TestCsvTable::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("quote inside an unquoted value")
        << QByteArray("a\r\nb\"c\r\n") << "line 2 is not in the CSV layout";
    QTest::newRow("text after a closing quote")
        << QByteArray("x\r\n\"y\r\nz\"w\r\n") << "line 3 is not in the CSV layout";
    QTest::newRow("quote never closed")
        << QByteArray("a\r\n\"b\r\nc\r\n") << "it ends inside a quoted value";
    QTest::newRow("not UTF-8") << QByteArray("a\r\nCaf\xE9\r\n") << "line 2 is not UTF-8 text";
    QTest::newRow("UTF-8 cut short at a value's end")
        << QByteArray("\xC3,b\r\n") << "line 1 is not UTF-8 text";
}

void TestCsvTable::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const csvtable::Table table = csvtable::parse(bytes);
    QCOMPARE(table.error, error);
    QVERIFY(table.rows.isEmpty());
}

void TestCsvTable::rowsWrittenByteForByte_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain values unquoted")
        << QStringList{"2026-03-07", "Ann", "", "10B"} << QByteArray("2026-03-07,Ann,,10B\r\n");
    QTest::newRow("quoted where needed")
        << QStringList{"a,b", "say \"hi\"", " lead", "trail ", "two\nlines", "in side"}
        << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\" lead\",\"trail \",\"two\nlines\",in side\r\n");
    QTest::newRow("one empty value is no empty line") << QStringList{""} << QByteArray("\"\"\r\n");
    QTest::newRow("UTF-8") << QStringList{QString::fromUtf8("Łukasz")}
                           << QString::fromUtf8("Łukasz\r\n").toUtf8();
}

void TestCsvTable::rowsWrittenByteForByte()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, bytes);
    QCOMPARE(csvtable::row(fields), bytes);
}

void TestCsvTable::anyRowReadsBackWhole()
{
    // Values made of the characters that CSV treats apart, and some it does not.
    const QString alphabet = QString::fromUtf8("a ,\"\r\n\t;'|~é\u00A0\uFEFF😀");
    QRandomGenerator random(17);
    QList<QStringList> rows;
    QByteArray bytes;
    for (int r = 0; r < 500; ++r) {
        QStringList fields;
        const int count = random.bounded(1, 6);
        for (int f = 0; f < count; ++f) {
            QString value;
            const int length = random.bounded(0, 8);
            for (int c = 0; c < length; ++c) {
                const qsizetype at = random.bounded(alphabet.size());
                // The smiley is two QChars; keep it whole.
                value += alphabet[at].isSurrogate() ? alphabet.right(2) : QString(alphabet[at]);
            }
            fields.append(value);
        }
        rows.append(fields);
        bytes += csvtable::row(fields);
    }
    const csvtable::Table table = csvtable::parse(bytes);
    QVERIFY2(table.ok(), qPrintable(table.error));
    QCOMPARE(table.rows.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(table.rows[i].fields, rows[i]);
}

QTEST_GUILESS_MAIN(TestCsvTable)
#include "tst_csvtable.moc"
