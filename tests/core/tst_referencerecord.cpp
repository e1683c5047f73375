/*
 * Exercises the stored record of a reference letter: a CSV file of field, value and time rows that
 * must read back equal to what was written. Several tests start from the one record sample()
 * builds, so the rows and words they expect hang on its values. Tests that touch the disk make a
 * temporary folder of their own and share nothing. The rest check plain results: the file's name,
 * which of two records is newer, and the state in words.
 */
#include "core/referencerecord.h"
#include "filebytes.h"

#include <QTemporaryDir>
#include <QTest>

using referencerecord::Record;
using referencerecord::Stage;

class TestReferenceRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBackWhatItWrote();
    void theLayoutIsValueRows();
    void valuesOfALaterLayoutArePassedOver();
    void timesAreKeptToTheSecond();
    void aLongLetterGivesUpItsOldestVersions();
    void onlyTheLastTenVersionsAreKept();
    void aDamagedRecordIsKeptAside();
    void theNameCannotLeaveTheFolder_data();
    void theNameCannotLeaveTheFolder();
    void theNewerOfTwo_data();
    void theNewerOfTwo();
    void itsStateInWords_data();
    void itsStateInWords();

private:
    static Record sample();
};

// The values strain the CSV: a comma, double quotes, a line break, a line that starts with an
// equals sign and a lone hyphen. theLayoutIsValueRows and itsStateInWords spell out what these
// become, so a change here must be carried over to both.
Record TestReferenceRecord::sample()
{
    Record r;
    r.details.GivenName = QStringLiteral("Ciarán");
    r.details.FamilyName = QStringLiteral("O'Neill");
    r.details.StudentGender = QStringLiteral("M");
    r.details.Clubs = QStringLiteral("the chess club, the choir");
    r.className = QStringLiteral("13B");
    r.file = QStringLiteral("/home/t/Documents/references/rfo'nci.doc");
    r.sentence = 4;
    r.sentences = 10;
    r.taken = true;
    r.text = QStringLiteral("Ciarán is, \"by far\",\nthe best.\n=1+1");
    r.wordings[0] = QStringLiteral("Ciarán is, \"by far\",\n");
    r.choices[0] = {1, 4, false};
    r.choices[1] = {2, 0, true};
    r.destination = destination::Ucas;
    r.section1 = QStringLiteral("We are a sixth form college.");
    r.section2 = QStringLiteral("He reads widely.");
    r.facts = {"Law", "University of Leeds", "History A*, English A", "96%", "", "-"};
    r.findings = 2;
    r.stage = Stage::Written;
    // Whole seconds, since the file keeps no fraction of one; with milliseconds the record read
    // back would differ from the one written.
    r.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30, 12));
    r.changed = r.begun.addSecs(60);
    r.saved = r.begun.addSecs(120);
    r.keepVersion(QStringLiteral("first"), r.begun.addSecs(90));
    // The last version holds the same text as the record, so savedText() equals text and
    // describe() has no change since saving to report.
    r.keepVersion(r.text, r.saved);
    return r;
}

void TestReferenceRecord::readsBackWhatItWrote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    // None yet is no fault.
    referencerecord::Read read = referencerecord::read(path);
    QVERIFY(read.outcome.ok());
    QVERIFY(!read.record);

    const Record written = sample();
    QVERIFY(referencerecord::write(path, written).ok());
    read = referencerecord::read(path);
    QVERIFY(read.outcome.ok());
    QVERIFY(read.record);
    QCOMPARE(*read.record, written);
    QCOMPARE(read.record->savedText(), written.text);
#ifndef Q_OS_WIN // Windows keeps no such bits
    QCOMPARE(fileMode(path), QStringLiteral("0600"));
#endif
}

void TestReferenceRecord::theLayoutIsValueRows()
{
    const QByteArray bytes = referencerecord::bytes(sample());
    QVERIFY(bytes.startsWith("field,value,when\r\ngiven name,Ciarán,\r\nfamily name,O'Neill,\r\n"));
    // Each string is looked for on its own, so the order of rows is checked only within one
    // string. Quotes inside a value are doubled, and its line break stays a bare LF while rows end
    // in CR LF. A value that is just a hyphen gets an apostrophe before it. The version's time is
    // 09:30:12 plus 90 seconds, hence 09:31:42.
    for (const char* row :
         {"sentence,4,\r\nof,10,\r\ntaken,yes,\r\n", "clubs,\"the chess club, the choir\",\r\n",
          "text,\"Ciarán is, \"\"by far\"\",\nthe best.\n=1+1\",\r\n",
          "type 1,1,\r\nvariant 1,4,\r\n", "type 2,2,\r\nvariant 2,edited,\r\n",
          "type 3,,\r\nvariant 3,,\r\n", "work experience,'-,\r\n",
          "findings,2,\r\nstate,written,\r\nbegun,,2027-01-05T09:30:12\r\n",
          "version,first,2027-01-05T09:31:42\r\n"})
        QVERIFY2(bytes.contains(row), row);
}

void TestReferenceRecord::valuesOfALaterLayoutArePassedOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    writeBytes(path,
               "field,value,when\r\ngiven name,Ann,\r\nreviewed by,Mr Dale,2027-02-01T10:00:00\r\n"
               "state,awaiting approval,\r\nsentence,3,\r\n");
    const referencerecord::Read read = referencerecord::read(path);
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.record->student().given, QStringLiteral("Ann"));
    QCOMPARE(read.record->sentence, 3);
    // A state of a later TALV never passes for a written reference.
    QCOMPARE(read.record->stage, Stage::Finished);
}

void TestReferenceRecord::timesAreKeptToTheSecond()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    // The fraction is cut off, not rounded: 09:31:00.999 becomes 09:31:00. The Z makes the second
    // time UTC; the first, without it, is read as local time.
    writeBytes(path, "field,value,when\r\nbegun,,2027-01-05T09:30:12.500\r\n"
                     "version,Ann is kind.,2027-01-05T09:31:00.999Z\r\n");
    const Record read = *referencerecord::read(path).record;
    QCOMPARE(read.begun, QDateTime(QDate(2027, 1, 5), QTime(9, 30, 12)));
    QCOMPARE(read.versions.first().saved, QDateTime(QDate(2027, 1, 5), QTime(9, 31), Qt::UTC));
    // Saved again, it reads back the same.
    QVERIFY(referencerecord::write(path, read).ok());
    QCOMPARE(*referencerecord::read(path).record, read);
}

void TestReferenceRecord::aLongLetterGivesUpItsOldestVersions()
{
    Record r = sample();
    r.versions.clear();
    // A UCAS reference of 4,000 characters keeps ten versions.
    const QString ucas = QString(u'a').repeated(4000);
    for (int i = 0; i < referencerecord::KeptVersions; ++i)
        r.keepVersion(ucas + QString::number(i), r.saved.addSecs(i));
    // The text and the first wording add two more copies to the ten versions: 10 × 4,001 + 2 ×
    // 4,000 = 48,010 characters of letter, which must fit with no version dropped.
    r.text = r.wordings[0] = ucas;
    QByteArray bytes = referencerecord::bytes(r);
    QVERIFY(bytes.size() <= referencerecord::MostBytes);
    QCOMPARE(bytes.count("\r\nversion,"), referencerecord::KeptVersions);

    // A long letter of 12,000: the oldest go first, the newest stays.
    r.versions.clear();
    const QString letter = QString(u'b').repeated(12000);
    for (int i = 0; i < referencerecord::KeptVersions; ++i)
        r.keepVersion(letter + QString::number(i), r.saved.addSecs(i));
    // Ten versions of 12,001 characters make 120,010, too many for the limit. bytes() leaves the
    // oldest out of what it returns, while r itself keeps all ten, so r.versions.last() is still
    // there to compare with.
    bytes = referencerecord::bytes(r);
    QVERIFY(bytes.size() <= referencerecord::MostBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    writeBytes(path, bytes);
    const Record read = *referencerecord::read(path).record;
    QVERIFY(read.versions.size() < referencerecord::KeptVersions);
    QVERIFY(read.versions.size() >= 1);
    QCOMPARE(read.versions.last(), r.versions.last());
}

void TestReferenceRecord::onlyTheLastTenVersionsAreKept()
{
    Record r;
    // Twelve go in and the list holds ten, so 1 and 2 fall out at the front and 3 becomes the
    // first.
    for (int i = 1; i <= 12; ++i)
        r.keepVersion(QString::number(i), QDateTime(QDate(2027, 1, i), QTime(9, 0)));
    QCOMPARE(r.versions.size(), referencerecord::KeptVersions);
    QCOMPARE(r.versions.first().text, QStringLiteral("3"));
    QCOMPARE(r.savedText(), QStringLiteral("12"));
}

void TestReferenceRecord::aDamagedRecordIsKeptAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    // With a header other than field,value,when the file counts as damaged. It is moved away from
    // path, and keptAs tells where, so a new record written to path does not destroy it.
    writeBytes(path, "given name,family name\r\nAnn,Cole\r\n");
    const referencerecord::Read read = referencerecord::read(path);
    QCOMPARE(read.outcome.problem, fileio::Problem::Damaged);
    QVERIFY(!read.record);
    QVERIFY(!read.keptAs.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

// A name is the time, a hyphen, then the account with slashes and backslashes turned into
// underscores. Dots may stay, since two of them without a separator climb nowhere: ../../etc/x
// gives .._.._etc_x. An empty account becomes a single underscore.
void TestReferenceRecord::theNameCannotLeaveTheFolder_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("name");
    QTest::newRow("a login") << "ann.cole"
                             << "20270105-093012-ann.cole.csv";
    QTest::newRow("a domain account") << "SCHOOL\\ann"
                                      << "20270105-093012-SCHOOL_ann.csv";
    QTest::newRow("a path") << "../../etc/x"
                            << "20270105-093012-.._.._etc_x.csv";
    QTest::newRow("none") << ""
                          << "20270105-093012-_.csv";
}

void TestReferenceRecord::theNameCannotLeaveTheFolder()
{
    QFETCH(QString, account);
    QFETCH(QString, name);
    QCOMPARE(referencerecord::fileName(QDateTime(QDate(2027, 1, 5), QTime(9, 30, 12)), account),
             name);
}

void TestReferenceRecord::theNewerOfTwo_data()
{
    QTest::addColumn<int>("changed"); // seconds after the other's change
    QTest::addColumn<int>("begun");   // seconds after the other was begun
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("newer");
    const QString name = QStringLiteral("20270105-093012-ann");
    // The time of change decides first, whatever begun says; a tie goes to the later begun, and a
    // second tie to the file name, where the one ending in -2 is newer.
    QTest::newRow("changed later") << 1 << -5 << name << true;
    QTest::newRow("changed earlier") << -1 << 5 << name << false;
    QTest::newRow("same second, begun later") << 0 << 3 << name << true;
    QTest::newRow("same second, begun in the same second after it")
        << 0 << 0 << name + QStringLiteral("-2") << true;
}

void TestReferenceRecord::theNewerOfTwo()
{
    QFETCH(int, changed);
    QFETCH(int, begun);
    QFETCH(QString, name);
    QFETCH(bool, newer);
    const QDateTime t(QDate(2027, 1, 5), QTime(9, 30, 12));
    referencerecord::Listed other{QStringLiteral("/r/20270105-093012-ann.csv"), {}};
    other.record.changed = t.addSecs(10);
    other.record.begun = t;
    referencerecord::Listed one{QStringLiteral("/r/") + name + QStringLiteral(".csv"), {}};
    one.record.changed = other.record.changed.addSecs(changed);
    one.record.begun = t.addSecs(begun);
    QCOMPARE(referencerecord::newer(one, other), newer);
    // Asked the other way round the answer must flip, so exactly one of the two is the newer.
    QCOMPARE(referencerecord::newer(other, one), !newer);
}

void TestReferenceRecord::itsStateInWords_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("words");
    QTest::newRow("unfinished") << int(Stage::Unfinished) << "unfinished, sentence 4 of 10";
    QTest::newRow("finished") << int(Stage::Finished) << "finished, not saved";
    QTest::newRow("written") << int(Stage::Written) << "written on 5 January 2027";
    QTest::newRow("written, changed since") << -1 << "written on 5 January 2027, changed since";
}

void TestReferenceRecord::itsStateInWords()
{
    QFETCH(int, stage);
    QFETCH(QString, words);
    Record r = sample();
    r.stage = stage < 0 ? Stage::Written : Stage(stage);
    // Stage -1 is this test's mark for a written record edited afterwards. The edit makes text
    // differ from savedText(), and that difference, not the stage, brings in the words "changed
    // since".
    if (stage < 0)
        r.text += QStringLiteral(" An edit.");
    QCOMPARE(referencerecord::describe(r), words);
}

QTEST_APPLESS_MAIN(TestReferenceRecord)
#include "tst_referencerecord.moc"
