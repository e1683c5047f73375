/*
 * Carries a reference from the preparation form through its sentences. clearReferenceForWalk
 * settles what becomes of the reference on show, beginWalk opens the choice form at sentence 1,
 * ShowSentenceChoices fills it from the sentence bank, and takeWording records each choice and
 * passes it to the main window. CurrentSentence and SentenceRecord tie these steps together: a
 * choice is recorded against whatever sentence and record they hold at that moment.
 */
#include "app/form1.h"
#include "app/referencedraft.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/expansion.h"
#include "core/textrules.h"
#include "platform/clock.h"
#include "toolkit/toolkit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <span>

void RFMODULE::LoadLastStudent()
{
    readStudentDetails();
    readStudentFacts();
    form4->showStudentDetails(SavedSchoolName, SavedWriterName);
}

QStringList RFMODULE::emptyDetails(const QString& field) const
{
    QStringList captions;
    // Slots that the preparation form has no caption for are passed over, as the teacher could not
    // be told where to fill them in. A detail of blanks alone counts as empty.
    for (const int slot : expansion::usedSlots(field)) {
        const QString caption = form4->captionOfSlot(slot);
        if (!caption.isEmpty() && textrules::trimBoth(Substitutions[slot]).isEmpty())
            captions.append(caption);
    }
    return captions;
}

void RFMODULE::takeChoice(int variant, const QString& wording, bool edited)
{
    const int k = CurrentSentence;
    // Entry 0 is never used: a choice made after every sentence was undone has no sentence
    // to belong to, and the next undo takes it out of the text again.
    if (k < 1 || k >= int(ChosenSentences.size()))
        return;
    ChosenSentences[k] = wording;
    ChosenVariants[k] = {k, variant, edited};
    // Empty details and loose blanks are worked out from the bank's field, so they apply only to a
    // wording taken unchanged from variants 1 to 10.
    chosenWordings[k] = edited || variant < 1 || variant > 10
                            ? referencecheck::ChosenWording{wording, {}, {}} // the teacher's own
                            : chosenWording(SentenceRecord[variant], wording);
}

referencecheck::ChosenWording RFMODULE::chosenWording(const QString& field,
                                                      const QString& wording) const
{
    referencecheck::ChosenWording chosen{wording, emptyDetails(field), {}};
    // The wording is in the box's line breaks, one character for each CR LF of the field.
    const QString expanded = expansion::expandField(field, Substitutions);
    for (const qsizetype blank : expansion::looseBlanks(field, Substitutions)) {
        // Each CR LF before the blank is two characters in the expanded field but one in the box:
        // a blank at 12 with two line breaks before it is at 10 in the wording.
        const qsizetype at = blank - expanded.left(blank).count(QStringLiteral("\r\n"));
        // A position past the end of the wording has nothing to point at and is dropped.
        if (at < wording.size())
            chosen.looseBlanks.append(at);
    }
    return chosen;
}

void RFMODULE::ShowSentenceChoices()
{
    const int k = CurrentSentence;
    const QString path = bankFile(talvfiles::SentenceBankFile);
    fileio::Outcome read;
    SentenceRecord = talvfiles::readSentenceRecord(path, k, &read);
    // Every sentence of a reference reads the bank: a reference starts at sentence 1.
    if (k <= 1) {
        // Cleared before the warning below, so that a new reference tells of a bank problem again,
        // while later sentences do not repeat it.
        sentenceBankTold.clear();
        beginReferenceChoices();
    }
    warnAboutOnce(sentenceBankTold, talvfiles::SentenceBankWhat, path, read,
                  read.problem == fileio::Problem::Short
                      ? QStringLiteral("What is missing is shown blank.")
                      : QStringLiteral("The wordings are shown blank."));
    // Each sentence is heard, and taken up by the keyboard, from its heading.
    form5->Text3->setFocus();
    form5->Text3->setText(QStringLiteral("sentence ") + textrules::numberText(k) +
                          QStringLiteral(" of ") + textrules::numberText(SentenceCount) +
                          QStringLiteral("  ") + TypeNames[k]);
    // Variants count from 1 in the record and the names, but from 0 on the form: variant 10 is box
    // 9.
    for (int v = 1; v <= 10; ++v) {
        form5->setVariantName(v - 1, VariantNames[k][v]);
        // Details are filled in first and line breaks converted after; chosenWording relies on
        // this when it maps positions.
        form5->setWording(
            v - 1, textrules::toBoxText(expansion::expandField(SentenceRecord[v], Substitutions)));
        form5->markEmptyDetails(v - 1, emptyDetails(SentenceRecord[v]));
        form5->markUsedBefore(v - 1, wordingMarks.value({k, v}));
    }
}

// True lets the preparation go on to beginWalk; false means that the earlier walk is on show
// again.
bool RFMODULE::clearReferenceForWalk()
{
    ReferenceDraft& draft = *form1->draft;
    if (draft.awaitingStudent())
        return true; // the reference on show takes the student
    // The walk left with "cancel" or Escape is still there to go back to.
    if (form1->referenceUnsaved() && draft.walking()) {
        const QString back = QStringLiteral("Back to the walk");
        const int answer =
            choose(QStringLiteral("The reference for ") + GivenName + u' ' + FamilyName +
                       QStringLiteral(" is not saved. Go back to its walk, or "
                                      "begin a new reference and let it go?"),
                   {QStringLiteral("Begin again"), back}, 1);
        // Only an outright "Begin again" is 0; Escape gives 1 and keeps the walk.
        if (answer != 0) {
            form4->additions->hide();
            form4->hide();
            form5->show();
            form5->raise();
            form5->activateWindow();
            return false;
        }
        // The old record is settled while its text is still in the windows, before they are
        // cleared below.
        draft.discard();
    }
    form1->beginReference();
    form1->clearReferenceText();
    return true;
}

void RFMODULE::beginWalk()
{
    // A reference that was waiting for its student gets one and stays as it is; no walk begins.
    if (form1->draft->awaitingStudent()) {
        form1->draft->takeStudent();
        return;
    }
    toolkit::setCaption(form5.get(), QStringLiteral("Preparing a reference for ") + GivenName +
                                         QStringLiteral("  ") + FamilyName);
    form5->setNormalWindowState();
    form5->show();
    form5->raise();
    form5->activateWindow();
    // Set before ShowSentenceChoices, which reads it and at sentence 1 also starts the list of
    // choices afresh.
    CurrentSentence = 1;
    form1->sections->begin();
    ShowSentenceChoices();
    form1->showReferenceText();
    // Comes last, so that the new record begins with the destination's boxes and the first
    // sentence in place.
    form1->draft->begin();
}

void RFMODULE::leavePreparation()
{
    ResetMainWindow();
}

void RFMODULE::takeWording(int variant, const QString& wording, bool edited)
{
    // Recorded first, while CurrentSentence and SentenceRecord still belong to this wording.
    takeChoice(variant, wording, edited);
    form1->takeChosenWording(wording, CurrentSentence >= lastSentence());
    form1->takeKeyboard();
}

void RFMODULE::backToPreparation()
{
    // Nothing of the walk is reset here, so clearReferenceForWalk can still offer the way back to
    // it.
    form4->show();
    form4->raise();
    form4->activateWindow();
}
