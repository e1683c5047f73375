#pragma once

#include "core/fileio.h"

#include <QString>
#include <QStringList>

#include <array>

// The program's files: their names, layouts, readers and writers.
namespace talvfiles {

// The data files lie in the data folder; their full name is the folder prefix followed
// directly by the file name.
inline constexpr char16_t NamesFile[] = u"talvnames.dat";
inline constexpr char16_t LegendFile[] = u"sss.txt";
inline constexpr char16_t StudentFile[] = u"std.dat";
inline constexpr char16_t SentenceBankFile[] = u"rfsen.dat";
inline constexpr char16_t HelpTopicsFile[] = u"talvhelp.dat";
inline constexpr char16_t HelpTextsFile[] = u"talvhhh.hlp";
inline constexpr char16_t SettingsFile[] = u"talvinfo.dat";
// Files of our own in the data folder.
inline constexpr char16_t PersonalWordsFile[] = u"talvwords.txt";

// Whether a file named `name` is one TALV writes whole in its folders: a data file, the
// settings, a file of our own (classlists.csv, talvdraft.csv, ...) or a reference by its
// naming rule (rf….doc, and rf….pdf beside it). Names are compared as TALV spells them.
bool ownFile(const QString& name);

// What each file is called in messages to the teacher.
inline constexpr char16_t SettingsWhat[] = u"settings file";
inline constexpr char16_t NamesWhat[] = u"names file";
inline constexpr char16_t LegendWhat[] = u"placeholder legend";
inline constexpr char16_t StudentWhat[] = u"student details file";
inline constexpr char16_t SentenceBankWhat[] = u"sentence bank";
inline constexpr char16_t HelpTopicsWhat[] = u"help topic list";
inline constexpr char16_t HelpTextsWhat[] = u"help texts file";
inline constexpr char16_t ReferenceWhat[] = u"reference file";
inline constexpr char16_t ReferencePdfWhat[] = u"reference PDF";
inline constexpr char16_t PersonalWordsWhat[] = u"personal word list";

inline constexpr int SettingsValues = 9;
inline constexpr int SentenceTypes = 10; // the types of the names file, one for each sentence
inline constexpr int Variants = 10;      // of each type
inline constexpr int ExtraNameValues = 15;
inline constexpr int NamesValues = SentenceTypes * (1 + Variants) + ExtraNameValues;
inline constexpr int LegendValues = 25;
inline constexpr int StudentValues = 14;
inline constexpr int HelpTopicValues = 30;

inline constexpr int SentenceFields = 11; // field 0 and the ten wordings
inline constexpr int SentenceFieldLength = 500;
inline constexpr int SentenceRecordLength = SentenceFields * SentenceFieldLength;
inline constexpr int HelpRecordLength = 1200;

// The nine values of the settings file, in file order.
struct Settings {
    QString SchoolName;
    QString WriterName;
    double SettingsValue3 = 0;
    double SentenceCount = 0;
    double VariantCount = 0;
    double SettingsValue6 = 0;
    QString DataPath;
    QString SavePath;
    QString SignatureName;
};

struct SettingsRead {
    Settings settings;
    fileio::Outcome outcome;
};
// A value of lines 3 to 6 that is not a number reads as 0.
SettingsRead readSettings(const QString& path);
fileio::Outcome writeSettings(const QString& path, const Settings& settings);

// The names of the sentence types and of their variants, and the further values of the names
// file, each addressed from 1: TypeNames[t], VariantNames[t][v], ExtraNames[e]. The tables have
// room for 20 types of 20 variants and 30 further values; the file holds types and variants 1
// to 10 and further values 1 to 15.
struct Names {
    std::array<QString, 21> TypeNames;
    std::array<std::array<QString, 21>, 21> VariantNames;
    std::array<QString, 31> ExtraNames;
};

// The line of the names file, from 1, that holds the name of type `type` (variant 0) or of its
// variant `variant`: type by type, each type's name followed by its variants' names; the
// further values follow the last variant of type 10.
//   namesLine(1) -> 1, namesLine(1, 10) -> 11, namesLine(2) -> 12, namesLine(10, 10) -> 110
int namesLine(int type, int variant = 0);

struct NamesRead {
    Names names;
    fileio::Outcome outcome;
};
NamesRead readNames(const QString& path);
fileio::Outcome writeNames(const QString& path, const Names& names);

// Values 3 to 14 of the student details file, in file order: the writer's position, the
// relationships phrase and the details of the student the reference is for.
struct StudentDetails {
    QString WriterPosition;
    QString RelationshipsPhrase;
    QString StudentGender;
    QString GivenName;
    QString FamilyName;
    QString EnrolmentDate;
    QString LeavingDate;
    QString TimeAtSchool;
    QString Clubs;
    QString Sports;
    QString FinalYearLevel;
    QString PreviousSchool;
    bool operator==(const StudentDetails&) const = default;
};

// The student details file: the school and the writer the details were saved with, then the
// details.
struct StudentDetailsRead {
    QString schoolName;
    QString writerName;
    StudentDetails details;
    fileio::Outcome outcome;
};
StudentDetailsRead readStudentDetails(const QString& path);
fileio::Outcome writeStudentDetails(const QString& path, const QString& schoolName,
                                    const QString& writerName, const StudentDetails& details);

// The placeholder legend, read only: its 25 lines in file order. A line describes one
// placeholder ("|05 he / she (within a sentence)"; the longest supplied is 50 characters), so
// no legend's value is longer than a wording of the bank, 500 characters. A longer one refuses
// the legend, every line empty and the reason naming the line (fileio::readLines), and the
// file is read no further than 25 lines of that length.
inline constexpr int LongestLegendValue = 500;
fileio::Lines readLegend(const QString& path);

// The help topic list, read only: up to 30 titles. A missing or short file gives the titles it
// holds, without the empty values that stand in for the missing ones.
fileio::Lines readHelpTopics(const QString& path);

// Line files of plain text values: written one text a line.
fileio::Outcome writeTexts(const QString& path, const QStringList& values);

// A text as a fixed field of a record file holds it: left-justified, padded with blanks or cut
// after `width` characters. A cut between the CR and the LF of a line break takes the CR too,
// so that no half line break is stored, to read back as a stray CR.
//   ("ab\r\ncd", 3) -> "ab ",  ("ab\r\ncd", 4) -> "ab\r\n",  ("ab", 4) -> "ab  "
QString fieldText(const QString& text, int width);

// One record of the sentence bank: field 0 and the ten wordings, 500 characters each, each
// written as fieldText() holds it.
using SentenceFieldsArray = std::array<QString, SentenceFields>;
SentenceFieldsArray readSentenceRecord(const QString& path, int record, fileio::Outcome* outcome);
fileio::Outcome writeSentenceRecord(const QString& path, int record,
                                    const SentenceFieldsArray& fields);

// One record of the help texts, 1200 characters, written as fieldText() holds it.
QString readHelpRecord(const QString& path, int record, fileio::Outcome* outcome);
fileio::Outcome writeHelpRecord(const QString& path, int record, const QString& text);

// What a school's IT staff set once for every account of a machine, read and never written: a
// file of "Name=value" lines (/etc/talv/defaults.ini) or the same values in the policy key of
// Windows. Names are matched in either case; "#" and ";" begin a comment line, a "[section]"
// line is passed over, blanks around a value and a pair of double quotes around it are no
// part of it. Nothing else is read as an escape: "\\srv\bank" is that folder.
//   SchoolName=Moorside Academy
//   BankFolder=/srv/talv/english
struct SchoolDefaults {
    QString schoolName; // SchoolName
    QString bankFolder; // BankFolder
    QString saveFolder; // SaveFolder
    // Where they were read: the file's full name or the key's path, said to the teacher.
    QString source;
    bool any() const;

    // Each value's name, with its field.
    struct Value {
        const char16_t* name;
        QString SchoolDefaults::*field;
    };
    static const std::array<Value, 3> Values;
};
// A missing file gives no defaults.
SchoolDefaults readSchoolDefaults(const QString& path);

// The reference: the box's text with CR LF line ends, then one CR LF, in the system's
// encoding so that a word processor reads it as it stands.
fileio::Outcome writeReference(const QString& path, const QString& boxText);

} // namespace talvfiles
