/*
 * Turns a Record into rows of field, value and time and back again, and words its state for the
 * desk and the class list. bytes() lays out the rows of valueRows() followed by the versions, and
 * read() looks the same field names up again, so the two must change together. list() reads each
 * record of a folder and sorts the results with newer(), which newestByStudent() also uses to
 * settle on one record for each student. No state is kept between calls apart from the constant
 * tables.
 */
#include "core/referencerecord.h"

#include "core/csvtable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace referencerecord {

namespace {

// The order of these three cells is relied on by position: read() takes the value from cell 1 and
// the time from cell 2, and valueRows() pads its rows to this length.
const QStringList Heading{QStringLiteral("field"), QStringLiteral("value"), QStringLiteral("when")};
// The match is exact: any other word in "taken", or no such row, reads as not taken.
const QString Yes = QStringLiteral("yes");
const QString VersionField = QStringLiteral("version");

// These words are what the file holds, so changing one changes how records already on disk are
// read: stageNamed() takes a word it does not find as Finished.
QString stageName(Stage stage)
{
    switch (stage) {
    case Stage::Unfinished:
        return QStringLiteral("unfinished");
    case Stage::Finished:
        return QStringLiteral("finished");
    case Stage::Written:
        return QStringLiteral("written");
    }
    return {};
}

// A state this TALV does not know, written by a later one, reads as not saved: nothing passes
// for written that is not known to be.
Stage stageNamed(const QString& name)
{
    if (name == stageName(Stage::Unfinished))
        return Stage::Unfinished;
    if (name == stageName(Stage::Written))
        return Stage::Written;
    // "finished" itself arrives here too, as does the empty text of a record with no "state" row.
    return Stage::Finished;
}

// Numbered from 1 in the file while the arrays count from 0: "wording 1" belongs to wordings[0].
// The type and variant fields follow the same rule.
QString wordingField(int k)
{
    return QStringLiteral("wording %1").arg(k);
}
QString typeField(int k)
{
    return QStringLiteral("type %1").arg(k);
}
QString variantField(int k)
{
    return QStringLiteral("variant %1").arg(k);
}

// A time not yet set is written as an empty cell, which timeOf() reads back as an invalid time, so
// "never saved" survives the round trip.
QString timeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

// Times are kept to the second: one with a fraction (written by hand, say) reads as its second,
// as it is written again.
QDateTime timeOf(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.addMSecs(-time.time().msec()) : time;
}

// The student's details, each with its field's name.
using Detail = QString talvfiles::StudentDetails::*;
// Pairs each field name with a pointer to the member it fills. Both valueRows() and read() walk
// this one table, so a detail added here is written and read without further code, and a name
// changed here no longer finds the value in older files.
const QList<std::pair<QString, Detail>>& detailFields()
{
    using D = talvfiles::StudentDetails;
    static const QList<std::pair<QString, Detail>> fields{
        {QStringLiteral("given name"), &D::GivenName},
        {QStringLiteral("family name"), &D::FamilyName},
        {QStringLiteral("gender"), &D::StudentGender},
        {QStringLiteral("enrolment date"), &D::EnrolmentDate},
        {QStringLiteral("leaving date"), &D::LeavingDate},
        {QStringLiteral("time at school"), &D::TimeAtSchool},
        {QStringLiteral("clubs"), &D::Clubs},
        {QStringLiteral("sports"), &D::Sports},
        {QStringLiteral("final year level"), &D::FinalYearLevel},
        {QStringLiteral("previous school"), &D::PreviousSchool},
        {QStringLiteral("relationships phrase"), &D::RelationshipsPhrase},
        {QStringLiteral("writer's position"), &D::WriterPosition},
    };
    return fields;
}

// The rows of the record but its versions, in the order they are written.
QList<QStringList> valueRows(const Record& r)
{
    QList<QStringList> rows;
    for (const auto& [field, value] : detailFields())
        rows << QStringList{field, r.details.*value};
    rows << QList<QStringList>{
        {QStringLiteral("class"), r.className},
        {QStringLiteral("file"), r.file},
        {QStringLiteral("sentence"), QString::number(r.sentence)},
        {QStringLiteral("of"), QString::number(r.sentences)},
        {QStringLiteral("taken"), r.taken ? Yes : QStringLiteral("no")},
        {QStringLiteral("text"), r.text},
    };
    // k is the number in the field name, hence k - 1 for the arrays. A choice is split into its
    // type and variant cells here and joined again by choiceOf() in read().
    for (int k = 1; k <= history::Sentences; ++k) {
        const QStringList choice = history::fieldsOf(r.choices[k - 1]);
        rows << QStringList{wordingField(k), r.wordings[k - 1]}
             << QStringList{typeField(k), choice[0]} << QStringList{variantField(k), choice[1]};
    }
    rows << QStringList{QStringLiteral("destination"), destination::nameOf(r.destination)}
         << QStringList{QStringLiteral("section 1"), r.section1}
         << QStringList{QStringLiteral("section 2"), r.section2};
    for (int i = 0; i < studentfacts::Count; ++i)
        rows << QStringList{studentfacts::factName(i), r.facts[i]};
    rows << QStringList{QStringLiteral("findings"), QString::number(r.findings)}
         << QStringList{QStringLiteral("state"), stageName(r.stage)}
         << QStringList{QStringLiteral("begun"), QString(), timeText(r.begun)}
         << QStringList{QStringLiteral("changed"), QString(), timeText(r.changed)}
         << QStringList{QStringLiteral("saved"), QString(), timeText(r.saved)};
    // Most rows above have two cells; this gives them an empty third, so that "sentence", "2"
    // becomes "sentence", "2", "". The time rows already have three, with the value left empty.
    for (QStringList& row : rows)
        row.resize(Heading.size());
    return rows;
}

} // namespace

QString Record::savedText() const
{
    return versions.isEmpty() ? QString() : versions.last().text;
}

// Only the last version is compared, so saving A, then B, then A again gives three versions. A
// repeated save moves the time and leaves the count alone, and an eleventh text pushes out the
// first.
void Record::keepVersion(const QString& savedText, const QDateTime& when)
{
    // The same text saved again ("load reference with MSWORD", then "ok") is one version.
    if (!versions.isEmpty() && versions.last().text == savedText) {
        versions.last().saved = when;
        return;
    }
    versions.append({when, savedText});
    while (versions.size() > KeptVersions)
        versions.removeFirst();
}

QString fileName(const QDateTime& begun, const QString& account)
{
    QString who = account;
    for (QChar& c : who)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'_' && c != u'-')
            c = u'_';
    // Keeps something after the dash when the account is empty: "20270105-093012-_.csv".
    if (who.isEmpty())
        who.prepend(u'_');
    return begun.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-' + who + QStringLiteral(".csv");
}

QString describe(const Record& record)
{
    switch (record.stage) {
    case Stage::Unfinished:
        return QStringLiteral("unfinished, sentence %1 of %2")
            .arg(record.sentence)
            .arg(record.sentences);
    case Stage::Finished:
        return QStringLiteral("finished, not saved");
    case Stage::Written:
        // The English locale keeps the month's name the same whatever language the computer is set
        // to.
        return QStringLiteral("written on ") +
               QLocale(QLocale::English)
                   .toString(record.saved.date(), QStringLiteral("d MMMM yyyy")) +
               (record.text == record.savedText() ? QString() : QStringLiteral(", changed since"));
    }
    return {};
}

Read read(const QString& path)
{
    const csvtable::OwnFile file = csvtable::readOwnFile(path, Heading, QString::fromUtf16(What));
    Read read{std::nullopt, file.outcome, file.keptAs};
    if (file.rows.isEmpty())
        return read;
    // Fields may stand in any order, and of a field given twice the last row counts. Version rows
    // share one name, so they are gathered in a list instead, in file order, which must be oldest
    // first for savedText() to find the last.
    QHash<QString, QStringList> values;
    Record r;
    for (const csvtable::Row& row : file.rows) {
        if (row.fields[0] == VersionField)
            r.versions.append({timeOf(row.fields[2]), row.fields[1]});
        else
            values.insert(row.fields[0], row.fields);
    }
    // A field the file lacks gives an empty list and so an empty text, which toInt() turns into 0
    // and timeOf() into an invalid time. That lets a record written before a field existed still
    // be read.
    const auto value = [&values](const QString& field) { return values.value(field).value(1); };
    const auto time = [&values](const QString& field) {
        return timeOf(values.value(field).value(2));
    };
    for (const auto& [field, detail] : detailFields())
        r.details.*detail = value(field);
    r.className = value(QStringLiteral("class"));
    r.file = value(QStringLiteral("file"));
    r.sentence = value(QStringLiteral("sentence")).toInt();
    r.sentences = value(QStringLiteral("of")).toInt();
    r.taken = value(QStringLiteral("taken")) == Yes;
    r.text = value(QStringLiteral("text"));
    for (int k = 1; k <= history::Sentences; ++k) {
        r.wordings[k - 1] = value(wordingField(k));
        r.choices[k - 1] = history::choiceOf(value(typeField(k)), value(variantField(k)));
    }
    r.destination = destination::named(value(QStringLiteral("destination")));
    r.section1 = value(QStringLiteral("section 1"));
    r.section2 = value(QStringLiteral("section 2"));
    for (int i = 0; i < studentfacts::Count; ++i)
        r.facts[i] = value(studentfacts::factName(i));
    // A negative count reads as 0, which progress() takes as nothing to check.
    r.findings = std::max(0, value(QStringLiteral("findings")).toInt());
    r.stage = stageNamed(value(QStringLiteral("state")));
    r.begun = time(QStringLiteral("begun"));
    r.changed = time(QStringLiteral("changed"));
    r.saved = time(QStringLiteral("saved"));
    read.record = r;
    return read;
}

bool newer(const Listed& a, const Listed& b)
{
    // Times are kept to the second: of two changed in the same second, the one begun later
    // (its name says when) is the newer.
    if (a.record.changed != b.record.changed)
        return a.record.changed > b.record.changed;
    if (a.record.begun != b.record.begun)
        return a.record.begun > b.record.begun;
    // Begun in the same second too: the second has a number after the first's name.
    const QString first = QFileInfo(a.path).completeBaseName();
    // When one name begins with the other, the longer is the newer: "20270105-093012-ann-2" comes
    // before "20270105-093012-ann". Two equal names give false both ways, as std::sort needs of
    // its comparison.
    const QString second = QFileInfo(b.path).completeBaseName();
    if (first.startsWith(second) != second.startsWith(first))
        return first.startsWith(second);
    return first > second;
}

Listing list(const QString& folder)
{
    Listing listing;
    // Records are named from the time they were begun: "20270105-093012-ann.csv".
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("2*.csv")}, QDir::Files | QDir::Readable);
    for (const QString& name : names) {
        // Passed over before it is opened, so a copy already kept aside is not read and reported
        // again each time the folder is listed.
        if (name.contains(QStringLiteral("-damaged")))
            continue;
        const QString path = folder + u'/' + name;
        Read r = read(path);
        if (r.record)
            listing.records.append({path, std::move(*r.record)});
        else if (r.outcome.problem == fileio::Problem::Damaged)
            listing.damaged.append(r.keptAs.isEmpty() ? path : r.keptAs);
    }
    std::sort(listing.records.begin(), listing.records.end(),
              [](const Listed& a, const Listed& b) { return newer(a, b); });
    return listing;
}

// The result holds pointers to the elements of `records`, so the list must outlive it and stay
// unchanged while it is in use. The order of the list does not matter, since each record is
// compared with the one held so far.
QHash<QString, const Listed*> newestByStudent(const QList<Listed>& records)
{
    QHash<QString, const Listed*> newest;
    for (const Listed& listed : records) {
        // A reference to the slot in the hash: a student met for the first time gets a null
        // pointer there, and the assignment below fills the slot itself.
        const Listed*& theirs = newest[listed.record.student().key()];
        if (!theirs || newer(listed, *theirs))
            theirs = &listed;
    }
    return newest;
}

// A null record stands for a student without one. Findings are told only for a written reference;
// an unfinished or unsaved one shows its stage whatever its count.
QString progress(const Record* record)
{
    if (!record)
        return QStringLiteral("not started");
    switch (record->stage) {
    case Stage::Unfinished:
        return QStringLiteral("unfinished (sentence %1 of %2)")
            .arg(record->sentence)
            .arg(record->sentences);
    case Stage::Finished:
        return QStringLiteral("finished, not saved");
    case Stage::Written:
        break;
    }
    if (record->findings > 0) {
        return QStringLiteral("to check (%1 %2)")
            .arg(record->findings)
            .arg(record->findings == 1 ? QStringLiteral("finding") : QStringLiteral("findings"));
    }
    return QStringLiteral("written (%1)")
        .arg(QLocale(QLocale::English)
                 .toString(record->saved.date(), QStringLiteral("d MMMM yyyy")));
}

QByteArray bytes(const Record& record)
{
    QByteArray values = csvtable::row(Heading);
    for (const QStringList& row : valueRows(record))
        values += csvtable::row(row);
    // Each version is encoded before it is measured, because quoting and UTF-8 can make its row
    // longer than its text.
    QList<QByteArray> versions;
    qsizetype size = values.size();
    for (const Version& v : record.versions) {
        versions.append(csvtable::row({VersionField, v.text, timeText(v.saved)}));
        size += versions.last().size();
    }
    // With 5,000 bytes of values and three versions of 25,000, the 80,000 exceed the 65,536
    // allowed; dropping the oldest leaves 55,000. The value rows are never dropped, so the loop
    // also ends when no version is left. The record passed in keeps all its versions.
    while (!versions.isEmpty() && size > MostBytes) {
        size -= versions.first().size();
        versions.removeFirst();
    }
    for (const QByteArray& v : versions)
        values += v;
    return values;
}

fileio::Outcome write(const QString& path, const Record& record)
{
    return fileio::writeAll(path, bytes(record));
}

} // namespace referencerecord
