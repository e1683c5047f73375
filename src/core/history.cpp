#include "core/history.h"

#include "core/csvtable.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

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

// One copy of each text, for all the rows that hold it: the names and the classes of a long
// history are few, each on many rows, and a copy of its own for each row would take far more
// memory than the file.
class SharedTexts {
public:
    QString operator()(const QString& text)
    {
        if (text.isEmpty())
            return QString();
        auto known = texts.constFind(text);
        if (known == texts.cend())
            known = texts.insert(text);
        return *known;
    }

private:
    QSet<QString> texts;
};

Entry entryOf(const QStringList& fields, SharedTexts& shared)
{
    Entry entry;
    entry.date = QDate::fromString(fields[DateColumn], Qt::ISODate);
    entry.student = {shared(fields[GivenColumn]), shared(fields[FamilyColumn])};
    entry.className = shared(fields[ClassColumn]);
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

// What a row is added to.
struct Layout {
    bool begun = false; // it has its heading; a file without one begins anew
    bool withDestination = false;
    bool endsLine = false; // its last byte is a line feed
    qint64 size = 0;
};

Seen seenNow(const QString& path, qint64 size, bool withDestination)
{
    return {size, QFileInfo(path).lastModified(), withDestination};
}

// Whether the first line of `bytes` is the heading of the layout with the destination, or of
// the older one.
bool headedBy(QByteArrayView bytes, bool withDestination)
{
    const auto lineEnd =
        std::find_if(bytes.cbegin(), bytes.cend(), [](char c) { return c == '\r' || c == '\n'; });
    const csvtable::Table first =
        csvtable::parse(bytes.first(lineEnd - bytes.cbegin()).toByteArray());
    return first.rows.size() == 1 && first.rows.first().fields == heading(withDestination);
}

// The file's layout when it is still as seen: of the same size and time of change, and its
// first line the heading. Only that line and the last byte are read.
std::optional<Layout> stillAsSeen(const QString& path, const Seen& seen)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != seen.size || info.lastModified() != seen.modified)
        return std::nullopt;
    // Unbuffered, or Qt would read ahead far beyond the heading.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // A heading as a spreadsheet saves it, its values quoted, is a few bytes longer.
    if (!headedBy(file.read(2 * csvtable::row(heading()).size()), seen.withDestination))
        return std::nullopt;
    char last = 0;
    if (!file.seek(seen.size - 1) || !file.getChar(&last))
        return std::nullopt;
    return Layout{true, seen.withDestination, last == '\n', seen.size};
}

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
    // Looked at before it is read, so that a change while it is read is one since it was seen.
    const QFileInfo before(path);
    const qint64 size = before.size();
    const QDateTime modified = before.lastModified();
    // Each row made an entry as it is read, so that no table of all the values is kept.
    QList<Entry> entries;
    SharedTexts shared;
    const csvtable::OwnFile file =
        csvtable::readOwnFile(path, heading(), HeadingOf, 1, [&](csvtable::Row&& row) {
            entries.append(entryOf(row.fields, shared));
        });
    Read read{{}, file.outcome, file.keptAs, {}};
    if (file.outcome.ok()) {
        read.entries = std::move(entries);
        if (file.columns > 0)
            read.seen = {size, modified, file.columns == heading().size()};
    }
    return read;
}

namespace {

// The layout of a file the entry's row can be appended to as it stands, without reading it.
std::optional<Layout> appendableAsSeen(const QString& path, const Entry& entry, const Seen& seen)
{
    std::optional<Layout> layout = stillAsSeen(path, seen);
    // The first reference to another destination rewrites the file: it is read whole for that.
    if (layout && entry.destination != destination::AsTheBankWritesIt && !layout->withDestination)
        layout.reset();
    return layout;
}

} // namespace

bool appendsAlone(const QString& path, const Entry& entry, const Seen& seen)
{
    return appendableAsSeen(path, entry, seen).has_value();
}

fileio::Outcome append(const QString& path, const Entry& entry, Seen* seen)
{
    Seen unseen;
    Seen& known = seen ? *seen : unseen;
    const bool otherDestination = entry.destination != destination::AsTheBankWritesIt;
    std::optional<Layout> layout = appendableAsSeen(path, entry, known);
    known = {};
    // The rows of a file without the destination column given it, when this entry is the first
    // to another destination; made as the file is checked.
    QByteArray rewritten;
    if (!layout) {
        fileio::Outcome read;
        const QByteArray bytes = fileio::readAll(path, &read);
        if (read.problem == fileio::Problem::Unreadable)
            return fileio::Outcome{fileio::Problem::Unwritable, read.reason};
        const bool rewrite = otherDestination && !headedBy(bytes, true);
        const csvtable::OwnFile file =
            csvtable::ownRows(bytes, heading(), HeadingOf, 1, [&](csvtable::Row&& row) {
                if (rewrite) {
                    row.fields.last() = destination::nameOf(destination::AsTheBankWritesIt);
                    rewritten += csvtable::row(row.fields);
                }
            });
        if (!file.outcome.ok())
            return file.outcome;
        layout = Layout{file.columns > 0, file.columns == heading().size(), bytes.endsWith('\n'),
                        bytes.size()};
    }
    // The bank's own references keep the older layout, so that a teacher who never chooses a
    // destination keeps the file of before.
    const bool withDestination = layout->withDestination || otherDestination;
    const QByteArray added = csvtable::row(fieldsOf(entry, withDestination));
    QByteArray bytes;
    if (!layout->begun) {
        // A file of blank lines or a byte-order mark alone has no heading yet: it begins anew.
        bytes = csvtable::row(heading(withDestination)) + added;
    } else if (!layout->withDestination && withDestination) {
        // The first reference to another destination gives every row the column.
        bytes = csvtable::row(heading()) + rewritten + added;
    } else {
        const QByteArray row = layout->endsLine ? added : "\r\n" + added;
        const fileio::Outcome appended = fileio::append(path, row);
        if (appended.ok())
            known = seenNow(path, layout->size + row.size(), withDestination);
        return appended;
    }
    const fileio::Outcome written = fileio::writeAll(path, bytes);
    if (written.ok())
        known = seenNow(path, bytes.size(), withDestination);
    return written;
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
