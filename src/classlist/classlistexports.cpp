// What the class list's "whole class" menu does with a class's references.
#include "classlist/classlistwindow.h"
#include "classlist/proofreadwindow.h"
#include "core/classreferences.h"
#include "core/csvtable.h"
#include "core/fileio.h"
#include "platform/clock.h"
#include "platform/printing.h"
#include "state/sharedstate.h"
#include "toolkit/progress.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

using classreferences::StudentReference;
using referencerecord::Record;

namespace {

// A class of more students than this is put together behind a progress dialog: 30 UCAS
// references take about a second as a PDF.
constexpr qsizetype ManyAtOnce = 20;

// The grouping is English whatever the system's language: 4000 gives "4,000".
QString number(qsizetype n)
{
    return QLocale(QLocale::English).toString(n);
}

QString day(const QDateTime& when)
{
    return QLocale(QLocale::English).toString(when.date(), QStringLiteral("d MMMM yyyy"));
}

// A student without a newest record has no reference begun; otherwise the record describes its own
// state.
QString stateOf(const StudentReference& reference)
{
    return reference.newest ? referencerecord::describe(reference.newest->record)
                            : QStringLiteral("no reference begun");
}

qsizetype writtenCount(const QList<StudentReference>& references)
{
    return std::count_if(references.cbegin(), references.cend(),
                         [](const StudentReference& r) { return r.written(); });
}

// The class in the list goes before the one kept in the record, which only fills a gap. The result
// is empty when neither has one, so callers that join it to other words drop empty strings first.
QString className(const StudentReference& reference)
{
    const QString listed = reference.student.details[classlists::Class];
    return listed.isEmpty() && reference.newest ? reference.newest->record.className : listed;
}

} // namespace

// Each command of the menu begins here and stops on false. `references` is filled only on true,
// and true also means that there is a current class list, which is why the callers use current()
// without testing it again.
bool ClassListWindow::classReferences(QList<StudentReference>* references)
{
    const classlists::ClassList* list = m.classLists.current();
    if (!list)
        return false;
    // Records are read only by the process that holds the data folder's lock; without it the
    // teacher is told why and nothing is listed.
    if (!m.holdsLock) {
        m.warn(QStringLiteral("The references of %1 are kept by the TALV that has the data folder "
                              "open already; close it and try again here.")
                   .arg(list->name));
        return false;
    }
    const referencerecord::Listing listing =
        referencerecord::list(m.dataFile(referencerecord::Folder));
    // A damaged record does not stop the command: each is told by the name it is kept under, and
    // the others are matched with the list.
    for (const QString& kept : listing.damaged) {
        m.warn(QStringLiteral("A record of a reference was damaged; it has been kept as \"%1\" and "
                              "is left out.")
                   .arg(QDir::toNativeSeparators(kept)));
    }
    *references = classreferences::match(*list, listing.records);
    return true;
}

// Puts the writer's name and position, on two lines, to the record's sections. finishedLength()
// passes the same four arguments, and a change to one must be made to the other, or the length
// told is not that of the text.
QString ClassListWindow::finishedText(const Record& record) const
{
    return destination::finished(record.destination, classreferences::sections(record),
                                 m.destinations, m.WriterName + u'\n' + m.WriterPosition);
}

qsizetype ClassListWindow::finishedLength(const Record& record) const
{
    return destination::finishedCount(record.destination, classreferences::sections(record),
                                      m.destinations, m.WriterName + u'\n' + m.WriterPosition);
}

QString ClassListWindow::lengthText(const Record& record) const
{
    // A limit of 0 or less counts as none: with a limit of 4000 a text of 3812 gives "3,812 of
    // 4,000 characters", without one "3,812 characters".
    const int limit = m.destinations.limits[record.destination];
    return number(finishedLength(record)) +
           (limit > 0 ? QStringLiteral(" of ") + number(limit) : QString()) +
           QStringLiteral(" characters");
}

// Uses the newest record without a test, so callers must make sure of written() first.
platform::DocumentPart ClassListWindow::referencePart(const StudentReference& reference) const
{
    const Record& record = reference.newest->record;
    QStringList about{className(reference), destination::nameOf(record.destination),
                      QStringLiteral("saved ") + day(record.saved)};
    // An empty class would otherwise leave a separator at the start of the line.
    about.removeAll(QString());
    return {
        reference.student.name().full(), {about.join(QStringLiteral(" · "))}, finishedText(record)};
}

// Runs `work` with a function to call after each step, with the steps done and their total. That
// function gives false once the work should stop, and a false result of the whole is taken by the
// callers as a cancel.
bool ClassListWindow::behindProgress(
    const QString& label, qsizetype students,
    const std::function<void(const std::function<bool(int, int)>&)>& work)
{
    // The toolkit goes by a size, and a class has only a number of students: 21 are passed as one
    // more than `LargeFile`, 20 as 0.
    return toolkit::runBehindProgress(
        this, label, students > ManyAtOnce ? toolkit::LargeFile + 1 : 0, true,
        [&](const toolkit::Progress& progress) {
            work([&progress](int done, int total) { return progress(done, total); });
        });
}

void ClassListWindow::proofread()
{
    QList<StudentReference> references;
    if (!classReferences(&references))
        return;
    QList<ProofreadWindow::Entry> entries;
    QStringList unwritten;
    for (const StudentReference& reference : references) {
        // A student without a written reference has no entry to read, only a place among the names
        // at the end of the summary.
        if (!reference.written()) {
            unwritten.append(reference.student.name().full());
            continue;
        }
        const Record& record = reference.newest->record;
        QStringList heading{reference.student.name().full(), className(reference),
                            destination::nameOf(record.destination),
                            referencerecord::describe(record), lengthText(record)};
        heading.removeAll(QString());
        entries.append({reference.newest->path, record, heading.join(QStringLiteral(" · ")),
                        finishedText(record)});
    }
    const QString listName = m.classLists.current()->name;
    // All three values go in by one arg() call, so a "%1" within the list's name is not taken for
    // a place to fill. With 28 entries from 30 students it begins "28 of the 30 students".
    QString summary = QStringLiteral("%1 of the %2 students of %3 have a reference written.")
                          .arg(number(entries.size()), number(references.size()), listName);
    if (!unwritten.isEmpty())
        summary += QStringLiteral(" Not written: %1.").arg(unwritten.join(QStringLiteral(", ")));
    // Opens even with no entries; the summary then tells who has nothing written.
    proofreading->open(listName, entries, summary);
}

void ClassListWindow::classToPdf()
{
    QList<StudentReference> references;
    if (!classReferences(&references))
        return;
    const QString listName = m.classLists.current()->name;
    // The list's name goes in as a given name without a family name, so that the suggestion is
    // made by the same function as the students' file names.
    const QString suggested =
        classreferences::fileNames({{listName, QString()}}, QStringLiteral(".pdf")).first();
    const QString path = chooseSaveFile(
        QStringLiteral("the references of %1 as one PDF").arg(listName),
        QDir(m.SavePath.isEmpty() ? QDir::homePath() : m.SavePath).filePath(suggested),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;

    // Lines, not a table: Qt lays a table of a year group's rows on pages in time that grows
    // with the square of its rows.
    QStringList cover;
    QList<platform::DocumentPart> parts;
    // Every student gets a line on the cover, but only a written reference becomes a part of its
    // own.
    for (const StudentReference& reference : references) {
        cover.append(reference.student.name().full() + QStringLiteral(": ") + stateOf(reference) +
                     (reference.written()
                          ? QStringLiteral(", ") + lengthText(reference.newest->record)
                          : QString()));
        if (reference.written())
            parts.append(referencePart(reference));
    }
    // Must come before the cover is put in front of `parts`, whose size is still the number of
    // written references here; afterwards it would be one too many.
    cover.prepend(QStringLiteral("%1 of %2 written, as they stood on %3")
                      .arg(number(parts.size()), number(references.size()),
                           day(QDateTime(platform::today(), QTime()))));
    parts.prepend({QStringLiteral("The references of %1").arg(listName), cover, {}});
    QByteArray pdf;
    const QFont font = QApplication::font();
    const bool done =
        behindProgress(QStringLiteral("Making the PDF of %1...").arg(listName), references.size(),
                       [&](const std::function<bool(int, int)>& progress) {
                           pdf = platform::documentPdf(parts, font, listName, progress);
                       });
    // Tested before the empty PDF, so that a cancel is not told as a failure.
    if (!done) {
        message->setText(QStringLiteral("Cancelled: no PDF was written."));
        return;
    }
    if (pdf.isEmpty()) {
        m.warn(QStringLiteral("The PDF of %1 could not be made, so \"%2\" was not written.")
                   .arg(listName, QDir::toNativeSeparators(path)));
        return;
    }
    // The file is touched only now, with the whole PDF in memory, so a cancel or a failure in
    // making it leaves an earlier file of that name as it was.
    if (const fileio::Outcome written = fileio::writeAll(path, pdf); !written.ok()) {
        m.warn(fileio::message(QStringLiteral("PDF"), path, written));
        return;
    }
    message->setText(QStringLiteral("The references of %1 are saved as \"%2\".")
                         .arg(listName, QDir::toNativeSeparators(path)));
}

void ClassListWindow::eachToItsOwnFile()
{
    QList<StudentReference> references;
    if (!classReferences(&references))
        return;
    const QString listName = m.classLists.current()->name;
    QList<StudentReference> written;
    // From here on `written`, `names`, `fileNames` and `files` go by the same index, so none of
    // them may be sorted or filtered alone.
    std::copy_if(references.cbegin(), references.cend(), std::back_inserter(written),
                 [](const StudentReference& r) { return r.written(); });
    if (written.isEmpty()) {
        message->setText(QStringLiteral("No reference of %1 is written yet, so no file was made.")
                             .arg(listName));
        return;
    }
    const int format =
        m.choose(QStringLiteral("Save each reference of %1 as a PDF, or as a document for the word "
                                "processor (OpenDocument text)?")
                     .arg(listName),
                 {QStringLiteral("PDF"), QStringLiteral("ODT"), QStringLiteral("Cancel")}, 0);
    // Any answer but the first two ends the command, "Cancel" among them.
    if (format != 0 && format != 1)
        return;
    const bool odt = format == 1;
    const QString folder =
        chooseFolder(QStringLiteral("the folder for the references of %1").arg(listName));
    if (folder.isEmpty())
        return;

    QList<StudentName> names;
    for (const StudentReference& reference : written)
        names.append(reference.student.name());
    const QStringList fileNames =
        classreferences::fileNames(names, odt ? QStringLiteral(".odt") : QStringLiteral(".pdf"));
    const QDir into(folder);
    // The files already there are gathered first, so that one question covers them all and a
    // refusal comes before any work is done.
    QStringList there;
    for (const QString& name : fileNames) {
        if (QFileInfo::exists(into.filePath(name)))
            there.append(name);
    }
    if (!there.isEmpty() &&
        !m.ask(QStringLiteral("%1 of the files are in \"%2\" already (%3). Replace them?")
                   .arg(number(there.size()), QDir::toNativeSeparators(folder),
                        there.join(QStringLiteral(", ")))))
        return;

    // Every file is made before any is written, so that a cancel leaves the folder as it was.
    QList<QByteArray> files(written.size());
    const QFont font = QApplication::font();
    bool made = true;
    const bool done =
        behindProgress(QStringLiteral("Making the files of %1...").arg(listName), written.size(),
                       [&](const std::function<bool(int, int)>& progress) {
                           // `made` ends the loop in two cases: a file that came out empty, or a
                           // progress call that gave false.
                           for (qsizetype i = 0; i < written.size() && made; ++i) {
                               const QList<platform::DocumentPart> part{referencePart(written[i])};
                               files[i] = odt ? platform::documentOdt(part, font)
                                              : platform::documentPdf(part, font, names[i].full());
                               // The empty file is tested first, so that no progress is told for a
                               // file that failed.
                               made =
                                   !files[i].isEmpty() && progress(int(i + 1), int(written.size()));
                           }
                       });
    if (!done) {
        message->setText(QStringLiteral("Cancelled: no file was written."));
        return;
    }
    const auto firstEmpty =
        std::find_if(files.cbegin(), files.cend(), [](const QByteArray& b) { return b.isEmpty(); });
    // The loop stops at the first failure and leaves the later files empty too, so the first empty
    // one is the one that failed: if index 4 fails, 5 and up were never tried, and the message
    // names student 4 of `names`.
    if (firstEmpty != files.cend()) {
        m.warn(QStringLiteral("The file for %1 could not be made, so no file was written.")
                   .arg(names[firstEmpty - files.cbegin()].full()));
        return;
    }
    QStringList madeNow; // new files, taken away again should a later one fail
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = into.filePath(fileNames[i]);
        // Asked before writing, since afterwards the file exists in either case.
        const bool isNew = !QFileInfo::exists(path);
        if (const fileio::Outcome outcome = fileio::writeAll(path, files[i]); !outcome.ok()) {
            // Only files that were new are removed. One that replaced an older file stays, because
            // the older contents are gone and removing it would leave the teacher with neither. If
            // the third of three files fails after one new and one replaced, the new one goes and
            // the replaced one stays.
            for (const QString& file : madeNow)
                QFile::remove(file);
            m.warn(fileio::message(odt ? QStringLiteral("document") : QStringLiteral("PDF"), path,
                                   outcome,
                                   QStringLiteral("The files written before it for %1 are taken "
                                                  "away again, but for those that replaced one.")
                                       .arg(listName)));
            return;
        }
        if (isNew)
            madeNow.append(path);
    }
    message->setText(QStringLiteral("%1 references of %2 are saved in \"%3\".")
                         .arg(number(files.size()), listName, QDir::toNativeSeparators(folder)));
}

// Makes one row for each student of the list, written or not, and saves the table only when all
// rows are put together.
void ClassListWindow::sectionsToCsv()
{
    QList<StudentReference> references;
    if (!classReferences(&references))
        return;
    const QString listName = m.classLists.current()->name;
    const QString suggested =
        classreferences::fileNames({{listName, QString()}}, QStringLiteral(".csv")).first();
    const QString path = chooseSaveFile(
        QStringLiteral("UCAS's sections of %1 as a table").arg(listName),
        QDir(m.SavePath.isEmpty() ? QDir::homePath() : m.SavePath).filePath(suggested),
        QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // A byte-order mark, so that a spreadsheet reads the names' accents as UTF-8.
    QByteArray bytes("\xEF\xBB\xBF");
    // Eight columns; the cells of the rows below must be added in this order.
    bytes += csvtable::row({QStringLiteral("given name"), QStringLiteral("family name"),
                            QStringLiteral("class"), QStringLiteral("destination"),
                            destination::heading(0), destination::heading(1),
                            destination::heading(2), QStringLiteral("length")});
    const bool done = behindProgress(
        QStringLiteral("Putting together the sections of %1...").arg(listName), references.size(),
        [&](const std::function<bool(int, int)>& progress) {
            for (qsizetype i = 0; i < references.size(); ++i) {
                const StudentReference& reference = references[i];
                QStringList row{reference.student.details[classlists::GivenName],
                                reference.student.details[classlists::FamilyName],
                                className(reference)};
                // A student without a written reference keeps just the first three cells, so that
                // the table still shows the whole class.
                if (reference.written()) {
                    const Record& record = reference.newest->record;
                    const bool ucas = record.destination == destination::Ucas;
                    // A UCAS reference fills the three section columns one by one. Any other
                    // destination has no such sections: the first two stay empty and its whole
                    // finished text goes into the third. The length is written without grouping,
                    // 3812 and not "3,812", so that a spreadsheet can read it as a number.
                    row << destination::nameOf(record.destination)
                        << (ucas ? destination::portalText(record.section1) : QString())
                        << (ucas ? destination::portalText(record.section2) : QString())
                        << destination::portalText(ucas ? record.text : finishedText(record))
                        << QString::number(finishedLength(record));
                }
                bytes += csvtable::row(row);
                // Leaving early gives half a table in `bytes`, which the test of `done` below
                // keeps from being written.
                if (!progress(int(i + 1), int(references.size())))
                    return;
            }
        });
    if (!done) {
        message->setText(QStringLiteral("Cancelled: no table was written."));
        return;
    }
    if (const fileio::Outcome written = fileio::writeAll(path, bytes); !written.ok()) {
        m.warn(fileio::message(QStringLiteral("table"), path, written));
        return;
    }
    // The number is that of the written references, not of the rows: 30 students with 28 written
    // give 30 rows under the headings and "28 written references".
    message->setText(
        QStringLiteral("The sections of %1's %2 written references are saved as "
                       "\"%3\".")
            .arg(listName, number(writtenCount(references)), QDir::toNativeSeparators(path)));
}
