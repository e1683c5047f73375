/*
 * Reads and writes the view settings as rows of name and value, leaving the file work to csvtable
 * and fileio. Both directions use the same heading and setting name, so these must change
 * together.
 */
#include "core/viewsettings.h"

#include "core/csvtable.h"

#include <algorithm>

namespace viewsettings {

namespace {

const QStringList Heading{QStringLiteral("setting"), QStringLiteral("value")};
const QString TextSize = QStringLiteral("text size");

} // namespace

Read read(const QString& path)
{
    const csvtable::OwnFile file = csvtable::readOwnFile(path, Heading, QString::fromUtf16(What));
    Read read{{}, file.outcome, file.keptAs};
    for (const csvtable::Row& row : file.rows) {
        bool number = false;
        const int size = row.fields[1].toInt(&number);
        // Other settings, values that are no whole number and sizes not offered are passed over;
        // of several good rows the last one counts.
        if (row.fields[0] == TextSize && number &&
            std::find(std::begin(TextSizes), std::end(TextSizes), size) != std::end(TextSizes))
            read.view.textSize = size;
    }
    return read;
}

fileio::Outcome write(const QString& path, const View& view)
{
    QByteArray bytes = csvtable::row(Heading);
    if (view.textSize)
        bytes += csvtable::row({TextSize, QString::number(*view.textSize)});
    return fileio::writeAll(path, bytes);
}

} // namespace viewsettings
