#include "history.h"

#include "csvtable.h"

namespace history {

namespace {

QStringList heading()
{
    QStringList names{QStringLiteral("date"), QStringLiteral("given name"),
                      QStringLiteral("family name"), QStringLiteral("class"),
                      QStringLiteral("file")};
    for (int k = 1; k <= Sentences; ++k)
        names << QStringLiteral("type %1").arg(k) << QStringLiteral("variant %1").arg(k);
    return names;
}

constexpr int DateColumn = 0, GivenColumn = 1, FamilyColumn = 2, ClassColumn = 3, FileColumn = 4,
              FirstSentenceColumn = 5;
const QString Edited = QStringLiteral("edited");

int numberIn(const QString& field)
{
    bool ok = false;
    const int number = field.toInt(&ok);
    return ok && number > 0 ? number : 0;
}

Entry entryOf(const QStringList& fields)
{
    Entry entry;
    entry.date = QDate::fromString(fields[DateColumn], Qt::ISODate);
    entry.student = {fields[GivenColumn], fields[FamilyColumn]};
    entry.className = fields[ClassColumn];
    entry.file = fields[FileColumn];
    for (int k = 0; k < Sentences; ++k) {
        Choice& choice = entry.sentences[k];
        choice.type = numberIn(fields[FirstSentenceColumn + 2 * k]);
        const QString& variant = fields[FirstSentenceColumn + 2 * k + 1];
        choice.edited = choice.type > 0 && variant == Edited;
        choice.variant = choice.type > 0 ? numberIn(variant) : 0;
    }
    return entry;
}

QStringList fieldsOf(const Entry& entry)
{
    QStringList fields{entry.date.toString(Qt::ISODate), entry.student.given, entry.student.family,
                       entry.className, entry.file};
    for (const Choice& choice : entry.sentences) {
        if (choice.type <= 0)
            fields << QString() << QString();
        else
            fields << QString::number(choice.type)
                   << (choice.edited ? Edited : QString::number(choice.variant));
    }
    return fields;
}

datafile::Outcome damaged(const QString& reason)
{
    return datafile::Outcome{datafile::Problem::Damaged, reason};
}

// The entries of the file's bytes, or why they cannot be trusted.
QList<Entry> entriesOf(const QByteArray& bytes, datafile::Outcome* outcome)
{
    const csvtable::Table table = csvtable::parse(bytes);
    QString damage = table.error;
    const QList<csvtable::Row> rows =
        table.ok() ? csvtable::rowsUnder(table, heading(), QStringLiteral("history"), &damage)
                   : QList<csvtable::Row>();
    if (!damage.isEmpty()) {
        *outcome = damaged(damage);
        return {};
    }
    QList<Entry> entries;
    entries.reserve(rows.size());
    for (const csvtable::Row& row : rows)
        entries.append(entryOf(row.fields));
    return entries;
}

} // namespace

Read load(const QString& path)
{
    Read read;
    const QByteArray bytes = datafile::readAll(path, &read.outcome);
    if (read.outcome.problem == datafile::Problem::Missing) {
        read.outcome = datafile::Outcome{};
        return read;
    }
    if (!read.outcome.ok())
        return read;
    read.entries = entriesOf(bytes, &read.outcome);
    if (read.outcome.problem == datafile::Problem::Damaged)
        read.keptAs = datafile::keepAside(path);
    return read;
}

datafile::Outcome append(const QString& path, const Entry& entry)
{
    datafile::Outcome read;
    QByteArray bytes = datafile::readAll(path, &read);
    if (read.problem == datafile::Problem::Unreadable)
        return datafile::Outcome{datafile::Problem::Unwritable, read.reason};
    entriesOf(bytes, &read);
    if (read.problem == datafile::Problem::Damaged)
        return read;
    if (bytes.isEmpty())
        bytes = csvtable::row(heading());
    else if (!bytes.endsWith('\n'))
        bytes += "\r\n";
    return datafile::writeAll(path, bytes + csvtable::row(fieldsOf(entry)));
}

} // namespace history
