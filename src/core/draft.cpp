/*
 * Reads the first row under a draft file's heading into a Draft by column number, so the names in
 * heading(), the column constants and the indices in read() must change together.
 */
#include "core/draft.h"

#include "core/csvtable.h"

namespace draft {

namespace {

constexpr int FirstSentenceColumn = 8;
// With ten sentences this is 8 + 3 * 10 = 38, and section 2 follows at 39.
constexpr int DestinationColumn = FirstSentenceColumn + 3 * history::Sentences;
constexpr int AddedColumns = 2;
const QString Yes = QStringLiteral("yes");

QStringList heading()
{
    QStringList names{QStringLiteral("given name"), QStringLiteral("family name"),
                      QStringLiteral("gender"),     QStringLiteral("class"),
                      QStringLiteral("file"),       QStringLiteral("sentence"),
                      QStringLiteral("taken"),      QStringLiteral("text")};
    for (int k = 1; k <= history::Sentences; ++k) {
        names << QStringLiteral("wording %1").arg(k) << QStringLiteral("type %1").arg(k)
              << QStringLiteral("variant %1").arg(k);
    }
    return names << QStringLiteral("destination") << QStringLiteral("section 2");
}

} // namespace

Read read(const QString& path)
{
    const csvtable::OwnFile file =
        csvtable::readOwnFile(path, heading(), QStringLiteral("draft"), AddedColumns);
    Read read{std::nullopt, file.outcome, file.keptAs};
    // Without a row there is no draft, but the outcome and the place of a damaged file still reach
    // the caller.
    if (file.rows.isEmpty())
        return read;
    // Each row is as long as the heading, the added columns being empty in an older file, so the
    // indices below stay within it.
    const QStringList& f = file.rows.first().fields;
    Draft d;
    d.student = {f[0], f[1]};
    d.gender = f[2];
    d.className = f[3];
    d.file = f[4];
    d.sentence = f[5].toInt();
    d.taken = f[6] == Yes;
    d.text = f[7];
    for (int k = 0; k < history::Sentences; ++k) {
        const int column = FirstSentenceColumn + 3 * k;
        d.wordings[k] = f[column];
        d.choices[k] = history::choiceOf(f[column + 1], f[column + 2]);
    }
    d.destination = destination::named(f[DestinationColumn]);
    d.section2 = f[DestinationColumn + 1];
    read.draft = d;
    return read;
}

} // namespace draft
