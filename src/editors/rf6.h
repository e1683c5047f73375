#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SharedState;

// The names editor: renames the sentence types and their variants and saves the names file.
class rf6 : public QWidget {
    Q_OBJECT
public:
    explicit rf6(SharedState& module);

    QListWidget* List1; // the sentence types
    QListWidget* List2; // the variants of the chosen type
    QLabel* Label1;
    QLineEdit* Text1;      // the type name
    QLineEdit* Text2;      // the variant name
    QPushButton* Command1; // "save alterations  and stay on this screen"
    QPushButton* Command2; // " return to main screen - save alterations first"

    void List1_Click();
    void List2_Click();
    void Text1_Change();
    void Text2_Change();
    void Command1_Click();
    void Command2_Click();

    // A shared bank another teacher is changing: the names are shown and cannot be changed,
    // and the saves save nothing.
    void setReadOnly(bool readOnly);

protected:
    // The window lives for the whole run: closing it only hides it.
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores one name and rewrites the names file; false when the file could not be written,
    // and then the names in memory are as they were.
    bool save();

    SharedState& m;
    // What the teacher opened in this window: the type clicked in List1 and the variant of
    // that type clicked in List2 since, 0 for none. The selection numbers of the shared
    // state are also set by the sentence text editor, so a save never goes by them.
    int chosenType = 0;
    int chosenVariant = 0;
    bool readOnly = false;
};
