/*
 * Feeds arbitrary bytes to the core's readers, writers and checkers, as the contents of a file or
 * as the text of a reference, and tests what comes out. Each check returns an empty string when
 * its rules hold, and otherwise a message that tells the first one broken. The proof is a round
 * trip (read, write, read again, compare), a second and plainer way to the same result, or a fresh
 * run set against one followed through edits. Where a check needs choices beside the data, it
 * takes them from the start of the input. The checks that work on real files share one scratch
 * folder, so each clears its own files before it writes.
 */
#include "fuzzchecks.h"

#include "core/classlists.h"
#include "core/cp1252.h"
#include "core/csvtable.h"
#include "core/expansion.h"
#include "core/fileio.h"
#include "core/history.h"
#include "core/linefile.h"
#include "core/referencecheck.h"
#include "core/referencerecord.h"
#include "core/spellingwords.h"
#include "core/talvfiles.h"
#include "core/textchange.h"
#include "core/textrules.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace fuzzchecks {

namespace {

// How many values each kind of line file holds. lineFile picks one by the first input byte modulo
// the size, so a layout added or moved here changes what an existing input tests.
constexpr std::array<int, 5> layouts = {talvfiles::SettingsValues, talvfiles::NamesValues,
                                        talvfiles::LegendValues, talvfiles::StudentValues,
                                        talvfiles::HelpTopicValues};

// The values as one text in the form linefile::readValues takes apart again; lineFile and
// roundTrip both rely on the two being each other's inverse.
QString linesOf(const QStringList& values)
{
    QString lines;
    for (const QString& value : values)
        lines += linefile::textLine(value);
    return lines;
}

// Shows a text in a failure report with its control characters and non-ASCII spelled out.
QString shown(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// The brackets keep empty values and spaces apart from the separator: "a" and an empty value give
// "[a] []".
QString shown(const QStringList& values)
{
    QStringList out;
    for (const QString& value : values)
        out.append(u'[' + shown(value) + u']');
    return out.join(QLatin1Char(' '));
}

// Everything the findings tell, one finding to an item.
QStringList told(const QList<referencecheck::Finding>& found)
{
    // As strings the findings can go through differs. A member left out here would not be compared
    // after an edit.
    QStringList items;
    for (const referencecheck::Finding& f : found)
        items.append(QStringLiteral("%1 at %2+%3 of %4: %5 %6")
                         .arg(int(f.kind))
                         .arg(f.position)
                         .arg(f.length)
                         .arg(f.student)
                         .arg(f.context, f.emptyDetails.join(u',')));
    return items;
}

// Versions of `text` one edit apart, as the teacher might make them: its middle third cut out,
// typed back, the text written over by its last two thirds, and its first third pasted twice.
QStringList edited(const QString& text)
{
    // For "abcdefghi" the third is 3 and the versions are "abcghi", "abcdefghi", "defghi" and
    // "abcabcdefghi". With fewer than three characters the third is 0 and all four are the text
    // itself. A cut may fall inside a surrogate pair.
    const qsizetype third = text.size() / 3;
    return {text.left(third) + text.mid(2 * third), text, text.mid(third),
            text.left(third).repeated(2) + text.mid(third)};
}

// An empty result means the two lists agree, in number, order and wording; callers test it with
// isEmpty().
QString differs(const QString& what, const QStringList& expected, const QStringList& actual)
{
    if (expected == actual)
        return QString();
    // The three texts go into one arg call, which fills the places in a single pass; with calls
    // one after another, a "%2" inside a shown value would be taken for a place.
    return QStringLiteral("%1: expected %2, got %3").arg(what, shown(expected), shown(actual));
}

// The expansion read character by character: a "~" ends the scan, a "|" takes the two
// characters after it as a slot number.
QString expandedPlainly(const QString& field, const expansion::SlotTable& slots)
{
    // The added "~" stops the scan in a field that has none, and is part of the result: "ab" gives
    // "ab~". In "a~b" the scan stops at the first "~" and the rest is copied as it is, giving
    // "a~b~".
    const QString working = field + u'~';
    QString result;
    qsizetype i = 0;
    while (i < working.size() && working.at(i) != u'~') {
        if (working.at(i) != u'|') {
            result += working.at(i++);
            continue;
        }
        // Near the end fewer than two characters may be left, and the added "~" can be one of
        // them: for "a|" the number is "~".
        const QStringView number = QStringView(working).mid(i + 1, 2);
        const int slot = textrules::wholeNumber(number);
        // A number that is no slot adds nothing, but its characters are skipped all the same.
        if (slot >= 0 && slot < int(slots.size()))
            result += slots[slot];
        // Steps over the "|" and the characters really taken, so i goes no further than the end of
        // working, where mid gives an empty text.
        i += 1 + number.size();
    }
    return result + working.mid(i);
}

// Checks a table read for import as csvFile says; `lines` is at least the number of lines the
// bytes hold.
QString importedTable(const QByteArray& bytes, qsizetype lines)
{
    const csvtable::Table table = classlists::readExport(bytes);
    // A table with an error is a proper answer to bad bytes, as long as it hands over no rows
    // beside the error.
    if (!table.ok())
        return table.rows.isEmpty() ? QString()
                                    : QStringLiteral("rows beside the error: ") + table.error;
    if (table.rows.size() > classlists::MostStudents + 2)
        return QStringLiteral("%1 rows read, beyond the limit").arg(table.rows.size());
    int last = 0;
    for (const csvtable::Row& row : table.rows) {
        if (row.line <= last || row.line > lines)
            return QStringLiteral("a row on line %1 after line %2 of %3")
                .arg(row.line)
                .arg(last)
                .arg(lines);
        last = row.line;
        for (const QString& value : row.fields) {
            // Counted in code points, so a character stored as a surrogate pair counts once
            // towards the limit.
            if (value.toUcs4().size() > classlists::LongestValue)
                return QStringLiteral("a value of %1 characters on line %2")
                    .arg(value.size())
                    .arg(row.line);
        }
    }
    // Once the list is known to be in order, its first and last lines are enough to bound the
    // rest. A line listed twice passes.
    if (!std::is_sorted(table.notUtf8.begin(), table.notUtf8.end()) ||
        (!table.notUtf8.isEmpty() && (table.notUtf8[0] < 1 || table.notUtf8.last() > lines)))
        return QStringLiteral("bytes not UTF-8 on lines out of order or beyond the file");
    if (table.rows.isEmpty())
        return QString();

    // The first row serves as the headings the mapping is guessed from, and the import starts at
    // row 1, after it; hence the return above for a table without rows.
    const classlists::Mapping mapping =
        classlists::guessMapping(table.rows[0].fields, classlists::Columns());
    const classlists::Import import = classlists::importRows(table, 1, mapping, {});
    for (const classlists::Student& student : import.students) {
        if (student.details[classlists::GivenName].isEmpty() ||
            student.details[classlists::FamilyName].isEmpty())
            return QStringLiteral("a student without both names: ") + shown(student.name().full());
    }
    // Skipped lines are reported by the line a row begins on, so each must be found among the rows
    // read.
    for (const int line : import.skippedLines) {
        if (std::none_of(table.rows.begin(), table.rows.end(),
                         [line](const csvtable::Row& row) { return row.line == line; }))
            return QStringLiteral("line %1 skipped, where no row begins").arg(line);
    }
    return QString();
}

// A folder of its own for the targets that read and write files.
QString scratchFolder()
{
    // Made at the first call and kept for the whole process, so files left by one input would
    // still be there for the next.
    static QTemporaryDir folder;
    return folder.path() + u'/';
}

// A damaged file of ours must be kept aside, as it was, and not stay where it was.
QString keptAsItWas(const QString& path, const QString& keptAs, const QByteArray& bytes)
{
    fileio::Outcome read;
    const QByteArray kept = fileio::readAll(keptAs, &read);
    // Removed before the verdict, so that the next input finds no kept file whatever is returned
    // here.
    QFile::remove(keptAs);
    if (QFileInfo::exists(path) || kept != bytes)
        return QStringLiteral("a damaged file was not kept aside as it was");
    return QString();
}

// Each row as the lists file holds it, then the list chosen and the columns remembered.
QList<QStringList> rowsOf(const classlists::Lists& lists)
{
    // One flat row of strings for each student, with the list's name in front, lets differs
    // compare lists and name the values that changed. The last two rows are there even when no
    // list is.
    QList<QStringList> rows;
    for (const classlists::ClassList& list : lists.lists) {
        for (const classlists::Student& s : list.students)
            rows.append(QStringList{list.name} + QStringList(s.details.begin(), s.details.end()) +
                        QStringList{s.referenceFile, s.written.toString(Qt::ISODate)});
    }
    rows.append({lists.chosen});
    rows.append(QStringList(lists.columns.begin(), lists.columns.end()));
    return rows;
}

QString differs(const QString& what, const classlists::Lists& expected,
                const classlists::Lists& actual)
{
    const QList<QStringList> a = rowsOf(expected), b = rowsOf(actual);
    // The sizes must agree first, since the loop uses the same index for both.
    if (a.size() != b.size())
        return QStringLiteral("%1: %2 rows, then %3").arg(what).arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (const QString fault = differs(what, a[i], b[i]); !fault.isEmpty())
            return fault;
    }
    return QString();
}

// The values of a record that differ between two, by the names of their members.
QStringList differingValues(const referencerecord::Record& a, const referencerecord::Record& b)
{
    // A member added to Record needs a line here as well, or its loss between writing and reading
    // goes unreported.
    QStringList differ;
    const auto compare = [&differ](const char* name, bool same) {
        if (!same)
            differ.append(QLatin1String(name));
    };
    compare("details", a.details == b.details);
    compare("className", a.className == b.className);
    compare("file", a.file == b.file);
    compare("sentence", a.sentence == b.sentence);
    compare("sentences", a.sentences == b.sentences);
    compare("taken", a.taken == b.taken);
    compare("text", a.text == b.text);
    compare("wordings", a.wordings == b.wordings);
    compare("choices", a.choices == b.choices);
    compare("destination", a.destination == b.destination);
    compare("section1", a.section1 == b.section1);
    compare("section2", a.section2 == b.section2);
    compare("facts", a.facts == b.facts);
    compare("stage", a.stage == b.stage);
    compare("begun", a.begun == b.begun);
    compare("changed", a.changed == b.changed);
    compare("saved", a.saved == b.saved);
    compare("versions", a.versions == b.versions);
    return differ;
}

} // namespace

QString lineFile(const QByteArray& input)
{
    // The first byte chooses the layout, so without it there is nothing to test.
    if (input.isEmpty())
        return QString();
    // Byte 7 gives 7 % 5 = 2, the third layout. The cast matters where char is signed: a byte
    // above 127 would otherwise turn into a huge unsigned number before the modulo.
    const int count = layouts[static_cast<unsigned char>(input.at(0)) % layouts.size()];
    const QStringList values = linefile::readValues(linefile::decode(input.mid(1)), count);
    if (values.size() > count)
        return QStringLiteral("%1 values read where %2 were asked for")
            .arg(values.size())
            .arg(count);
    if (count == talvfiles::SettingsValues) {
        // Lines 3 to 6 of the settings file are numbers, written back with numberLine.
        for (qsizetype i = 2; i < 6 && i < values.size(); ++i) {
            // The numbers are compared, not their spelling, since numberLine may write a value
            // otherwise than the file had it.
            const double value = textrules::numericValue(values.at(i));
            const QString line = linefile::numberLine(value);
            if (textrules::numericValue(line) != value)
                return QStringLiteral("the number %1 is written as %2 and reads back as %3")
                    .arg(shown(values.at(i)), shown(line))
                    .arg(textrules::numericValue(line));
        }
    }
    // The values go through the encoding as well as the line format. A file that ended early gives
    // fewer than count values, and must give just as many the second time.
    return differs(
        QStringLiteral("written again and read back"), values,
        linefile::readValues(linefile::decode(linefile::encode(linesOf(values))), count));
}

QString recordFile(const QByteArray& input)
{
    if (input.size() < 2)
        return QString();
    const auto lengthByte = static_cast<unsigned char>(input.at(0));
    // Bytes 0 and 1 stand for the two record lengths the program uses; any other byte is the
    // length itself, 2 to 255.
    const int length = lengthByte == 0   ? talvfiles::SentenceRecordLength
                       : lengthByte == 1 ? talvfiles::HelpRecordLength
                                         : lengthByte;
    // Records are numbered from 1, so the byte gives 1 to 256.
    const int record = 1 + static_cast<unsigned char>(input.at(1));
    const QByteArray bytes = input.mid(2);
    const QString text = fileio::recordText(bytes, length, record);
    // The full length is due even when the file ends inside the record or before it.
    if (text.size() != length)
        return QStringLiteral("record of %1 characters where %2 were expected")
            .arg(text.size())
            .arg(length);
    bool held = false;
    const QByteArray stored = cp1252::encode(text, &held);
    // What the file holds there, filled up with spaces: with length 4 and record 2, the bytes
    // "abcdef" give "ef" and two spaces, and a record past the end gives spaces alone. The offset
    // is worked out in 64 bits.
    const QByteArray expected =
        bytes.mid(qint64(record - 1) * length, length).leftJustified(length, ' ');
    if (!held || stored != expected)
        return QStringLiteral("record %1 of length %2 does not give back the file's bytes")
            .arg(record)
            .arg(length);
    return QString();
}

// The function shares its name with the namespace used inside it. That works because a name before
// "::" is looked up among namespaces and types, not functions; the same holds for history below.
QString expansion(const QByteArray& input)
{
    // Zero bytes part the input: first the field in cp1252, then the slots in UTF-8 from slot 0.
    // An empty input still gives one empty part, so at(0) exists.
    const QList<QByteArray> parts = input.split('\0');
    const QString field = cp1252::decode(parts.at(0));
    expansion::SlotTable slots;
    // Parts beyond the table are ignored, and slots without a part stay empty.
    for (qsizetype i = 1; i < parts.size() && i <= qsizetype(slots.size()); ++i)
        slots[i - 1] = QString::fromUtf8(parts.at(i));
    const QString expected = expandedPlainly(field, slots);
    const QString actual = expansion::expandField(field, slots);
    if (actual != expected)
        return QStringLiteral("expanding %1: expected %2, got %3")
            .arg(shown(field), shown(expected), shown(actual));
    return QString();
}

QString roundTrip(const QByteArray& input)
{
    bool held = false;
    // Holds for any bytes at all, so each of the 256 byte values needs a character of its own that
    // encodes back to it.
    if (cp1252::encode(cp1252::decode(input), &held) != input || !held)
        return QStringLiteral("bytes do not decode and encode back unchanged");

    // The same bytes taken as UTF-16 units, to reach characters cp1252 lacks; an odd last byte is
    // left out.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(input.constData()), input.size() / 2);
    if (text.isEmpty())
        return QString();
    // The first character is the separator for the rest: ",a,b" gives "a" and "b", and a single
    // character gives one empty value.
    const QStringList values = text.mid(1).split(text.at(0));
    const QString lines = linesOf(values);
    const int count = int(values.size());
    // Tested first without the encoding, so that a failure here lies in the line format and one
    // further down in the bytes.
    if (const QString fault = differs(QStringLiteral("written and read back"), values,
                                      linefile::readValues(lines, count));
        !fault.isEmpty())
        return fault;

    if (!lines.isValidUtf16())
        return QString(); // a lone surrogate is no text, and no encoding holds it
    return differs(QStringLiteral("written as a file's bytes and read back"), values,
                   linefile::readValues(linefile::decode(linefile::encode(lines)), count));
}

QString csvFile(const QByteArray& input)
{
    // An upper bound is enough: "a\r\nb" counts as 3 though it has two lines, and the 1 is for a
    // last line without a break.
    return importedTable(input, input.count('\n') + input.count('\r') + 1);
}

QString csvPaste(const QByteArray& input)
{
    // Going through UTF-16 gives the importer valid UTF-8 whatever the input, as pasted text would
    // be. The lines are counted in the converted bytes, since those are what is read.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(input.constData()), input.size() / 2);
    const QByteArray bytes = text.toUtf8();
    return importedTable(bytes, bytes.count('\n') + bytes.count('\r') + 1);
}

QString ownTable(const QByteArray& input)
{
    const csvtable::Table table = csvtable::parse(input);
    if (!table.ok())
        return table.rows.isEmpty() ? QString()
                                    : QStringLiteral("rows beside the error: ") + table.error;
    // Fields are compared, not bytes: the input may quote a field that needs no quotes, and row
    // need not write it so.
    QByteArray bytes;
    for (const csvtable::Row& row : table.rows)
        bytes += csvtable::row(row.fields);
    const csvtable::Table again = csvtable::parse(bytes);
    if (!again.ok())
        return QStringLiteral("written again, the rows are damaged: ") + again.error;
    if (again.rows.size() != table.rows.size())
        return QStringLiteral("%1 rows written, %2 read back")
            .arg(table.rows.size())
            .arg(again.rows.size());
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        if (const QString fault = differs(QStringLiteral("row %1 written and read back").arg(i + 1),
                                          table.rows[i].fields, again.rows[i].fields);
            !fault.isEmpty())
            return fault;
    }
    return QString();
}

QString history(const QByteArray& input)
{
    const QString path = scratchFolder() + QString::fromUtf16(history::FileName);
    QFile::remove(path);
    if (!fileio::writeAll(path, input).ok())
        return QStringLiteral("the history could not be written for the check");
    const history::Read before = history::load(path);
    // Finding the file damaged is a permitted answer to arbitrary bytes, but then it must be kept
    // aside unchanged. Any other failure is a fault, as the file was written just before.
    if (before.outcome.problem == fileio::Problem::Damaged)
        return keptAsItWas(path, before.keptAs, input);
    if (!before.outcome.ok())
        return QStringLiteral("the history is not read: ") + before.outcome.reason;

    history::Entry entry;
    // Values that put the writing to the test: a comma would split the field if it were not
    // quoted, and a leading "=" or "-" starts a formula in a spreadsheet. All must come back
    // exactly as given.
    entry.date = QDate(2026, 3, 7);
    entry.student = {QStringLiteral("=Ann"), QStringLiteral("Cole, Jr")};
    entry.className = QStringLiteral("-10B");
    entry.file = QStringLiteral("/refs/rfcoan.doc");
    entry.sentences[0] = {1, 4, false};
    entry.sentences[1] = {2, 0, true};
    // As the program adds it: to the file as it was read.
    history::Seen seen = before.seen;
    if (const fileio::Outcome added = history::append(path, entry, &seen); !added.ok())
        return QStringLiteral("a reference is not added: ") + added.reason;
    // append must bring `seen` up to the file it has just written, as the next entry is added on
    // the strength of it.
    if (seen.size != QFileInfo(path).size())
        return QStringLiteral("the file is seen as %1 bytes where it holds %2")
            .arg(seen.size)
            .arg(QFileInfo(path).size());
    fileio::Outcome read;
    // Adding must not rewrite what was there. An input in which no rows are found is excused.
    if (!csvtable::parse(input).rows.isEmpty() && !fileio::readAll(path, &read).startsWith(input))
        return QStringLiteral("the rows before the one added are not kept byte for byte");
    const history::Read after = history::load(path);
    QFile::remove(path);
    if (!after.outcome.ok())
        return QStringLiteral("with a reference added, the history is not read: ") +
               after.outcome.reason;
    // The earlier entries must come back equal and in order, with the new one last.
    if (after.entries != before.entries + QList<history::Entry>{entry})
        return QStringLiteral("%1 references read, then %2 with one added")
            .arg(before.entries.size())
            .arg(after.entries.size());
    return QString();
}

QString referenceRecord(const QByteArray& input)
{
    using referencerecord::Record;
    const QString path = scratchFolder() + QStringLiteral("20270105-093012-ann.csv");
    QFile::remove(path);
    if (!fileio::writeAll(path, input).ok())
        return QStringLiteral("the record could not be written for the check");
    const referencerecord::Read read = referencerecord::read(path);
    if (read.outcome.problem == fileio::Problem::Damaged)
        return keptAsItWas(path, read.keptAs, input);
    if (!read.outcome.ok())
        return QStringLiteral("the record is not read: ") + read.outcome.reason;
    // A read can succeed and still give no record; then there is nothing to write back.
    if (!read.record) {
        QFile::remove(path);
        return QString();
    }

    const QByteArray bytes = referencerecord::bytes(*read.record);
    if (const fileio::Outcome written = referencerecord::write(path, *read.record); !written.ok())
        return QStringLiteral("the record read is not written: ") + written.reason;
    const referencerecord::Read again = referencerecord::read(path);
    QFile::remove(path);
    if (!again.record)
        return QStringLiteral("the record written is not read: ") + again.outcome.reason;
    // Writing must settle after one round: what was read from the written file gives the same
    // bytes again, even if the first writing left versions out.
    if (referencerecord::bytes(*again.record) != bytes)
        return QStringLiteral("the record read back is not written byte for byte");

    // The oldest versions go only when the record would not keep to MostBytes with them.
    Record expected = *read.record;
    const qsizetype kept = again.record->versions.size();
    // With 10 versions before and 7 after, 3 were dropped, and versions[2] is the newest of those.
    const qsizetype dropped = expected.versions.size() - kept;
    if (dropped < 0)
        return QStringLiteral("%1 versions written, %2 read back")
            .arg(expected.versions.size())
            .arg(kept);
    // A record may pass the limit only when no version is left to give up.
    if (bytes.size() > referencerecord::MostBytes && kept > 0)
        return QStringLiteral("%1 bytes written, beyond the most, with %2 versions")
            .arg(bytes.size())
            .arg(kept);
    // The newest version dropped must not have fitted. If the limit were 1000 and the record 950
    // bytes, a row of 40 would make 990 and count as dropped needlessly, while one of 60 would
    // make 1010 and be rightly gone.
    if (dropped > 0) {
        const referencerecord::Version& last = expected.versions[dropped - 1];
        // Built here by hand to learn its size, so it has to follow the layout a version has in
        // the record's file, with an empty field for a missing date.
        const QByteArray row =
            csvtable::row({QStringLiteral("version"), last.text,
                           last.saved.isValid() ? last.saved.toString(Qt::ISODate) : QString()});
        if (bytes.size() + row.size() <= referencerecord::MostBytes)
            return QStringLiteral("a version of %1 bytes given up in a record of %2")
                .arg(row.size())
                .arg(bytes.size());
    }
    // Without the dropped versions, everything else must be equal, member by member.
    expected.versions.remove(0, dropped);
    if (const QStringList differ = differingValues(expected, *again.record); !differ.isEmpty())
        return QStringLiteral("written and read back, its %1 differ").arg(differ.join(u','));
    return QString();
}

QString classLists(const QByteArray& input)
{
    if (input.isEmpty())
        return QString();
    const QString folder = scratchFolder();
    const QString files[] = {folder + QString::fromUtf16(classlists::ListsFile),
                             folder + QString::fromUtf16(classlists::ChoicesFile)};
    // An even first byte puts the rest into the lists file, an odd one into the choices file; the
    // other file is then absent when the folder is read.
    const QString& path = files[static_cast<unsigned char>(input.at(0)) % 2];
    const QByteArray bytes = input.mid(1);
    const auto clean = [&files] {
        for (const QString& file : files)
            QFile::remove(file);
    };
    clean();
    if (!fileio::writeAll(path, bytes).ok())
        return QStringLiteral("the file could not be written for the check");
    QStringList messages;
    const classlists::Lists lists = classlists::read(folder, &messages);
    if (!messages.isEmpty()) {
        const QString keptAs = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() +
                               QStringLiteral("-damaged.csv");
        clean();
        return keptAsItWas(path, keptAs, bytes);
    }
    if (const QString problem = classlists::write(folder, lists, QString()); !problem.isEmpty())
        return QStringLiteral("the lists read are not written: ") + problem;
    fileio::Outcome read;
    // The bytes of the first writing, kept to set against those of the second.
    const QByteArray written[] = {fileio::readAll(files[0], &read),
                                  fileio::readAll(files[1], &read)};
    const classlists::Lists again = classlists::read(folder, &messages);
    if (!messages.isEmpty())
        return QStringLiteral("the lists written are not read: ") + messages.join(u' ');
    if (const QString fault = differs(QStringLiteral("written and read back"), lists, again);
        !fault.isEmpty())
        return fault;
    // The lists read back are written over the same files; any byte that changes means the form
    // does not settle.
    classlists::write(folder, again, QString());
    for (int f = 0; f < 2; ++f) {
        if (fileio::readAll(files[f], &read) != written[f])
            return QStringLiteral("the lists read back are not written byte for byte");
    }
    clean();
    return QString();
}

QString referenceCheck(const QByteArray& input)
{
    const QString all =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(input.constData()), input.size() / 2);
    if (all.isEmpty())
        return QString();
    // The first character is the separator, and its code chooses the gender words.
    // ";She;Ann;Cole;Ben;Ray" has ";" = 59, which is odd, so the female words, the text "She", the
    // student Ann Cole and one other, Ben Ray.
    const QStringList parts = all.mid(1).split(all.at(0));
    const QString& text = parts[0];
    // value() gives an empty string for a part that is missing, so short inputs still make a
    // student, and a last name without its partner gets an empty one.
    const StudentName student{parts.value(1), parts.value(2)};
    StudentNames others;
    for (qsizetype i = 3; i < parts.size(); i += 2)
        others.append({parts[i], parts.value(i + 1)});
    const auto& genderWords = expansion::genderWords(
        all.at(0).unicode() % 2 ? expansion::Gender::Female : expansion::Gender::Male);

    // Holds where the finding before starts, not where it ends: findings may overlap or start
    // together, but must come in order.
    qsizetype last = 0;
    for (const referencecheck::Finding& f :
         referencecheck::check(text, genderWords, student, others)) {
        if (f.position < last || f.length <= 0 || f.position + f.length > text.size())
            return QStringLiteral("a finding at %1 of %2 characters, after %3, in %4")
                .arg(f.position)
                .arg(f.length)
                .arg(last)
                .arg(shown(text));
        last = f.position;
        // A student's index belongs to findings of kind OtherStudent and must lie within others;
        // the other kinds carry -1.
        if ((f.kind == referencecheck::Kind::OtherStudent) !=
                (f.student >= 0 && f.student < others.size()) ||
            (f.kind != referencecheck::Kind::OtherStudent && f.student != -1))
            return QStringLiteral("a finding of student %1 of %2")
                .arg(f.student)
                .arg(others.size());
        // The context is a single line, so the words found are looked for with their white space
        // simplified in the same way.
        if (f.context.contains(u'\n') || f.context.contains(u'\r') ||
            !f.context.contains(text.mid(f.position, f.length).simplified()))
            return QStringLiteral("the context %1 of %2")
                .arg(shown(f.context), shown(text.mid(f.position, f.length)));
    }
    const referencecheck::Length length = referencecheck::lengthOf(text);
    if (length.characters > text.size() || length.words > length.characters)
        return QStringLiteral("%1 characters and %2 words counted in %3")
            .arg(length.characters)
            .arg(length.words)
            .arg(shown(text));

    // Followed through edits, the findings and the length are those of a fresh check.
    referencecheck::Checker checker;
    checker.checkAgainst(genderWords, student, others);
    checker.setText(text);
    // Asked for once before the edits, so that the first edit already has earlier findings behind
    // it.
    checker.findings();
    for (const QString& version : edited(text)) {
        // The same checker takes each version after the one before, so an error carried along from
        // an earlier edit shows up as well.
        checker.setText(version);
        const QString fault =
            differs(QStringLiteral("the findings of %1 after an edit").arg(shown(version)),
                    told(referencecheck::check(version, genderWords, student, others)),
                    told(checker.findings()));
        if (!fault.isEmpty())
            return fault;
        const referencecheck::Length fresh = referencecheck::lengthOf(version);
        if (checker.length().characters != fresh.characters ||
            checker.length().words != fresh.words)
            return QStringLiteral("the length of %1 after an edit").arg(shown(version));
    }
    return QString();
}

QString words(const QByteArray& input)
{
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(input.constData()), input.size() / 2);
    // Marks count as letters, so an accent stored as a character of its own stays within its word.
    const auto letter = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    // With -1 the first word may start at 0. After a word at 0 of 3 characters end is 3, and the
    // next must start at 4 or later, as something has to part them.
    qsizetype end = -1; // where the word before ends
    for (const spelling::Word& w : spelling::words(text)) {
        const QStringView word = QStringView(text).mid(w.start, w.length);
        if (w.start <= end || w.length <= 0 || w.start + w.length > text.size())
            return QStringLiteral("a word at %1 of %2 characters, after %3, in %4")
                .arg(w.start)
                .arg(w.length)
                .arg(end)
                .arg(shown(text));
        end = w.start + w.length;
        // A word begins and ends with a letter, holds no digit and reaches as far as it can. Since
        // `letter` accepts digits, the "B" of "10B" is no word: a digit touches it. Other
        // characters may stand inside a word.
        if (!letter(word.front()) || !letter(word.back()) ||
            std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }) ||
            (w.start > 0 && letter(text[w.start - 1])) || (end < text.size() && letter(text[end])))
            return QStringLiteral("the word %1 in %2").arg(shown(word.toString()), shown(text));
    }

    // After an edit, the words beyond the sentences around it are those of the text before.
    const auto listed = [](QStringView of, qsizetype shift) {
        QStringList found;
        for (const spelling::Word& w : spelling::words(of))
            found.append(QStringLiteral("%1+%2").arg(w.start + shift).arg(w.length));
        return found;
    };
    QString before = text;
    for (const QString& version : edited(text)) {
        const TextChange change = changeBetween(before, version);
        // `from` is the same place in both texts, as it lies before the change; `to` is a place in
        // the new version, and `to - change.shift()` the matching one in the old.
        const auto [from, to] = spelling::sentencesAround(before, version, change);
        // Put together from three parts: old words that end by `from`, the stretch between read
        // afresh, and old words after it, moved. With a shift of 3 and `to` at 20, an old word at
        // 17 is listed at 20. The whole must equal the words of the version read from scratch.
        QStringList again;
        for (const spelling::Word& w : spelling::words(before)) {
            if (w.start + w.length <= from)
                again.append(QStringLiteral("%1+%2").arg(w.start).arg(w.length));
        }
        again += listed(QStringView(version).sliced(from, to - from), from);
        for (const spelling::Word& w : spelling::words(before)) {
            if (w.start >= to - change.shift())
                again.append(QStringLiteral("%1+%2").arg(w.start + change.shift()).arg(w.length));
        }
        const QString fault =
            differs(QStringLiteral("the words of %1 after an edit").arg(shown(version)),
                    listed(version, 0), again);
        if (!fault.isEmpty())
            return fault;
        // Each edit starts from the version before it, not from the first text.
        before = version;
    }
    return QString();
}

} // namespace fuzzchecks
