#include "app/referencedraft.h"

#include "app/form1.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/draft.h"
#include "core/talvfiles.h"
#include "platform/account.h"
#include "platform/clock.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using referencerecord::Record;
using referencerecord::Stage;

namespace {

// Today as the program has it (tests fix it), to the second as the record keeps it: a record
// read back is the record written.
QDateTime now()
{
    const QTime time = QTime::currentTime();
    return QDateTime(platform::today(), QTime(time.hour(), time.minute(), time.second()));
}

} // namespace

ReferenceDraft::ReferenceDraft(RFMODULE& module, Form1& form)
    : QObject(&form), m(module), main(form)
{
    timer.setSingleShot(true);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &ReferenceDraft::keepNow);
    connect(&main, &Form1::referenceTextChanged, this, &ReferenceDraft::changed);
    // A program that ends with words unsaved (a desktop logout asks nothing) leaves the
    // record named as open, to be offered at the next start; otherwise it is done with.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (main.referenceUnsaved())
            keepNow();
        else
            close();
    });
}

void ReferenceDraft::setFolder()
{
    // Only the TALV that holds the data folder keeps records in it.
    if (!m.reference.isOpen())
        m.reference.setFolder(m.holdsLock ? m.dataFile(referencerecord::Folder) : QString());
}

bool ReferenceDraft::walking() const
{
    return m.CurrentSentence > 0;
}

void ReferenceDraft::begin()
{
    keptText = QString();
    setFolder();
    Record r = current();
    r.begun = now();
    r.changed = r.begun;
    m.reference.begin(r, platform::userName());
}

void ReferenceDraft::changed()
{
    if (showing || !m.reference.isOpen())
        return;
    m.reference.update(current(), now());
    if (!m.reference.unkept())
        return;
    if (!m.reference.kept())
        keepNow(); // its first words are kept at once
    else if (!timer.isActive())
        timer.start(); // not restarted by each key, so a second after the first
}

void ReferenceDraft::holdForSave()
{
    if (!m.reference.isOpen())
        begin();
    m.reference.update(current(), now());
}

void ReferenceDraft::saved(const QString& file)
{
    timer.stop();
    const fileio::Outcome kept =
        m.reference.written(file, m.reference.record().text, main.sections->sections()[0], now());
    tell(kept);
}

void ReferenceDraft::discard()
{
    timer.stop();
    keptText = QString();
    awaiting = false;
    const QString path = m.reference.path();
    tell(m.reference.close(false), path);
}

void ReferenceDraft::keepForLater()
{
    keepNow();
    keptText = main.referenceText();
}

bool ReferenceDraft::keptForLater(const QString& text) const
{
    return m.reference.isOpen() && !keptText.isNull() && text == keptText;
}

void ReferenceDraft::close()
{
    keptText = QString();
    awaiting = false;
    keepNow();
    m.reference.close(true);
}

void ReferenceDraft::keepNow()
{
    timer.stop();
    // As things stand now: the choice form is put away only after its wording is taken.
    if (m.reference.isOpen() && !showing)
        m.reference.update(current(), now());
    tell(m.reference.keep());
}

void ReferenceDraft::tell(const fileio::Outcome& kept, const QString& path)
{
    m.warnAboutOnce(told, referencerecord::What, path.isEmpty() ? m.reference.path() : path, kept,
                    QStringLiteral("TALV tries again at the next change; the reference itself is "
                                   "saved by \"ok\" as ever."));
}

Record ReferenceDraft::current() const
{
    Record r = m.reference.record();
    r.details = m.studentDetails();
    r.className = m.StudentClass;
    r.file = m.ReferenceFileName;
    r.sentence = m.CurrentSentence;
    r.sentences = int(m.lastSentence());
    r.taken = m.CurrentSentence > 0 && m.form5->isMinimized();
    r.text = main.referenceText(); // as it is written, no blank changed
    r.destination = m.ReferenceDestination;
    r.section2 = main.sections->agreedSection2();
    r.facts = m.facts;
    r.findings = int(main.checkPanel->count());
    for (int k = 0; k < history::Sentences; ++k) {
        r.wordings[k] = m.ChosenSentences[k + 1];
        r.choices[k] = m.ChosenVariants[k + 1];
    }
    if (!r.versions.isEmpty())
        r.stage = Stage::Written; // changed since, perhaps, but written
    else
        r.stage = r.sentence > 0 ? Stage::Unfinished : Stage::Finished;
    return r;
}

void ReferenceDraft::adoptOlderDraft()
{
    const QString path = m.dataFile(draft::FileName);
    const draft::Read read = draft::read(path);
    if (!read.outcome.ok()) {
        m.warn(fileio::unusedFileMessage(QString::fromUtf16(draft::What), path, read.outcome,
                                         read.keptAs, QStringLiteral("no reference is restored.")));
        return;
    }
    if (!read.draft)
        return;
    const draft::Draft& d = *read.draft;
    Record r;
    r.details = m.studentDetails(); // the student of the draft was the last one saved
    r.details.GivenName = d.student.given;
    r.details.FamilyName = d.student.family;
    r.details.StudentGender = d.gender;
    r.className = d.className;
    r.file = d.file;
    r.sentence = d.sentence;
    r.sentences = int(m.lastSentence());
    r.taken = d.taken;
    r.text = d.text;
    r.wordings = d.wordings;
    r.choices = d.choices;
    r.destination = d.destination;
    r.section2 = d.section2;
    r.facts = m.facts;
    r.stage = d.sentence > 0 ? Stage::Unfinished : Stage::Finished;
    r.begun = r.changed = QFileInfo(path).lastModified();
    m.warnAbout(referencerecord::What, m.reference.folder(),
                m.reference.adoptDraft(r, path, platform::userName()),
                QStringLiteral("The reference is kept where it was."));
}

void ReferenceDraft::offer()
{
    if (!m.holdsLock)
        return;
    setFolder();
    adoptOlderDraft();
    Reference::LeftOpen left = m.reference.leftOpen();
    if (!left.outcome.ok()) {
        m.warn(fileio::unusedFileMessage(QString::fromUtf16(referencerecord::What), left.path,
                                         left.outcome, left.keptAs,
                                         QStringLiteral("no reference is restored.")));
        return;
    }
    if (!left.record)
        return;
    Record& kept = *left.record;
    // Written to its file by a TALV that ended before its history and its record took it.
    if (Reference::completeLeftOpen(kept)) {
        if (!m.savedReferenceIn(kept.file))
            m.recordSavedReference(kept, kept.saved.date());
        tell(referencerecord::write(left.path, kept), left.path);
    }
    if (kept.text.trimmed().isEmpty() || kept.text == kept.savedText()) {
        tell(m.reference.dropLeftOpen(left), left.path);
        return;
    }
    const QString whose = kept.student().full().trimmed().isEmpty()
                              ? QStringLiteral("the reference")
                              : QStringLiteral("the reference for ") + kept.student().full();
    const int answer = m.choose(QStringLiteral("TALV was closed before ") + whose +
                                    QStringLiteral(" was saved. Restore it?"),
                                {QStringLiteral("Discard"), QStringLiteral("Restore")}, 1);
    if (answer == 0) {
        tell(m.reference.dropLeftOpen(left), left.path);
        return;
    }
    show(left.path, kept);
}

void ReferenceDraft::show(const QString& path, const Record& record)
{
    timer.stop();
    showing = true;
    main.beginReference(); // done with what was on show
    m.reference.reopen(path, record);
    restore(record);
    showing = false;
}

void ReferenceDraft::adopt(Record r, const QDateTime& saved)
{
    // The writer's own details are not the student's: they stay as they are.
    r.details.WriterPosition = m.WriterPosition;
    r.details.RelationshipsPhrase = m.RelationshipsPhrase;
    r.stage = Stage::Written;
    r.sentence = 0;
    r.sentences = int(m.lastSentence());
    r.begun = r.changed = now();
    r.saved = saved;
    r.keepVersion(r.text, saved);
    timer.stop();
    keptText = QString();
    setFolder();
    showing = true;
    main.beginReference();
    m.reference.begin(r, platform::userName());
    restore(r);
    showing = false;
    keepNow(); // its first record, at once
    awaiting = r.student().full().trimmed().isEmpty();
}

void ReferenceDraft::takeStudent()
{
    awaiting = false;
    keepNow();
    m.form5->hide();
    main.showComplete();
}

void ReferenceDraft::restore(const Record& kept)
{
    m.needClassLists(); // a reference begins again
    // The student as "ok - proceed with reference" took them.
    m.studentDetails() = kept.details;
    m.StudentClass = kept.className;
    m.ReferenceFileName = kept.file;
    m.facts = kept.facts;
    m.WriterName = m.SignatureName;
    m.chooseGenderWords(kept.details.StudentGender);
    m.fillSubstitutions();
    m.ReferenceDestination = kept.destination;
    m.form4->additions->setDestination(kept.destination);
    m.form4->additions->setFacts(kept.facts);
    // Saved before: "ok" saves it to its own file again without asking.
    m.replaceAgreed = kept.versions.isEmpty() ? QString() : kept.file;
    main.sections->begin();
    main.sections->restoreSection2(kept.section2);
    main.sections->restoreSection1(kept.section1);
    toolkit::setCaption(m.form5.get(), QStringLiteral("Preparing a reference for ") + m.GivenName +
                                           QStringLiteral("  ") + m.FamilyName);

    const int sentence = std::clamp(kept.sentence, 0, int(m.lastSentence()));
    // The choice form shows the sentence reached, which also takes the marks afresh.
    m.CurrentSentence = std::max(sentence, 1);
    m.ShowSentenceChoices();
    m.CurrentSentence = sentence;
    const QString bank = m.bankFile(talvfiles::SentenceBankFile);
    for (int k = 1; k <= history::Sentences; ++k) {
        const history::Choice& choice = kept.choices[k - 1];
        m.ChosenSentences[k] = kept.wordings[k - 1];
        m.ChosenVariants[k] = choice;
        m.chosenWordings[k] = {m.ChosenSentences[k], {}, {}};
        if (choice.type == k && !choice.edited && choice.variant >= 1 && choice.variant <= 10) {
            fileio::Outcome read;
            const talvfiles::SentenceFieldsArray record =
                talvfiles::readSentenceRecord(bank, k, &read);
            if (read.ok())
                m.chosenWordings[k] = m.chosenWording(record[choice.variant], m.ChosenSentences[k]);
        }
    }
    main.showReferenceText(kept.text);
    if (sentence == 0) {
        m.form5->hide();
        main.showComplete();
        return;
    }
    const bool last = sentence >= m.lastSentence();
    main.showWalkButtons(kept.taken && last);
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
