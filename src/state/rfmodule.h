#pragma once

#include "classlists.h"
#include "composing.h"
#include "datafiles.h"
#include "expansion.h"
#include "history.h"
#include "prompts.h"
#include "referencecheck.h"
#include "wordingmarks.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Form1;
class rf2;
class rf3;
class rf4;
class rf5;
class rf6;
class helper;
class frmAbout;
class ClassListWindow;
class Speller;

// The state shared by every window, and the procedures that work on it. One instance lives
// for the whole run; the forms reach it, and each other through it, directly.
//
// The settings (SchoolName, SentenceCount, DataPath, ...), the names of the sentence types and
// their variants (TypeNames, VariantNames, ExtraNames) and the current student's details
// (WriterPosition, GivenName, ...) are the fields of the data files' layouts, so that each
// stands once: the forms read and write them by name, as members of the module, and the files
// are read into them and written from them whole.
class RFMODULE : public datafiles::Settings,
                 public datafiles::Names,
                 public datafiles::StudentDetails,
                 public Prompts,
                 public Composing {
public:
    RFMODULE();
    ~RFMODULE();
    RFMODULE(const RFMODULE&) = delete;
    RFMODULE& operator=(const RFMODULE&) = delete;

    // The fields of each layout together, as its file's reader gives them and its writer takes
    // them.
    datafiles::Settings& settings() { return *this; }
    datafiles::Names& names() { return *this; }
    datafiles::StudentDetails& studentDetails() { return *this; }

    // The school and the writer the last student's details were saved with.
    QString SavedSchoolName;
    QString SavedWriterName;
    // The current student's gender words, entries 1 to 10.
    std::array<QString, 11> GenderWords;

    // Composing a reference.
    QString ReferenceFileName;
    int CurrentSentence = 0;
    expansion::SlotTable Substitutions;
    std::array<QString, 11> ChosenSentences; // entry 0 is never used
    // Beside each, the variant chosen for it in the reference being written, edited when its
    // box was typed into before the choice; type 0 for a sentence not chosen yet.
    std::array<history::Choice, 11> ChosenVariants;
    // And the empty details each took, for the reference check.
    std::array<referencecheck::ChosenWording, 11> chosenWordings;
    // Takes `wording` for the current sentence, from variant `variant` of the sentence bank
    // record on show, `edited` when it was typed into before the choice.
    void takeChoice(int variant, const QString& wording, bool edited);
    // `wording` as it was filled in from `field` of the sentence bank, with the details it
    // took that are empty.
    referencecheck::ChosenWording chosenWording(const QString& field, const QString& wording) const;
    // The gender words for the gender as typed: the boy's for "M", else the girl's.
    void chooseGenderWords(const QString& gender);
    // The substitution table from the student's details, the school and the writer.
    void fillSubstitutions();

    // Positions in the editors and the help window.
    int SelectedType = 0;
    int SelectedVariant = 0;
    int HelpRecordNumber = 0;

    // Record buffers.
    datafiles::SentenceFieldsArray SentenceRecord;
    QString HelpRecord;
    // The sentence bank problem told during the reference being written.
    QString sentenceBankTold;

    // Checks the spelling of the reference text and of the wordings as they are typed. It
    // outlives the windows, whose boxes it checks.
    std::unique_ptr<Speller> speller;
    // The names that are never marked as misspelt: those of the reference (the student's, the
    // schools' and the writer's) and those of the class list chosen (defined with the speller).
    QStringList referenceNames() const;
    QStringList wordsNeverMarked() const;

    // The windows that live for the whole run, created hidden by createForms().
    std::unique_ptr<Form1> form1;
    std::unique_ptr<rf2> form2;
    std::unique_ptr<rf3> form3;
    std::unique_ptr<rf4> form4;
    std::unique_ptr<rf5> form5;
    std::unique_ptr<rf6> form6;

    void createForms();

    // The number of the last sentence of a reference: SentenceCount, but never beyond what
    // ChosenSentences can hold.
    double lastSentence() const;

    // The help window and the About box, built afresh at each opening; each is null once
    // its window has been destroyed.
    QPointer<helper> helpWindow;
    QPointer<frmAbout> aboutBox;

    // A file whose replacement the teacher agreed to when the reference was begun from the
    // class list, so that "ok" does not ask again.
    QString replaceAgreed;
    // Whether this TALV holds the lock of the user's data folder: only then does it keep the
    // reference being written in a draft, and read the draft a TALV left.
    bool holdsLock = true;

    // Runs `work` on our file at `path`, touching no window: off the window's thread behind a
    // progress dialog that says `label` when the file is large (toolkit::runBehindProgress).
    // There is no cancel: these files are read and written whole, and one read in part would
    // be written back so.
    void onLargeFile(const QString& label, const QString& path, const std::function<void()>& work);

    // The class lists, kept beside the data files, and the folder they were read from.
    classlists::Lists classLists;
    QString classListsFolder;
    // The students of the list chosen in the class list window; none when no list is chosen.
    StudentNames classStudents() const;
    // Reads them from the data folder; a damaged file is told to the teacher and kept aside.
    void readClassLists();
    // Writes them back where they were read from; when they cannot be written, says so and
    // keeps them here as they are.
    bool saveClassLists();
    // The class lists hold changes that could not be written.
    bool classListsUnwritten = false;
    // Built at its first opening; it lives for the rest of the run.
    std::unique_ptr<ClassListWindow> classListWindow;

    // The history of saved references, read once from the data folder (and again when the
    // folder changes) and added to at each save; the last `unwrittenReferences` of it are
    // still to be written to its file.
    QList<history::Entry> savedReferences;
    std::optional<QString> savedReferencesFolder; // none until it is first read
    int unwrittenReferences = 0;
    // Reads it unless it was read from the data folder already: a missing file is an empty
    // history; a damaged one is told and kept aside.
    void readSavedReferences();
    // Adds the reference just saved as `file` to the history and its file. A failed write is
    // told, and the reference is written to the file with the next one saved.
    void recordSavedReference(const QString& file);
    // Writes the rows of the history still to be written; when one cannot be, says so, with
    // `consequence`, and gives false.
    bool writeUnwrittenReferences(const QString& consequence);
    // The last reference of the history saved as `file`; null when none is.
    const history::Entry* savedReferenceIn(const QString& file);
    // The students whose names the reference check looks for: those of the class list
    // chosen and those of the history.
    StudentNames otherStudents();
    // The wordings already chosen for the other students, marked on the choice form.
    wordingmarks::Marks wordingMarks;
    // A reference begins at sentence 1: none of its sentences is chosen yet, and the marks are
    // taken afresh for its student.
    void beginReferenceChoices();

    // The full name of a data file: the data folder prefix followed directly by the name.
    QString dataFile(const char16_t* fileName) const;

    // Reads the student details file into the student fields; a missing or short file is
    // told to the teacher and its missing values are left empty.
    void readStudentDetails();
    // The line of a data file problem, named and explained, for warn().
    void warnAbout(const char16_t* what, const QString& path, const datafile::Outcome& outcome,
                   const QString& consequence = QString());
    // As warnAbout, but a message equal to `told`, the last one given for this task, is not
    // given again: one task that reads a damaged file many times tells it once. A read that
    // goes well forgets it.
    void warnAboutOnce(QString& told, const char16_t* what, const QString& path,
                       const datafile::Outcome& outcome, const QString& consequence = QString());

    // The captions on the preparation form of the details that a field of the sentence bank
    // uses and that are empty in the substitution table, in the order the field uses them.
    QStringList emptyDetails(const QString& field) const;

    // Shared procedures.
    static void CapitalizeWords(QString& text);
    void LoadLastStudent();
    void SaveStudentDetails();
    void ShowSentenceChoices();
    void ShowHelpTopics();
    void ResetMainWindow();

    // The steps of writing a reference across the windows.
    void emptyReferenceText() override;
    void beginWalk() override;
    void leavePreparation() override;
    void takeWording(int variant, const QString& wording, bool edited) override;
    void backToPreparation() override;
};
