#pragma once

#include "core/referencerecord.h"

#include <QWidget>

#include <functional>

class DefaultsPanel;
class ImportPanel;
class ProofreadWindow;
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
namespace classreferences {
struct StudentReference;
}
namespace platform {
struct DocumentPart;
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
    QPushButton* classButton;  // "whole class", the menu of what is done with the class
    ImportPanel* importer;
    QPushButton* defaultsButton; // "defaults for this class..."
    DefaultsPanel* defaultsPanel;
    ProofreadWindow* proofreading;

    // Chooses the file to import, empty for none; a file dialog unless a test replaces it.
    std::function<QString()> chooseFile;
    // Begins the reference for a student, as "write new reference" does with the details typed
    // in; false when the teacher kept the reference on the screen instead.
    std::function<bool(const classlists::Student& student)> beginReference;

    // Chooses the file a class's references are saved to, from `suggested`; empty for none.
    std::function<QString(const QString& title, const QString& suggested, const QString& filter)>
        chooseSaveFile;
    // Chooses the folder each student's reference is saved into; empty for none.
    std::function<QString(const QString& title)> chooseFolder;

    // What the "whole class" menu does with the chosen list, each from the newest record of
    // each student on it; a student without a written reference is named as such.
    // Every written reference, in the order of the list, in the proofreading window.
    void proofread();
    // One PDF: a cover page of each student's state and length, then each reference on a page
    // of its own under its student's name, class, destination and the day it was saved.
    void classToPdf();
    // A PDF (or an OpenDocument text) for each written reference, "Family, Given.pdf", in a
    // folder chosen.
    void eachToItsOwnFile();
    // A CSV file of UCAS's sections as the portal takes them, a row a student.
    void sectionsToCsv();

    // A reference was saved as `path`: the list's student it was begun for has it written.
    void referenceSaved(const QString& path);
    // A reference begun by hand is not the list's.
    void referenceBegunByHand();

Q_SIGNALS:
    // The teacher chose a reference of the class to work on in the main window.
    void openRecord(const QString& path, const referencerecord::Record& record);

private:
    // Each student of the chosen list with their newest record; false (and told) when there is
    // no list, or the records are not this TALV's to read.
    bool classReferences(QList<classreferences::StudentReference>* references);
    // As the reference leaves the desk, and its length as checked against its limit.
    QString finishedText(const referencerecord::Record& record) const;
    qsizetype finishedLength(const referencerecord::Record& record) const;
    // "3,702 of 4,000 characters", "1,234 characters".
    QString lengthText(const referencerecord::Record& record) const;
    // "Ann Cole · 10b · UCAS · saved 5 January 2027"
    platform::DocumentPart referencePart(const classreferences::StudentReference& reference) const;
    // Runs `work` behind a progress dialog that can cancel it when the class is large.
    bool behindProgress(const QString& label, qsizetype students,
                        const std::function<void(const std::function<bool(int, int)>&)>& work);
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
