// The main window's handlers for composing a reference.
#include "app/form1.h"

#include "app/referencedraft.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/talvfiles.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextLayout>
#include <QtMath>

void Form1::lastref_Click()
{
    if (!mayEmptyReference())
        return;
    m.needClassLists();
    m.replaceAgreed.clear();
    m.LoadLastStudent();
    m.form4->additions->setDestination(m.destinationFor({m.GivenName, m.FamilyName}));
    emptyReferenceText();
    savepdf->setEnabled(false);
    m.form4->showWithOpeningHint();
    toolkit::setCaption(Command6, QStringLiteral("next sentence"));
}

void Form1::newref_Click()
{
    beginNewReference();
}

bool Form1::beginNewReference()
{
    if (!mayEmptyReference())
        return false;
    m.needClassLists();
    m.replaceAgreed.clear();
    m.LoadLastStudent();
    emptyReferenceText();
    savepdf->setEnabled(false);
    for (int i = rf4::StudentGender; i <= rf4::Sports; ++i)
        m.form4->Text1[i]->clear();
    m.form4->additions->setFacts({}); // the student's own, as the boxes above
    m.form4->additions->setDestination(m.destinationFor({}));
    m.form4->showWithOpeningHint();
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->show();
    toolkit::setCaption(Command6, QStringLiteral("next sentence"));
    return true;
}

void Form1::takeChosenWording(const QString& wording, bool last)
{
    QTextCursor end(Text1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(wording);
    if (last)
        toolkit::setCaption(Command6, QStringLiteral("completed and OK"));
    raiseWalkButtons();
}

void Form1::showWalkButtons(bool lastTaken)
{
    toolkit::setCaption(Command6, lastTaken ? QStringLiteral("completed and OK")
                                            : QStringLiteral("next sentence"));
    raiseWalkButtons();
}

void Form1::raiseWalkButtons()
{
    // They share a strip with the result buttons: while sentences are chosen they lie on top.
    for (QPushButton* b : {Command6, Command7}) {
        b->show();
        b->raise();
    }
}

void Form1::takeKeyboard()
{
    Command6->setFocus();
    raise();
    activateWindow();
}

QString Form1::referenceText() const
{
    return toolkit::boxText(Text1);
}

void Form1::clearReferenceText()
{
    Text1->clear();
}

void Form1::showReferenceText()
{
    Text1->show();
}

void Form1::showReferenceText(const QString& text)
{
    Text1->setPlainText(text);
    Text1->show();
}

void Form1::showRestingLook()
{
    for (QWidget* control : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4,
                                                            OLE1, Text1, Text2})
        control->hide();
    sections->hide();
}

void Form1::showInView(QWidget* control)
{
    control->show();
    makeRoomFor(control);
}

void Form1::makeRoomFor(const QWidget* control)
{
    // The message line and the icon lie partly below the window's first height, yet they
    // tell the teacher what happened and what to do next.
    const int shortBy = control->geometry().bottom() + 1 - centralWidget()->height();
    if (shortBy > 0 && !isMaximized() && !isFullScreen())
        resize(width(), height() + shortBy);
}

void Form1::showMessage(const QString& message)
{
    Text2->setPlainText(message);
    // A save path of a Linux home, or long names, run the message onto further lines; the
    // teacher must read it without scrolling, so the line grows to hold them, laid out as the
    // box lays them out.
    const qreal margin = Text2->document()->documentMargin();
    QTextLayout layout(message, Text2->font());
    layout.setTextOption(Text2->document()->defaultTextOption());
    qreal height = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(Text2->width() - 2 * (Text2->frameWidth() + margin));
        height += line.height();
        ++lines;
    }
    layout.endLayout();
    if (lines > 1) {
        // The box scrolls by a line unless a margin and a pixel more lie free below the text.
        Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        toolkit::growHeight(Text2, qCeil(height + 3 * margin) + 1 + 2 * Text2->frameWidth());
    } else {
        Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        toolkit::growHeight(Text2, 0);
    }
    showInView(Text2);
    toolkit::announce(Text2);
}

bool Form1::referenceUnsaved() const
{
    const QString text = toolkit::boxText(Text1);
    return !text.trimmed().isEmpty() && text != m.reference.record().savedText() &&
           !draft->keptForLater(text);
}

bool Form1::mayEmptyReference()
{
    if (!referenceUnsaved())
        return true;
    const StudentName student{m.GivenName, m.FamilyName};
    const QString question = student.full().trimmed().isEmpty()
                                 ? QStringLiteral("The reference is not saved.")
                                 : QStringLiteral("The reference for ") + student.full() +
                                       QStringLiteral(" is not saved.");
    if (!draft->walking()) {
        switch (m.askToSave(question)) {
        case Prompts::SaveAnswer::Save:
            return saveReference();
        case Prompts::SaveAnswer::Discard:
            draft->discard();
            return true;
        case Prompts::SaveAnswer::Cancel:
            break;
        }
        return false;
    }
    // An unfinished walk can wait for another day, as far as it got.
    const QString keep = QStringLiteral("Keep for later");
    const int answer = m.choose(
        question,
        {QStringLiteral("Save"), keep, QStringLiteral("Discard"), QStringLiteral("Cancel")}, 1);
    if (answer == 0) {
        const int chosen = m.CurrentSentence - (m.form5->isMinimized() ? 0 : 1);
        const int again =
            m.choose(QStringLiteral("Only %1 of %2 sentences are chosen.")
                         .arg(chosen)
                         .arg(int(m.lastSentence())),
                     {QStringLiteral("Save as it is"), keep, QStringLiteral("Cancel")}, 1);
        if (again == 0)
            return saveReference();
        if (again == 2)
            return false;
    }
    if (answer == 0 || answer == 1) {
        draft->keepForLater();
        return true;
    }
    if (answer == 2) {
        draft->discard();
        return true;
    }
    return false;
}

void Form1::emptyReferenceText()
{
    draft->close();
    checkPanel->referenceGone();
    Text1->clear();
}

void Form1::beginReference()
{
    draft->close();
    if (statusBar()->currentMessage() == savedMessage)
        statusBar()->clearMessage(); // other news (spelling is off) stays
    checkPanel->clear();
}

QString Form1::fileToSaveTo()
{
    const QString file = m.ReferenceFileName;
    const Reference::Record& reference = m.reference.record();
    const QString savedTo = reference.versions.isEmpty() ? QString() : reference.file;
    // An empty file is no reference: what a crash may leave where one was being made.
    if (file.isEmpty() || platform::sameFile(file, savedTo) || QFileInfo(file).size() == 0)
        return file;
    const StudentName student{m.GivenName, m.FamilyName};
    const history::Entry* owner = m.savedReferenceIn(file);
    const QString numbered = numberedFileName(file);
    const auto savedOn = [owner] {
        return QLocale(QLocale::English).toString(owner->date, QStringLiteral("d MMMM yyyy"));
    };
    const QString name = QFileInfo(file).fileName();
    const QString numberedName = QFileInfo(numbered).fileName();
    if (owner && owner->student.key() != student.key()) {
        m.warn(QStringLiteral("%1 holds the reference for %2, saved on %3, so this reference is "
                              "saved as %4.")
                   .arg(name, owner->student.full(), savedOn(), numberedName));
        return numbered;
    }
    if (platform::sameFile(file, m.replaceAgreed))
        return file;
    const QString held =
        owner ? QStringLiteral("%1 holds the reference for %2 saved on %3.")
                    .arg(name, owner->student.full(), savedOn())
              : QStringLiteral("%1 exists already.").arg(QDir::toNativeSeparators(file));
    const int answer = m.choose(
        held + QStringLiteral(" Replace it, or save this reference as %1?").arg(numberedName),
        {QStringLiteral("Replace"), QStringLiteral("Save as ") + numberedName}, 1);
    return answer == 0 ? file : numbered;
}

QString Form1::numberedFileName(const QString& file)
{
    const QFileInfo info(file);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    QString stem = file.left(file.size() - name.size() + (dot > 0 ? dot : name.size()));
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    const StudentName student{m.GivenName, m.FamilyName};
    // A name numbered so before goes on counting: after rfcaya2.doc comes rfcaya3.doc.
    int n = 2;
    static const QRegularExpression numbered(QStringLiteral("^(.*[^\\d/\\\\])(\\d{1,2})$"));
    if (const QRegularExpressionMatch match = numbered.match(stem);
        match.hasMatch() && match.captured(2).toInt() >= 2) {
        stem = match.captured(1);
        n = match.captured(2).toInt() + 1;
    }
    for (;; ++n) {
        const QString candidate = stem + QString::number(n) + suffix;
        const history::Entry* owner = m.savedReferenceIn(candidate);
        if (!QFileInfo::exists(candidate) && (!owner || owner->student.key() == student.key()))
            return candidate;
    }
}

bool Form1::saveReference()
{
    const QString student = m.GivenName + u' ' + m.FamilyName;
    // "write new reference" names the last student's file: an empty text would replace the
    // reference saved there.
    if (Text1->toPlainText().trimmed().isEmpty()) {
        showMessage(QStringLiteral("The reference text is empty, so it has not been saved."));
        return false;
    }
    const QString file = fileToSaveTo();
    // Written from the record, which takes what the window holds first.
    draft->holdForSave();
    const fileio::Outcome saved =
        file.isEmpty()
            ? fileio::Outcome{fileio::Problem::Unwritable, QString()}
            : talvfiles::writeReference(file, sections->finished(m.reference.record().text));
    if (saved.ok()) {
        m.ReferenceFileName = file;
        draft->holdForSave(); // and the file it went to
        savedMessage = QStringLiteral("The reference for ") + student +
                       QStringLiteral(" has been saved to ") + QDir::toNativeSeparators(file);
        statusBar()->showMessage(savedMessage);
        // The file, then its history row, then its record's state: a crash between them leaves
        // no record that claims a save the file does not hold.
        Q_EMIT referenceSaved(file);
        draft->saved(file);
        return true;
    }
    // Neither the message line nor the status bar may be left speaking of a save.
    statusBar()->clearMessage();
    showMessage(QStringLiteral("The reference for ") + student +
                QStringLiteral(" has not been saved."));
    if (file.isEmpty()) {
        m.warn(QStringLiteral("The reference could not be saved: no file name was given in "
                              "\"reference saved as\". The reference stays on the screen; copy "
                              "it to keep it."));
    } else {
        m.warnAbout(talvfiles::ReferenceWhat, file, saved,
                    QStringLiteral("The reference stays on the screen; once that is put right, "
                                   "press the button again."));
    }
    return false;
}

void Form1::Command1_Click()
{
    checkPanel->check();
    if (!saveReference())
        return;
    rf4& preparation = *m.form4;
    for (int i = rf4::Date; i <= rf4::Sports; ++i)
        preparation.Text1[i]->clear();
    preparation.Text3->clear();
    preparation.additions->setFacts({});
    emptyReferenceText();
    savepdf->setEnabled(false);
    Text2->hide();
    m.ResetMainWindow();
}

void Form1::Command2_Click()
{
    if (!mayEmptyReference())
        return;
    toolkit::setCaption(Command6, QStringLiteral("next sentence"));
    m.CurrentSentence = 1;
    m.ShowSentenceChoices();
    // Not shown when hidden: the next "ok - proceed with reference" shows it.
    m.form5->setNormalWindowState();
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->hide();
    Text2->hide();
    OLE1->close();
    OLE1->hide();
    emptyReferenceText();
    savepdf->setEnabled(false);
    m.form4->showWithOpeningHint();
}

void Form1::Command3_Click()
{
    checkPanel->check();
    showInView(Text2);
    if (!saveReference())
        return;
    showMessage(QStringLiteral("To obtain the reference for ") + m.GivenName + u' ' + m.FamilyName +
                QStringLiteral("  for editing in MSWORD, double click on the MSword icon"));
    showInView(OLE1);
    OLE1->createFromFile(m.ReferenceFileName);
}

void Form1::Command4_Click()
{
    checkPanel->check();
    QList<QWidget*> shown;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, OLE1, Text2})
        if (w->isVisibleTo(this))
            shown.append(w);
    m.ResetMainWindow();
    Text1->show();
    // The reference text alone goes to the page, as text: crisp, and whole however long it is.
    const QString problem = platform::printText(sections->finished(Text1->toPlainText()),
                                                referenceFont(), referenceTitle());
    // Once the page is away (or could not go), the window is as it was: "ok" must still be at
    // hand to save the reference.
    for (QWidget* w : shown)
        w->show();
    if (!problem.isEmpty())
        m.warn(problem);
}

void Form1::Command6_Click()
{
    if (m.CurrentSentence < m.lastSentence()) {
        ++m.CurrentSentence;
        m.ShowSentenceChoices();
        m.form5->setNormalWindowState();
        draft->changed();
        // The choice form takes the keyboard back for the next wording.
        if (m.form5->isVisible()) {
            m.form5->raise();
            m.form5->activateWindow();
        }
        return;
    }
    m.CurrentSentence = 0;
    m.form5->hide();
    showComplete();
    draft->changed();
}

void Form1::showComplete()
{
    Text1->show();
    // Nothing is written yet: "ok" and "load reference with MSWORD" write the file.
    const QString message = QStringLiteral("The reference for ") + m.GivenName + u' ' +
                            m.FamilyName + QStringLiteral(" is ready to be saved as ") +
                            QDir::toNativeSeparators(m.ReferenceFileName) +
                            QStringLiteral(" - press ok to save it");
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->show();
    Command6->hide();
    Command7->hide();
    savepdf->setEnabled(true);
    showMessage(message);
    checkPanel->check();
    Command1->setFocus(); // the button the message asks for
}

void Form1::Command7_Click()
{
    toolkit::setCaption(Command6, QStringLiteral("Next Sentence"));
    Text1->clear();
    // Never below 0, so the next "next sentence" offers sentence 1 again, never record 0.
    if (m.CurrentSentence > 0)
        --m.CurrentSentence;
    QString rebuilt;
    for (int i = 1; i <= m.CurrentSentence; ++i)
        rebuilt += m.ChosenSentences[i];
    Text1->setPlainText(rebuilt);
}
