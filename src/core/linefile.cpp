#include "core/linefile.h"

#include "core/cp1252.h"
#include "core/textrules.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace linefile {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Steps past one line end at `pos` (CR LF, CR or LF).
qsizetype skipLineEnd(QStringView text, qsizetype pos)
{
    if (text.at(pos) == u'\r' && pos + 1 < text.size() && text.at(pos + 1) == u'\n')
        return pos + 2;
    return pos + 1;
}

// Steps past the next comma or line end, or to the end of the text.
qsizetype skipSeparator(QStringView text, qsizetype pos)
{
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == u',')
            return pos + 1;
        if (isLineEnd(c))
            return skipLineEnd(text, pos);
        ++pos;
    }
    return pos;
}

} // namespace

QStringList readValues(QStringView text, int count, QList<qsizetype>* starts)
{
    QStringList values;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (values.size() < count && pos < size) {
        if (starts)
            starts->append(pos);
        while (pos < size && text.at(pos) == u' ')
            ++pos;
        if (pos == size) {
            values.append(QString()); // blanks before the end of the file
            break;
        }
        if (isLineEnd(text.at(pos))) {
            values.append(QString());
            pos = skipLineEnd(text, pos);
            continue;
        }
        QString value;
        if (text.at(pos) == u'"') {
            ++pos;
            while (pos < size) {
                const QChar c = text.at(pos++);
                if (c != u'"') {
                    value += c;
                } else if (pos < size && text.at(pos) == u'"') {
                    value += c;
                    ++pos;
                } else {
                    break;
                }
            }
            pos = skipSeparator(text, pos);
        } else {
            const qsizetype start = pos;
            while (pos < size && text.at(pos) != u',' && !isLineEnd(text.at(pos)))
                ++pos;
            value = text.mid(start, pos - start).toString();
            if (pos < size)
                pos = skipSeparator(text, pos);
        }
        values.append(value);
    }
    if (starts)
        starts->append(pos);
    return values;
}

int lineAt(QStringView text, qsizetype pos)
{
    const QStringView before = text.first(pos);
    // A CR that ends a line is one alone or one before a LF, which ends it in its place.
    qsizetype ends = before.count(u'\n');
    for (qsizetype i = before.indexOf(u'\r'); i >= 0; i = before.indexOf(u'\r', i + 1))
        ends += i + 1 >= text.size() || text.at(i + 1) != u'\n';
    return int(ends) + 1;
}

QString textLine(const QString& value)
{
    const bool needsQuotes = value.startsWith(u' ') || value.endsWith(u' ') ||
                             value.startsWith(u'"') || value.contains(u',') ||
                             value.contains(u'\r') || value.contains(u'\n');
    if (!needsQuotes)
        return value + QStringLiteral("\r\n");
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + QStringLiteral("\"\r\n");
}

QString numberLine(double value)
{
    return textrules::numberText(value) + QStringLiteral(" \r\n");
}

QByteArray encode(const QString& lines)
{
    bool held = true;
    const QByteArray bytes = cp1252::encode(lines, &held);
    // Now and then Windows-1252 bytes are valid UTF-8 as well (an É before a ’) and would
    // read back as other letters: those texts are written in UTF-8 too.
    if (held && decode(bytes) == lines)
        return bytes;
    // decode() drops the byte-order mark a file begins with: a text that begins with that
    // character is written after a mark of the file's own, and keeps it.
    return QStringEncoder(QStringConverter::Utf8, lines.startsWith(QChar::ByteOrderMark)
                                                      ? QStringConverter::Flag::WriteBom
                                                      : QStringConverter::Flag::Default)
        .encode(lines);
}

QString decode(const QByteArray& bytes)
{
    // Text in ASCII alone reads the same either way. Stateless: a sequence cut off at the end
    // of the file is an error, not a character still to come.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? cp1252::decode(bytes) : text;
}

} // namespace linefile
