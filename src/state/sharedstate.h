#pragma once

#include "core/classlists.h"
#include "core/expansion.h"
#include "core/history.h"
#include "core/referencecheck.h"
#include "core/studentfacts.h"
#include "core/talvfiles.h"
#include "core/wordingmarks.h"
#include "state/prompts.h"
#include "state/reference.h"
#include "state/sharedbank.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The state shared by every window, and the procedures that touch only files; it knows no
// window, and speaks to the teacher through its prompts. One instance lives for the whole run.
//
// The settings (SchoolName, SentenceCount, DataPath, ...), the names of the sentence types and
// their variants (TypeNames, VariantNames, ExtraNames) and the current student's details
// (WriterPosition, GivenName, ...) are the fields of the data files' layouts, so that each
// stands once: the windows read and write them by name, and the files are read into them and
// written from them whole.
class SharedState : public talvfiles::Settings,
                    public talvfiles::Names,
                    public talvfiles::StudentDetails,
                    public Prompts {
public:
    explicit SharedState(Prompts prompts = {}) : Prompts(std::move(prompts)), bank(*this, DataPath)
    {
    }
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The fields of each layout together, as its file's reader gives them and its writer takes
    // them.
    talvfiles::Settings& settings() { return *this; }
    talvfiles::Names& names() { return *this; }
    talvfiles::StudentDetails& studentDetails() { return *this; }
    const talvfiles::StudentDetails& studentDetails() const { return *this; }

    // The school and the writer the last student's details were saved with.
    QString SavedSchoolName;
    QString SavedWriterName;
    // The current student's gender words, entries 1 to 10.
    std::array<QString, 11> GenderWords;
    // The current student's class, as "ok - proceed with reference" took it.
    QString StudentClass;
    // The current student's facts, for slots 25 to 30: kept in a file of their own beside the
    // student details file, read and saved with it.
    studentfacts::Facts facts;
    // The placeholder legend, as read at start, for the sentence text editor.
    QStringList legend;
    // Where the reference goes, as "ok - proceed with reference" took it, and what the school
    // set once for its destinations (read from the data folder at start-up).
    destination::Destination ReferenceDestination = destination::AsTheBankWritesIt;
    destination::Settings destinations;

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
    // A file whose replacement the teacher agreed to when the reference was begun from the
    // class list, so that "ok" does not ask again.
    QString replaceAgreed;
    // The reference on show, as a document with its record.
    Reference reference;
    // Whether this TALV holds the lock of the user's data folder: only then does it keep the
    // records of references, and offer the one a TALV left open.
    bool holdsLock = true;

    // Positions in the editors and the help window.
    int SelectedType = 0;
    int SelectedVariant = 0;
    int HelpRecordNumber = 0;

    // Record buffers.
    talvfiles::SentenceFieldsArray SentenceRecord;
    QString HelpRecord;
    // The sentence bank problem told during the reference being written.
    QString sentenceBankTold;

    // The number of the last sentence of a reference: SentenceCount, but never beyond what
    // ChosenSentences can hold.
    double lastSentence() const;
    // The full name of a data file: the data folder prefix followed directly by the name.
    QString dataFile(const char16_t* fileName) const;
    // The bank: the sentence bank, the names, the legend and the help texts, in the data folder
    // or shared by a department; and the full name of one of its files, to read and to write.
    SharedBank bank;
    QString bankFile(const char16_t* fileName) const { return bank.file(fileName); }

    // Reads the student details file into the student fields; a missing or short file is
    // told to the teacher and its missing values are left empty.
    void readStudentDetails();
    // Writes the student details file and fills the substitution table.
    void SaveStudentDetails();
    // The last student's facts from their file; a missing file gives none.
    void readStudentFacts();
    // The substitution table from the student's details, the school and the writer.
    void fillSubstitutions();
    // The gender words for the gender as typed (expansion::genderOf), with the student's given
    // name where the neutral column takes it.
    void chooseGenderWords(const QString& gender);

    // The line of a data file problem, named and explained, for warn().
    void warnAbout(const char16_t* what, const QString& path, const fileio::Outcome& outcome,
                   const QString& consequence = QString());
    // As warnAbout, but a message equal to `told`, the last one given for this task, is not
    // given again: one task that reads a damaged file many times tells it once. A read that
    // goes well forgets it.
    void warnAboutOnce(QString& told, const char16_t* what, const QString& path,
                       const fileio::Outcome& outcome, const QString& consequence = QString());
    // Does `work` on our file at `path` through workOnFile, saying `label` while it lasts.
    // There is no cancel: these files are read and written whole, and one read in part would
    // be written back so.
    void onLargeFile(const QString& label, const QString& path, const std::function<void()>& work);

    // The class lists, kept beside the data files, and the folder they were read from.
    classlists::Lists classLists;
    QString classListsFolder;
    // The class lists hold changes that could not be written.
    bool classListsUnwritten = false;
    // The students of the list chosen in the class list window; none when no list is chosen.
    StudentNames classStudents() const;
    // Reads them from the data folder; a damaged file is told to the teacher and kept aside.
    void readClassLists();
    // Reads them unless they were read from the data folder already: they are read when a
    // reference begins or the list window opens, not at start. True when they were read now.
    bool needClassLists();
    // Writes them back where they were read from; when they cannot be written, says so and
    // keeps them here as they are.
    bool saveClassLists();

    // The history of saved references, read once from the data folder (and again when the
    // folder changes) and added to at each save; the last `unwrittenReferences` of it are
    // still to be written to its file.
    QList<history::Entry> savedReferences;
    std::optional<QString> savedReferencesFolder; // none until it is first read
    int unwrittenReferences = 0;
    // Its file as last read or written, so that a row is added without reading it again.
    history::Seen savedReferencesSeen;
    // Reads it unless it was read from the data folder already: a missing file is an empty
    // history; a damaged one is told and kept aside.
    void readSavedReferences();
    // Adds the reference saved on `date` whose record is `record` (its file, its text as saved)
    // to the history and its file. A failed write is told, and the reference is written to the
    // file with the next one saved.
    void recordSavedReference(const referencerecord::Record& record, const QDate& date);
    // Writes the rows of the history still to be written; when one cannot be, says so, with
    // `consequence`, and gives false.
    bool writeUnwrittenReferences(const QString& consequence);
    // The last reference of the history saved as `file`; null when none is.
    const history::Entry* savedReferenceIn(const QString& file);
    // The last reference of the history saved for `student`; null when none is.
    const history::Entry* latestReferenceOf(const StudentName& student);
    // The school statement, the letter frame and the limits from the data folder; a damaged
    // file is told and kept aside, and the usual ones are used.
    void readDestinations();
    // Writes them to the data folder and takes them; false, having told why, when they could
    // not be written, and nothing is taken.
    bool saveDestinations(const destination::Settings& settings);
    // Where a reference for `student` goes unless the teacher says otherwise: where their
    // latest saved reference went, else where the latest reference saved went.
    destination::Destination destinationFor(const StudentName& student);
    // The students whose names the reference check looks for: those of the class list
    // chosen and those of the history.
    StudentNames otherStudents();
    // The wordings already chosen for the other students, marked on the choice form.
    wordingmarks::Marks wordingMarks;
    // A reference begins at sentence 1: none of its sentences is chosen yet, and the marks are
    // taken afresh for its student.
    void beginReferenceChoices();

    // The names that are never marked as misspelt: those of the reference (the student's, the
    // schools' and the writer's) and those of the class list chosen.
    QStringList referenceNames() const;
    QStringList wordsNeverMarked() const;

    static void CapitalizeWords(QString& text);
};
