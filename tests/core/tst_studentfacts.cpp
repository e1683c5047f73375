/*
 * Checks that a student's facts survive being written to a CSV file and read back, and that an
 * attendance figure gains its per cent sign. The first test uses one path in a temporary folder,
 * and its order matters: no file yet, then the file just written, then a foreign file in its
 * place. The second takes its values from a table and needs no file.
 */
#include "core/studentfacts.h"
#include "filebytes.h"

#include <QTemporaryDir>
#include <QTest>

class TestStudentFacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptInAFileOfTheirOwn();
    void aPlainAttendanceGainsItsPerCentSign_data();
    void aPlainAttendanceGainsItsPerCentSign();
};

void TestStudentFacts::keptInAFileOfTheirOwn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvfacts.csv"));
    // Nothing yet: no facts, and no fault.
    studentfacts::Read read = studentfacts::read(path);
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.facts, studentfacts::Facts{});

    const studentfacts::Facts facts{"Law", "University of Leeds", "History A*, English A",
                                    "96%", "=the \"best\" award", ""};
    QVERIFY(studentfacts::write(path, facts).ok());
    // The value that starts with an equals sign is stored with an apostrophe in front and its
    // inner quotes doubled; the read below has to undo both to equal facts. The empty last fact
    // leaves just the comma before the line end.
    QCOMPARE(fileBytes(path),
             QByteArray("course or post applied for,\"university, college or employer\","
                        "subjects and grades,attendance,achievements and awards,work experience\r\n"
                        "Law,University of Leeds,\"History A*, English A\",96%,"
                        "\"'=the \"\"best\"\" award\",\r\n"));
    read = studentfacts::read(path);
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.facts, facts);

    // A file that is not ours is told and kept aside, never read as facts.
    writeBytes(path, "name,value\r\nx,y\r\n");
    read = studentfacts::read(path);
    QCOMPARE(read.outcome.problem, fileio::Problem::Damaged);
    QCOMPARE(read.facts, studentfacts::Facts{});
    QVERIFY(!read.keptAs.isEmpty());
}

void TestStudentFacts::aPlainAttendanceGainsItsPerCentSign_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("attendance");
    QTest::newRow("whole number") << "96"
                                  << "96%";
    // The blanks are trimmed before the sign is added, so this never becomes " 95.5 %".
    QTest::newRow("with a fraction and blanks") << " 95.5 "
                                                << "95.5%";
    QTest::newRow("with its sign already") << "96%"
                                           << "96%";
    QTest::newRow("in words") << "excellent"
                              << "excellent";
    QTest::newRow("empty") << ""
                           << "";
}

void TestStudentFacts::aPlainAttendanceGainsItsPerCentSign()
{
    QFETCH(QString, value);
    QFETCH(QString, attendance);
    QCOMPARE(studentfacts::attendance(value), attendance);
}

QTEST_GUILESS_MAIN(TestStudentFacts)
#include "tst_studentfacts.moc"
