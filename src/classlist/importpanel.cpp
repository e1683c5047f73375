/*
 * Turns a table that has already been read into students: it fills a preview, offers a combo box
 * per detail for picking its column, and works out from the choices who can be imported. start()
 * loads a table and resets the choices; after that a change of column, gender or list name runs
 * update(), which builds the import afresh and brings the gender boxes, list name, row headers,
 * summary and import button into line with it. The combo boxes themselves hold the choices, so
 * result() and columns() read them at the moment of the call. accepted and cancelled only tell the
 * owner which button was pressed.
 */
#include "classlist/importpanel.h"

#include "toolkit/toolkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

using classlists::DetailCount;
using toolkit::make;

namespace {

// "line 4", "lines 4 and 7", "lines 4, 7 and 9".
QString linesText(const QList<int>& lines)
{
    // The list must hold at least one line, since takeLast() below needs a number to take; both
    // callers check that first.
    QStringList numbers;
    for (const int line : lines)
        numbers.append(QString::number(line));
    if (numbers.size() == 1)
        return QStringLiteral("line ") + numbers[0];
    // With the last number taken out, join covers the rest: 4, 7, 9 gives "4, 7", then " and 9".
    const QString last = numbers.takeLast();
    return QStringLiteral("lines ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           last;
}

QString countText(qsizetype n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// Where a table read as UTF-8 held bytes that were not, for the teacher to check:
// "Lines 3 and 7 hold 2 bytes that are not UTF-8 text, each shown as "�": check those lines
// before importing."
QString notUtf8Text(const QList<int>& notUtf8)
{
    QList<int> lines = notUtf8;
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    QString where =
        lines.size() > 10
            ? QStringLiteral("%1 lines from line %2 on hold").arg(lines.size()).arg(lines[0])
            : linesText(lines) +
                  (lines.size() == 1 ? QStringLiteral(" holds") : QStringLiteral(" hold"));
    where[0] = where[0].toUpper();
    const QString bytes =
        notUtf8.size() == 1
            ? QStringLiteral("a byte that is not UTF-8 text, shown as \"\uFFFD\"")
            : QStringLiteral("%1 bytes that are not UTF-8 text, each shown as \"\uFFFD\"")
                  .arg(notUtf8.size());
    return QStringLiteral("%1 %2: check %3 before importing.")
        .arg(where, bytes,
             lines.size() == 1 ? QStringLiteral("that line") : QStringLiteral("those lines"));
}

} // namespace

ImportPanel::ImportPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importpanel"));
    heading = new QLabel(this);
    heading->setWordWrap(true);

    preview = make<QTableWidget>(this, QStringLiteral("preview"), QStringLiteral("rows to import"));
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview->setTabKeyNavigation(false);

    auto* columnsBox = new QGroupBox(QStringLiteral("the column of each detail"), this);
    auto* grid = new QGridLayout(columnsBox);
    // The student's details in two columns, their facts in a third.
    constexpr int perColumn = (classlists::FirstFact + 1) / 2;
    // perColumn rounds up, so an odd number of details puts the extra one in the first column: 5
    // details would give rows 0 to 2 there and rows 0 and 1 in the second. Each column takes two
    // grid columns, label then combo, hence 2 * column.
    for (int d = 0; d < DetailCount; ++d) {
        const int row = d < classlists::FirstFact ? d % perColumn : d - classlists::FirstFact;
        const int column = d < classlists::FirstFact ? d / perColumn : 2;
        auto* label = new QLabel(classlists::detailName(d), columnsBox);
        auto* combo =
            make<QComboBox>(columnsBox, toolkit::indexed(QStringLiteral("mapping"), d), QString());
        // Wide enough to tell the usual headers apart, narrow enough for a small screen.
        combo->setMinimumContentsLength(14);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(combo);
        grid->addWidget(label, row, 2 * column);
        grid->addWidget(combo, row, 2 * column + 1);
        mapping[d] = combo;
        // ImportPanel::update hides QWidget::update, so inside this class update() recomputes the
        // import and does not ask for a repaint.
        connect(combo, &QComboBox::currentIndexChanged, this, &ImportPanel::update);
    }

    gendersBox = new QGroupBox(QStringLiteral("genders to choose"), this);
    genderForm = new QFormLayout(gendersBox);
    genderForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    gendersBox->hide();

    listName = make<QLineEdit>(this, QStringLiteral("listname"), QString());
    auto* nameLabel = new QLabel(QStringLiteral("list name"), this);
    nameLabel->setBuddy(listName);
    // textEdited comes only from typing, not from setText(), so the name update() fills in does
    // not count as typed. Once the teacher has typed, the name is left alone until the next
    // start().
    connect(listName, &QLineEdit::textEdited, this, [this] {
        nameTyped_ = true;
        update();
    });

    summary = make<QLabel>(this, QStringLiteral("summary"), QString());
    summary->setWordWrap(true);

    importButton = make<QPushButton>(this, QStringLiteral("import"), QStringLiteral("import"));
    importButton->setAutoDefault(true); // Enter takes the students in
    cancelButton = make<QPushButton>(this, QStringLiteral("cancel"), QStringLiteral("cancel"));
    connect(importButton, &QPushButton::clicked, this, &ImportPanel::accepted);
    connect(cancelButton, &QPushButton::clicked, this, &ImportPanel::cancelled);
    // click() does nothing on a disabled button, so Enter in the name box obeys the same
    // conditions as the button.
    connect(listName, &QLineEdit::returnPressed, importButton, &QPushButton::click);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(listName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(preview, 1);
    layout->addWidget(columnsBox);
    layout->addWidget(gendersBox);
    layout->addLayout(nameRow);
    layout->addWidget(summary);
    layout->addLayout(buttons);
}

void ImportPanel::start(const QString& source, const csvtable::Table& table, bool header,
                        const classlists::Columns& remembered, const QString& defaultName)
{
    source_ = source;
    table_ = table;
    firstRow_ = header ? 1 : 0;
    // Rows may differ in length, so the widest one sets the number of columns and the header is
    // padded to it. Blank names are replaced by position: a header "name", "" over rows of 3
    // fields becomes "name", "column 2", "column 3".
    qsizetype width = 0;
    for (const csvtable::Row& row : table.rows)
        width = std::max(width, row.fields.size());
    header_ = header && !table.rows.isEmpty() ? table.rows[0].fields : QStringList();
    header_.resize(width);
    for (qsizetype c = 0; c < width; ++c) {
        if (header_[c].trimmed().isEmpty())
            header_[c] = QStringLiteral("column %1").arg(c + 1);
    }

    QString told =
        QStringLiteral("Students from %1. Choose the column that holds each detail.").arg(source);
    if (!table.notUtf8.isEmpty())
        told += u' ' + notUtf8Text(table.notUtf8);
    heading->setText(told);
    preview->clear();
    preview->setColumnCount(int(width));
    preview->setHorizontalHeaderLabels(header_);
    preview->setRowCount(int(table.rows.size() - firstRow_));
    for (qsizetype r = firstRow_; r < table.rows.size(); ++r) {
        const QStringList& fields = table.rows[r].fields;
        for (qsizetype c = 0; c < fields.size(); ++c)
            preview->setItem(int(r - firstRow_), int(c), new QTableWidgetItem(fields[c]));
    }

    const classlists::Mapping guess = classlists::guessMapping(header_, remembered);
    for (int d = 0; d < DetailCount; ++d) {
        // Without the blocker, clearing and filling a combo would run update() while the other
        // combos still hold the previous table's columns. One update() at the end of start() does
        // the work instead.
        const QSignalBlocker quiet(mapping[d]);
        mapping[d]->clear();
        mapping[d]->addItem(QStringLiteral("not imported"));
        mapping[d]->addItems(header_);
        // Entry 0 is "not imported", so combo entries sit one above column numbers: a guess of -1
        // selects entry 0, column 2 selects entry 3. currentMapping() takes the 1 off again.
        mapping[d]->setCurrentIndex(guess[d] + 1);
    }
    // removeRow() deletes the combos, so genders must be emptied with them before update() reads
    // it. The box is hidden here because update() sets its visibility only when the list of values
    // changes, which it does not when the new table has none either.
    while (genderForm->rowCount() > 0)
        genderForm->removeRow(0);
    genders.clear();
    gendersBox->hide();

    defaultName_ = defaultName;
    nameTyped_ = false;
    update();
}

classlists::Mapping ImportPanel::currentMapping() const
{
    classlists::Mapping m;
    for (int d = 0; d < DetailCount; ++d)
        m[d] = mapping[d]->currentIndex() - 1;
    return m;
}

// Keyed by the gender value as the table has it, with the data of the entry picked for it, not the
// entry's text.
QHash<QString, QString> ImportPanel::chosenGenders() const
{
    QHash<QString, QString> chosen;
    for (const QComboBox* combo : genders)
        chosen.insert(combo->property("value").toString(), combo->currentData().toString());
    return chosen;
}

classlists::Import ImportPanel::result() const
{
    return classlists::importRows(table_, firstRow_, currentMapping(), chosenGenders());
}

classlists::Columns ImportPanel::columns() const
{
    return classlists::columnsOf(header_, currentMapping());
}

// Safe to repeat at any time, as everything is derived again from table_ and the controls. The
// list name is settled before the import button is, because a blank name disables the button.
void ImportPanel::update()
{
    const classlists::Import import = result();

    QStringList shown;
    for (const QComboBox* combo : genders)
        shown.append(combo->property("value").toString());
    // This function also runs from the gender combos' own signals, and rebuilding deletes those
    // combos, so the rows are left alone while the values stay the same.
    if (shown != import.otherGenders) {
        // Only a change of column brings other values; a gender chosen is never rebuilt here.
        const QHash<QString, QString> chosen = chosenGenders();
        // The choices were copied out just above because this deletes the combos holding them; a
        // value that is still present gets its choice back below.
        while (genderForm->rowCount() > 0)
            genderForm->removeRow(0);
        genders.clear();
        for (const QString& value : import.otherGenders) {
            auto* combo = make<QComboBox>(
                nullptr, toolkit::indexed(QStringLiteral("gender"), int(genders.size())),
                QString());
            combo->setProperty("value", value);
            combo->addItem(QStringLiteral("not given"), QString());
            combo->addItem(QStringLiteral("M"), QStringLiteral("M"));
            combo->addItem(QStringLiteral("F"), QStringLiteral("F"));
            combo->setCurrentIndex(combo->findData(chosen.value(value)));
            genderForm->addRow(QStringLiteral("gender \"%1\"").arg(value), combo);
            // Connected only after the choice is restored, so that setting up a combo does not
            // call update() again from within itself.
            connect(combo, &QComboBox::currentIndexChanged, this, &ImportPanel::update);
            genders.append(combo);
        }
        gendersBox->setVisible(!genders.isEmpty());
    }

    if (!nameTyped_) {
        // A list is named after its class when every student is in the same one.
        QSet<QString> classes;
        for (const classlists::Student& s : import.students)
            classes.insert(s.details[classlists::Class]);
        // Students without a class count as a class of their own: "7B" for some and an empty class
        // for others makes two, and the default name is used. So it is when there are no students.
        listName->setText(classes.size() == 1 && !classes.begin()->isEmpty() ? *classes.begin()
                                                                             : defaultName_);
    }

    // Skipped rows are known by their line in the source, not by their place in the preview, so
    // each preview row is traced back through firstRow_ to its table row and that row's line.
    const QSet<int> skipped(import.skippedLines.begin(), import.skippedLines.end());
    for (int r = 0; r < preview->rowCount(); ++r) {
        const int line = table_.rows[firstRow_ + r].line;
        preview->setVerticalHeaderItem(
            r, new QTableWidgetItem(
                   QStringLiteral("line %1").arg(line) +
                   (skipped.contains(line) ? QStringLiteral(" skipped") : QString())));
    }

    const classlists::Mapping m = currentMapping();
    const bool named = m[classlists::GivenName] >= 0 && m[classlists::FamilyName] >= 0;
    // counts_ is brought up to date even while a name column is missing, though the summary then
    // shows the request to choose columns instead.
    counts_ =
        countText(import.students.size(), QStringLiteral("student"), QStringLiteral("students"));
    if (!import.skippedLines.isEmpty())
        counts_ += QStringLiteral("; %1 skipped, without a given or a family name (%2)")
                       .arg(countText(import.skippedLines.size(), QStringLiteral("row"),
                                      QStringLiteral("rows")),
                            linesText(import.skippedLines));
    counts_ += u'.';
    QString text =
        named ? counts_ : QStringLiteral("Choose the columns of the given and the family names.");
    if (named && !import.otherGenders.isEmpty())
        text += QStringLiteral(" Choose M or F for the genders below that say neither.");
    summary->setText(text);
    importButton->setEnabled(named && !import.students.isEmpty() &&
                             !listName->text().trimmed().isEmpty());
}
