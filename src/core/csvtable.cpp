#include "core/csvtable.h"

#include "core/cp1252.h"

#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>

#include <csv.h>

namespace csvtable {

namespace {

struct Reading {
    bool ours = false; // a file of our own, whose neutralised values are restored
    Limits limits;
    const RowTaker* take = nullptr;
    qsizetype rows = 0;    // handed to `take`
    qsizetype columns = 0; // of the last row, which the next one most likely has too
    QStringList fields;
    int line = 1;
    bool inRow = false;
    int rowLine = 0;   // where the row being read began
    int fieldLine = 0; // where the last value of the row ended, and so the next one begins
    int tooLong = 0;   // the line where a value longer than the limit begins
    bool full = false; // as many rows as the limit allows, and one more
    bool told = false; // to stop by the progress it is told

    int valueLine() const { return fields.isEmpty() ? rowLine : fieldLine; }
    bool stopped() const { return tooLong > 0 || full || told; }
};

// The characters of UTF-8 bytes: those that begin one.
qsizetype characters(QByteArrayView bytes)
{
    return std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

QString text(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    // fromUtf8 would drop a byte-order mark that begins a value.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytes);
    return QString::fromUtf8(bytes);
}

void onField(void* data, size_t size, void* reading)
{
    auto& r = *static_cast<Reading*>(reading);
    const QByteArrayView bytes(static_cast<const char*>(data), qsizetype(size));
    if (r.stopped())
        return;
    if (bytes.size() > r.limits.characters && characters(bytes) > r.limits.characters) {
        r.tooLong = r.valueLine();
        return;
    }
    if (r.fields.isEmpty())
        r.fields.reserve(r.columns);
    r.fields.append(r.ours ? restored(text(bytes)) : text(bytes));
    r.fieldLine = r.line;
}

void onRowEnd(int, void* reading)
{
    auto& r = *static_cast<Reading*>(reading);
    if (r.stopped())
        return;
    r.columns = r.fields.size();
    (*r.take)(Row{r.rowLine, std::move(r.fields)});
    r.fields = QStringList();
    r.inRow = false;
    r.full = ++r.rows > r.limits.rows;
}

bool lineBreaksOnly(QByteArrayView line)
{
    // Most lines hold a value at once: no need to count the whole of a long one.
    return std::all_of(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; });
}

int noBlanks(unsigned char)
{
    return 0; // blanks around a value are part of it
}

bool needsQuotes(const QString& field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
           field.contains(u'\n') || field.startsWith(u' ') || field.endsWith(u' ') ||
           field.startsWith(u'\t') || field.endsWith(u'\t') ||
           field.startsWith(u'\uFEFF'); // at the file's start it would read as a byte-order mark
}

// The line that begins `bytes`, with its end: a line ends in LF, in CR LF, or in a CR alone,
// as old Macs wrote it.
QByteArrayView firstLine(QByteArrayView bytes)
{
    // Found as memchr finds them: a record's long versions make long lines.
    const qsizetype lf = bytes.indexOf('\n');
    const qsizetype cr = (lf < 0 ? bytes : bytes.first(lf)).indexOf('\r');
    if (cr < 0)
        return lf < 0 ? bytes : bytes.first(lf + 1);
    return bytes.first(cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? cr + 2 : cr + 1);
}

bool endsLine(QByteArrayView line)
{
    return line.endsWith('\n') || line.endsWith('\r');
}

// The line the byte at `offset` is on, from 1.
int lineAt(QByteArrayView bytes, qsizetype offset)
{
    int line = 1;
    for (QByteArrayView rest = bytes.first(offset); !rest.isEmpty();) {
        const QByteArrayView l = firstLine(rest);
        line += endsLine(l);
        rest = rest.sliced(l.size());
    }
    return line;
}

// The first line that is not UTF-8, or 0. No character's bytes hold a CR or a line feed, so
// each line can be tried on its own.
int firstLineNotUtf8(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return 0;
    int line = 1;
    for (QByteArrayView rest = bytes; !rest.isEmpty(); ++line) {
        const QByteArrayView l = firstLine(rest);
        if (!l.isValidUtf8())
            return line;
        rest = rest.sliced(l.size());
    }
    return 0;
}

// Bytes that are not UTF-8 read as UTF-8, each bad byte as U+FFFD (as Qt's decoder makes it):
// the line of each, and whether UTF-8 characters stand around them.
struct Repaired {
    QByteArray bytes;
    QList<int> notUtf8;
    bool characters = false;
};

Repaired asUtf8(QByteArrayView bytes)
{
    static const QByteArray Replacement = QString(QChar::ReplacementCharacter).toUtf8();
    Repaired r;
    r.bytes.reserve(bytes.size());
    int line = 1;
    for (QByteArrayView rest = bytes; !rest.isEmpty(); ++line) {
        const QByteArrayView l = firstLine(rest);
        rest = rest.sliced(l.size());
        if (l.isValidUtf8()) {
            r.characters =
                r.characters || std::any_of(l.begin(), l.end(), [](char c) { return c & 0x80; });
            r.bytes += l;
            continue;
        }
        const QString text =
            QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(l);
        const qsizetype replaced = text.count(QChar::ReplacementCharacter) - l.count(Replacement);
        const qsizetype nonAscii =
            std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
        r.characters = r.characters || nonAscii > replaced;
        r.notUtf8.insert(r.notUtf8.size(), replaced, line);
        r.bytes += text.toUtf8();
    }
    return r;
}

// Quotes, then one of the characters that begin a formula.
bool beginsFormula(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i] == u'\'')
        ++i;
    return i < value.size() && QStringView(u"=+-@\t\r").contains(value[i]);
}

// Hands each row of `bytes` to `take` as it is read, and gives the error that ends the reading
// (as Table::error says it). Rows before a fault have been handed on by then.
QString read(QByteArrayView bytes, char separator, bool ours, const Limits& limits,
             const Progress& progress, const RowTaker& take)
{
    Reading r;
    r.ours = ours;
    r.limits = limits;
    r.take = &take;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    if (const int line = firstLineNotUtf8(rest))
        return QStringLiteral("line %1 is not UTF-8 text").arg(line);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return QStringLiteral("there is not enough memory to read it");
    csv_set_space_func(&parser, noBlanks);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // Line by line, so that the line of each row and of a fault is known.
    bool parsed = true;
    while (parsed && !r.stopped() && !rest.isEmpty()) {
        const QByteArrayView line = firstLine(rest);
        // A quoted value may run over lines; a row begins on the first line that holds it.
        if (!r.inRow && !lineBreaksOnly(line)) {
            r.inRow = true;
            r.rowLine = r.line;
        }
        // A part at a time, so that a value far too long is found before it is read whole.
        for (QByteArrayView part = line; parsed && !r.stopped() && !part.isEmpty();) {
            const QByteArrayView chunk = part.first(std::min(part.size(), qsizetype(4096)));
            parsed = csv_parse(&parser, chunk.data(), size_t(chunk.size()), onField, onRowEnd,
                               &r) == size_t(chunk.size());
            part = part.sliced(chunk.size());
            // No character takes more than four bytes.
            if (qsizetype(parser.entry_pos / 4) > r.limits.characters)
                r.tooLong = r.valueLine();
        }
        rest = rest.sliced(line.size());
        if (parsed && endsLine(line))
            ++r.line;
        // Told at each 64 KiB passed.
        const qsizetype done = bytes.size() - rest.size();
        if (progress && done / 65536 != (done - line.size()) / 65536)
            r.told = !progress(done, bytes.size());
    }
    const bool finished = parsed && (r.stopped() || csv_fini(&parser, onField, onRowEnd, &r) == 0);
    const int error = csv_error(&parser);
    csv_free(&parser);

    if (r.told)
        return QStringLiteral("its reading was stopped");
    if (r.tooLong > 0)
        return QStringLiteral("line %1 holds a value of more than %2 characters")
            .arg(r.tooLong)
            .arg(QLocale(QLocale::English).toString(r.limits.characters));
    if (parsed && !finished)
        return QStringLiteral("the quoted value that begins on line %1 is never closed")
            .arg(r.fields.isEmpty() ? r.rowLine : r.fieldLine);
    if (!parsed && error == CSV_EPARSE)
        return QStringLiteral("line %1 is not in the CSV layout").arg(r.line);
    if (!parsed)
        return QStringLiteral("there is not enough memory to read it");
    return QString();
}

// A table of the rows `bytes` hold, or of none and the error.
Table table(QByteArrayView bytes, char separator, bool ours, const Limits& limits = {},
            const Progress& progress = {})
{
    Table table;
    table.error = read(bytes, separator, ours, limits, progress,
                       [&](Row&& row) { table.rows.append(std::move(row)); });
    if (!table.ok())
        table.rows.clear();
    return table;
}

// The rows of a file of our own as they are read, checked against its heading as rowsUnder
// tells: the first is the heading, each as long as it. A row of an older layout is given the
// values it lacks.
class UnderHeading {
public:
    UnderHeading(const QStringList& heading, const QString& what, qsizetype added)
        : heading(heading), what(what), added(added)
    {
    }

    // Whether `row` is one below the heading, so far as the rows before it leave it sound.
    bool below(Row& row)
    {
        if (!damage.isEmpty())
            return false;
        if (columns == 0) {
            const QStringList& first = row.fields;
            older = first.size() < heading.size() && first.size() >= heading.size() - added &&
                    first == heading.mid(0, first.size());
            if (first != heading && !older)
                damage = QStringLiteral("its first line is not the heading of the ") + what;
            columns = first.size();
            return false;
        }
        if (row.fields.size() != columns) {
            damage = QStringLiteral("line %1 holds %2 %3 where %4 belong")
                         .arg(row.line)
                         .arg(row.fields.size())
                         .arg(row.fields.size() == 1 ? u"value" : u"values")
                         .arg(columns);
            return false;
        }
        if (older)
            row.fields.resize(heading.size());
        return true;
    }

    QString damage;
    qsizetype columns = 0; // of the heading row; 0 before it

private:
    const QStringList& heading;
    const QString& what;
    qsizetype added;
    bool older = false;
};

} // namespace

Table parse(const QByteArray& bytes)
{
    return table(bytes, ',', true);
}

Table parseExport(const QByteArray& input, const Limits& limits, const Progress& progress)
{
    QByteArray bytes = input;
    QList<int> notUtf8;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        bytes = QString(QStringDecoder(QStringDecoder::Utf16)(bytes)).toUtf8();
    } else if (!QByteArrayView(bytes).isValidUtf8()) {
        Repaired utf8 = asUtf8(bytes);
        const qsizetype lines = QSet<int>(utf8.notUtf8.begin(), utf8.notUtf8.end()).size();
        if (utf8.characters && (utf8.notUtf8.size() * 1000 <= bytes.size() || lines <= 10)) {
            bytes = std::move(utf8.bytes);
            notUtf8 = std::move(utf8.notUtf8);
        } else {
            bytes = cp1252::decode(bytes).toUtf8();
        }
    }
    Table table;
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        table.error = QStringLiteral("line %1 holds bytes that are not text, so it is not a table")
                          .arg(lineAt(bytes, nul));
        return table;
    }
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    std::array<std::pair<char, int>, 3> counts{{{',', 0}, {';', 0}, {'\t', 0}}};
    bool quoted = false;
    for (qsizetype i = start;
         i < bytes.size() && (quoted || (bytes[i] != '\n' && bytes[i] != '\r')); ++i) {
        quoted = quoted != (bytes[i] == '"');
        for (auto& [separator, count] : counts)
            count += !quoted && bytes[i] == separator;
    }
    auto most = counts[0];
    for (const auto& candidate : counts) {
        if (candidate.second > most.second)
            most = candidate;
    }
    if (most.second > 0) {
        table = csvtable::table(bytes, most.first, false, limits, progress);
        if (table.ok())
            table.notUtf8 = std::move(notUtf8);
        return table;
    }
    table.error = QByteArrayView(bytes).trimmed().isEmpty()
                      ? QStringLiteral("it holds nothing, so it is not a table")
                      : QStringLiteral("line %1 holds no commas, semicolons or tabs between "
                                       "columns, so it is not a table")
                            .arg(lineAt(bytes, start));
    return table;
}

QList<Row> rowsUnder(const Table& table, const QStringList& heading, const QString& what,
                     QString* damage, qsizetype added)
{
    UnderHeading under(heading, what, added);
    QList<Row> rows;
    rows.reserve(table.rows.size());
    for (Row row : table.rows) {
        if (under.below(row))
            rows.append(std::move(row));
    }
    if (!under.damage.isEmpty()) {
        *damage = under.damage;
        return {};
    }
    return rows;
}

OwnFile ownRows(const QByteArray& bytes, const QStringList& heading, const QString& what,
                qsizetype added, const RowTaker& take)
{
    UnderHeading under(heading, what, added);
    // A fault of the CSV anywhere is told before one of the rows: it is the worse.
    const QString error = read(bytes, ',', true, {}, {}, [&](Row&& row) {
        if (under.below(row))
            take(std::move(row));
    });
    OwnFile file;
    if (const QString damage = error.isEmpty() ? under.damage : error; !damage.isEmpty())
        file.outcome = fileio::Outcome{fileio::Problem::Damaged, damage};
    else
        file.columns = under.columns;
    return file;
}

QString damageOf(const QByteArray& bytes, const QStringList& heading, const QString& what,
                 qsizetype added)
{
    return ownRows(bytes, heading, what, added, [](Row&&) {}).outcome.reason;
}

OwnFile readOwnFile(const QString& path, const QStringList& heading, const QString& what,
                    qsizetype added, const RowTaker& take)
{
    fileio::Outcome read;
    const QByteArray bytes = fileio::readAll(path, &read);
    if (read.problem == fileio::Problem::Missing)
        return OwnFile{};
    if (!read.ok())
        return OwnFile{{}, read, {}, 0};
    OwnFile file = ownRows(bytes, heading, what, added, take);
    if (!file.outcome.ok())
        file.keptAs = fileio::keepAside(path);
    return file;
}

OwnFile readOwnFile(const QString& path, const QStringList& heading, const QString& what,
                    qsizetype added)
{
    QList<Row> rows;
    OwnFile file =
        readOwnFile(path, heading, what, added, [&](Row&& row) { rows.append(std::move(row)); });
    if (file.outcome.ok())
        file.rows = std::move(rows);
    return file;
}

QString neutralised(const QString& value)
{
    return beginsFormula(value) ? u'\'' + value : value;
}

QString restored(const QString& value)
{
    return value.startsWith(u'\'') && beginsFormula(value) ? value.mid(1) : value;
}

QByteArray row(const QStringList& fields)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            bytes += ',';
        const QString field = neutralised(fields[i]);
        const QByteArray value = field.toUtf8();
        // A row of one empty value would be an empty line, which reads as no row.
        if (needsQuotes(field) || (fields.size() == 1 && value.isEmpty())) {
            QByteArray quoted(qsizetype(csv_write(nullptr, 0, value.data(), size_t(value.size()))),
                              Qt::Uninitialized);
            csv_write(quoted.data(), size_t(quoted.size()), value.data(), size_t(value.size()));
            bytes += quoted;
        } else {
            bytes += value;
        }
    }
    return bytes + "\r\n";
}

} // namespace csvtable
