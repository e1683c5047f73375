// The history of saved references in the shared state: read from the data folder when first
// needed, added to at each save, and the marks it gives the choice form.
#include "state/sharedstate.h"

#include "platform/clock.h"
#include "platform/paths.h"

// The methods here that search, add to or hand on the history call this first, so the file is read
// at the first need and later calls return at once while DataPath stays the same.
void SharedState::readSavedReferences()
{
    if (savedReferencesFolder == DataPath)
        return;
    const QString path = dataFile(history::FileName);
    history::Read read;
    onLargeFile(QStringLiteral("Reading the history of saved references..."), path,
                [&] { read = history::load(path); });
    savedReferences = read.entries;
    savedReferencesSeen = read.seen;
    // Set even when the read failed, so a damaged file is told once and not read again at each
    // call.
    savedReferencesFolder = DataPath;
    unwrittenReferences = 0;
    if (!read.outcome.ok()) {
        warn(fileio::unusedFileMessage(
            QString::fromUtf16(history::What), path, read.outcome, read.keptAs,
            QStringLiteral("the choice form marks no wording from the references saved before.")));
    }
}

void SharedState::recordSavedReference(const referencerecord::Record& record, const QDate& date)
{
    readSavedReferences();
    // Only the last entry is compared: a reference saved again after a different one gets a row of
    // its own.
    const history::Entry entry{
        date,
        record.student(),
        record.className,
        record.file,
        history::sentencesAsSaved(record.text, record.wordings, record.choices),
        record.destination};
    // The same reference saved again ("load reference with MSWORD", then "ok") is one reference.
    if (savedReferences.isEmpty() || !(savedReferences.last() == entry)) {
        savedReferences.append(entry);
        ++unwrittenReferences;
    }
    // Runs even when no entry was added, so rows left by an earlier failed write are tried again.
    writeUnwrittenReferences(QStringLiteral(
        "The reference itself is saved; it is added to the history with the next reference "
        "saved."));
}

bool SharedState::writeUnwrittenReferences(const QString& consequence)
{
    const QString path = dataFile(history::FileName);
    // The unwritten rows are the tail of the list, written oldest first. With 5 entries and 2
    // unwritten, the index is 5 - 2 = 3, then 5 - 1 = 4. A failure returns before the decrement,
    // so that row and those after it stay counted.
    for (; unwrittenReferences > 0; --unwrittenReferences) {
        const history::Entry& unwritten =
            savedReferences[savedReferences.size() - unwrittenReferences];
        fileio::Outcome saved;
        const auto save = [&] { saved = history::append(path, unwritten, &savedReferencesSeen); };
        // A row added alone takes no time to tell of, whatever the length of the file.
        if (history::appendsAlone(path, unwritten, savedReferencesSeen))
            save();
        else
            onLargeFile(QStringLiteral("Saving the history of saved references..."), path, save);
        if (!saved.ok()) {
            warnAbout(history::What, path, saved, consequence);
            return false;
        }
    }
    return true;
}

// Searches from the newest entry back. The pointer leads into savedReferences, so use it before
// the list is added to or read again.
const history::Entry* SharedState::savedReferenceIn(const QString& file)
{
    readSavedReferences();
    for (auto entry = savedReferences.crbegin(); entry != savedReferences.crend(); ++entry) {
        if (platform::sameFile(entry->file, file))
            return &*entry;
    }
    return nullptr;
}

// The latest is the one furthest down the list; the dates are not compared.
const history::Entry* SharedState::latestReferenceOf(const StudentName& student)
{
    readSavedReferences();
    const QString key = student.key();
    for (auto entry = savedReferences.crbegin(); entry != savedReferences.crend(); ++entry) {
        if (entry->student.key() == key)
            return &*entry;
    }
    return nullptr;
}

destination::Destination SharedState::destinationFor(const StudentName& student)
{
    if (const history::Entry* theirs = latestReferenceOf(student))
        return theirs->destination;
    // The call above has already read the history, so the list can be tested directly here.
    return savedReferences.isEmpty() ? destination::AsTheBankWritesIt
                                     : savedReferences.last().destination;
}

StudentNames SharedState::otherStudents()
{
    readSavedReferences();
    return classStudents() + history::students(savedReferences);
}

void SharedState::beginReferenceChoices()
{
    ChosenVariants.fill({});
    chosenWordings.fill({});
    readSavedReferences();
    // GivenName, FamilyName and ReferenceDestination must already be those of the new reference,
    // since the marks are worked out from them once, here.
    wordingMarks = wordingmarks::marks(savedReferences, classStudents(), {GivenName, FamilyName},
                                       ReferenceDestination);
}
