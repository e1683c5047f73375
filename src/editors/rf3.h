#pragma once

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SharedState;
class Speller;

// The sentence text editor: rewrites the stored wordings of the sentence bank and renames
// the type and variant being rewritten.
class rf3 : public QMainWindow {
    Q_OBJECT
public:
    // `speller` checks the wordings as they are typed.
    rf3(SharedState& module, Speller& speller);

    QPlainTextEdit* Text1;    // the strip across the top
    QLineEdit* Text3;         // the type name
    QLineEdit* Text2;         // the variant name
    QListWidget* List1;       // the sentence types
    QListWidget* List2;       // the variants of the chosen type
    QListWidget* List3;       // the placeholder legend
    QListWidget* factsLegend; // the placeholders of the student's facts, beside the legend
    QPlainTextEdit* Text4;    // the wording of the chosen variant
    QPlainTextEdit* Text5;    // the wording stored by the last "ok"
    QPushButton* Command1;    // "ok"
    QPushButton* Command2;    // "cancel"
    QAction* rmm;             // "return to main menu"
    // Beside it while a bank is shared: "restore an earlier bank".
    QAction* restorebank;

    void List1_Click();
    void List2_Click();
    void Text2_Change();
    void Command1_Click();
    void Command2_Click();
    void rmm_Click();

    // A shared bank another teacher is changing: the names and the wording are shown and
    // cannot be changed, and "ok" stores nothing.
    void setReadOnly(bool readOnly);

protected:
    // The window lives for the whole run: closing it only hides it.
    void closeEvent(QCloseEvent* event) override;

private:
    // Says on the status bar, while the wording holds any, that the words after its end mark
    // never reach a reference.
    void noteWordsAfterTheEndMark();
    // Writes the opened variant's wording into its record of the sentence bank, the other
    // fields as the file holds them; false, with a message, when it could not.
    bool storeWording();

    SharedState& m;
    // What the teacher opened in this window: the type clicked in List1 and the variant of
    // that type clicked in List2 since, 0 for none; both go back to 0 with "ok". The
    // selection numbers of the shared state are also set by the names editor, so "ok"
    // never goes by them.
    int openedType = 0;
    int openedVariant = 0;
    // The opened variant's wording as the sentence bank holds it, without its padding: what
    // the wording box was given.
    QString openedWording;
    bool readOnly = false;
};
