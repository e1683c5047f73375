/*
 * Writes the unsaved reference to a draft file and, at the next start, reads it back into the
 * shared state and the windows. A change of the reference text starts a one-second timer that ends
 * in keepNow(), which writes what current() gathers or removes the file when nothing is worth
 * keeping. offer() runs the other way: it reads the file, asks, and hands the draft to restore().
 * Without holdsLock no draft is written, removed or offered.
 */
#include "app/referencedraft.h"

#include "app/form1.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/talvfiles.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

ReferenceDraft::ReferenceDraft(RFMODULE& module, Form1& form)
    : QObject(&form), m(module), main(form)
{
    timer.setSingleShot(true);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &ReferenceDraft::keepNow);
    connect(main.Text1, &QPlainTextEdit::textChanged, this, &ReferenceDraft::changed);
    // A timer still pending would not fire once the event loop has ended, so the last typing is
    // written here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ReferenceDraft::keepNow);
}

QString ReferenceDraft::path() const
{
    return m.dataFile(draft::FileName);
}

bool ReferenceDraft::worthKeeping() const
{
    // Until something is discarded discardedText is empty, so an empty text box is not worth a
    // draft either.
    return main.referenceUnsaved() && main.Text1->toPlainText() != discardedText;
}

void ReferenceDraft::changed()
{
    if (!m.holdsLock)
        return;
    // After discarding "abc", typing "d" clears discardedText, so deleting the "d" again leaves an
    // "abc" that can be kept.
    if (main.Text1->toPlainText() != discardedText)
        discardedText.clear(); // a text of its own, perhaps the same words again
    if (!worthKeeping()) {
        keepNow(); // no draft stays for a reference saved or discarded
    } else if (!timer.isActive()) {
        timer.start(); // not restarted by each key, so a second after the first
    }
}

void ReferenceDraft::discard()
{
    // Set before keepNow(), which then finds nothing worth keeping and removes the file.
    discardedText = main.Text1->toPlainText();
    keepNow();
}

void ReferenceDraft::keepNow()
{
    timer.stop();
    if (!m.holdsLock)
        return;
    if (!worthKeeping()) {
        // An empty keptIn means this run has neither written nor restored a draft, so there is
        // none of its own to remove.
        if (!keptIn.isEmpty())
            QFile::remove(keptIn);
        keptIn.clear();
        return;
    }
    const QString file = path();
    const fileio::Outcome kept = draft::write(file, current());
    m.warnAboutOnce(told, draft::What, file, kept,
                    QStringLiteral("The reference stays on the screen; save it with \"ok\"."));
    // On a failed write keptIn stays as it was: a draft in an earlier folder goes only after the
    // new one is written.
    if (!kept.ok())
        return;
    if (!keptIn.isEmpty() && keptIn != file)
        QFile::remove(keptIn); // the data folder has changed since
    keptIn = file;
}

draft::Draft ReferenceDraft::current() const
{
    draft::Draft d;
    d.student = {m.GivenName, m.FamilyName};
    d.gender = m.StudentGender;
    d.className = m.StudentClass;
    d.file = m.ReferenceFileName;
    d.sentence = m.CurrentSentence;
    // The test for a sentence above 0 comes first, so form5 is not built just to be asked.
    d.taken = m.CurrentSentence > 0 && m.form5->isMinimized();
    d.text = main.Text1->toPlainText();
    d.destination = m.ReferenceDestination;
    d.section2 = main.sections->agreedSection2();
    for (int k = 0; k < history::Sentences; ++k) {
        // The draft counts sentences from 0 and the state from 1: wordings[0] is
        // ChosenSentences[1].
        d.wordings[k] = m.ChosenSentences[k + 1];
        d.choices[k] = m.ChosenVariants[k + 1];
    }
    return d;
}

void ReferenceDraft::offer()
{
    if (!m.holdsLock)
        return;
    const QString file = path();
    const draft::Read read = draft::read(file);
    if (!read.outcome.ok()) {
        m.warn(fileio::unusedFileMessage(QString::fromUtf16(draft::What), file, read.outcome,
                                         read.keptAs, QStringLiteral("no reference is restored.")));
        return;
    }
    if (!read.draft)
        return;
    const draft::Draft& kept = *read.draft;
    const QString whose = kept.student.full().trimmed().isEmpty()
                              ? QStringLiteral("the reference")
                              : QStringLiteral("the reference for ") + kept.student.full();
    // "Restore" stands last because choose(), as messageBoxes() sets it up, gives the last answer
    // on Escape: closing the box does not delete the draft.
    const int answer = m.choose(QStringLiteral("TALV was closed before ") + whose +
                                    QStringLiteral(" was saved. Restore it?"),
                                {QStringLiteral("Discard"), QStringLiteral("Restore")}, 1);
    if (answer == 0) {
        QFile::remove(file);
        return;
    }
    // From here the file counts as this run's own, so a later save or discard removes it.
    keptIn = file;
    restore(kept);
}

void ReferenceDraft::restore(const draft::Draft& kept)
{
    m.needClassLists(); // a reference begins again
    // The student as "ok - proceed with reference" took them.
    m.GivenName = kept.student.given;
    m.FamilyName = kept.student.family;
    m.StudentGender = kept.gender;
    m.StudentClass = kept.className;
    m.ReferenceFileName = kept.file;
    m.WriterName = m.SignatureName;
    m.chooseGenderWords(kept.gender);
    m.fillSubstitutions();
    m.ReferenceDestination = kept.destination;
    m.form4->additions->setDestination(kept.destination);
    // begin() reads ReferenceDestination and empties section 2, so the destination is set before
    // it and the kept section 2 put back after it.
    main.sections->begin();
    main.sections->restoreSection2(kept.section2);
    toolkit::setCaption(m.form5.get(), QStringLiteral("Preparing a reference for ") + m.GivenName +
                                           QStringLiteral("  ") + m.FamilyName);

    // The number in the file may not fit the present bank: if the last sentence is 12, then 15
    // becomes 12 and -1 becomes 0.
    const int sentence = std::clamp(kept.sentence, 0, int(m.lastSentence()));
    // The choice form shows the sentence reached, which also takes the marks afresh.
    m.CurrentSentence = std::max(sentence, 1);
    // The call sees at least 1: for a draft at sentence 0, sentence 1 stands in while the form is
    // filled, and 0 is put back afterwards.
    m.ShowSentenceChoices();
    m.CurrentSentence = sentence;
    const QString bank = m.bankFile(talvfiles::SentenceBankFile);
    for (int k = 1; k <= history::Sentences; ++k) {
        const history::Choice& choice = kept.choices[k - 1];
        m.ChosenSentences[k] = kept.wordings[k - 1];
        m.ChosenVariants[k] = choice;
        m.chosenWordings[k] = {m.ChosenSentences[k], {}, {}};
        // Only an unedited variant of the sentence's own type can be matched to its field in the
        // bank again: for sentence 3, type 3 and variant 2 lead to record[2]. Otherwise, or when
        // the record can't be read, the plain wording set above stays.
        if (choice.type == k && !choice.edited && choice.variant >= 1 && choice.variant <= 10) {
            fileio::Outcome read;
            const talvfiles::SentenceFieldsArray record =
                talvfiles::readSentenceRecord(bank, k, &read);
            if (read.ok())
                m.chosenWordings[k] = m.chosenWording(record[choice.variant], m.ChosenSentences[k]);
        }
    }
    main.beginReference();
    main.Text1->setPlainText(kept.text);
    main.Text1->show();
    if (sentence == 0) {
        main.showComplete();
        return;
    }
    const bool last = sentence >= m.lastSentence();
    toolkit::setCaption(main.Command6, kept.taken && last ? QStringLiteral("completed and OK")
                                                          : QStringLiteral("next sentence"));
    for (QPushButton* b : {main.Command6, main.Command7}) {
        b->show();
        b->raise();
    }
    // The window state is data too: current() reads a minimized form5 as "taken", so the form has
    // to come back as it was for the next draft to be right.
    if (kept.taken) {
        m.form5->showMinimized();
        main.takeKeyboard();
    } else {
        m.form5->setNormalWindowState();
        m.form5->show();
        m.form5->raise();
        m.form5->activateWindow();
    }
}
