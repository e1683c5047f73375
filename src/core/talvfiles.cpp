/*
 * Turns the program's line files and fixed-length record files into structures and back, leaving
 * the disk access to fileio. A line file is read as a list with a fixed number of values, which
 * are then handed to fields by position, so each reader and its writer must agree on the order.
 * Names and student details secure this by sharing one traversal or one table, while the settings
 * spell the order out twice. Record files are cut and joined at fixed offsets, which holds only
 * because fieldText() brings each field to its exact width first. The school's defaults are the
 * exception, matched by name and not by place.
 */
#include "core/talvfiles.h"

#include "core/classlists.h"
#include "core/destination.h"
#include "core/draft.h"
#include "core/history.h"
#include "core/linefile.h"
#include "core/sharedbank.h"
#include "core/studentfacts.h"
#include "core/textrules.h"
#include "core/viewsettings.h"

#include <algorithm>
#include <iterator>

namespace talvfiles {

// The match is exact and in the same case, first against the fixed names, then against the naming
// rule of references. A further file that should count as TALV's own has to be added to the list
// by hand.
bool ownFile(const QString& name)
{
    static const char16_t* const names[] = {NamesFile,
                                            LegendFile,
                                            StudentFile,
                                            SentenceBankFile,
                                            HelpTopicsFile,
                                            HelpTextsFile,
                                            SettingsFile,
                                            PersonalWordsFile,
                                            studentfacts::FileName,
                                            viewsettings::FileName,
                                            destination::FileName,
                                            history::FileName,
                                            classlists::ListsFile,
                                            classlists::ChoicesFile,
                                            draft::FileName,
                                            sharedbank::SettingFile};
    if (std::any_of(std::begin(names), std::end(names),
                    [&name](const char16_t* own) { return name == QStringView(own); }))
        return true;
    // "rfcole.doc" passes and "rfcole.docx" does not; the sentence bank begins with "rf" too, but
    // its ending keeps it out of this rule, so it needs its place in the list.
    return name.startsWith(u"rf") && (name.endsWith(u".doc") || name.endsWith(u".pdf"));
}

SettingsRead readSettings(const QString& path)
{
    const fileio::Lines lines = fileio::readLines(path, SettingsValues);
    // The nine values are indexed without a look at the outcome, so this relies on readLines
    // giving SettingsValues entries even when the read fails.
    const QStringList& v = lines.values;
    SettingsRead read;
    read.outcome = lines.outcome;
    Settings& s = read.settings;
    s.SchoolName = v[0];
    s.WriterName = v[1];
    s.SettingsValue3 = textrules::numericValue(v[2]);
    s.SentenceCount = textrules::numericValue(v[3]);
    s.VariantCount = textrules::numericValue(v[4]);
    s.SettingsValue6 = textrules::numericValue(v[5]);
    s.DataPath = v[6];
    s.SavePath = v[7];
    s.SignatureName = v[8];
    return read;
}

fileio::Outcome writeSettings(const QString& path, const Settings& s)
{
    // The order here must stay that of the indexes in readSettings(): a line moved in one alone
    // puts values into the wrong fields.
    const QString lines = linefile::textLine(s.SchoolName) + linefile::textLine(s.WriterName) +
                          linefile::numberLine(s.SettingsValue3) +
                          linefile::numberLine(s.SentenceCount) +
                          linefile::numberLine(s.VariantCount) +
                          linefile::numberLine(s.SettingsValue6) + linefile::textLine(s.DataPath) +
                          linefile::textLine(s.SavePath) + linefile::textLine(s.SignatureName);
    return fileio::writeLines(path, lines);
}

namespace {

// Each name of the tables that the names file holds, with its line.
template <typename Table, typename Visit> void eachName(Table& names, Visit visit)
{
    // Counting starts at 1 and stops at what the file holds, so the tables' index 0 and their room
    // beyond type 10, variant 10 and further value 15 are neither read nor written.
    for (int t = 1; t <= SentenceTypes; ++t) {
        for (int v = 0; v <= Variants; ++v)
            visit(v == 0 ? names.TypeNames[t] : names.VariantNames[t][v], namesLine(t, v));
    }
    for (int e = 1; e <= ExtraNameValues; ++e)
        visit(names.ExtraNames[e], namesLine(SentenceTypes, Variants) + e);
}

// The fields of the student details in the order of values 3 to 14.
constexpr QString StudentDetails::*const DetailsInFileOrder[] = {
    &StudentDetails::WriterPosition, &StudentDetails::RelationshipsPhrase,
    &StudentDetails::StudentGender,  &StudentDetails::GivenName,
    &StudentDetails::FamilyName,     &StudentDetails::EnrolmentDate,
    &StudentDetails::LeavingDate,    &StudentDetails::TimeAtSchool,
    &StudentDetails::Clubs,          &StudentDetails::Sports,
    &StudentDetails::FinalYearLevel, &StudentDetails::PreviousSchool};
// Catches a field added or dropped, since 2 + 12 must be 14, but not two fields swapped: that
// would compile and read existing files into the wrong fields.
static_assert(2 + std::size(DetailsInFileOrder) == StudentValues);

} // namespace

int namesLine(int type, int variant)
{
    // Each type takes 11 lines, its own name and ten variants: type 3, variant 4 gives 2 * 11 + 1
    // + 4 = 27.
    return (type - 1) * (1 + Variants) + 1 + variant;
}

NamesRead readNames(const QString& path)
{
    const fileio::Lines lines = fileio::readLines(path, NamesValues);
    NamesRead read;
    read.outcome = lines.outcome;
    eachName(read.names, [&lines](QString& name, int line) { name = lines.values[line - 1]; });
    return read;
}

fileio::Outcome writeNames(const QString& path, const Names& names)
{
    // Made at full length beforehand because the visitor assigns by line number and does not
    // append.
    QStringList values(NamesValues);
    eachName(names, [&values](const QString& name, int line) { values[line - 1] = name; });
    return writeTexts(path, values);
}

StudentDetailsRead readStudentDetails(const QString& path)
{
    const fileio::Lines lines = fileio::readLines(path, StudentValues);
    StudentDetailsRead read;
    read.outcome = lines.outcome;
    read.schoolName = lines.values[0];
    read.writerName = lines.values[1];
    // The school and the writer take the first two places, so entry i is at 2 + i: GivenName,
    // entry 3, comes from values[5], the sixth line.
    for (qsizetype i = 0; i < std::ssize(DetailsInFileOrder); ++i)
        read.details.*DetailsInFileOrder[i] = lines.values[2 + i];
    return read;
}

fileio::Outcome writeStudentDetails(const QString& path, const QString& schoolName,
                                    const QString& writerName, const StudentDetails& details)
{
    QStringList values{schoolName, writerName};
    for (const auto field : DetailsInFileOrder)
        values.append(details.*field);
    return writeTexts(path, values);
}

fileio::Lines readLegend(const QString& path)
{
    return fileio::readLines(path, LegendValues, LongestLegendValue);
}

fileio::Lines readHelpTopics(const QString& path)
{
    fileio::Lines topics = fileio::readLines(path, HelpTopicValues);
    // Only empty values at the end go, and only after a problem; an empty title between others
    // stays, so the topics after it keep their positions.
    if (!topics.outcome.ok()) {
        while (!topics.values.isEmpty() && topics.values.last().isEmpty())
            topics.values.removeLast();
    }
    return topics;
}

fileio::Outcome writeTexts(const QString& path, const QStringList& values)
{
    QString lines;
    for (const QString& value : values)
        lines += linefile::textLine(value);
    return fileio::writeLines(path, lines);
}

QString fieldText(const QString& text, int width)
{
    QString field = textrules::fixedText(text, width);
    // With a width of 500, a CR at index 499 and its LF at index 500 are parted by the cut, so the
    // CR left in the last place becomes a blank and the width stays the same. The width must be at
    // least 1.
    if (text.size() > width && text.at(width - 1) == u'\r' && text.at(width) == u'\n')
        field[width - 1] = u' ';
    return field;
}

SentenceFieldsArray readSentenceRecord(const QString& path, int record, fileio::Outcome* outcome)
{
    const QString text = fileio::readRecord(path, SentenceRecordLength, record, outcome);
    SentenceFieldsArray fields;
    // Field 2, for example, is characters 1000 to 1499. Where the text is too short, mid() gives a
    // shorter or empty field and no error.
    for (int i = 0; i < SentenceFields; ++i)
        fields[i] = text.mid(qsizetype(i) * SentenceFieldLength, SentenceFieldLength);
    return fields;
}

fileio::Outcome writeSentenceRecord(const QString& path, int record,
                                    const SentenceFieldsArray& fields)
{
    QString text;
    text.reserve(SentenceRecordLength);
    for (const QString& field : fields)
        text += fieldText(field, SentenceFieldLength);
    return fileio::writeRecord(path, SentenceRecordLength, record, text);
}

QString readHelpRecord(const QString& path, int record, fileio::Outcome* outcome)
{
    return fileio::readRecord(path, HelpRecordLength, record, outcome);
}

fileio::Outcome writeHelpRecord(const QString& path, int record, const QString& text)
{
    return fileio::writeRecord(path, HelpRecordLength, record, fieldText(text, HelpRecordLength));
}

// Both the reader and any() go through this table, so a new value needs only its field and a row
// here. The source is left out, as it is no default itself.
const std::array<SchoolDefaults::Value, 3> SchoolDefaults::Values = {
    {{u"SchoolName", &SchoolDefaults::schoolName},
     {u"BankFolder", &SchoolDefaults::bankFolder},
     {u"SaveFolder", &SchoolDefaults::saveFolder}}};

bool SchoolDefaults::any() const
{
    return std::any_of(Values.begin(), Values.end(),
                       [this](const Value& value) { return !(this->*value.field).isEmpty(); });
}

SchoolDefaults readSchoolDefaults(const QString& path)
{
    SchoolDefaults defaults;
    fileio::Outcome read;
    const QString text = linefile::decode(fileio::readAll(path, &read));
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // A name counts only before the first "=", so a value may hold further ones; a line
        // without any is passed over.
        if (line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(u'[') || equals < 0)
            continue;
        const QStringView name = line.left(equals).trimmed();
        QStringView value = line.mid(equals + 1).trimmed();
        // Blanks inside the quotes survive, since trimming came first. The size test keeps a value
        // that is a single quote, which would otherwise count as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        for (const SchoolDefaults::Value& known : SchoolDefaults::Values) {
            // A name given twice takes its last value, even an empty one, which clears the
            // earlier. Unknown names are ignored.
            if (name.compare(QString::fromUtf16(known.name), Qt::CaseInsensitive) == 0)
                defaults.*known.field = value.toString();
        }
    }
    // The source is named only when some value is not empty, so a file with nothing but comments
    // or empty values leaves it empty.
    if (defaults.any())
        defaults.source = path;
    return defaults;
}

fileio::Outcome writeReference(const QString& path, const QString& boxText)
{
    return fileio::writeSystemText(path, textrules::toFileText(boxText) + QStringLiteral("\r\n"));
}

} // namespace talvfiles
