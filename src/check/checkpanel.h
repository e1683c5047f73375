#pragma once

#include "core/referencecheck.h"

#include <QObject>

#include <functional>

class FindingsWindow;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class SharedState;

// What the main window's status bar tells about the reference text: its length as it grows,
// and what the reference check found in it, which opens a list of its own. Nothing here stops
// the teacher: a reference with things to check saves, prints and goes to the word processor
// as any other.
class CheckPanel : public QObject {
    Q_OBJECT
public:
    // The panel tells of the text of `reference` in `bar`.
    CheckPanel(SharedState& module, QPlainTextEdit& reference, QStatusBar& bar);

    // Checks the reference text as it stands against the student's gender and the other
    // students' names, and shows what was found. The findings then follow the teacher's changes
    // to the text until it is emptied ("ok" saves and empties it); they stay on show, for the
    // teacher to read, until the next reference's text begins.
    void check();
    // Something beside the text that the findings tell of changed (the length of a section of
    // its own): they follow it as they follow the text.
    void refresh();
    // The reference text was emptied by a command: the findings stay on show, as those of a
    // reference no longer on the screen, until the next reference begins.
    void referenceGone();
    // The next reference begins: the last one's findings are done with.
    void clear();

    // How many things there are to check in the reference on show: 0 before it is checked.
    qsizetype count() const;

    QLabel* length;        // "1,234 characters, 210 words"; hidden while there is no text
    QPushButton* findings; // "2 things to check"; opens the list
    FindingsWindow* window = nullptr; // built at its first opening
    // What the reference's length oversteps ("312 characters over UCAS's 4,000"), told with the
    // findings; empty, or unset, when nothing.
    std::function<QString()> lengthProblem;

private:
    void textChanged();
    void find(const QString& text);
    // The list follows the findings while it is on show.
    void showFindings();
    void fillWindow();
    // Each finding as the list shows it.
    QStringList rows() const;
    void openWindow();
    // Puts the list where it covers none of the reference text.
    void placeBesideText();
    // Selects finding `row` in the reference text, when the text is still there; with
    // `edit` the keyboard goes there too.
    void select(int row, bool edit);

    SharedState& m;
    QPlainTextEdit& reference;

    // The text as it changes, and what the last check was given, so that the findings can
    // follow the text.
    referencecheck::Checker checker;
    StudentName student;
    StudentNames others;
    bool following = false;

    QString checkedText; // the text the findings are of
    QList<referencecheck::Finding> found;
    QString tooLong; // lengthProblem() as the findings were made
};
