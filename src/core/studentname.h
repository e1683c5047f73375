#pragma once

#include <QList>
#include <QString>

// A student as the reference check, the history and the marks name them.
struct StudentName {
    QString given;
    QString family;

    // "Ann Cole"; either part may be empty.
    QString full() const;
    // What tells two students apart: the full name with its case, its blanks and the way
    // its accents are written left out, so that "ann  cole" is Ann Cole.
    QString key() const;

    bool operator==(const StudentName&) const = default;
};

using StudentNames = QList<StudentName>;
