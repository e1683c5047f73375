#pragma once

#include "core/referencerecord.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "open a reference...": every record of the references folder, the last changed first, with
// its student, class, destination, state and last change; the teacher finds one by a student's
// name or a class and opens it. A reference file with no record is opened through "a file...".
class OpenReferenceWindow : public QWidget {
    Q_OBJECT
public:
    OpenReferenceWindow();

    // Shows the window in front with the records of `folder` as they now stand; no folder: another
    // TALV keeps them.
    void open(const QString& folder);

    QLineEdit* find;          // "find a student or class"
    QTreeWidget* references;  // one row a record
    QLabel* message;          // what could not be read, or that there is nothing yet
    QPushButton* openButton;  // "open"
    QPushButton* fileButton;  // "a file..."
    QPushButton* closeButton; // "close"

    // Chooses a reference file to open, empty for none; a file dialog unless a test replaces it.
    std::function<QString(const QString& folder)> chooseFile;
    // The folder "a file..." begins in.
    QString filesFolder;

Q_SIGNALS:
    // The teacher opens the record at `path`.
    void chosen(const QString& path, const referencerecord::Record& record);
    // The teacher opens a reference file that has no record.
    void fileChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecords();
    void openCurrent();

    referencerecord::Listing listing;
    bool keptElsewhere = false;
};
