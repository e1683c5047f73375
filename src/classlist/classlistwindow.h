#pragma once

#include "core/referencerecord.h"

#include <QWidget>

#include <functional>

class ImportPanel;
namespace csvtable {
struct Table;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class SharedState;
namespace classlists {
struct Student;
}

// The class list: the students of a class brought in from a school information system's
// export or a spreadsheet, one row a student with the state of their reference. A student's
// reference is begun from here with the details filled in as if typed.
class ClassListWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClassListWindow(SharedState& module);

    // Shows the window in front with the chosen list; reads the lists again when the data
    // folder has changed since they were read.
    void open();

    // Brings students in from a file, or from the rows copied to the clipboard: the import
    // panel shows them for mapping; a table that cannot be read is told and changes nothing.
    void importFile(const QString& path);
    void importPaste();

    // Begins the reference for the student of `row` of the chosen list, asking first when
    // the reference file the student's names give already exists.
    void writeFor(int row);
    // Begins the reference for the next student after the current row that has none written.
    void writeNext();

    QStackedWidget* pages;
    QComboBox* lists;
    // "12 of 25 written, 2 unfinished, 3 to check"
    QLabel* counts;
    QCheckBox* notDoneOnly; // "only those not done"
    // name, gender, class, reference, destination, length, last change, file; sorted by any
    QTableWidget* students;
    QLabel* message;           // what the last step did
    QPushButton* writeButton;  // "write reference"
    QPushButton* nextButton;   // "next student"
    QPushButton* importButton; // "import file..."
    QPushButton* pasteButton;  // "paste rows"
    QPushButton* removeButton; // "remove list"
    QPushButton* closeButton;  // "close"
    ImportPanel* importer;

    // Chooses the file to import, empty for none; a file dialog unless a test replaces it.
    std::function<QString()> chooseFile;
    // Begins the reference for a student, as "write new reference" does with the details typed
    // in; false when the teacher kept the reference on the screen instead.
    std::function<bool(const classlists::Student& student)> beginReference;

    // A reference was saved as `path`: the list's student it was begun for has it written.
    void referenceSaved(const QString& path);
    // A reference begun by hand is not the list's.
    void referenceBegunByHand();

private:
    // The lists, and the students of the one chosen with how far each reference has got, from
    // the records as they now stand; the current student stays current.
    void showLists();
    void showStudent(int row, int index, const classlists::Student& student);
    // The student of the list on the table's `row`, however it is sorted; -1 for none.
    int studentAt(int row) const;
    int rowOf(int student) const;
    // Whether the student's reference is written: by its record, else by the list.
    bool written(const classlists::Student& student) const;
    const referencerecord::Record* recordOf(const classlists::Student& student) const;
    void showOnlyNotDone();
    // Shows the table read from the file at `path` or from the clipboard in the import panel,
    // or tells why it cannot be imported.
    void startImport(const QString& path, const csvtable::Table& table, bool isFile,
                     const QString& defaultName);
    void finishImport();
    void removeList();
    // The file a reference for `student` is saved as, by the rule typing the names gives.
    QString referenceFileFor(const classlists::Student& student) const;

    SharedState& m;
    // The student whose reference is being written from the list: list name and place in it.
    QString writingList;
    int writingRow = -1;
    // The records of the references, and the newest of each student.
    referencerecord::Listing records;
    QHash<QString, const referencerecord::Listed*> newest;
};
