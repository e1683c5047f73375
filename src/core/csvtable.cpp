#include "csvtable.h"

#include <QStringDecoder>

#include <csv.h>

namespace csvtable {

namespace {

struct Reading {
    Table table;
    QStringList fields;
    int line = 1;
    int rowLine = 0;
};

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
    // A quoted value may run over lines; the row began where its first value did.
    if (r.fields.isEmpty()) {
        r.rowLine = r.line - int(bytes.count('\n'));
        if (!r.table.rows.isEmpty())
            r.fields.reserve(r.table.rows.last().fields.size());
    }
    r.fields.append(text(bytes));
}

void onRowEnd(int, void* reading)
{
    auto& r = *static_cast<Reading*>(reading);
    r.table.rows.append(Row{r.rowLine, std::move(r.fields)});
    r.fields = QStringList();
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

// The first line that is not UTF-8, or 0. No character's bytes hold a line feed, so each line
// can be tried on its own.
int firstLineNotUtf8(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return 0;
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        if (!bytes.sliced(start, end - start).isValidUtf8())
            return line;
        start = end;
    }
    return 0;
}

} // namespace

Table parse(const QByteArray& bytes)
{
    Reading r;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    if (const int line = firstLineNotUtf8(rest)) {
        r.table.error = QStringLiteral("line %1 is not UTF-8 text").arg(line);
        return r.table;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        r.table.error = QStringLiteral("there is not enough memory to read it");
        return r.table;
    }
    csv_set_space_func(&parser, noBlanks);
    // Line by line, so that the line of each row and of a fault is known.
    bool parsed = true;
    while (parsed && !rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end + 1);
        parsed = csv_parse(&parser, line.data(), size_t(line.size()), onField, onRowEnd, &r) ==
                 size_t(line.size());
        rest = rest.sliced(line.size());
        if (parsed && end >= 0)
            ++r.line;
    }
    const bool finished = parsed && csv_fini(&parser, onField, onRowEnd, &r) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);

    if (parsed && !finished)
        r.table.error = QStringLiteral("it ends inside a quoted value");
    else if (!parsed && error == CSV_EPARSE)
        r.table.error = QStringLiteral("line %1 is not in the CSV layout").arg(r.line);
    else if (!parsed)
        r.table.error = QStringLiteral("there is not enough memory to read it");
    if (!r.table.ok())
        r.table.rows.clear();
    return r.table;
}

QByteArray row(const QStringList& fields)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            bytes += ',';
        const QByteArray value = fields[i].toUtf8();
        // A row of one empty value would be an empty line, which reads as no row.
        if (needsQuotes(fields[i]) || (fields.size() == 1 && value.isEmpty())) {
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
