/*
 * Shows the chosen class as a table and carries each student from import to a saved reference.
 * showLists is the hub: it rereads the records, refills the table and recounts, and it runs again
 * after a change of list, an import, a removal or a save. The table can be sorted, so a table row
 * is not a student's place in the list; studentAt and rowOf translate between the two. writeFor
 * notes which student a reference was begun for, and referenceSaved later uses that note to mark
 * the student as written. Imports from a file and from the clipboard meet in startImport, which
 * either refuses the table or hands it to the import panel, and finishImport stores what the panel
 * returns.
 */
#include "classlist/classlistwindow.h"

#include "classlist/defaultspanel.h"
#include "classlist/importpanel.h"
#include "classlist/proofreadwindow.h"
#include "core/classlists.h"
#include "core/textrules.h"
#include "platform/clock.h"
#include "state/sharedstate.h"
#include "toolkit/progress.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using classlists::Detail;
using classlists::Student;
using toolkit::make;

namespace {

// Shared by a cancelled import, a failed read and a refused table, which all leave before anything
// in m.classLists is touched.
const QString NothingImported =
    QStringLiteral("Nothing was imported; the class lists are as they were.");

} // namespace

ClassListWindow::ClassListWindow(SharedState& module) : m(module)
{
    setObjectName(QStringLiteral("classlistwindow"));
    setWindowTitle(QStringLiteral("class list"));
    resize(820, 560);

    auto* listPage = new QWidget;
    lists = make<QComboBox>(listPage, QStringLiteral("lists"), QString());
    auto* listsLabel = new QLabel(QStringLiteral("class"), listPage);
    listsLabel->setBuddy(lists);
    removeButton =
        make<QPushButton>(listPage, QStringLiteral("remove"), QStringLiteral("remove list"));
    defaultsButton = make<QPushButton>(listPage, QStringLiteral("defaults"),
                                       QStringLiteral("defaults for this class..."));

    // The eight columns are fixed in three places that must agree: this count, the labels below,
    // and the order of the cells in showStudent.
    students = new QTableWidget(0, 8, listPage);
    toolkit::setUp(students, QStringLiteral("students"), QStringLiteral("students"));
    students->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("gender"),
                                         QStringLiteral("class"), QStringLiteral("reference"),
                                         QStringLiteral("destination"), QStringLiteral("length"),
                                         QStringLiteral("last change"), QStringLiteral("file")});
    students->setSortingEnabled(true);
    students->sortByColumn(-1, Qt::AscendingOrder); // the list's own order until asked
    counts = make<QLabel>(listPage, QStringLiteral("counts"), QString());
    notDoneOnly =
        make<QCheckBox>(listPage, QStringLiteral("notdone"), QStringLiteral("only those not done"));
    students->setSelectionBehavior(QAbstractItemView::SelectRows);
    students->setSelectionMode(QAbstractItemView::SingleSelection);
    students->setEditTriggers(QAbstractItemView::NoEditTriggers);
    students->setTabKeyNavigation(false);
    students->verticalHeader()->hide();
    students->horizontalHeader()->setStretchLastSection(true);

    message = make<QLabel>(listPage, QStringLiteral("message"), QString());
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    writeButton =
        make<QPushButton>(listPage, QStringLiteral("write"), QStringLiteral("write reference"));
    nextButton =
        make<QPushButton>(listPage, QStringLiteral("next"), QStringLiteral("next student"));
    importButton =
        make<QPushButton>(listPage, QStringLiteral("importfile"), QStringLiteral("import file..."));
    pasteButton =
        make<QPushButton>(listPage, QStringLiteral("paste"), QStringLiteral("paste rows"));
    closeButton = make<QPushButton>(listPage, QStringLiteral("close"), QStringLiteral("close"));
    classButton =
        make<QPushButton>(listPage, QStringLiteral("wholeclass"), QStringLiteral("whole class"));
    auto* classMenu = new QMenu(classButton);
    classMenu->setObjectName(QStringLiteral("wholeclassmenu"));
    // Each entry pairs a caption with a member function that takes nothing and returns nothing, so
    // a new command needs only a line here. The checked flag that triggered carries is dropped by
    // the connection.
    const std::pair<const char16_t*, void (ClassListWindow::*)()> commands[] = {
        {u"proofread the class", &ClassListWindow::proofread},
        {u"class to PDF...", &ClassListWindow::classToPdf},
        {u"each to its own file...", &ClassListWindow::eachToItsOwnFile},
        {u"sections for UCAS (CSV)...", &ClassListWindow::sectionsToCsv},
    };
    for (const auto& [caption, command] : commands)
        connect(classMenu->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                command);
    classButton->setMenu(classMenu);
    // Tab order follows the order of creation by default, and the whole class button is made after
    // the close button. These two calls put it between paste and close, as the row of buttons
    // shows it.
    setTabOrder(pasteButton, classButton);
    setTabOrder(classButton, closeButton);

    auto* top = new QHBoxLayout;
    top->addWidget(listsLabel);
    top->addWidget(lists, 1);
    top->addWidget(defaultsButton);
    top->addWidget(removeButton);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {writeButton, nextButton, importButton, pasteButton, classButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* progress = new QHBoxLayout;
    progress->addWidget(counts, 1);
    progress->addWidget(notDoneOnly);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(top);
    listLayout->addLayout(progress);
    listLayout->addWidget(students, 1);
    listLayout->addWidget(message);
    listLayout->addLayout(buttons);

    // The panels are made without a parent because the stacked widget takes ownership of them when
    // they are added. The proofreading window is not a page, so it gets this window as its parent.
    importer = new ImportPanel;
    proofreading = new ProofreadWindow(this);
    connect(proofreading, &ProofreadWindow::openRecord, this, &ClassListWindow::openRecord);
    pages = new QStackedWidget(this);
    // The list page has to be added first: the rest of the code returns to it with
    // setCurrentIndex(0), and the refresh on a changed reference state tests for index 0.
    pages->addWidget(listPage);
    pages->addWidget(importer);
    defaultsPanel = new DefaultsPanel;
    pages->addWidget(defaultsPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    chooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("import a class list"), QDir::homePath(),
            QStringLiteral("tables (*.csv *.tsv *.txt);;all files (*)"));
    };

    chooseSaveFile = [this](const QString& title, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, suggested, filter);
    };
    chooseFolder = [this](const QString& title) {
        return QFileDialog::getExistingDirectory(this, title, QDir::homePath());
    };

    // The activated signal comes only from the user's own choice, so filling the box in showLists
    // does not come back here. showLists would keep the same place in the list current, which
    // means nothing in another class, so the first row is made current afterwards.
    connect(lists, &QComboBox::activated, this, [this](int index) {
        m.classLists.chosen = lists->itemText(index);
        m.saveClassLists();
        showLists();
        students->setCurrentCell(0, 0);
    });
    // The signal gives a row of the table, while writeFor expects a place in the list. After a
    // sort by name, table row 0 may hold student 7, and it is 7 that has to be passed on.
    connect(students, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { writeFor(studentAt(index.row())); });
    connect(writeButton, &QPushButton::clicked, this,
            [this] { writeFor(studentAt(students->currentRow())); });
    connect(notDoneOnly, &QCheckBox::toggled, this, &ClassListWindow::showOnlyNotDone);
    // The state of a reference follows it while it is written.
    // A save passes into the written state too: one refresh for it.
    connect(&m.reference, &Reference::stateChanged, this, [this] {
        // A hidden window is not refreshed, which spares rereading the records; open fills the
        // table again before it shows the window.
        if (isVisible() && pages->currentIndex() == 0)
            showLists();
    });
    connect(nextButton, &QPushButton::clicked, this, &ClassListWindow::writeNext);
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile();
        if (!path.isEmpty())
            importFile(path);
    });
    connect(pasteButton, &QPushButton::clicked, this, &ClassListWindow::importPaste);
    connect(removeButton, &QPushButton::clicked, this, &ClassListWindow::removeList);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(importer, &ImportPanel::accepted, this, &ClassListWindow::finishImport);
    connect(defaultsButton, &QPushButton::clicked, this, [this] {
        // Defaults are kept under the name of a class, so without a chosen list there is nothing
        // to edit or to store them under.
        if (!m.classLists.current())
            return;
        defaultsPanel->start(m.classLists.chosen, m.classLists.defaults.value(m.classLists.chosen));
        pages->setCurrentWidget(defaultsPanel);
    });
    connect(defaultsPanel, &DefaultsPanel::accepted, this, [this] {
        m.classLists.defaults.insert(m.classLists.chosen, defaultsPanel->defaults());
        m.saveClassLists();
        pages->setCurrentIndex(0);
        message->setText(QStringLiteral("The defaults of %1 are kept: each student begun from "
                                        "the list takes them.")
                             .arg(m.classLists.chosen));
        defaultsButton->setFocus();
    });
    connect(defaultsPanel, &DefaultsPanel::cancelled, this, [this] {
        pages->setCurrentIndex(0);
        defaultsButton->setFocus();
    });
    connect(importer, &ImportPanel::cancelled, this, [this] {
        pages->setCurrentIndex(0);
        message->setText(NothingImported);
    });
}

void ClassListWindow::referenceBegunByHand()
{
    // With -1 here referenceSaved returns at once, so saving a reference typed by hand cannot mark
    // the last student begun from the list as written.
    writingRow = -1;
}

void ClassListWindow::open()
{
    // When the lists have been read again, a remembered place may point at a different student, so
    // it is dropped.
    if (m.needClassLists())
        writingRow = -1;
    pages->setCurrentIndex(0);
    showLists();
    if (!m.classLists.current())
        message->setText(QStringLiteral("No class list is chosen: import one from a file, or "
                                        "paste rows copied from a spreadsheet."));
    show();
    raise();
    activateWindow();
    students->setFocus();
}

QString ClassListWindow::referenceFileFor(const Student& student) const
{
    return textrules::referenceNameOnFamilyName(m.SavePath, student.details[classlists::FamilyName],
                                                student.details[classlists::GivenName]);
}

// Rebuilds everything from m.classLists and the records rather than patching rows, so callers
// change the lists first and call this after. It leaves the message label alone; callers that
// report a result set it themselves.
void ClassListWindow::showLists()
{
    {
        const QSignalBlocker quiet(lists);
        lists->clear();
        for (const classlists::ClassList& list : m.classLists.lists)
            lists->addItem(list.name);
        // When no list has the chosen name, findText gives -1 and the box shows no selection.
        lists->setCurrentIndex(lists->findText(m.classLists.chosen));
    }
    // Must be read before the rows are refilled, because the student's place is stored in the
    // table's old items.
    const int current = studentAt(students->currentRow());
    // Only the TALV that holds the data folder keeps the records.
    records = m.holdsLock ? referencerecord::list(m.dataFile(referencerecord::Folder))
                          : referencerecord::Listing{};
    // The hash holds pointers to the listed records, so it is built from the member and not from a
    // temporary, and has to be rebuilt whenever records is assigned. Between the two assignments
    // recordOf must not be called.
    newest = referencerecord::newestByStudent(records.records);
    const classlists::ClassList* list = m.classLists.current();
    const int count = list ? int(list->students.size()) : 0;
    const int sortedBy = students->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = students->horizontalHeader()->sortIndicatorOrder();
    students->setSortingEnabled(false); // rows stay where they are put while they are filled
    students->setRowCount(count);
    int done = 0;
    int unfinished = 0;
    int toCheck = 0;
    for (int r = 0; r < count; ++r) {
        const Student& student = list->students[r];
        // With sorting off, the table row and the place in the list are the same number while the
        // table is filled. They part company once sorting is switched on again.
        showStudent(r, r, student);
        const referencerecord::Record* record = recordOf(student);
        // The order of the tests decides the count. A written reference with findings counts as to
        // check and not as written; one with no record but with a file kept in the list still
        // counts as written. Of 25 students, 12 written without findings, 3 written with findings
        // and 2 with a record at another stage give "12 of 25 written, 2 unfinished, 3 to check";
        // the other 8 have not been started and appear in no figure.
        if (record && record->stage == referencerecord::Stage::Written && record->findings > 0)
            ++toCheck;
        else if (written(student))
            ++done;
        else if (record)
            ++unfinished;
    }
    students->setSortingEnabled(true);
    if (sortedBy >= 0)
        students->sortByColumn(sortedBy, order);
    // The file column is left out: sized to its text, it would no longer take the room left.
    for (int column = 0; column < students->columnCount() - 1; ++column)
        students->resizeColumnToContents(column);
    counts->setText(count == 0 ? QString()
                               : QStringLiteral("%1 of %2 written, %3 unfinished, %4 to check")
                                     .arg(done)
                                     .arg(count)
                                     .arg(unfinished)
                                     .arg(toCheck));
    // Hiding goes by table row, so it is worked out again now that the rows have been refilled and
    // sorted.
    showOnlyNotDone();
    // The place noted at the start is looked up in the new order. If the list has become shorter
    // and the place is gone, rowOf gives -1 and the current cell is not moved.
    if (const int row = rowOf(current); row >= 0)
        students->setCurrentCell(row, 0);
    // These four need at least one student, while the defaults need only a chosen list, even an
    // empty one.
    for (QPushButton* b : {writeButton, nextButton, removeButton, classButton})
        b->setEnabled(count > 0);
    defaultsButton->setEnabled(list);
}

// Records are matched by the key of the student's name, so two students whose names give the same
// key share one record. The pointer is null when there is no record, and holds only until
// showLists next reads the records.
const referencerecord::Record* ClassListWindow::recordOf(const Student& student) const
{
    const referencerecord::Listed* listed = newest.value(student.name().key());
    return listed ? &listed->record : nullptr;
}

// A record outranks the list: a student whose list entry names a file, but whose newest record is
// at an earlier stage, counts as not written.
bool ClassListWindow::written(const Student& student) const
{
    if (const referencerecord::Record* record = recordOf(student))
        return record->stage == referencerecord::Stage::Written;
    return !student.referenceFile.isEmpty();
}

// The place in the list travels with the item of column 0 when the table is sorted. A negative
// row, or one without an item, gives -1, so currentRow can be passed in unchecked.
int ClassListWindow::studentAt(int row) const
{
    const QTableWidgetItem* item = row >= 0 ? students->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int ClassListWindow::rowOf(int student) const
{
    // A negative student ends the loop before its first step, so that "none" never matches a row
    // for which studentAt also gives -1.
    for (int r = 0; student >= 0 && r < students->rowCount(); ++r) {
        if (studentAt(r) == student)
            return r;
    }
    return -1;
}

void ClassListWindow::showOnlyNotDone()
{
    const classlists::ClassList* list = m.classLists.current();
    for (int r = 0; r < students->rowCount(); ++r) {
        const int index = studentAt(r);
        const referencerecord::Record* record =
            list && index >= 0 ? recordOf(list->students[index]) : nullptr;
        // A written reference with findings is still work to do, so it stays in view, in step with
        // the "to check" count.
        const bool done = list && index >= 0 && written(list->students[index]) &&
                          !(record && record->findings > 0);
        // Set for each row either way, so that clearing the box brings the hidden rows back.
        students->setRowHidden(r, notDoneOnly->isChecked() && done);
    }
}

void ClassListWindow::showStudent(int row, int index, const Student& student)
{
    const referencerecord::Record* record = recordOf(student);
    const bool listed = !student.referenceFile.isEmpty();
    // The record's own file comes first, then the one kept in the list, and last the name a new
    // reference would get. That last one is only a proposal, so the file column shows it only if
    // such a file exists or the student has a record.
    const QString file = record && !record->file.isEmpty() ? record->file
                         : listed                          ? student.referenceFile
                                                           : referenceFileFor(student);
    const bool exists = QFileInfo::exists(file);
    const QLocale english(QLocale::English);
    QString state = referencerecord::progress(record);
    // Without a record the state comes from what else is known: the date kept in the list, or else
    // the mere presence of a file under the proposed name.
    if (!record && listed)
        state = QStringLiteral("written (%1)")
                    .arg(english.toString(student.written, QStringLiteral("d MMMM yyyy")));
    else if (!record && exists)
        state = QStringLiteral("not started; its file exists");
    // For UCAS the three sections are counted together, for other destinations the one text. With
    // a limit of 4000 and 3702 counted, the cell reads "3,702 of 4,000"; with a limit of 0 it
    // shows the count alone.
    QString length;
    if (record) {
        const destination::Destination d = record->destination;
        const qsizetype counted =
            d == destination::Ucas
                ? destination::ucasCount({record->section1, record->section2, record->text})
                : destination::counted(record->text);
        const int limit = m.destinations.limits[d];
        length =
            limit > 0
                ? QStringLiteral("%1 of %2").arg(english.toString(counted), english.toString(limit))
                : english.toString(counted);
    }
    const QString cells[] = {
        student.name().full(),
        student.details[classlists::Gender],
        student.details[classlists::Class],
        state,
        record ? destination::nameOf(record->destination) : QString(),
        length,
        record ? english.toString(record->changed, QStringLiteral("d MMM yyyy, HH:mm")) : QString(),
        record || listed || exists ? QDir::toNativeSeparators(file) : QString()};
    for (int c = 0; c < 8; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // studentAt reads the place from column 0 only, so the other cells do not carry it.
        if (c == 0)
            item->setData(Qt::UserRole, index);
        // The table takes ownership of the item and deletes the one it replaces. Sorting has to be
        // off here: a row could otherwise move after one cell is set, and the remaining cells
        // would land on another student's row.
        students->setItem(row, c, item);
    }
}

// Takes a place in the list, not a row of the table, and ignores one that is out of range,
// including the -1 that studentAt gives for no row.
void ClassListWindow::writeFor(int row)
{
    const classlists::ClassList* list = m.classLists.current();
    if (!list || row < 0 || row >= list->students.size())
        return;
    const Student student = list->students[row];
    students->setCurrentCell(rowOf(row), 0);
    const QString file = referenceFileFor(student);
    // Another student's reference is never replaced: it is saved under a numbered name.
    const history::Entry* owner = m.savedReferenceIn(file);
    // An existing file leads to the question when no saved reference is known to own it or when it
    // is this student's own. When it belongs to a student with another name key, nothing is asked
    // and no replacement is agreed.
    const bool others = owner && owner->student.key() != student.name().key();
    const bool replacing = QFileInfo::exists(file) && !others;
    if (replacing &&
        !m.ask(QStringLiteral("The reference file \"%1\" already exists. Write a new reference for "
                              "%2? Saving it will replace that file.")
                   .arg(QDir::toNativeSeparators(file), student.name().full())))
        return;
    if (!beginReference || !beginReference(student))
        return;
    // Noted only once the reference has really begun. If the teacher declines, the student noted
    // before stays in place, since that reference may still be the one on the screen.
    writingList = list->name;
    writingRow = row;
    if (replacing)
        m.replaceAgreed = file;
    message->setText(QStringLiteral("The reference for %1 is begun.").arg(student.name().full()));
}

void ClassListWindow::writeNext()
{
    const classlists::ClassList* list = m.classLists.current();
    if (!list)
        return;
    // After the current row as the table shows it, the first whose reference is not written.
    const int count = students->rowCount();
    // No current row is -1, which makes the search start at row 0. With 5 rows and row 3 current,
    // the rows are tried in the order 4, 0, 1, 2, 3, so the current student comes last. An empty
    // table skips the loop and with it the division by zero in the remainder.
    const int from = std::max(students->currentRow(), -1);
    for (int i = 1; i <= count; ++i) {
        const int row = (from + i) % count;
        const int index = studentAt(row);
        if (index >= 0 && !written(list->students[index]) && !students->isRowHidden(row)) {
            // The search ends here even if the teacher then declines to replace a file; it does
            // not move on to another student.
            writeFor(index);
            return;
        }
    }
    message->setText(
        QStringLiteral("Every student of %1 has a reference written.").arg(list->name));
}

void ClassListWindow::referenceSaved(const QString& path)
{
    // The list is looked up by name because another class may have been chosen since the reference
    // was begun. The noted place is not cleared, so saving the same reference again updates the
    // same student.
    classlists::ClassList* list = m.classLists.find(writingList);
    if (writingRow < 0 || !list || writingRow >= list->students.size())
        return;
    Student& student = list->students[writingRow];
    student.referenceFile = path;
    student.written = platform::today();
    student.destination = m.ReferenceDestination;
    m.saveClassLists();
    showLists();
    message->setText(QStringLiteral("The reference for %1 is saved as \"%2\".")
                         .arg(student.name().full(), QDir::toNativeSeparators(path)));
}

void ClassListWindow::importFile(const QString& path)
{
    fileio::Outcome read;
    csvtable::Table table;
    const QString source = QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
    const bool done = toolkit::runBehindProgress(
        this, QStringLiteral("Reading %1...").arg(source), QFileInfo(path).size(), true,
        [&](const toolkit::Progress& progress) {
            const QByteArray bytes = fileio::readAll(path, &read);
            if (read.ok())
                table = classlists::readExport(bytes, progress);
        });
    // Cancelling is tested first, then the read, and only then is the table used: after a failed
    // read the table is still the empty one it was made as, which must not be taken for an empty
    // file.
    if (!done) {
        message->setText(NothingImported);
        return;
    }
    if (!read.ok()) {
        m.warn(fileio::message(QStringLiteral("file"), path, read, NothingImported));
        return;
    }
    // The suggested class name drops only the last suffix, so "10b.autumn.csv" gives "10b.autumn".
    startImport(path, table, true, QFileInfo(path).completeBaseName());
}

void ClassListWindow::importPaste()
{
    // The text is turned into UTF-8 bytes so that pasted rows go through the same reader as a
    // file.
    const QByteArray bytes = QGuiApplication::clipboard()->text().toUtf8();
    csvtable::Table table;
    const bool done =
        toolkit::runBehindProgress(this, QStringLiteral("Reading the rows on the clipboard..."),
                                   bytes.size(), true, [&](const toolkit::Progress& progress) {
                                       table = classlists::readExport(bytes, progress);
                                   });
    if (!done) {
        message->setText(NothingImported);
        return;
    }
    startImport(QString(), table, false, QStringLiteral("new class"));
}

void ClassListWindow::startImport(const QString& path, const csvtable::Table& table, bool isFile,
                                  const QString& defaultName)
{
    const QString source = isFile ? QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path))
                                  : QStringLiteral("the rows on the clipboard");
    // Gives one reason in the wording of either source. It captures by reference and is used only
    // within this call.
    const auto refuse = [&](const QString& reason) {
        if (isFile) {
            m.warn(fileio::message(QStringLiteral("file"), path,
                                   {fileio::Problem::Unreadable, reason}, NothingImported));
        } else {
            m.warn(QStringLiteral("The rows on the clipboard cannot be read: %1. %2")
                       .arg(reason, NothingImported));
        }
    };
    if (!table.ok()) {
        refuse(table.error);
        return;
    }
    // A file names its columns in its first row; rows copied from a spreadsheet may not.
    const QStringList first = table.rows.isEmpty() ? QStringList() : table.rows[0].fields;
    const classlists::Mapping guess = classlists::guessMapping(first, m.classLists.columns);
    // An entry of the mapping is a column's position, or negative when none was found. One name
    // column is enough for the first row to count as headings. The guess also draws on the column
    // names kept from earlier imports.
    const bool named = guess[classlists::GivenName] >= 0 || guess[classlists::FamilyName] >= 0;
    if (isFile && !named) {
        refuse(QStringLiteral("line %1 names no column of given or family names (such as "
                              "\"First name\" or \"Surname\")")
                   .arg(table.rows.isEmpty() ? 1 : table.rows[0].line));
        return;
    }
    // A row of headings is not a student, so the count starts at row 1 when the columns are named
    // and at row 0 when they are not.
    if (const QString tooMany = classlists::tooManyStudents(table, named ? 1 : 0);
        !tooMany.isEmpty()) {
        refuse(tooMany);
        return;
    }
    // The panel has to be started before the focus is chosen below, since whether its import
    // button is enabled is read from it afterwards.
    importer->start(source, table, named, m.classLists.columns, defaultName);
    pages->setCurrentWidget(importer);
    // Where the teacher goes on: the import itself, or the names still to be chosen.
    if (importer->importButton->isEnabled())
        importer->importButton->setFocus();
    else
        importer->mapping[classlists::GivenName]->setFocus();
}

void ClassListWindow::finishImport()
{
    const classlists::Import import = importer->result();
    const QString name = importer->listName->text().trimmed();
    // Answering no returns with the import panel still open and nothing stored, so another name
    // can be typed.
    if (m.classLists.find(name) &&
        !m.ask(QStringLiteral("A class list named \"%1\" is kept already. Put the students "
                              "imported now in its place? A student in both keeps the reference "
                              "written for them.")
                   .arg(name)))
        return;
    // Kept for the next import, where startImport hands these columns to guessMapping.
    m.classLists.columns = importer->columns();
    m.classLists.replace({name, import.students});
    // The new students may stand in a different order, so the place noted for the reference being
    // written no longer identifies its student.
    if (name == writingList)
        writingRow = -1;
    m.saveClassLists();
    pages->setCurrentIndex(0);
    showLists();
    students->setCurrentCell(0, 0);
    students->setFocus();
    message->setText(QStringLiteral("Imported into %1 from %2: %3")
                         .arg(name, importer->source(), importer->counts()));
}

void ClassListWindow::removeList()
{
    const classlists::ClassList* list = m.classLists.current();
    if (!list || !m.ask(QStringLiteral("Remove the class list %1 and every student on it? Their "
                                       "reference files stay as they are.")
                            .arg(list->name)))
        return;
    // A copy is needed: removeIf destroys the list that the pointer refers to, and the name is
    // still used in the comparison, the test below and the message.
    const QString removed = list->name;
    m.classLists.lists.removeIf(
        [&removed](const classlists::ClassList& l) { return l.name == removed; });
    // The first list that remains becomes the chosen one. When none is left the chosen name is
    // emptied.
    m.classLists.chosen = m.classLists.lists.isEmpty() ? QString() : m.classLists.lists[0].name;
    if (removed == writingList)
        writingRow = -1;
    m.saveClassLists();
    showLists();
    message->setText(QStringLiteral("The class list %1 is removed.").arg(removed));
}
