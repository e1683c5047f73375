/*
 * Saves the student's details, turns them into the texts that replace the slots of a wording, and
 * fills the choice form for the current sentence. Saving builds Substitutions, which showing a
 * sentence reads twice: to expand each wording and to find the details it uses that are empty. The
 * details therefore have to be saved before the first sentence is shown, and again after a change
 * to them.
 */
#include "clock.h"
#include "expansion.h"
#include "rf4.h"
#include "rf5.h"
#include "rfmodule.h"
#include "textrules.h"

#include <QLineEdit>

#include <span>

void RFMODULE::LoadLastStudent()
{
    readStudentDetails();
    form4->showStudentDetails(SavedSchoolName, SavedWriterName);
}

void RFMODULE::SaveStudentDetails()
{
    const QString path = dataFile(datafiles::StudentFile);
    const datafile::Outcome saved =
        datafiles::writeStudentDetails(path, SchoolName, WriterName, studentDetails());
    // The reference goes ahead in any case; only the details kept for "review last reference"
    // stay as they were.
    warnAbout(datafiles::StudentWhat, path, saved,
              QStringLiteral("The reference goes ahead with the details as typed, but \"review "
                             "last reference\" will show the details saved before."));
    // The span leaves out the first element of GenderWords, so index 0 there is GenderWords[1].
    Substitutions =
        expansion::substitutions(SchoolName, WriterName, studentDetails(),
                                 std::span(GenderWords).subspan<1>(), platform::today());
}

QStringList RFMODULE::emptyDetails(const QString& field) const
{
    QStringList captions;
    // A slot counts as empty when its substitution is nothing but blanks. One for which the form
    // has no caption is passed over, as there would be no name to show.
    for (const int slot : expansion::usedSlots(field)) {
        const QString caption = form4->captionOfSlot(slot);
        if (!caption.isEmpty() && textrules::trimBoth(Substitutions[slot]).isEmpty())
            captions.append(caption);
    }
    return captions;
}

void RFMODULE::ShowSentenceChoices()
{
    const int k = CurrentSentence;
    const QString path = dataFile(datafiles::SentenceBankFile);
    datafile::Outcome read;
    SentenceRecord = datafiles::readSentenceRecord(path, k, &read);
    // Every sentence of a reference reads the bank: a reference starts at sentence 1.
    if (k <= 1) {
        // Emptied before the warning below, so what was told during an earlier reference does not
        // silence it in this one.
        sentenceBankTold.clear();
        beginReferenceChoices();
    }
    warnAboutOnce(sentenceBankTold, datafiles::SentenceBankWhat, path, read,
                  read.problem == datafile::Problem::Short
                      ? QStringLiteral("What is missing is shown blank.")
                      : QStringLiteral("The wordings are shown blank."));
    // Each sentence is heard, and taken up by the keyboard, from its heading.
    form5->Text3->setFocus();
    form5->Text3->setText(QStringLiteral("sentence ") + textrules::numberText(k) +
                          QStringLiteral(" of ") + textrules::numberText(SentenceCount) +
                          QStringLiteral("  ") + TypeNames[k]);
    // Variants count from 1 in the record, the names and the marks, but from 0 on the form:
    // variant 1 goes to row 0, variant 10 to row 9.
    for (int v = 1; v <= 10; ++v) {
        form5->setVariantName(v - 1, VariantNames[k][v]);
        form5->setWording(
            v - 1, textrules::toBoxText(expansion::expandField(SentenceRecord[v], Substitutions)));
        // Takes the wording as the bank holds it: once expanded, it no longer tells which slots it
        // used.
        form5->markEmptyDetails(v - 1, emptyDetails(SentenceRecord[v]));
        // A wording with no entry gets a default value, which also replaces the mark left by the
        // sentence shown before.
        form5->markUsedBefore(v - 1, wordingMarks.value({k, v}));
    }
}
