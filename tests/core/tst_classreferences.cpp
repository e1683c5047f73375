/*
 * Checks what is done with a whole class of references at once: finding each student's newest
 * record, putting a reference into the form it leaves in, and naming the files. The records are
 * built in memory and nothing is read from disk. Each test takes its rows from the _data slot of
 * the same name and compares complete results, so order and number count as well as content.
 */
#include "core/classreferences.h"

#include <QTest>

using classreferences::StudentReference;
using referencerecord::Listed;
using referencerecord::Record;
using referencerecord::Stage;

namespace {

classlists::Student student(const QString& given, const QString& family)
{
    classlists::Student s;
    s.details[classlists::GivenName] = given;
    s.details[classlists::FamilyName] = family;
    return s;
}

// A record of `given family` changed on day `day` of January 2027, holding `text`.
Listed record(const QString& given, const QString& family, int day, const QString& text,
              Stage stage = Stage::Written)
{
    Record r;
    r.details.GivenName = given;
    r.details.FamilyName = family;
    // The time of day is fixed, so which record is newer depends on the day alone.
    r.changed = QDateTime(QDate(2027, 1, day), QTime(9, 0));
    r.text = text;
    r.stage = stage;
    // The path is made from the text, which lets the test check that a match returns the path
    // belonging to its record.
    return {QStringLiteral("/r/%1.csv").arg(text), r};
}

} // namespace

// The slots keep no state between them, so a new case is usually just one more row in a _data
// slot.
class TestClassReferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachStudentHasTheirNewestRecord_data();
    void eachStudentHasTheirNewestRecord();
    void finishedAsItLeaves_data();
    void finishedAsItLeaves();
    void fileNames_data();
    void fileNames();
};

// The expected list has one place for each student of the class: Ann Cole, Bob Day and Zoé Eve, in
// that order.
void TestClassReferences::eachStudentHasTheirNewestRecord_data()
{
    QTest::addColumn<QList<Listed>>("records");
    QTest::addColumn<QStringList>("expected"); // the text of each student's record, "-" for none

    const QList<Listed> none;
    QTest::newRow("no records") << none << QStringList{"-", "-", "-"};
    // The newest record is in the middle, so taking the first or the last one found would fail.
    QTest::newRow("the last changed, in whatever order they come")
        << QList<Listed>{record("Ann", "Cole", 3, "ann 3"), record("Ann", "Cole", 9, "ann 9"),
                         record("Ann", "Cole", 5, "ann 5")}
        << QStringList{"ann 9", "-", "-"};
    // The record writes the accent as a separate character after the e, while the class list has
    // the single letter é. Comparing the names character by character would not match them.
    QTest::newRow("names match without case or blanks, however their accents are written")
        << QList<Listed>{record("  bob", "DAY ", 2, "bob"),
                         record(QStringLiteral("Zoe\u0301"), "Eve", 2, "zoe")}
        << QStringList{"-", "bob", "zoe"};
    // The date decides, not the stage: day 4 beats day 1 although the later record is unfinished.
    QTest::newRow("an unfinished record newer than the written one is the newest")
        << QList<Listed>{record("Bob", "Day", 1, "saved"),
                         record("Bob", "Day", 4, "begun again", Stage::Unfinished)}
        << QStringList{"-", "begun again", "-"};
    QTest::newRow("another student's record is not theirs")
        << QList<Listed>{record("Ann", "Coles", 1, "coles"), record("Anne", "Cole", 1, "anne")}
        << QStringList{"-", "-", "-"};
}

void TestClassReferences::eachStudentHasTheirNewestRecord()
{
    QFETCH(QList<Listed>, records);
    QFETCH(QStringList, expected);
    // Not every student has a record in each row, but match must still return an entry for each,
    // in the order of the class.
    const classlists::ClassList list{QStringLiteral("10b"),
                                     {student("Ann", "Cole"), student("Bob", "Day"),
                                      student(QStringLiteral("Zo\u00e9"), "Eve")}};
    const QList<StudentReference> matched = classreferences::match(list, records);
    QStringList texts;
    for (int i = 0; i < matched.size(); ++i) {
        QCOMPARE(matched[i].student.name(), list.students[i].name());
        texts.append(matched[i].newest ? matched[i].newest->record.text : QStringLiteral("-"));
        if (matched[i].newest)
            QCOMPARE(matched[i].newest->path, QStringLiteral("/r/%1.csv").arg(texts.last()));
    }
    // Comparing the whole list also catches a student left out of the result, which the loop above
    // would not notice.
    QCOMPARE(texts, expected);
}

// The counts are written as sums, one number for each piece of text, so a difference can be traced
// to its piece. A line break counts as 2, and a blank line in a letter as 4.
void TestClassReferences::finishedAsItLeaves_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<qsizetype>("count");

    // Sections "Our school", "" and "Ann is kind.\nShe helps."
    QTest::newRow("UCAS: the sections under their headings, counted as UCAS does")
        << int(destination::Ucas)
        << QStringLiteral("Establishment details\nOur school\n\nOther supportive "
                          "information\nAnn is kind.\nShe helps.")
        << qsizetype(21 + 2 + 10 + 28 + 2 + 12 + 2 + 10);
    QTest::newRow("college: a letter in the school's frame")
        << int(destination::SixthFormOrCollege)
        << QStringLiteral("Dear Sir\n\nAnn is kind.\nShe helps.\n\nYours truly")
        << qsizetype(8 + 4 + 12 + 2 + 10 + 4 + 11);
    // The closing goes in before the signature, not after it. Compared with the college letter's
    // 51, the signature adds 4 + 7 + 2 + 4, which makes 68.
    QTest::newRow("a letter that ends with the signature keeps it last")
        << int(destination::ApprenticeshipOrEmployment)
        << QStringLiteral("Dear Sir\n\nAnn is kind.\nShe helps.\n\nYours truly\n\nJo Bell\nHead")
        << qsizetype(8 + 4 + 12 + 2 + 10 + 4 + 11 + 4 + 7 + 2 + 4);
    QTest::newRow("the bank's own: the text itself")
        << int(destination::AsTheBankWritesIt) << QStringLiteral("Ann is kind.\nShe helps.")
        << qsizetype(12 + 2 + 10);
}

void TestClassReferences::finishedAsItLeaves()
{
    QFETCH(int, destination);
    QFETCH(QString, finished);
    QFETCH(qsizetype, count);
    Record r;
    r.section1 = QStringLiteral("Our school");
    r.text = QStringLiteral("Ann is kind.\nShe helps.");
    // Only the row that expects a signature gets one in its text. The others are given the same
    // signature below and must not have it added.
    if (finished.endsWith(QStringLiteral("Head")))
        r.text += QStringLiteral("\n\nJo Bell\nHead");
    destination::Settings settings;
    settings.opening = QStringLiteral("Dear Sir");
    settings.closing = QStringLiteral("Yours truly");
    const auto d = destination::Destination(destination);
    const QString signature = QStringLiteral("Jo Bell\nHead");
    // The text and its count come from two separate functions, so both are checked on the same
    // sections.
    const destination::SectionTexts sections = classreferences::sections(r);
    QCOMPARE(destination::finished(d, sections, settings, signature), finished);
    QCOMPARE(destination::finishedCount(d, sections, settings, signature), count);
}

// The names are compared as a whole list because a file's name depends on those before it.
void TestClassReferences::fileNames_data()
{
    QTest::addColumn<QStringList>("names"); // "given|family"
    QTest::addColumn<QStringList>("files");

    QTest::newRow("family, given")
        << QStringList{"Ann|Cole", "Bob|Day"} << QStringList{"Cole, Ann.pdf", "Day, Bob.pdf"};
    // Windows does not tell file names apart by letter case, so "COLE, ANN" would overwrite "Cole,
    // Ann" and gets number 3, in its own spelling.
    QTest::newRow("two of one name, and a third in another case")
        << QStringList{"Ann|Cole", "Bob|Day", "Ann|Cole", "ANN|COLE"}
        << QStringList{"Cole, Ann.pdf", "Day, Bob.pdf", "Cole, Ann (2).pdf", "COLE, ANN (3).pdf"};
    // The second Ann Cole has already taken "Cole, Ann (2)", so the student really called that
    // gets a further number. Names made by numbering count as taken too.
    QTest::newRow("a name that is another's numbered one")
        << QStringList{"Ann|Cole", "Ann|Cole", "Ann (2)|Cole"}
        << QStringList{"Cole, Ann.pdf", "Cole, Ann (2).pdf", "Cole, Ann (2) (2).pdf"};
    QTest::newRow("characters Windows refuses")
        << QStringList{"A/n\\n|C:o*l?e", "\"Bo\"|<D>a|y", QStringLiteral("Cy\tJo|E\nve")}
        << QStringList{"C-o-l-e, A-n-n.pdf", "-D-a-y, -Bo-.pdf", "E-ve, Cy-Jo.pdf"};
    // Blanks and dots are removed from the ends of each part, and the comma goes when one part is
    // empty. With nothing left, "student" stands in and is numbered like any other name.
    QTest::newRow("one name, none, and blanks and dots at the ends")
        << QStringList{"Ann|", "|Cole", "|", " . |..", "Jo.|.Bell"}
        << QStringList{"Ann.pdf", "Cole.pdf", "student.pdf", "student (2).pdf", "Bell, Jo.pdf"};
    // Windows reserves these names even with an extension, so a hyphen is added. "Nul, Con" is not
    // itself a reserved name and stays as it is.
    QTest::newRow("names Windows keeps for devices")
        << QStringList{"|CON", "lpt1|", "Con|Nul"}
        << QStringList{"CON-.pdf", "lpt1-.pdf", "Nul, Con.pdf"};
}

void TestClassReferences::fileNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, files);
    QList<StudentName> students;
    // The family name is everything after the first bar, so the second bar in "<D>a|y" stays in it
    // and tests how that character is replaced.
    for (const QString& name : names)
        students.append({name.section(u'|', 0, 0), name.section(u'|', 1)});
    QCOMPARE(classreferences::fileNames(students, QStringLiteral(".pdf")), files);
}

QTEST_GUILESS_MAIN(TestClassReferences)
#include "tst_classreferences.moc"
