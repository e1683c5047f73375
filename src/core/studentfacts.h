#pragma once

#include "core/fileio.h"

#include <QString>

#include <array>

// The facts a reader looks for first, beside the student's details: they fill slots 25 to 30
// of the substitution table. A file of our own beside the student details file, whose values
// never change for them: UTF-8 CSV with a heading, holding the last student's facts.
//   course or post applied for,"university, college or employer",subjects and grades, ...
//   Law,University of Leeds,"History A*, English A",96 %,Duke of Edinburgh's Award, ...
namespace studentfacts {

inline constexpr char16_t FileName[] = u"talvfacts.csv";
inline constexpr char16_t What[] = u"student's facts file";

inline constexpr int FirstSlot = 25;
inline constexpr int Count = 6;
using Facts = std::array<QString, Count>; // slots 25 to 30 in order

// "course or post applied for", "university, college or employer", "subjects and grades",
// "attendance", "achievements and awards", "work experience".
QString factName(int index);

struct Read {
    Facts facts;
    fileio::Outcome outcome; // a missing file is no problem: no facts yet
    QString keptAs;          // where a damaged file was moved
};
Read read(const QString& path);
fileio::Outcome write(const QString& path, const Facts& facts);

// An attendance given as a plain number ("96", "95.5") gains its per cent sign: "96%".
QString attendance(const QString& value);

} // namespace studentfacts
