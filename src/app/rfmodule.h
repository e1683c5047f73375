#pragma once

#include "compose/composing.h"
#include "core/referencecheck.h"
#include "state/sharedstate.h"
#include "toolkit/builtonuse.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class BankWindows;
class Form1;
class rf2;
class rf3;
class rf4;
class rf5;
class rf6;
class helper;
class frmAbout;
class ClassListWindow;
class DestinationsForm;
class OpenReferenceWindow;
class VersionsWindow;
class Speller;
class QListWidget;

// The shared state with the windows that live for the whole run, and the procedures that
// work on the state and the windows together. One instance lives for the whole run.
class RFMODULE : public SharedState, public Composing {
public:
    RFMODULE();
    ~RFMODULE();

    // Checks the spelling of the reference text and of the wordings as they are typed. It
    // outlives the windows, whose boxes it checks.
    std::unique_ptr<Speller> speller;

    // The windows that live for the whole run: the main window, made by createForms(), and
    // the others, built hidden on their first use and filled from the state.
    std::unique_ptr<Form1> form1;
    BuiltOnUse<rf2> form2;
    BuiltOnUse<rf3> form3;
    BuiltOnUse<rf4> form4;
    BuiltOnUse<rf5> form5;
    BuiltOnUse<rf6> form6;

    void createForms();
    // What the main window's load sequence read for the hidden windows, which they show when
    // they are built, as they would have shown it had they been built at start: the settings,
    // and the type names as last read from the names file (the editors' lists keep those
    // until a save of their own).
    struct Loaded {
        bool done = false;
        talvfiles::Settings settings;
        decltype(TypeNames) typeNames;
    } loaded;
    // The type names just read into the editors' lists, and the legend into the sentence
    // text editor's, in those that are built.
    void showTypeNames();
    void showLegend();
    void fillTypeNames(QListWidget* list) const;

    // What the first start has to tell, once the main window stands: how the school set TALV up.
    QString startNews;

    // The help window and the About box, built afresh at each opening; each is null once
    // its window has been destroyed.
    QPointer<helper> helpWindow;
    QPointer<frmAbout> aboutBox;
    // Built at its first opening; it lives for the rest of the run.
    std::unique_ptr<ClassListWindow> classListWindow;
    // "school statement for UCAS": built at its first opening.
    std::unique_ptr<DestinationsForm> destinationsForm;
    // "open a reference..." and "earlier versions...": built at their first opening.
    std::unique_ptr<OpenReferenceWindow> openReferenceWindow;
    std::unique_ptr<VersionsWindow> versionsWindow;

    // Takes `wording` for the current sentence, from variant `variant` of the sentence bank
    // record on show, `edited` when it was typed into before the choice.
    void takeChoice(int variant, const QString& wording, bool edited);
    // `wording` as it was filled in from `field` of the sentence bank, with the details it
    // took that are empty.
    referencecheck::ChosenWording chosenWording(const QString& field, const QString& wording) const;
    // The captions on the preparation form of the details that a field of the sentence bank
    // uses and that are empty in the substitution table, in the order the field uses them.
    QStringList emptyDetails(const QString& field) const;

    // The bank while the teacher changes it: the lock is taken when an editor opens (each is
    // read-only when another teacher holds it) and let go when the editors and the help
    // window are all put away; "restore an earlier bank" brings back a version of a shared
    // one.
    void beginChangingBank();
    void restoreEarlierBank();
    std::unique_ptr<BankWindows> bankWindows;
    // The editors show the bank read-only: another teacher holds the shared bank's lock.
    bool bankReadOnly = false;
    void showBankReadOnly();

    // Shared procedures.
    void LoadLastStudent();
    void ShowSentenceChoices();
    void ShowHelpTopics();
    void ResetMainWindow();

    // The steps of writing a reference across the windows.
    bool clearReferenceForWalk() override;
    void beginWalk() override;
    void leavePreparation() override;
    void takeWording(int variant, const QString& wording, bool edited) override;
    void backToPreparation() override;
};
