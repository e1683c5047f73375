/*
 * Keeps a student's six facts in a CSV file of one heading row and one value row. factName()
 * supplies the heading for both read() and write(), so changing a name there also changes the
 * heading that existing files are read against.
 */
#include "core/studentfacts.h"

#include "core/csvtable.h"

#include <QRegularExpression>

namespace studentfacts {

namespace {

QStringList heading()
{
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names.append(factName(i));
    return names;
}

} // namespace

QString factName(int index)
{
    static const char16_t* const names[Count] = {
        u"course or post applied for", u"university, college or employer",
        u"subjects and grades",        u"attendance",
        u"achievements and awards",    u"work experience"};
    return index >= 0 && index < Count ? QString::fromUtf16(names[index]) : QString();
}

Read read(const QString& path)
{
    const csvtable::OwnFile file =
        csvtable::readOwnFile(path, heading(), QStringLiteral("student's facts"));
    Read read{{}, file.outcome, file.keptAs};
    // Without a row the facts stay empty strings; rows after the first are ignored.
    if (!file.rows.isEmpty()) {
        for (int i = 0; i < Count; ++i)
            read.facts[i] = file.rows.first().fields[i];
    }
    return read;
}

fileio::Outcome write(const QString& path, const Facts& facts)
{
    return fileio::writeAll(path, csvtable::row(heading()) +
                                      csvtable::row(QStringList(facts.begin(), facts.end())));
}

QString attendance(const QString& value)
{
    // " 95.5 " becomes "95.5%", while "96 %", "95,5" and "good" come back untouched, blanks
    // included.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+(\\.\\d+)?\\s*$"));
    return number.match(value).hasMatch() ? value.trimmed() + u'%' : value;
}

} // namespace studentfacts
