/*
 * Checks the data files byte for byte and the way they are written: line files of one value a
 * line, files of fixed-length records, and the finished reference. init() gives each test and data
 * row an empty folder, and file() names paths in it. Most tests write through talvfiles or fileio,
 * then compare raw bytes as well as what is read back, so that two matching mistakes in writer and
 * reader cannot hide each other. The later tests make writes fail, by a planted fault or a small
 * real disk, and expect the old file untouched and no temporary copy left behind.
 */
#include "core/fileio.h"
#include "core/linefile.h"
#include "core/talvfiles.h"
#include "faildevice.h"
#include "filebytes.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH carry the values of a data
// row.
Q_DECLARE_METATYPE(fileio::Access)

namespace {

#ifndef Q_OS_WIN
// The process's umask for the length of a test.
class Umask {
public:
    // umask() sets the new mask and returns the one before, which the destructor puts back even
    // when a failing check leaves the test early. The mask belongs to the whole process, so
    // nothing else may create files meanwhile.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    // A copy would restore the old mask at its own end, while the first object still counts on the
    // new one.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old;
};
#endif

// The copy writeAll fills, noting whether a file stood at its path at any step a kill could
// stop it at: as the copy is opened, filled and just before it takes the file's place.
class WatchedSaveFile : public fileio::SaveFile {
public:
    // Kept apart from the save file because the writer owns and destroys that object; the test
    // reads these findings after it is gone.
    struct Seen {
        bool fileStood = false;
        QString modeAtFirstWrite; // empty while nothing was written
    };
    WatchedSaveFile(const QString& path, Seen* seen) : SaveFile(path), seen(seen) {}

    // Looks on both sides of the base call, since opening is the step that creates the copy and
    // could wrongly create or empty the file itself.
    bool open(OpenMode mode) override
    {
        look();
        const bool opened = SaveFile::open(mode);
        look();
        return opened;
    }
    // The look comes before the base call: once that has run, the file is meant to stand at its
    // path.
    bool replaceFile() override
    {
        look();
        return SaveFile::replaceFile();
    }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // The mode is taken before the first bytes are handed on, so it is the one the copy had
        // while still empty. Later calls leave it alone; a mode tightened only after some text was
        // written would therefore show up here.
        look();
        if (seen->modeAtFirstWrite.isEmpty())
            seen->modeAtFirstWrite = fileMode(permissions());
        return SaveFile::writeData(data, size);
    }

private:
    // Once true it stays true, so a file that appeared at one step and vanished by the next is
    // still noticed.
    void look() { seen->fileStood = seen->fileStood || QFileInfo::exists(fileName()); }
    Seen* seen;
};

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void settingsWrittenByteForByte();
    void settingsNumbersThatAreNotNumbersReadAsZero();
    void schoolDefaults_data();
    void schoolDefaults();
    void namesLines_data();
    void namesLines();
    void namesWrittenByteForByte();
    void studentDetailsWrittenByteForByte();
    void shortStudentDetailsLeaveTheRestEmpty();
    void textsReadBackWhole();
    void helpTopicsAreTheTitlesTheFileHolds_data();
    void helpTopicsAreTheTitlesTheFileHolds();
    void fieldText_data();
    void fieldText();
    void shortAndMissingLineFiles();
    void legendValuesOverTheLimitRefuseTheLegend_data();
    void legendValuesOverTheLimitRefuseTheLegend();
    void recordsReadWholeWithPadding();
    void recordBeyondTheEndReadsBlank();
    void recordWriteChangesOnlyItsRecord();
    void recordWriteBeyondTheEndPadsWithBlanks();
    void recordWriteCreatesTheFile();
    void recordNumbersBelowOneAreRefused();
    void fieldsAreCutAndPadded();
    void referenceFileInTheSystemEncoding();
    void failedWritesKeepTheOldFile();
    void failedWriteOfANewFileLeavesNoFile();
    void aDiskThatFailsKeepsTheOldFile_data();
    void aDiskThatFailsKeepsTheOldFile();
    void aRealDiskThatIsFullOrReadOnly_data();
    void aRealDiskThatIsFullOrReadOnly();
    void newFilesAreTheOwnersAloneOldFilesKeepTheirMode_data();
    void newFilesAreTheOwnersAloneOldFilesKeepTheirMode();
    void aNewFileIsNotThereUntilItIsWhole_data();
    void aNewFileIsNotThereUntilItIsWhole();
    void leftoversOfCutWritesAreRemoved_data();
    void leftoversOfCutWritesAreRemoved();
    void charactersTheCodePageCannotHoldAreNotDropped();
    void messagesNameTheFile();

private:
    // Assigning a new folder destroys the previous one, which removes it from the disk with all it
    // holds.
    std::unique_ptr<QTemporaryDir> dir;
    QString file(const QString& name) const { return dir->path() + u'/' + name; }
};

// Qt Test calls this before each test function and again before each of its data rows, so a file
// left by one row is never seen by the next.
void TestDataFiles::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

void TestDataFiles::settingsWrittenByteForByte()
{
    const talvfiles::Settings s{QStringLiteral("St Mary's, Hilltop"),
                                QStringLiteral("Brown"),
                                3,
                                10,
                                12.5,
                                -3,
                                QStringLiteral("/data/"),
                                QStringLiteral("/refs/"),
                                QString::fromUtf8("Renée Brown")};
    QVERIFY(talvfiles::writeSettings(file("s.dat"), s).ok());
    // A value with a comma is quoted. Numbers end in a blank and begin with one where a minus sign
    // would stand, so 3 is " 3 " and -3 is "-3 ". The é fits Windows-1252 and takes the single
    // byte E9. The literal is split after \xE9 because the letter e that follows would otherwise
    // be read as another hex digit.
    QCOMPARE(fileBytes(file("s.dat")),
             QByteArray("\"St Mary's, Hilltop\"\r\nBrown\r\n 3 \r\n 10 \r\n"
                        " 12.5 \r\n-3 \r\n/data/\r\n/refs/\r\nRen\xE9"
                        "e Brown\r\n"));
    const talvfiles::SettingsRead read = talvfiles::readSettings(file("s.dat"));
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.settings.SchoolName, s.SchoolName);
    QCOMPARE(read.settings.SentenceCount, 10.0);
    QCOMPARE(read.settings.VariantCount, 12.5);
    QCOMPARE(read.settings.SettingsValue6, -3.0);
    QCOMPARE(read.settings.SignatureName, s.SignatureName);
}

void TestDataFiles::settingsNumbersThatAreNotNumbersReadAsZero()
{
    // Numbers are read from the front as far as they go: " 12 apples" gives 12, while "three" and
    // the empty sixth line give 0. None of this spoils the outcome, and the values after them keep
    // their places.
    writeBytes(file("s.dat"),
               "School\r\nWriter\r\nthree\r\nten\r\n 12 apples\r\n\r\n/d/\r\n/r/\r\nSig\r\n");
    const talvfiles::SettingsRead read = talvfiles::readSettings(file("s.dat"));
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.settings.SettingsValue3, 0.0);
    QCOMPARE(read.settings.SentenceCount, 0.0);
    QCOMPARE(read.settings.VariantCount, 12.0);
    QCOMPARE(read.settings.SettingsValue6, 0.0);
    QCOMPARE(read.settings.DataPath, QStringLiteral("/d/"));
}

void TestDataFiles::schoolDefaults_data()
{
    QTest::addColumn<QByteArray>("file");  // empty: there is none
    QTest::addColumn<QStringList>("read"); // school, bank folder, save folder
    QTest::newRow("no file") << QByteArray() << QStringList{"", "", ""};
    QTest::newRow("all three, CR LF")
        << QByteArray("SchoolName=Moorside Academy\r\nBankFolder=/srv/talv/bank\r\n"
                      "SaveFolder=/home/refs\r\n")
        << QStringList{"Moorside Academy", "/srv/talv/bank", "/home/refs"};
    QTest::newRow("comments, a section, blanks, names in any case")
        << QByteArray("# set by IT\n[TALV]\n; none yet\n  schoolname =  St Mary's, Hilltop  \n")
        << QStringList{"St Mary's, Hilltop", "", ""};
    // The line is split at its first equals sign, so "A=B School" stays whole and loses just its
    // outer quotes. Backslashes are plain characters: the \n in \\srv\bank\new is no line break.
    QTest::newRow("quotes around a value, an equals sign and backslashes in one")
        << QByteArray("SchoolName=\"A=B School\"\nBANKFOLDER=\\\\srv\\bank\\new\n")
        << QStringList{"A=B School", "\\\\srv\\bank\\new", ""};
    QTest::newRow("unknown names and lines without a value are passed over")
        << QByteArray("DataFolder=/tmp\nSchoolName\nSaveFolder=/r\n") << QStringList{"", "", "/r"};
    QTest::newRow("UTF-8 letters") << QByteArray("SchoolName=Szko\xc5\x82"
                                                 "a \xc5\xbb\n")
                                   << QStringList{QString::fromUtf8("Szkoła Ż"), "", ""};
}

void TestDataFiles::schoolDefaults()
{
    // This variable hides the member function of the same name, which is why the calls below go
    // through this->.
    QFETCH(QByteArray, file);
    QFETCH(QStringList, read);
    if (!file.isEmpty())
        writeBytes(this->file("defaults.ini"), file);
    const talvfiles::SchoolDefaults defaults =
        talvfiles::readSchoolDefaults(this->file("defaults.ini"));
    QCOMPARE((QStringList{defaults.schoolName, defaults.bankFolder, defaults.saveFolder}), read);
    // any() is true as soon as one of the three values is set. The source is named only then, so a
    // file that sets nothing counts like no file.
    QCOMPARE(defaults.any(), !read.join(QString()).isEmpty());
    QCOMPARE(defaults.source, defaults.any() ? this->file("defaults.ini") : QString());
}

// Each type takes eleven lines, its own name and then ten variants, so the line is (type - 1) × 11
// + 1 + variant. Variant 3 of type 2 is 11 + 1 + 3 = 15, and the last of all is 99 + 1 + 10 = 110.
void TestDataFiles::namesLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("variant"); // 0: the type's own name
    QTest::addColumn<int>("line");
    QTest::newRow("type 1") << 1 << 0 << 1;
    QTest::newRow("its first variant") << 1 << 1 << 2;
    QTest::newRow("its last variant") << 1 << 10 << 11;
    QTest::newRow("type 2") << 2 << 0 << 12;
    QTest::newRow("variant 3 of type 2") << 2 << 3 << 15;
    QTest::newRow("type 10") << 10 << 0 << 100;
    QTest::newRow("the last variant") << 10 << 10 << 110;
}

void TestDataFiles::namesLines()
{
    QFETCH(int, type);
    QFETCH(int, variant);
    QFETCH(int, line);
    QCOMPARE(talvfiles::namesLine(type, variant), line);
}

// Every value of the names file distinct, so that a value in the wrong line shows.
void TestDataFiles::namesWrittenByteForByte()
{
    talvfiles::Names names;
    QByteArray expected;
    // The expected bytes are built in file order: ten blocks of eleven lines, then the fifteen
    // further values, 125 lines in all. The arrays are used from index 1.
    for (int t = 1; t <= 10; ++t) {
        names.TypeNames[t] = QStringLiteral("type %1").arg(t);
        expected += "type " + QByteArray::number(t) + "\r\n";
        for (int v = 1; v <= 10; ++v) {
            names.VariantNames[t][v] = QStringLiteral("variant %1.%2").arg(t).arg(v);
            expected += "variant " + QByteArray::number(t) + '.' + QByteArray::number(v) + "\r\n";
        }
    }
    for (int e = 1; e <= 15; ++e) {
        names.ExtraNames[e] = QStringLiteral("extra %1").arg(e);
        expected += "extra " + QByteArray::number(e) + "\r\n";
    }
    names.ExtraNames[2] = QStringLiteral("extra, with a comma");
    // The comma brings quotes around the value, so the plain line expected above is swapped for a
    // quoted one.
    expected.replace("extra 2\r\n", "\"extra, with a comma\"\r\n");
    // Nothing beyond type 10, variant 10 and further value 15 reaches the file.
    names.TypeNames[11] = names.VariantNames[1][11] = names.ExtraNames[16] = QStringLiteral("x");
    QVERIFY(talvfiles::writeNames(file("n.dat"), names).ok());
    QCOMPARE(fileBytes(file("n.dat")), expected);

    const talvfiles::NamesRead read = talvfiles::readNames(file("n.dat"));
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.names.TypeNames[2], QStringLiteral("type 2"));
    QCOMPARE(read.names.VariantNames[2][3], QStringLiteral("variant 2.3"));
    QCOMPARE(read.names.VariantNames[10][10], QStringLiteral("variant 10.10"));
    QCOMPARE(read.names.ExtraNames[2], QStringLiteral("extra, with a comma"));
    QCOMPARE(read.names.ExtraNames[15], QStringLiteral("extra 15"));
    // Index 11 was filled before writing and comes back empty, which shows that the reader does
    // not go past type 10 either.
    QCOMPARE(read.names.TypeNames[11], QString());
}

void TestDataFiles::studentDetailsWrittenByteForByte()
{
    talvfiles::StudentDetails details;
    details.WriterPosition = QStringLiteral("Deputy Principal");
    details.StudentGender = QStringLiteral("M");
    details.GivenName = QStringLiteral("John");
    details.FamilyName = QStringLiteral("Smith, Jr");
    details.EnrolmentDate = QStringLiteral("Jan 2019");
    details.LeavingDate = QStringLiteral("Nov 2024");
    details.TimeAtSchool = QStringLiteral("six years");
    details.Sports = QStringLiteral("rugby");
    details.FinalYearLevel = QStringLiteral("Year 13");
    details.PreviousSchool = QStringLiteral("Westmead Intermediate");
    QVERIFY(talvfiles::writeStudentDetails(file("std.dat"), QStringLiteral("Hillview College"),
                                           QStringLiteral("J. Brown"), details)
                .ok());
    QCOMPARE(fileBytes(file("std.dat")),
             QByteArray("Hillview College\r\nJ. Brown\r\nDeputy Principal\r\n\r\nM\r\nJohn\r\n"
                        "\"Smith, Jr\"\r\nJan 2019\r\nNov 2024\r\nsix years\r\n\r\nrugby\r\n"
                        "Year 13\r\nWestmead Intermediate\r\n"));

    const talvfiles::StudentDetailsRead read = talvfiles::readStudentDetails(file("std.dat"));
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.schoolName, QStringLiteral("Hillview College"));
    QCOMPARE(read.writerName, QStringLiteral("J. Brown"));
    QCOMPARE(read.details.WriterPosition, details.WriterPosition);
    QCOMPARE(read.details.RelationshipsPhrase, QString());
    QCOMPARE(read.details.FamilyName, details.FamilyName);
    QCOMPARE(read.details.EnrolmentDate, details.EnrolmentDate);
    QCOMPARE(read.details.Clubs, QString());
    QCOMPARE(read.details.Sports, details.Sports);
    QCOMPARE(read.details.PreviousSchool, details.PreviousSchool);
}

void TestDataFiles::shortStudentDetailsLeaveTheRestEmpty()
{
    // Six of the fourteen lines. The empty fourth one is a value and not the end of the file, so
    // the gender and given name after it must still land in their own fields, and only what
    // follows them is left empty.
    writeBytes(file("std.dat"), "School\r\nWriter\r\nPosition\r\n\r\nM\r\nJohn\r\n");
    const talvfiles::StudentDetailsRead read = talvfiles::readStudentDetails(file("std.dat"));
    QCOMPARE(read.outcome.problem, fileio::Problem::Short);
    QCOMPARE(read.details.WriterPosition, QStringLiteral("Position"));
    QCOMPARE(read.details.RelationshipsPhrase, QString());
    QCOMPARE(read.details.StudentGender, QStringLiteral("M"));
    QCOMPARE(read.details.GivenName, QStringLiteral("John"));
    QCOMPARE(read.details.FamilyName, QString());
    QCOMPARE(read.details.PreviousSchool, QString());
}

void TestDataFiles::textsReadBackWhole()
{
    // Each of these would be altered by a plain split into lines or a trim: a comma, nothing at
    // all, leading blanks, quotes, and a line break inside a value, which takes two lines in the
    // file but counts as one value.
    const QStringList values{QStringLiteral("Smith, John"),  QString(),
                             QStringLiteral("  indented"),   QStringLiteral("\"quoted\""),
                             QStringLiteral("two\r\nlines"), QString::fromUtf8("Zoë")};
    QVERIFY(talvfiles::writeTexts(file("t.dat"), values).ok());
    const fileio::Lines lines = fileio::readLines(file("t.dat"), values.size());
    QVERIFY(lines.outcome.ok());
    QCOMPARE(lines.values, values);

    QVERIFY(talvfiles::writeTexts(file("plain.dat"),
                                  {QStringLiteral("a"), QString(), QStringLiteral("c")})
                .ok());
    // The last value is ended by CR LF too, and an empty one is a bare CR LF without quotes.
    QCOMPARE(fileBytes(file("plain.dat")), QByteArray("a\r\n\r\nc\r\n"));
}

void TestDataFiles::helpTopicsAreTheTitlesTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("bytes"); // a null array: no file
    QTest::addColumn<int>("titles");
    QByteArray thirty;
    for (int n = 1; n <= 29; ++n)
        thirty += "Topic " + QByteArray::number(n) + "\r\n";
    // Twenty-nine titles and then an empty thirtieth line. In a file with all thirty lines that
    // last empty title counts.
    QTest::newRow("thirty, the last one empty") << thirty + "\r\n" << 30;
    QTest::newRow("three") << QByteArray("One  1\r\nTwo  2\r\nThree  3\r\n") << 3;
    // In a file that is too short, empty lines at the end are no titles, while an empty one
    // between two others keeps its place, as the next row shows.
    QTest::newRow("two and an empty line") << QByteArray("One  1\r\nTwo  2\r\n\r\n") << 2;
    QTest::newRow("an empty title among them") << QByteArray("One  1\r\n\r\nThree  3\r\n") << 3;
    QTest::newRow("missing") << QByteArray() << 0;
}

void TestDataFiles::helpTopicsAreTheTitlesTheFileHolds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, titles);
    // Null and not merely empty is the mark for no file, so that a row could also ask for a file
    // without any bytes.
    if (!bytes.isNull())
        writeBytes(file("talvhelp.dat"), bytes);
    const fileio::Lines topics = talvfiles::readHelpTopics(file("talvhelp.dat"));
    QCOMPARE(topics.values.size(), titles);
    // Fewer than thirty titles are still handed over, but the outcome says that the file is not
    // whole.
    QCOMPARE(topics.outcome.ok(), titles == 30);
}

void TestDataFiles::fieldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("field");
    QTest::newRow("padded") << "ab" << 4 << "ab  ";
    QTest::newRow("exactly the width") << "abcd" << 4 << "abcd";
    QTest::newRow("cut") << "abcdef" << 4 << "abcd";
    QTest::newRow("a line break that fits") << "ab\r\ncd" << 4 << "ab\r\n";
    // Cutting "ab\r\ncd" at 3 would leave half a line break, so the CR is replaced by a blank. A
    // CR with no LF after it is an ordinary character and stays, as the next two rows show.
    QTest::newRow("a cut between CR and LF takes the CR") << "ab\r\ncd" << 3 << "ab ";
    QTest::newRow("a lone CR at the cut stays") << "ab\rcd" << 3 << "ab\r";
    QTest::newRow("a CR at the end of a text that fits stays") << "ab\r" << 3 << "ab\r";
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TestDataFiles::fieldText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, field);
    QCOMPARE(talvfiles::fieldText(text, width), field);
}

void TestDataFiles::shortAndMissingLineFiles()
{
    writeBytes(file("short.dat"), "a\r\nb\r\n");
    const fileio::Lines shortFile = fileio::readLines(file("short.dat"), 14);
    QCOMPARE(shortFile.outcome.problem, fileio::Problem::Short);
    // The list has as many values as were asked for however few the file holds, so callers may
    // index it without checking its size. Here two are real and twelve are empty.
    QCOMPARE(shortFile.values.size(), 14);
    QCOMPARE(shortFile.values.at(1), QStringLiteral("b"));
    QCOMPARE(shortFile.values.at(13), QString());

    const fileio::Lines missing = fileio::readLines(file("none.dat"), 25);
    QCOMPARE(missing.outcome.problem, fileio::Problem::Missing);
    QCOMPARE(missing.values, QStringList(25, QString()));
}

namespace {

// A legend of 25 lines, "|01" to "|25", with `line` (from 1) replaced by `text`.
QByteArray legendWith(int line, const QByteArray& text, const QByteArray& lineEnd = "\r\n")
{
    QByteArray bytes;
    for (int n = 1; n <= talvfiles::LegendValues; ++n)
        bytes += (n == line ? text : QByteArray("|") + QByteArray::number(n)) + lineEnd;
    return bytes;
}

} // namespace

// The limit counts characters, not bytes, and one value over it refuses the legend and names its
// line. The 10 MB rows put the excess in the middle, in the last line, behind a lone CR and after
// a closing quote.
void TestDataFiles::legendValuesOverTheLimitRefuseTheLegend_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tooLongLine"); // 0: the legend is read
    const QByteArray longest(talvfiles::LongestLegendValue, 'x');
    const QByteArray tenMegabytes(10'000'000, 'x');
    QTest::newRow("500 characters") << legendWith(3, longest) << 0;
    QTest::newRow("501 characters") << legendWith(3, longest + 'x') << 3;
    // A run of E9 bytes is not valid UTF-8, so it is taken as Windows-1252, where each byte is one
    // character: 501 of them are one too many.
    QTest::newRow("501 characters in Windows-1252")
        << legendWith(2, QByteArray(talvfiles::LongestLegendValue + 1, '\xE9')) << 2;
    // 1,500 bytes a line: the most a legend of such lines takes is still read whole.
    QByteArray euros;
    for (int i = 0; i < talvfiles::LongestLegendValue; ++i)
        euros += "\xE2\x82\xAC";
    QByteArray allEuros;
    for (int n = 0; n < talvfiles::LegendValues; ++n)
        allEuros += euros + "\r\n";
    // With its CR LF each line takes 1,502 bytes, so the file is 25 × 1,502 = 37,550 bytes long
    // and yet within the limit on every line. A cap on the bytes read must not fall below that.
    QTest::newRow("every line 500 characters of three bytes") << allEuros << 0;
    QTest::newRow("501 characters of three bytes") << legendWith(4, euros + "\xE2\x82\xAC") << 4;
    QTest::newRow("a line of 10 MB") << legendWith(3, tenMegabytes) << 3;
    QTest::newRow("the last line of 10 MB") << legendWith(25, tenMegabytes) << 25;
    QTest::newRow("a line of 10 MB, lines ended by a CR alone")
        << legendWith(3, tenMegabytes, "\r") << 3;
    // The value inside the quotes is short, but what follows the closing quote belongs to the same
    // line and counts against the limit.
    QTest::newRow("a quoted value with 10 MB after its quote")
        << legendWith(5, "\"|05\"" + tenMegabytes) << 5;
    // Nothing after the twenty-fifth line is needed, so a long tail there neither refuses the
    // legend nor adds a value.
    QTest::newRow("10 MB after the 25 lines") << legendWith(0, {}) + tenMegabytes << 0;
}

void TestDataFiles::legendValuesOverTheLimitRefuseTheLegend()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tooLongLine);
    const QString path = file(QString::fromUtf16(talvfiles::LegendFile));
    writeBytes(path, bytes);
    const fileio::Lines legend = talvfiles::readLegend(path);
    QCOMPARE(legend.tooLongLine, tooLongLine);
    QCOMPARE(legend.values.size(), talvfiles::LegendValues);
    if (tooLongLine == 0) {
        QVERIFY2(legend.outcome.ok(), qPrintable(legend.outcome.reason));
        // Compared with the same bytes decoded directly, so the limit is shown to change nothing
        // in a legend that keeps to it.
        QCOMPARE(legend.values, linefile::readValues(linefile::decode(bytes), 25));
        return;
    }
    // A refused legend gives no partial values: the lines that were in order come back empty as
    // well.
    QCOMPARE(legend.values, QStringList(talvfiles::LegendValues, QString()));
    QCOMPARE(fileio::message(QString::fromUtf16(talvfiles::LegendWhat), path, legend.outcome),
             QStringLiteral("The placeholder legend \"%1\" cannot be read: line %2 holds a value "
                            "of more than 500 characters.")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(tooLongLine));
}

void TestDataFiles::recordsReadWholeWithPadding()
{
    // Three blank records of 1,200. Record 2 covers bytes 1200 to 2399, so Hello marks its first
    // characters and the x its very last. An error of one in the offset would lose one of them.
    QByteArray bytes(3 * 1200, ' ');
    bytes.replace(1200, 5, "Hello");
    bytes[2399] = 'x';
    writeBytes(file("h.hlp"), bytes);
    fileio::Outcome outcome;
    const QString record = fileio::readRecord(file("h.hlp"), 1200, 2, &outcome);
    QVERIFY(outcome.ok());
    QCOMPARE(record.size(), 1200);
    QVERIFY(record.startsWith(QStringLiteral("Hello ")));
    QCOMPARE(record.at(1199), QChar(u'x'));
}

void TestDataFiles::recordBeyondTheEndReadsBlank()
{
    QByteArray bytes(5500 + 100, 'a'); // one whole record and the start of a second
    writeBytes(file("s.dat"), bytes);
    fileio::Outcome outcome;
    // Record 2 begins at byte 5500 and finds 100 bytes there; the other 5,400 characters are made
    // up with blanks and the outcome says Short.
    QCOMPARE(fileio::readRecord(file("s.dat"), 5500, 2, &outcome),
             QString(100, u'a') + QString(5400, u' '));
    QCOMPARE(outcome.problem, fileio::Problem::Short);
    // Record 7 would begin at 6 × 5,500 = 33,000, wholly past the end. That is read as a record
    // never filled in, so it is blank without being an error.
    QCOMPARE(fileio::readRecord(file("s.dat"), 5500, 7, &outcome), QString(5500, u' '));
    QVERIFY(outcome.ok());
    writeBytes(file("empty.dat"), QByteArray());
    // A file of no bytes is different: even its first record is Short. A blank record of full
    // length is returned all the same, as it is for a missing file.
    QCOMPARE(fileio::readRecord(file("empty.dat"), 5500, 1, &outcome), QString(5500, u' '));
    QCOMPARE(outcome.problem, fileio::Problem::Short);
    QCOMPARE(fileio::readRecord(file("missing.dat"), 5500, 1, &outcome), QString(5500, u' '));
    QCOMPARE(outcome.problem, fileio::Problem::Missing);
}

void TestDataFiles::recordWriteChangesOnlyItsRecord()
{
    QByteArray bytes;
    // The letters repeat every 26 bytes and 5,500 is no multiple of 26, so each record starts on
    // another letter and a record read or written at the wrong place shows.
    for (int i = 0; i < 3 * 5500; ++i)
        bytes.append(char('A' + i % 26));
    writeBytes(file("b.dat"), bytes);

    fileio::Outcome outcome;
    talvfiles::SentenceFieldsArray fields =
        talvfiles::readSentenceRecord(file("b.dat"), 2, &outcome);
    QVERIFY(outcome.ok());
    fields[4] = QStringLiteral("|15 works hard. ~");
    QVERIFY(talvfiles::writeSentenceRecord(file("b.dat"), 2, fields).ok());

    QByteArray expected = bytes;
    // Eleven fields of 500 make a record of 5,500. Field 4 of record 2 starts at 5,500 + 4 × 500 =
    // 7,500. The ten fields read and written back unchanged must not alter a byte.
    expected.replace(5500 + 4 * 500, 500, QByteArray("|15 works hard. ~").leftJustified(500, ' '));
    QCOMPARE(fileBytes(file("b.dat")), expected);
}

void TestDataFiles::recordWriteBeyondTheEndPadsWithBlanks()
{
    // Record 4 starts at byte 3600, so bytes 1300 to 3599 are a gap. They must become blanks, not
    // the zero bytes that a seek past the end would leave, and the 100 bytes of the short record
    // stay.
    writeBytes(file("h.hlp"), QByteArray(1300, 'z')); // a record and a short one
    QVERIFY(fileio::writeRecord(file("h.hlp"), 1200, 4, QStringLiteral("Four")).ok());
    const QByteArray bytes = fileBytes(file("h.hlp"));
    QCOMPARE(bytes.size(), 4 * 1200);
    QCOMPARE(bytes.left(1300), QByteArray(1300, 'z'));
    QCOMPARE(bytes.mid(1300, 3600 - 1300), QByteArray(3600 - 1300, ' '));
    QCOMPARE(bytes.mid(3600), QByteArray("Four").leftJustified(1200, ' '));
}

void TestDataFiles::recordWriteCreatesTheFile()
{
    QVERIFY(fileio::writeRecord(file("new.hlp"), 1200, 1, QStringLiteral("One")).ok());
    QCOMPARE(fileBytes(file("new.hlp")), QByteArray("One").leftJustified(1200, ' '));
}

void TestDataFiles::recordNumbersBelowOneAreRefused()
{
    writeBytes(file("h.hlp"), QByteArray(1200, 'q'));
    // Records count from 1; number 0 would put the start at -1,200 bytes. The write is refused
    // before the file changes, and the read below gives a blank record with an outcome that is not
    // ok.
    QVERIFY(!fileio::writeRecord(file("h.hlp"), 1200, 0, QStringLiteral("x")).ok());
    QVERIFY(!fileio::writeRecord(file("h.hlp"), 1200, -1, QStringLiteral("x")).ok());
    QCOMPARE(fileBytes(file("h.hlp")), QByteArray(1200, 'q'));
    fileio::Outcome outcome;
    QCOMPARE(fileio::readRecord(file("h.hlp"), 1200, 0, &outcome), QString(1200, u' '));
    QVERIFY(!outcome.ok());
}

void TestDataFiles::fieldsAreCutAndPadded()
{
    // Field 0 is left unset and must come out as 500 blanks. Field 1 fits exactly and field 2
    // loses its last character, so that field 3 still starts at byte 1500. Its line break is kept
    // inside the fixed width.
    talvfiles::SentenceFieldsArray fields;
    fields[1] = QString(500, u'x');
    fields[2] = QString(501, u'y');
    fields[3] = QStringLiteral("line one\r\nline two ~");
    QVERIFY(talvfiles::writeSentenceRecord(file("b.dat"), 1, fields).ok());
    const QByteArray bytes = fileBytes(file("b.dat"));
    QCOMPARE(bytes.size(), 5500);
    QCOMPARE(bytes.left(500), QByteArray(500, ' '));
    QCOMPARE(bytes.mid(500, 500), QByteArray(500, 'x'));
    QCOMPARE(bytes.mid(1000, 500), QByteArray(500, 'y'));
    QCOMPARE(bytes.mid(1500, 500), QByteArray("line one\r\nline two ~").leftJustified(500, ' '));
}

// The text comes in with bare LF breaks. Each is written as CR LF, and one more CR LF ends the
// last line.
void TestDataFiles::referenceFileInTheSystemEncoding()
{
    QVERIFY(talvfiles::writeReference(file("rfsmijo.doc"),
                                      QString::fromUtf8("Zoë did well.\nVery well."))
                .ok());
#ifdef Q_OS_WIN // the ANSI code page, Windows-1252 here
    QCOMPARE(fileBytes(file("rfsmijo.doc")), QByteArray("Zo\xEB did well.\r\nVery well.\r\n"));
#else
    QCOMPARE(fileBytes(file("rfsmijo.doc")), QByteArray("Zo\xC3\xAB did well.\r\nVery well.\r\n"));
#endif
    // An existing reference is replaced.
    QVERIFY(talvfiles::writeReference(file("rfsmijo.doc"), QStringLiteral("Short.")).ok());
    QCOMPARE(fileBytes(file("rfsmijo.doc")), QByteArray("Short.\r\n"));
}

void TestDataFiles::failedWritesKeepTheOldFile()
{
    writeBytes(file("n.dat"), "old\r\n");
    // The fault strikes after a valid file is in place, so the test shows that the new text goes
    // to a copy and the old file is not opened for writing first.
    failNextWrite(file("n.dat"));
    const fileio::Outcome failed = talvfiles::writeTexts(file("n.dat"), {QStringLiteral("new")});
    QCOMPARE(failed.problem, fileio::Problem::Unwritable);
    QCOMPARE(fileBytes(file("n.dat")), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"n.dat"}); // no temporary left

    const fileio::Outcome noFolder =
        talvfiles::writeTexts(file("missing/n.dat"), {QStringLiteral("new")});
    QCOMPARE(noFolder.problem, fileio::Problem::Unwritable);
    QVERIFY2(noFolder.reason.contains(QStringLiteral("does not exist")),
             qPrintable(noFolder.reason));

    writeBytes(file("ro.dat"), "old\r\n");
    // On Unix, renaming a copy over a file needs the right to write to its folder, not to the
    // file. The read-only file would be replaced without complaint if it were not asked about
    // beforehand.
    QFile::setPermissions(file("ro.dat"), QFile::ReadOwner | QFile::ReadGroup);
    const fileio::Outcome readOnlyFile =
        talvfiles::writeTexts(file("ro.dat"), {QStringLiteral("new")});
    QCOMPARE(readOnlyFile.reason, QStringLiteral("the file is read-only"));
    QCOMPARE(fileBytes(file("ro.dat")), QByteArray("old\r\n"));

#ifndef Q_OS_WIN // Windows has no read-only folders
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
    writeBytes(file("locked/n.dat"), "old\r\n");
    QFile::setPermissions(file("locked"), QFile::ReadOwner | QFile::ExeOwner);
    const fileio::Outcome readOnlyFolder =
        talvfiles::writeTexts(file("locked/n.dat"), {QStringLiteral("new")});
    // Made writable again before the checks: a failing check returns at once, and the temporary
    // folder could then not be cleared away.
    QFile::setPermissions(file("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readOnlyFolder.reason, QStringLiteral("its folder is read-only"));
    QCOMPARE(fileBytes(file("locked/n.dat")), QByteArray("old\r\n"));
#endif

    // A folder of that name stands at the path, and a file cannot take its place.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("in-the-way.dat")));
    QVERIFY(!talvfiles::writeTexts(file("in-the-way.dat"), {QStringLiteral("x")}).ok());
}

void TestDataFiles::failedWriteOfANewFileLeavesNoFile()
{
    failNextWrite(file("new.dat"));
    QVERIFY(!talvfiles::writeTexts(file("new.dat"), {QStringLiteral("new")}).ok());
    // Hidden entries are listed too, so a copy with a leading dot would not escape notice.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestDataFiles::aDiskThatFailsKeepsTheOldFile_data()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<QString>("reason"); // empty for a full disk
    // The places where a write can break down. A full disk may be reported as late as the flush or
    // the close, so a writer that checks the write call alone would take a lost file for a saved
    // one.
    const std::pair<WriteFault::Step, const char*> steps[] = {
        {WriteFault::Refused, "refused"},
        {WriteFault::ShortWrite, "short write"},
        {WriteFault::AtFlush, "at the flush"},
        {WriteFault::AtClose, "at the close"}};
    // An empty reason means that the outcome must be DiskFull. A used-up quota counts as a full
    // disk, since it too is cured by freeing space.
    const struct {
        int error;
        const char* name;
        const char* reason;
    } errors[] = {{ENOSPC, "disk full", ""},
#ifdef EDQUOT
                  {EDQUOT, "quota used up", ""},
#endif
                  {EIO, "disk failing", "Input/output error"},
                  // Qt's "Unknown error" is no reason to give.
                  {0, "no reason given", "the disk refused the write"}};
    for (const auto& [step, stepName] : steps) {
        for (const auto& e : errors) {
            // A disk that takes a few bytes of a write, as one nearly full does.
            const WriteFault fault{step, e.error, step == WriteFault::ShortWrite ? 5 : 0};
            QTest::addRow("%s, %s", e.name, stepName) << fault << false << e.reason;
        }
    }
    QTest::addRow("new file, disk full, short write")
        << WriteFault{WriteFault::ShortWrite, ENOSPC, 5} << true << "";
    QTest::addRow("new file, disk full, at the close")
        << WriteFault{WriteFault::AtClose, ENOSPC} << true << "";
}

void TestDataFiles::aDiskThatFailsKeepsTheOldFile()
{
    QFETCH(WriteFault, fault);
    QFETCH(bool, newFile);
    QFETCH(QString, reason);
    const QString path = file("rfsen.dat");
    if (!newFile)
        writeBytes(path, "old record");
    // Listed before the fault is set, with hidden entries, and compared again after the failure: a
    // copy left behind would add a name.
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
    failNextWrite(path, fault);
    const fileio::Outcome saved =
        fileio::writeRecord(path, 1000, 2, QStringLiteral("a new wording"));
    QCOMPARE(saved.problem,
             reason.isEmpty() ? fileio::Problem::DiskFull : fileio::Problem::Unwritable);
    QCOMPARE(saved.reason, reason);
    // For a new file there are no bytes to read, and the unchanged listing below confirms that not
    // even an empty file was created.
    QCOMPARE(fileBytes(path), newFile ? QByteArray() : QByteArray("old record"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // The next write goes through.
    QVERIFY(fileio::writeRecord(path, 1000, 2, QStringLiteral("a new wording")).ok());
    // The fault is spent after one write. Record 2 of 1,000 then ends at byte 2000: ten old bytes,
    // blanks up to 1000, then the new record.
    QCOMPARE(fileBytes(path).size(), 2000);
}

void TestDataFiles::aRealDiskThatIsFullOrReadOnly_data()
{
    QTest::addColumn<qint64>("room");    // the bytes left free; -1: the disk is read-only
    QTest::addColumn<qint64>("written"); // the size of the file written
    QTest::addColumn<QString>("reason"); // empty for a full disk
    // Qt holds a small write back until the flush; a large one goes straight to the disk.
    QTest::newRow("full, a small file") << qint64(0) << qint64(100) << "";
    QTest::newRow("full, a large file") << qint64(0) << qint64(55000) << "";
    QTest::newRow("nearly full") << qint64(8192) << qint64(55000) << "";
    QTest::newRow("read-only") << qint64(-1) << qint64(100)
                               << "the disk that holds it is read-only";
}

void TestDataFiles::aRealDiskThatIsFullOrReadOnly()
{
    QFETCH(qint64, room);
    QFETCH(qint64, written);
    QFETCH(QString, reason);
    const QString folder = file("disk");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rfsen.dat");
    const QByteArray old(39, 'o');
    writeBytes(path, old);
    // 262,144 bytes, enough for the old file of 39 bytes beside a full copy of 55,000, so that the
    // last write can succeed once the filler is gone.
    SmallDisk disk(folder, 256 * 1024);
    // Mounting a disk takes rights that not every machine grants. The test is then skipped with
    // the reason rather than failed.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No disk of its own could be mounted: ") + disk.refusal()));
    // A negative room stands for the read-only row; any other value is the number of bytes left
    // free.
    QVERIFY(room < 0 ? disk.makeReadOnly() : disk.fill(room));
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

    const fileio::Outcome saved = fileio::writeAll(path, QByteArray(written, 'n'));
    QCOMPARE(saved.problem,
             reason.isEmpty() ? fileio::Problem::DiskFull : fileio::Problem::Unwritable);
    QCOMPARE(saved.reason, reason);
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
    // Only the full disk can be put right here. Once emptied it must take the same write that
    // failed, which shows that the failure left nothing in the way.
    if (room >= 0) {
        disk.empty();
        QVERIFY(fileio::writeAll(path, QByteArray(written, 'n')).ok());
        QCOMPARE(fileBytes(path), QByteArray(written, 'n'));
    }
}

void TestDataFiles::newFilesAreTheOwnersAloneOldFilesKeepTheirMode_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("mask");     // the umask
    QTest::addColumn<int>("existing"); // the old file's permissions; 0: there is none
    QTest::addColumn<QString>("mode");
    // Held as plain numbers so that they fit an int column, with 0 free to mean that there is no
    // old file. The test turns them back into permissions.
    const int everyoneReads =
        (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther).toInt();
    const int groupWrites =
        (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup).toInt();
    const int ownerAlone = (QFile::ReadOwner | QFile::WriteOwner).toInt();
    for (const char* writer :
         {"settings", "line file", "sentence record", "help record", "reference"}) {
        QTest::addRow("%s, new file", writer) << writer << 022 << 0 << "0600";
        QTest::addRow("%s over a file all may read", writer)
            << writer << 022 << everyoneReads << "0644";
        QTest::addRow("%s over a file its group writes", writer)
            << writer << 022 << groupWrites << "0660";
    }
    // A umask that lets everyone read does not open a new file of the teacher's.
    QTest::newRow("reference, new file, no umask") << "reference" << 0 << 0 << "0600";
    // A shared bank's file is as group-writable as the umask allows.
    QTest::newRow("shared file, new file") << "shared file" << 002 << 0 << "0664";
    // A shared file starts from 0666 less the umask: 022 leaves 0644, and 002 leaves 0664. A file
    // that already exists keeps its own mode, even one as narrow as 0600.
    QTest::newRow("shared file, new file, umask 022") << "shared file" << 022 << 0 << "0644";
    QTest::newRow("shared file over the owner's alone")
        << "shared file" << 002 << ownerAlone << "0600";
}

void TestDataFiles::newFilesAreTheOwnersAloneOldFilesKeepTheirMode()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no owner, group and others modes");
#else
    QFETCH(QString, writer);
    QFETCH(int, mask);
    QFETCH(int, existing);
    QFETCH(QString, mode);
    // Each kind of file goes through its own public writer, so one that asked for the wrong access
    // would be caught. Only the last asks for shared access itself.
    const QMap<QString, std::function<fileio::Outcome(const QString&)>> writers{
        {"settings", [](const QString& path) { return talvfiles::writeSettings(path, {}); }},
        {"line file",
         [](const QString& path) { return talvfiles::writeTexts(path, {QStringLiteral("Ann")}); }},
        {"sentence record",
         [](const QString& path) { return talvfiles::writeSentenceRecord(path, 2, {}); }},
        {"help record",
         [](const QString& path) {
             return fileio::writeRecord(path, talvfiles::HelpRecordLength, 1,
                                        QStringLiteral("Help"));
         }},
        {"reference",
         [](const QString& path) {
             return talvfiles::writeReference(path, QStringLiteral("Ann"));
         }},
        {"shared file",
         [](const QString& path) {
             return fileio::writeAll(path, "Ann\r\n", fileio::Access::Shared);
         }},
    };
    const QString path = file("written");
    if (existing) {
        writeBytes(path, "old\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::Permissions::fromInt(existing)));
    }
    // Set after the old file was made, so it bears on nothing but the write under test.
    const Umask masked(static_cast<mode_t>(mask));
    QVERIFY(writers.value(writer)(path).ok());
    // Without this a writer that did nothing would pass, since the untouched old file has the
    // expected mode already.
    QVERIFY(fileBytes(path) != "old\r\n");
    QCOMPARE(fileMode(path), mode);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"written"});
#endif
}

void TestDataFiles::aNewFileIsNotThereUntilItIsWhole_data()
{
    QTest::addColumn<fileio::Access>("access");
    QTest::addColumn<QString>("mode");
    QTest::newRow("the teacher's alone") << fileio::Access::Private << "0600";
    QTest::newRow("shared") << fileio::Access::Shared << "0664";
}

// What a program killed at the last moment before the copy takes its place leaves: no file,
// and before that a copy that none but those `access` names could open.
void TestDataFiles::aNewFileIsNotThereUntilItIsWhole()
{
    QFETCH(fileio::Access, access);
    QFETCH(QString, mode);
#ifndef Q_OS_WIN
    const Umask masked(002);
#endif
    const QString path = file("rfsmijo.doc");
    // Declared before the maker is set, since the lambda holds a reference to it.
    WatchedSaveFile::Seen seen;
    fileio::setSaveFileMaker(
        [&seen](const QString& at) { return std::make_unique<WatchedSaveFile>(at, &seen); });
    const fileio::Outcome written = fileio::writeAll(path, "Ann is kind.\r\n", access);
    // The maker is shared by all writes. It is put back before the first check, because a failing
    // check returns at once and would leave a maker pointing at a variable that no longer exists.
    fileio::setSaveFileMaker({});
    QVERIFY(written.ok());
    QVERIFY(!seen.fileStood);
#ifndef Q_OS_WIN
    // The copy must have its final mode before any text is in it, or others could open it during
    // the write.
    QCOMPARE(seen.modeAtFirstWrite, mode);
#endif
    QCOMPARE(fileBytes(path), QByteArray("Ann is kind.\r\n"));
}

// A leftover is one of our own file names, a dot and six letters of mixed case. The rows that must
// stay break one part each: a digit, seven letters, no dot, a foreign name, or a plain word such
// as backup, BACKUP or Backup, which has six letters too.
void TestDataFiles::leftoversOfCutWritesAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    // A copy beside each kind of file of ours, with letters as Qt draws them.
    for (const char* name :
         {"rfsen.dat.qWzKpa", "talvinfo.dat.AxOzTs", "talvdraft.csv.zKlfaQ",
          "classlists.csv.AseGQI", "classlistchoices.csv.AqsdsM", "talvdestinations.csv.mNbVcX",
          "talvnames.dat.PoIuyT", "talvhhh.hlp.wErTyU", "rfsmijo.doc.LkJhGf", "rfsmijo.pdf.zXcVbN"})
        QTest::newRow(name) << name << true;
    // Files of the teacher's own, or of another program.
    for (const char* name :
         {"rfsen.dat.bak", "rfsen.dat.backup", "rfsen.dat.BACKUP", "rfsen.dat.Backup",
          "rfsen.dat.qWzKp1", "rfsen.dat.qWzKpaB", "rfsen.dat-qWzKpa", "rfsen.datqWzKpa",
          "notes.txt.ab", "notes.txt.qWzKpa", "smijo.doc.qWzKpa", "rfsen.dat.qWzKpa.doc", ".qWzKpa",
          "RFSEN.DAT.qWzKpa"})
        QTest::newRow(name) << name << false;
}

void TestDataFiles::leftoversOfCutWritesAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    writeBytes(file("rfsen.dat"), "bank");
    writeBytes(file(name), "a copy");
    // Its name fits the pattern of a leftover, but it is a folder and must survive.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("talvinfo.dat.FoLdEr")));

    // ownFile decides which names are ours, so fileio needs no list of them. The full paths of
    // what was removed are returned.
    const QStringList gone = fileio::removeLeftovers(dir->path(), talvfiles::ownFile);
    QCOMPARE(gone, removed ? QStringList{file(name)} : QStringList());
    QCOMPARE(QFileInfo::exists(file(name)), !removed);
    QCOMPARE(fileBytes(file("rfsen.dat")), QByteArray("bank"));
    QVERIFY(QFileInfo(file("talvinfo.dat.FoLdEr")).isDir());
}

void TestDataFiles::charactersTheCodePageCannotHoldAreNotDropped()
{
    // A line file takes them in UTF-8; a record file keeps one byte a character and refuses.
    writeBytes(file("std.dat"), "old\r\n");
    QVERIFY(talvfiles::writeTexts(file("std.dat"), {QString::fromUtf8("Łukasz")}).ok());
    // Ł is not in Windows-1252, so the line file goes over to UTF-8, where it takes the two bytes
    // C5 81.
    QCOMPARE(fileBytes(file("std.dat")), QByteArray("\xc5\x81ukasz\r\n"));
    talvfiles::SentenceFieldsArray fields;
    // A record is found by counting bytes. A character of two bytes would push all later fields
    // out of place, so the write is refused and the file is not even created.
    fields[1] = QString::fromUtf8("Ω");
    QVERIFY(!talvfiles::writeSentenceRecord(file("b.dat"), 1, fields).ok());
    QVERIFY(!QFile::exists(file("b.dat")));
}

void TestDataFiles::messagesNameTheFile()
{
    const QString path = file("talvnames.dat");
    // 125 is the full names file: ten types of eleven lines make 110, and fifteen further values
    // follow.
    const fileio::Lines missing = fileio::readLines(path, 125);
    QCOMPARE(fileio::message(QStringLiteral("names file"), path, missing.outcome,
                             QStringLiteral("The names are left empty.")),
             QStringLiteral("The names file \"%1\" cannot be found. The names are left empty.")
                 .arg(QDir::toNativeSeparators(path)));
    writeBytes(path, "a\r\n");
    const fileio::Lines shortFile = fileio::readLines(path, 125);
    QCOMPARE(fileio::message(QStringLiteral("names file"), path, shortFile.outcome),
             QStringLiteral("The names file \"%1\" is incomplete: it holds 1 of its 125 values.")
                 .arg(QDir::toNativeSeparators(path)));
    // A good outcome gives an empty message, so the text can be asked for without testing the
    // outcome first.
    QCOMPARE(fileio::message(QStringLiteral("names file"), path, fileio::Outcome{}), QString());
    // A full disk is told in words of its own.
    const fileio::Outcome full{fileio::Problem::DiskFull, QString()};
    QCOMPARE(fileio::message(QStringLiteral("names file"), path, full),
             QStringLiteral("The disk that holds \"%1\" is full, so it was not saved; the file as "
                            "it was is kept. Free some space and try again.")
                 .arg(QDir::toNativeSeparators(path)));
    // The caller's own sentence is added at the end after a blank, as with the missing file above;
    // left out, the message ends without a trailing blank.
    QCOMPARE(fileio::message(QStringLiteral("names file"), path, full,
                             QStringLiteral("The names are as they were.")),
             QStringLiteral("The disk that holds \"%1\" is full, so it was not saved; the file as "
                            "it was is kept. Free some space and try again. The names are as they "
                            "were.")
                 .arg(QDir::toNativeSeparators(path)));
}

// Runs the tests without an application object, so none of them may need one. The .moc file is
// included because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_APPLESS_MAIN(TestDataFiles)
#include "tst_talvfiles.moc"
