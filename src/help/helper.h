#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class SharedState;

// The help window: a sorted list of topics and the text of the chosen one, which can be
// edited and written back with a double click. Built afresh at every opening.
class helper : public QWidget {
    Q_OBJECT
public:
    // A window of `owner`, so that it never outlives the program's windows.
    helper(SharedState& module, QWidget* owner);

    // Adds a topic where the sorted list has its place.
    void addTopic(const QString& entry);

    QLabel* Label1;
    QComboBox* Combo1;
    QPlainTextEdit* Text1;

    void Combo1_Click();
    void Text1_DblClick();
    void Text1_LostFocus();

private:
    QString helpTextsFile() const;

    SharedState& m;
    QString textsTold;              // the help texts problem told since this window opened
    bool tellingTheTeacher = false; // a message about the text is on the screen
};
