#pragma once

#include "core/csvtable.h"
#include "core/destination.h"
#include "core/studentfacts.h"
#include "core/studentname.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Class lists: the students of a class, brought in from a table that a school information
// system or a spreadsheet exported, each with the state of the reference written for them.
namespace classlists {

// The details a class list holds of each student: the student's details, then their facts
// (studentfacts), in the order of its file.
enum Detail {
    GivenName,
    FamilyName,
    Gender,
    Class,
    TimeAtSchool,
    EnrolmentDate,
    LeavingDate,
    PreviousSchool,
    Clubs,
    Sports,
    FinalYearLevel,
    Course,
    Provider,
    Grades,
    Attendance,
    Awards,
    WorkExperience,
    DetailCount
};
inline constexpr int FirstFact = Course;
static_assert(DetailCount - FirstFact == studentfacts::Count);

// "given name", "family name", "gender", "class", "time at school", "enrolment month/year",
// "leaving month/year", "previous school", "clubs", "sports", "final year level", then the
// facts as studentfacts::factName() names them.
QString detailName(int detail);

struct Student {
    std::array<QString, DetailCount> details;
    QString referenceFile; // the reference saved for the student from the list; empty until then
    QDate written;         // the day it was saved
    // Where that reference went: the destination the next one begins with.
    destination::Destination destination = destination::AsTheBankWritesIt;

    StudentName name() const;
    studentfacts::Facts facts() const;
};

struct ClassList {
    QString name;
    QList<Student> students;
};

// What each student begun from a class list takes unless they have a value of their own; the
// writer's name and position for every reference of the class. Empty: none set.
struct Defaults {
    QString leaving; // leaving month/year
    QString timeAtSchool;
    std::optional<destination::Destination> destination;
    QString writerName;
    QString writerPosition;
    bool operator==(const Defaults&) const = default;
};

// Every class list, the one chosen, and the column each detail was last imported from.
struct Lists {
    Lists();

    QList<ClassList> lists;
    QString chosen;
    std::array<QString, DetailCount> columns;
    // The defaults of each list, by its name.
    QHash<QString, Defaults> defaults;
    // Another for each Lists made and each list replaced, and the same for a copy: what is
    // built from the students (the names the spelling accepts) is built again only when the
    // version or the list chosen changes.
    quint64 version;

    ClassList* find(const QString& name);
    // The chosen list; null when there is none.
    const ClassList* current() const;
    // Puts `list` in the place of the list of its name, or after the others, and chooses it.
    // A student of the same name in both keeps the reference written from the old list.
    void replace(ClassList list);
};

// "M", "Male" and "Boy" give "M"; "F", "Female" and "Girl" give "F"; "X", "N", "Non-binary",
// "Nonbinary" and "Other" give "X"; in any case and with blanks around; any other value gives
// an empty text.
QString genderOf(const QString& value);

// A date given as a day, day first ("01/09/2019", "1.9.2019") or year first ("2019-09-01"),
// possibly with a time after it, as its month and year in words: "September 2019". Anything
// else comes back as it stands.
QString monthAndYear(const QString& value);

// The column of a table each detail is taken from; -1 for none.
using Mapping = std::array<int, DetailCount>;
using Columns = std::array<QString, DetailCount>; // header names, empty for none

// Each detail from the column `remembered` names, when the header holds it, else from the
// first column whose header commonly names it ("Forename", "First name", "Surname", "Legal
// Surname", "Gender", "Sex", "Reg Group", "Form", "Admission Date", ...). Headers compare
// without case, blanks or punctuation; no column serves two details.
Mapping guessMapping(const QStringList& header, const Columns& remembered);

// The header names a mapping takes the details from, to remember it.
Columns columnsOf(const QStringList& header, const Mapping& mapping);

// The most an import takes: a class of more students is no class list, and a longer value no
// student's detail. Neither is read further than it takes to tell.
inline constexpr int MostStudents = 10000;
inline constexpr int LongestValue = 1000;

// A table exported for import, or rows copied from a spreadsheet (csvtable::parseExport),
// read no further than those limits allow.
csvtable::Table readExport(const QByteArray& bytes, const csvtable::Progress& progress = {});

// Why the table's rows from `firstRow` on are more students than a class list holds:
// "there are more than 10,000 rows of students; a class list holds 10,000 at most"; empty
// when they are not.
QString tooManyStudents(const csvtable::Table& table, int firstRow);

struct Import {
    QList<Student> students;
    QList<int> skippedLines;  // rows with values but without a given or a family name
    QStringList otherGenders; // gender values that are neither, each once, in order
};

// The students of the table's rows from `firstRow` on. Values lose the blanks around them;
// the gender is genderOf() the value, else what `chosenGenders` gives for it, else empty; the
// enrolment and leaving dates go through monthAndYear(), the attendance through
// studentfacts::attendance(). Rows with no value are left out.
Import importRows(const csvtable::Table& table, int firstRow, const Mapping& mapping,
                  const QHash<QString, QString>& chosenGenders);

// The files of the class lists in the data folder: the lists file holds a row a student,
// headed "list", the names of the student's details, "reference file", "written" (yyyy-MM-dd)
// and, once a reference to another destination than the bank's own is written from a list or
// a student has a fact, "destination" (a file without it reads as the bank's own), and once a
// student has a fact, the names of the facts; the choices
// file holds the chosen list and the remembered columns, a setting a row; the defaults file
// a row for each list with defaults:
//   list,leaving month/year,time at school,destination,writer's name,writer's position
//   13B,July 2027,two years,UCAS,J. M. Brown,Head of Sixth Form
inline constexpr char16_t ListsFile[] = u"classlists.csv";
inline constexpr char16_t ChoicesFile[] = u"classlistchoices.csv";
inline constexpr char16_t DefaultsFile[] = u"classdefaults.csv";

// Reads the files from `folder` (ending in a separator); when the list chosen is not there,
// the first is chosen. A missing file reads as nothing; a damaged one is kept aside
// (fileio::keepAside), and the messages that tell the teacher so are appended. A file that
// cannot be read is never written over.
Lists read(const QString& folder, QStringList* messages);
// Writes the files; the message for the teacher when one cannot be written, else empty.
QString write(const QString& folder, const Lists& lists, const QString& consequence);

} // namespace classlists
