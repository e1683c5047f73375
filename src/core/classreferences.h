#pragma once

#include "core/classlists.h"
#include "core/destination.h"
#include "core/referencerecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The references of a class list: each student with the newest record of a reference written
// for them, and what a class's references are handed on as.
namespace classreferences {

struct StudentReference {
    classlists::Student student;
    std::optional<referencerecord::Listed> newest; // none when no reference was begun for them

    // The newest reference is saved (and may have been changed since).
    bool written() const
    {
        return newest && newest->record.stage == referencerecord::Stage::Written;
    }
};

// Each student of `list`, in its order, with the record of `records` last changed among those
// whose student is theirs (StudentName::key(): "ann  cole" is Ann Cole). Two students of one
// name on a list share their records.
QList<StudentReference> match(const classlists::ClassList& list,
                              const QList<referencerecord::Listed>& records);

// A record's sections as it was last put together: the school's section 1 and the agreed
// section 2 it keeps, and its text as section 3.
destination::SectionTexts sections(const referencerecord::Record& record);

// The names of the files the students' references go to, one a student in their order,
// ending in `suffix` (".pdf"): "Family, Given.pdf", or the one name a student has. Characters
// Windows refuses in a file name (\ / : * ? " < > | and control characters) become "-", and
// blanks and dots at either end go; a second student of the same name, in any case, gets
// "Family, Given (2).pdf"; a name Windows keeps for a device ("CON", "lpt1") gets a "-" after
// it; a student with no name is "student".
QStringList fileNames(const QList<StudentName>& students, const QString& suffix);

} // namespace classreferences
