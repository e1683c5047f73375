#include "history.h"

#include "csvtable.h"

#include <QSet>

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

// What a damaged file's heading is said not to be the heading of.
const QString HeadingOf = QStringLiteral("history");

} // namespace

Read load(const QString& path)
{
    const csvtable::OwnFile file = csvtable::readOwnFile(path, heading(), HeadingOf);
    Read read{{}, file.outcome, file.keptAs};
    read.entries.reserve(file.rows.size());
    for (const csvtable::Row& row : file.rows)
        read.entries.append(entryOf(row.fields));
    return read;
}

datafile::Outcome append(const QString& path, const Entry& entry)
{
    datafile::Outcome read;
    QByteArray bytes = datafile::readAll(path, &read);
    if (read.problem == datafile::Problem::Unreadable)
        return datafile::Outcome{datafile::Problem::Unwritable, read.reason};
    if (const QString damage = csvtable::damageOf(bytes, heading(), HeadingOf); !damage.isEmpty())
        return datafile::Outcome{datafile::Problem::Damaged, damage};
    // Blank lines or a byte-order mark alone hold no heading to go on from.
    if (QByteArrayView(bytes).sliced(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0).trimmed().isEmpty())
        bytes = csvtable::row(heading());
    else if (!bytes.endsWith('\n'))
        bytes += "\r\n";
    return datafile::writeAll(path, bytes + csvtable::row(fieldsOf(entry)));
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
