#pragma once

#include "compose/documenticon.h"
#include "core/referencerecord.h"

#include <QMainWindow>

class CheckPanel;
class ReferenceDraft;
class ReferenceSections;
class TextSize;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class RFMODULE;

// The main window: the menus, the growing reference text, the message line and the buttons
// that finish a reference.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(RFMODULE& module);

    // The load sequence run when the window is created at start-up.
    void Form_Load();

    // In the status bar: the reference's length, and the reference check, which runs at each
    // command that finishes the reference.
    CheckPanel* checkPanel;
    // Keeps the reference in a draft file while it is not saved.
    ReferenceDraft* draft;
    // The additions for where the reference goes: UCAS's sections 1 and 2, the count against
    // the limit, and the reference put together as it leaves.
    ReferenceSections* sections;

    QMenu* fll;
    QMenu* setup;
    QMenu* senten;
    QMenu* help;
    // "edit" -> "text size".
    TextSize* textSize;
    QAction* lastref;
    QAction* openref;  // "open a reference...": a record kept before, or a reference file
    QAction* versions; // "earlier versions..." of the reference on show, once it was saved
    QAction* newref;
    QAction* classlist;
    QAction* savepdf;       // "save reference as PDF", enabled while a finished reference is shown
    QAction* ucasstatement; // "school statement for UCAS", with the letters' frame and limits
    QAction* exiter;
    QAction* binf;
    QAction* altsen;
    QAction* chrefsen;
    QAction* htt;
    QAction* abouttalv;
    QAction* guide; // "guide to TALV", after the menu's own items

    // Menu items; each is defined in the folder of the window it opens.
    void lastref_Click();
    void openref_Click();
    void versions_Click();
    void newref_Click();
    void classlist_Click();
    void savepdf_Click();
    void ucasstatement_Click();
    void exiter_Click();
    void binf_Click();
    void altsen_Click();
    void chrefsen_Click();
    void htt_Click();
    void abouttalv_Click();

    // "write new reference"; false when the teacher chose to keep the reference on the screen.
    bool beginNewReference();

    // The buttons that drive and finish a reference (defined with the composing of it).
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();

    // A wording chosen on the choice form: it goes at the end of the reference text, and the
    // buttons that go on to the next sentence or take the choice back come over the result
    // buttons, "next sentence" reading "completed and OK" once `last` is chosen.
    void takeChosenWording(const QString& wording, bool last);
    // The window takes the keyboard once the choice form is put away, so that Enter or Space
    // moves on: "next sentence" has the focus.
    void takeKeyboard();

    // The reference text holds words that have not been saved since they last changed.
    bool referenceUnsaved() const;
    // Before a command empties the reference text: when it is not saved, asks whether to save
    // it first ("Save", "Discard" or "Cancel"; an unfinished walk may also be kept for later).
    // True when the command may go on.
    bool mayEmptyReference();
    // A reference's walk begins at its first sentence: what the window told of the last one
    // (where it was saved, its findings) is done with.
    void beginReference();
    // The reference complete: the message that it is ready to be saved, and the result
    // buttons in place of those that walk through the sentences.
    void showComplete();

    // Shows the reference of the record at `path` in place of the one on show, once nothing
    // unsaved is lost: an unfinished one resumes, a saved one reopens.
    void openRecord(const QString& path, const referencerecord::Record& record);
    // Opens a reference file that has no record: its student from the history row that names
    // it, else from the preparation form, which opens for them.
    void openReferenceFile(const QString& path);

    // What is on show goes: the reference, the forms of its walk and the result buttons.
    void leaveReference();

    // The reference text as the box holds it, each line break a '\n'.
    QString referenceText() const;
    // Empties the reference text, and nothing more: the draft and the check are left as they
    // are.
    void clearReferenceText();
    // Shows the reference text as it stands, or with `text` in place of it.
    void showReferenceText();
    void showReferenceText(const QString& text);
    // The buttons that walk through the sentences, over the result buttons; "next sentence"
    // reads "completed and OK" once the last sentence is taken.
    void showWalkButtons(bool lastTaken);
    // No reference on show: the reference text, the message line, the result buttons, the
    // document icon and the sections are hidden.
    void showRestingLook();

    // Reads the names and the legend of the bank again, as it now stands, into the editors.
    void readBank();

Q_SIGNALS:
    // The reference text changed, whether the teacher typed or the program put it there.
    void referenceTextChanged();
    // A reference was written to its file by "ok" or "load reference with MSWORD".
    void referenceSaved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Opens tall enough for the message line whole.
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* Text1; // the reference text
    QPlainTextEdit* Text2; // the message line
    QPushButton* Command1; // "ok"
    QPushButton* Command2; // "repeat -  same student"
    QPushButton* Command3; // "load reference with MSWORD"
    QPushButton* Command4; // "print this reference"
    QPushButton* Command6; // "next sentence"
    QPushButton* Command7; // "undo last sentence"
    DocumentIcon* OLE1;    // the word-processor document icon

    // The file the reference is saved to: its own name, but never over another student's
    // reference, and over an earlier file only when the teacher agrees; else that name with
    // the first free number added.
    QString fileToSaveTo();
    QString numberedFileName(const QString& file);
    // Empties the reference text as a command does: the check no longer follows it.
    void emptyReferenceText();
    // Whether the program may end: nothing would be lost, or the teacher said so.
    bool mayEnd();
    // The name of the reference's print job and PDF.
    QString referenceTitle() const;
    // The reference box's own font: its pages are printed in it, however large the window
    // has grown the box's font on the screen.
    static QFont referenceFont();
    // Writes the reference text to its file and says where in the status bar. An empty or
    // blank text is never written; when nothing is written, it says so and changes nothing.
    bool saveReference();
    // Shows "next sentence" and "undo last sentence" on top of the result buttons.
    void raiseWalkButtons();
    // Shows a control, making the window tall enough to hold it.
    void showInView(QWidget* control);
    void makeRoomFor(const QWidget* control);
    // Puts a message on the message line, tall enough to show it whole, and shows it.
    void showMessage(const QString& message);

    void readSettings();
    void readNames();
    void readLegend();
    void readStudentDetails();

    RFMODULE& m;
    QString savedMessage; // what the status bar said of the last save
    bool sessionEnding = false;
};
