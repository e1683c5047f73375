/*
 * Turns rows exported from a school's system into students, and keeps the class lists, the chosen
 * list, the remembered columns and the class defaults in three files of one folder. An import goes
 * from readExport() through guessMapping() to importRows(), and Lists::replace() then puts the
 * result among the lists without losing which references were written. read() and write() mirror
 * each other, so a change to the columns of one must be made in the other and in the header
 * functions. The order of the detail indices ties together the names, the common headers, the
 * mappings and the file columns.
 */
#include "core/classlists.h"

#include "core/expansion.h"

#include "core/fileio.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <atomic>

namespace classlists {

namespace {

// Indexed by detail, so the order must follow the detail indices. The names also head the columns
// of the lists file and form the setting names of the choices file: a changed name no longer
// matches files saved before.
const char16_t* const DetailNames[FirstFact] = {
    u"given name",           u"family name",        u"gender",          u"class", u"time at school",
    u"enrolment month/year", u"leaving month/year", u"previous school", u"clubs", u"sports",
    u"final year level"};

// Headers that commonly name each detail, as key() gives them, the likeliest first.
const std::array<QStringList, DetailCount>& commonHeaders()
{
    // One entry for each detail, in index order, the facts last. Entries must be spelt as key()
    // gives them, since guessMapping() compares them whole: one with a space or a capital would
    // never match.
    static const std::array<QStringList, DetailCount> headers{{
        // The names a student goes by before the legal ones: a reference uses those.
        {"preferredforename", "preferredname", "knownas", "chosenname", "forename", "firstname",
         "givenname", "givennames", "legalforename"},
        {"preferredsurname", "surname", "familyname", "lastname", "legalsurname"},
        {"gender", "sex"},
        {"reggroup", "registrationgroup", "form", "formgroup", "tutorgroup", "class", "classname",
         "homeroom"},
        {"timeatschool"},
        {"admissiondate", "dateofadmission", "enrolmentdate", "enrollmentdate", "entrydate",
         "dateofentry", "startdate", "enrolmentmonthyear"},
        {"leavingdate", "dateofleaving", "leavedate", "exitdate", "enddate", "leavingmonthyear"},
        {"previousschool", "primaryschool", "lastschool"},
        {"clubs", "club", "activities", "extracurricular"},
        {"sports", "sport"},
        {"finalyearlevel", "yearlevel", "yeargroup", "year", "ncyear"},
        {"course", "courseappliedfor"},
        {"provider", "university", "college", "employer"},
        {"subjects", "grades", "predictedgrades", "targetgrades"},
        {"attendance"}, // "Attendance %" too
        {"achievements", "awards"},
        {"workexperience"},
    }};
    return headers;
}

// A header as it compares: lower case, letters and digits only.
QString key(const QString& header)
{
    QString k;
    for (const QChar c : header) {
        // "Leaving Month/Year" becomes "leavingmonthyear". A header of nothing but signs gives an
        // empty key, which guessMapping() refuses to match.
        if (c.isLetterOrNumber())
            k += c.toLower();
    }
    return k;
}

const char16_t* const MonthNames[12] = {u"January",   u"February", u"March",    u"April",
                                        u"May",       u"June",     u"July",     u"August",
                                        u"September", u"October",  u"November", u"December"};

// These names are written into the files and looked for when they are read, so they are part of
// the file format.
const QString ListColumn = QStringLiteral("list");
const QString FileColumn = QStringLiteral("reference file");
const QString WrittenColumn = QStringLiteral("written");
const QString ChosenSetting = QStringLiteral("chosen list");
const QString ListsWhat = QStringLiteral("class lists file");
const QString ChoicesWhat = QStringLiteral("class list choices file");

// The columns that a lists file of before the destinations and the facts lacks.
constexpr qsizetype AddedColumns = 1 + studentfacts::Count;

QStringList listsHeader(bool withDestination = true, bool withFacts = true)
{
    QStringList header{ListColumn};
    for (int d = 0; d < FirstFact; ++d)
        header.append(detailName(d));
    header << FileColumn << WrittenColumn;
    // The facts come after the destination, so a header with facts needs the destination column
    // too, or each fact would stand one column too early. write() uses the same condition for its
    // rows.
    if (withDestination || withFacts)
        header << QStringLiteral("destination");
    for (int d = FirstFact; withFacts && d < DetailCount; ++d)
        header.append(detailName(d));
    return header;
}

QStringList choicesHeader()
{
    return {QStringLiteral("setting"), QStringLiteral("value")};
}

const QString DefaultsWhat = QStringLiteral("class defaults file");

QStringList defaultsHeader()
{
    return {QStringLiteral("list"),           QStringLiteral("leaving month/year"),
            QStringLiteral("time at school"), QStringLiteral("destination"),
            QStringLiteral("writer's name"),  QStringLiteral("writer's position")};
}

QString columnSetting(int detail)
{
    return QStringLiteral("column for ") + detailName(detail);
}

quint64 nextVersion()
{
    // Lists are read on a thread of their own.
    static std::atomic<quint64> last = 0;
    // The increment is atomic, so two threads can't get the same number. The first number given is
    // 1.
    return ++last;
}

// What tells two students of a list apart: their names, whatever their case.
QString nameKey(const Student& student)
{
    // The line break keeps the two names apart: without it "Ann" "Abel" and "Anna" "Bel" would
    // both give "annabel".
    return student.details[GivenName].toCaseFolded() + u'\n' +
           student.details[FamilyName].toCaseFolded();
}

// The rows of one file of ours, telling the teacher when it cannot be read; a damaged one is
// kept aside.
QList<csvtable::Row> readFile(const QString& path, const QStringList& heading, const QString& what,
                              const QString& lost, QStringList* messages, qsizetype added = 0)
{
    const csvtable::OwnFile file = csvtable::readOwnFile(path, heading, what, added);
    // A failure only adds a message; the caller goes on with whatever rows came back.
    if (!file.outcome.ok())
        messages->append(fileio::unusedFileMessage(what, path, file.outcome, file.keptAs, lost));
    return file.rows;
}

// Replaces a file of ours whole, headed `written`; one there that cannot be read as ours (headed
// `heading`, or by it without its last `added` names) is left as it is.
fileio::Outcome writeFile(const QString& path, const QStringList& heading, const QString& what,
                          const QList<QStringList>& rows, qsizetype added,
                          const QStringList& written)
{
    if (QFileInfo(path).isFile()) {
        fileio::Outcome read;
        const QByteArray before = fileio::readAll(path, &read);
        // Checked against the full `heading`, not against `written`, which may be the shorter
        // form: what counts is whether the file there can be read, not whether it has the columns
        // about to be written.
        if (!read.ok() || !csvtable::damageOf(before, heading, what, added).isEmpty()) {
            return {fileio::Problem::Unwritable,
                    QStringLiteral("what the file there holds could not be read, so it is left "
                                   "as it is")};
        }
    }
    // The whole content is put together first and handed over in one call.
    QByteArray bytes = csvtable::row(written);
    for (const QStringList& row : rows)
        bytes += csvtable::row(row);
    return fileio::writeAll(path, bytes);
}

} // namespace

// Details from FirstFact on are named by studentfacts, which counts its facts from 0, hence the
// subtraction.
QString detailName(int detail)
{
    if (detail >= FirstFact)
        return studentfacts::factName(detail - FirstFact);
    return QString::fromUtf16(DetailNames[detail]);
}

StudentName Student::name() const
{
    return {details[GivenName], details[FamilyName]};
}

// Copies the tail of the details, so the facts must stand last among them and in the order
// studentfacts gives them.
studentfacts::Facts Student::facts() const
{
    studentfacts::Facts facts;
    std::copy(details.begin() + FirstFact, details.end(), facts.begin());
    return facts;
}

// Every newly built Lists gets a number of its own; a copy keeps the number until replace() is
// called on it.
Lists::Lists() : version(nextVersion()) {}

// Names are compared exactly, case included. The pointer leads into the lists themselves, so
// adding or removing a list can make it invalid. Null when no list has the name.
ClassList* Lists::find(const QString& name)
{
    for (ClassList& list : lists) {
        if (list.name == name)
            return &list;
    }
    return nullptr;
}

// Null when there are no lists or the chosen name belongs to none of them.
const ClassList* Lists::current() const
{
    for (const ClassList& list : lists) {
        if (list.name == chosen)
            return &list;
    }
    return nullptr;
}

// Puts `list` in place of the one of the same name, or adds it at the end, and makes it the chosen
// one. Students who are in both keep their reference file and the date it was written; those
// missing from the new list go with the old one. The defaults are held by list name and are not
// touched.
void Lists::replace(ClassList list)
{
    version = nextVersion();
    chosen = list.name;
    ClassList* old = find(list.name);
    if (!old) {
        lists.append(std::move(list));
        return;
    }
    // One look-up a student, so that importing a class of thousands again takes no longer than
    // the first time; the last of a name with a reference wins, as it always has.
    QHash<QString, const Student*> withReference;
    // The table points into the old list's students, so it must be used up before the old list is
    // overwritten at the end. as_const keeps the loop from detaching the container.
    for (const Student& before : std::as_const(old->students)) {
        if (!before.referenceFile.isEmpty())
            withReference.insert(nameKey(before), &before);
    }
    if (!withReference.isEmpty()) {
        for (Student& student : list.students) {
            if (const Student* before = withReference.value(nameKey(student))) {
                student.referenceFile = before->referenceFile;
                student.written = before->written;
            }
        }
    }
    *old = std::move(list);
}

// Gives "M", "F" or "X", or an empty string for a value it doesn't know, which importRows() takes
// as a question for the teacher. Case and signs don't matter for the first two: "Male" and "m."
// both work.
QString genderOf(const QString& value)
{
    const QString k = key(value);
    if (k == u"m" || k == u"male" || k == u"boy")
        return QStringLiteral("M");
    if (k == u"f" || k == u"female" || k == u"girl")
        return QStringLiteral("F");
    if (expansion::genderOf(value) == expansion::Gender::Neutral)
        return QStringLiteral("X");
    return QString();
}

// "03/09/2021" and "2021-09-03T00:00" both give "September 2021"; a time after the date is
// dropped. Numbers with the year last are read day first, so "04/05/2021" is May. Whatever is no
// valid date, such as "13/25/2021" or "Autumn 2021", comes back unchanged.
QString monthAndYear(const QString& value)
{
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(?:[\sT].*)?$)"));
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[\sT].*)?$)"));
    QDate date;
    if (const auto m = dayFirst.match(value); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto m = yearFirst.match(value); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return value;
    // The month names are fixed English ones, whatever the system's language.
    return QString::fromUtf16(MonthNames[date.month() - 1]) + u' ' + QString::number(date.year());
}

// Gives each detail the index of its column, or -1 for none. No column serves two details.
Mapping guessMapping(const QStringList& header, const Columns& remembered)
{
    QStringList keys;
    for (const QString& h : header)
        keys.append(key(h));
    Mapping mapping;
    mapping.fill(-1);
    QList<int> used;
    const auto take = [&](int detail, const QString& k) {
        const int column = int(keys.indexOf(k));
        // An empty key would otherwise match a column without a heading. Of two columns with the
        // same key only the first can be found.
        if (k.isEmpty() || column < 0 || used.contains(column))
            return false;
        mapping[detail] = column;
        used.append(column);
        return true;
    };
    // All the remembered columns are taken before any guess, so that a guess for an early detail
    // can't take a column remembered for a later one.
    for (int d = 0; d < DetailCount; ++d)
        take(d, key(remembered[d]));
    for (int d = 0; d < DetailCount; ++d) {
        // The first common name present wins: with the headings "Forename" and "Preferred Name"
        // the given name comes from the second, as "preferredname" stands earlier in the list.
        for (const QString& common : commonHeaders()[d]) {
            if (mapping[d] >= 0 || take(d, common))
                break;
        }
    }
    return mapping;
}

// The way back from a mapping to headings, to be remembered for the next import. A detail mapped
// to -1 gets an empty heading, as value() gives an empty string outside the range.
Columns columnsOf(const QStringList& header, const Mapping& mapping)
{
    Columns columns;
    for (int d = 0; d < DetailCount; ++d)
        columns[d] = header.value(mapping[d]);
    return columns;
}

csvtable::Table readExport(const QByteArray& bytes, const csvtable::Progress& progress)
{
    // A row for the header, and one more to tell that there are too many.
    return csvtable::parseExport(bytes, {MostStudents + 1, LongestValue}, progress);
}

// Empty when the rows fit. `firstRow` is the index of the first student, so a heading row above it
// isn't counted; exactly MostStudents rows still pass.
QString tooManyStudents(const csvtable::Table& table, int firstRow)
{
    if (table.rows.size() - firstRow <= MostStudents)
        return QString();
    const QString most = QLocale(QLocale::English).toString(MostStudents);
    return QStringLiteral("there are more than %1 rows of students; a class list holds %1 at most")
        .arg(most);
}

// Makes students of the rows from `firstRow` on. It can be run again with `chosenGenders` filled
// in: the first run's otherGenders are the very keys looked up there.
Import importRows(const csvtable::Table& table, int firstRow, const Mapping& mapping,
                  const QHash<QString, QString>& chosenGenders)
{
    Import import;
    for (qsizetype r = firstRow; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r].fields;
        // Blank rows are passed over without a word; a row with some content but no full name is
        // reported below.
        if (std::all_of(row.begin(), row.end(),
                        [](const QString& v) { return v.trimmed().isEmpty(); }))
            continue;
        Student student;
        // A byte-order mark where a file was pasted into another is no part of a value.
        for (int d = 0; d < DetailCount; ++d)
            student.details[d] = row.value(mapping[d]).remove(QChar(0xFEFF)).trimmed();
        // Both names are needed, so a mapping that lacks either column skips every row that isn't
        // blank. The line recorded is the table's own, not the index r.
        if (student.details[GivenName].isEmpty() || student.details[FamilyName].isEmpty()) {
            import.skippedLines.append(table.rows[r].line);
            continue;
        }
        QString& gender = student.details[Gender];
        const QString given = gender;
        gender = genderOf(given);
        // An empty gender is accepted as it is; only a value that was given and not understood is
        // looked up. It is listed once however many students have it, and also when a choice for
        // it exists already.
        if (gender.isEmpty() && !given.isEmpty()) {
            gender = chosenGenders.value(given);
            if (!import.otherGenders.contains(given))
                import.otherGenders.append(given);
        }
        for (const int d : {EnrolmentDate, LeavingDate})
            student.details[d] = monthAndYear(student.details[d]);
        student.details[Attendance] = studentfacts::attendance(student.details[Attendance]);
        import.students.append(student);
    }
    return import;
}

// `folder` must end with a separator, as the file names are simply appended. Each file is read on
// its own, so trouble with one adds a message and the others are still read.
Lists read(const QString& folder, QStringList* messages)
{
    Lists lists;
    const QList<csvtable::Row> students =
        readFile(folder + QString::fromUtf16(ListsFile), listsHeader(), ListsWhat,
                 QStringLiteral("the class lists start empty."), messages, AddedColumns);
    for (const csvtable::Row& r : students) {
        const QStringList& row = r.fields;
        Student student;
        // With 11 details before the facts, a row holds the list in column 0, the details in 1 to
        // 11, the file in 12, the date in 13, the destination in 14 and the facts from 15. The
        // indexing needs rows of that full width, from files without the added columns too.
        for (int d = 0; d < FirstFact; ++d)
            student.details[d] = row[1 + d];
        student.referenceFile = row[1 + FirstFact];
        // An empty cell gives an invalid date, which write() turns back into an empty cell.
        student.written = QDate::fromString(row[2 + FirstFact], Qt::ISODate);
        student.destination = destination::named(row[3 + FirstFact]);
        for (int d = FirstFact; d < DetailCount; ++d)
            student.details[d] = row[4 + d];
        // Lists come in the order of their first student. A list without students has no row, so
        // it does not come back after being written.
        ClassList* list = lists.find(row[0]);
        if (!list) {
            lists.lists.append(ClassList{row[0], {}});
            list = &lists.lists.last();
        }
        list->students.append(student);
    }
    const QList<csvtable::Row> choices =
        readFile(folder + QString::fromUtf16(ChoicesFile), choicesHeader(), ChoicesWhat,
                 QStringLiteral("no list is chosen, and the columns of the last import are "
                                "forgotten."),
                 messages);
    for (const csvtable::Row& r : choices) {
        const QStringList& setting = r.fields;
        if (setting[0] == ChosenSetting)
            lists.chosen = setting[1];
        // A setting that matches no name is ignored; of two rows for one setting the last counts.
        for (int d = 0; d < DetailCount; ++d) {
            if (setting[0] == columnSetting(d))
                lists.columns[d] = setting[1];
        }
    }
    const QList<csvtable::Row> defaults =
        readFile(folder + QString::fromUtf16(DefaultsFile), defaultsHeader(), DefaultsWhat,
                 QStringLiteral("the classes have no defaults."), messages);
    for (const csvtable::Row& r : defaults) {
        const QStringList& row = r.fields;
        Defaults d{row[1], row[2], std::nullopt, row[4], row[5]};
        // An empty cell means that the class sets no destination, which is kept apart from any
        // destination that was set.
        if (!row[3].isEmpty())
            d.destination = destination::named(row[3]);
        lists.defaults.insert(row[0], d);
    }
    // A chosen name that fits no list falls back to the first, so current() is null after reading
    // only when there are no lists.
    if (!lists.current() && !lists.lists.isEmpty())
        lists.chosen = lists.lists[0].name;
    return lists;
}

// Empty when everything was saved, else the message for the first file that failed. Files before
// that one are already replaced, and those after it are not tried.
QString write(const QString& folder, const Lists& lists, const QString& consequence)
{
    // Lists whose references all went where the bank writes, of students without facts, keep
    // the file of before.
    bool withDestination = false;
    bool withFacts = false;
    for (const ClassList& list : lists.lists) {
        for (const Student& student : list.students) {
            withDestination |= student.destination != destination::AsTheBankWritesIt;
            for (int d = FirstFact; d < DetailCount; ++d)
                withFacts |= !student.details[d].isEmpty();
        }
    }
    QList<QStringList> students;
    for (const ClassList& list : lists.lists) {
        for (const Student& student : list.students) {
            QStringList row{list.name};
            for (int d = 0; d < FirstFact; ++d)
                row.append(student.details[d]);
            row << student.referenceFile << student.written.toString(Qt::ISODate);
            if (withDestination || withFacts)
                row << destination::nameOf(student.destination);
            for (int d = FirstFact; withFacts && d < DetailCount; ++d)
                row.append(student.details[d]);
            students.append(row);
        }
    }
    QList<QStringList> defaults;
    for (const ClassList& list : lists.lists) {
        // Defaults of a list that is gone, or that are all unset, are left out and so end with the
        // next save.
        if (const auto d = lists.defaults.constFind(list.name);
            d != lists.defaults.cend() && !(*d == Defaults{})) {
            defaults.append({list.name, d->leaving, d->timeAtSchool,
                             d->destination ? destination::nameOf(*d->destination) : QString(),
                             d->writerName, d->writerPosition});
        }
    }
    QList<QStringList> choices{{ChosenSetting, lists.chosen}};
    for (int d = 0; d < DetailCount; ++d)
        choices.append({columnSetting(d), lists.columns[d]});

    // `what` and `rows` are references to the constants and to the local lists above, so the array
    // must not outlive this call. `header` is the form an existing file is checked against,
    // `written` the one now saved.
    const struct {
        const char16_t* file;
        const QString& what;
        QStringList header;
        const QList<QStringList>& rows;
        qsizetype added;
        QStringList written;
    } files[] = {{ListsFile, ListsWhat, listsHeader(), students, AddedColumns,
                  listsHeader(withDestination, withFacts)},
                 {ChoicesFile, ChoicesWhat, choicesHeader(), choices, 0, choicesHeader()},
                 {DefaultsFile, DefaultsWhat, defaultsHeader(), defaults, 0, defaultsHeader()}};
    for (const auto& f : files) {
        const QString path = folder + QString::fromUtf16(f.file);
        // No class has defaults until one is set: no file for them till then.
        if (f.file == DefaultsFile && defaults.isEmpty() && !QFileInfo::exists(path))
            continue;
        const fileio::Outcome saved = writeFile(path, f.header, f.what, f.rows, f.added, f.written);
        if (!saved.ok())
            return fileio::message(f.what, path, saved, consequence);
    }
    return QString();
}

} // namespace classlists
