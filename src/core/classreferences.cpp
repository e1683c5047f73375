/*
 * Pairs the students of a class list with their newest records, and gives the section texts and
 * file names their references are handed on with. Each function works from its arguments alone.
 * Both lists built here hold one entry per input student in the input's order, so callers can line
 * them up by index.
 */
#include "core/classreferences.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace classreferences {

QList<StudentReference> match(const classlists::ClassList& list,
                              const QList<referencerecord::Listed>& records)
{
    const QHash<QString, const referencerecord::Listed*> newest =
        referencerecord::newestByStudent(records);
    QList<StudentReference> matched;
    matched.reserve(list.students.size());
    for (const classlists::Student& student : list.students) {
        StudentReference reference{student, std::nullopt};
        // A key without a record gives a null pointer, which leaves `newest` unset. The record is
        // copied, so the result does not depend on `records` staying alive.
        if (const referencerecord::Listed* theirs = newest.value(student.name().key()))
            reference.newest = *theirs;
        matched.append(std::move(reference));
    }
    return matched;
}

destination::SectionTexts sections(const referencerecord::Record& record)
{
    return {record.section1, record.section2, record.text};
}

namespace {

// Replaces character for character, then trims both ends: " .A/B. " gives "A-B". A name of only
// dots and blanks gives an empty text, which fileNames() has to handle.
QString safeName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool refused =
            c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c);
        safe.append(refused ? u'-' : c);
    }
    // Windows drops a trailing dot or blank from a name, and a leading dot hides a file here.
    qsizetype from = 0;
    qsizetype to = safe.size();
    while (from < to && (safe[from] == u'.' || safe[from].isSpace()))
        ++from;
    while (to > from && (safe[to - 1] == u'.' || safe[to - 1].isSpace()))
        --to;
    return safe.mid(from, to - from);
}

} // namespace

QStringList fileNames(const QList<StudentName>& students, const QString& suffix)
{
    QStringList names;
    names.reserve(students.size());
    QSet<QString> taken; // folded, as Windows and macOS compare names
    for (const StudentName& student : students) {
        const QString family = safeName(student.family);
        const QString given = safeName(student.given);
        // With one part empty, the sum is just the other part, without a comma.
        QString base = family.isEmpty() || given.isEmpty() ? family + given
                                                           : family + QStringLiteral(", ") + given;
        if (base.isEmpty())
            base = QStringLiteral("student");
        // Windows keeps these names for devices, whatever follows the dot.
        static const QRegularExpression device(
            QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
            QRegularExpression::CaseInsensitiveOption);
        // Tested before the suffix is added, against the whole base: "Con" becomes "Con-", while
        // "Con, Ann" stays.
        if (device.match(base).hasMatch())
            base.append(u'-');
        QString name = base + suffix;
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        // The numbered name is recorded too, so a third namesake moves on to (3). Only the
        // comparison is folded: "COLE, ann" after "Cole, Ann" keeps its own capitals and gets "
        // (2)".
        taken.insert(name.toCaseFolded());
        names.append(name);
    }
    return names;
}

} // namespace classreferences
