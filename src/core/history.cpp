#include "core/history.h"

#include "core/csvtable.h"

#include <QSet>

namespace history {

namespace {

// The heading of the layout with the destination, or of the older one without it.
QStringList heading(bool withDestination = true)
{
    QStringList names{QStringLiteral("date"), QStringLiteral("given name"),
                      QStringLiteral("family name"), QStringLiteral("class"),
                      QStringLiteral("file")};
    for (int k = 1; k <= Sentences; ++k)
        names << QStringLiteral("type %1").arg(k) << QStringLiteral("variant %1").arg(k);
    if (withDestination)
        names << QStringLiteral("destination");
    return names;
}

constexpr int DateColumn = 0, GivenColumn = 1, FamilyColumn = 2, ClassColumn = 3, FileColumn = 4,
              FirstSentenceColumn = 5, DestinationColumn = FirstSentenceColumn + 2 * Sentences;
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
        entry.sentences[k] =
            choiceOf(fields[FirstSentenceColumn + 2 * k], fields[FirstSentenceColumn + 2 * k + 1]);
    }
    entry.destination = destination::named(fields[DestinationColumn]);
    return entry;
}

QStringList fieldsOf(const Entry& entry, bool withDestination)
{
    QStringList fields{entry.date.toString(Qt::ISODate), entry.student.given, entry.student.family,
                       entry.className, entry.file};
    for (const Choice& choice : entry.sentences)
        fields << fieldsOf(choice);
    if (withDestination)
        fields << destination::nameOf(entry.destination);
    return fields;
}

// What a damaged file's heading is said not to be the heading of.
const QString HeadingOf = QStringLiteral("history");

} // namespace

QStringList fieldsOf(const Choice& choice)
{
    if (choice.type <= 0)
        return {QString(), QString()};
    return {QString::number(choice.type), choice.edited ? Edited : QString::number(choice.variant)};
}

Choice choiceOf(const QString& type, const QString& variant)
{
    Choice choice;
    choice.type = numberIn(type);
    choice.edited = choice.type > 0 && variant == Edited;
    choice.variant = choice.type > 0 ? numberIn(variant) : 0;
    return choice;
}

Read load(const QString& path)
{
    const csvtable::OwnFile file = csvtable::readOwnFile(path, heading(), HeadingOf, 1);
    Read read{{}, file.outcome, file.keptAs};
    read.entries.reserve(file.rows.size());
    for (const csvtable::Row& row : file.rows)
        read.entries.append(entryOf(row.fields));
    return read;
}

fileio::Outcome append(const QString& path, const Entry& entry)
{
    fileio::Outcome read;
    QByteArray bytes = fileio::readAll(path, &read);
    if (read.problem == fileio::Problem::Unreadable)
        return fileio::Outcome{fileio::Problem::Unwritable, read.reason};
    if (const QString damage = csvtable::damageOf(bytes, heading(), HeadingOf, 1);
        !damage.isEmpty())
        return fileio::Outcome{fileio::Problem::Damaged, damage};
    const csvtable::Table table = csvtable::parse(bytes);
    const bool older = table.rows.isEmpty() || table.rows.first().fields != heading();
    // The bank's own references keep the older layout, so that a teacher who never chooses a
    // destination keeps the file of before.
    const bool withDestination = !older || entry.destination != destination::AsTheBankWritesIt;
    if (table.rows.isEmpty()) {
        // A file of blank lines or a byte-order mark alone has no heading yet: it begins anew.
        bytes = csvtable::row(heading(withDestination));
    } else if (older && withDestination) {
        // The first reference to another destination gives every row the column.
        QString damage;
        bytes = csvtable::row(heading());
        for (csvtable::Row row : csvtable::rowsUnder(table, heading(), HeadingOf, &damage, 1)) {
            row.fields.last() = destination::nameOf(destination::AsTheBankWritesIt);
            bytes += csvtable::row(row.fields);
        }
    } else if (!bytes.endsWith('\n')) {
        bytes += "\r\n";
    }
    return fileio::writeAll(path, bytes + csvtable::row(fieldsOf(entry, withDestination)));
}

std::array<Choice, Sentences> sentencesAsSaved(const QString& text, std::span<const QString> chosen,
                                               std::span<const Choice> choices)
{
    const QString saved = text.simplified();
    std::array<Choice, Sentences> sentences;
    for (size_t k = 0; k < sentences.size() && k < choices.size(); ++k) {
        sentences[k] = choices[k];
        if (choices[k].type > 0 && k < chosen.size() && !saved.contains(chosen[k].simplified()))
            sentences[k].edited = true;
    }
    return sentences;
}

StudentNames students(const QList<Entry>& entries)
{
    StudentNames names;
    QSet<QString> seen;
    for (const Entry& entry : entries) {
        const QString key = entry.student.key();
        if (!seen.contains(key)) {
            seen.insert(key);
            names.append(entry.student);
        }
    }
    return names;
}

} // namespace history
