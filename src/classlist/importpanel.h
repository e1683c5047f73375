#pragma once

#include "core/classlists.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Where the teacher maps the columns of an imported table to the student's details, chooses
// the gender of values that say neither, names the list and takes the students in.
class ImportPanel : public QWidget {
    Q_OBJECT
public:
    explicit ImportPanel(QWidget* parent = nullptr);

    // Shows the rows of `table` from `source`; with `header` its first row names the columns.
    // The mapping is guessed, columns remembered from the last import first; the list is named
    // after the students' class when they share one, else `defaultName`.
    void start(const QString& source, const csvtable::Table& table, bool header,
               const classlists::Columns& remembered, const QString& defaultName);

    // The students as the panel now maps them, and the header names it takes them from.
    classlists::Import result() const;
    classlists::Columns columns() const;
    QString source() const { return source_; }
    // How many students the mapping gives and which rows it skips: "28 students; 2 rows
    // skipped, without a given or a family name (lines 4 and 7)."
    QString counts() const { return counts_; }

    QLabel* heading;
    QTableWidget* preview;
    std::array<QComboBox*, classlists::DetailCount> mapping{};
    QWidget* gendersBox; // shown when some gender values say neither
    QFormLayout* genderForm;
    QList<QComboBox*> genders; // one for each gender value that says neither, in order
    QLineEdit* listName;
    QLabel* summary;
    QPushButton* importButton; // "import"
    QPushButton* cancelButton; // "cancel"

Q_SIGNALS:
    void accepted();
    void cancelled();

private:
    // Follows a change of mapping or gender: rows skipped, genders to choose, the summary.
    void update();
    QHash<QString, QString> chosenGenders() const;
    classlists::Mapping currentMapping() const;

    QString source_;
    QString counts_;
    QString defaultName_;
    bool nameTyped_ = false;
    csvtable::Table table_;
    QStringList header_;
    int firstRow_ = 0;
};
