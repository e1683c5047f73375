// The main window's commands that take up a reference kept before.
#include "app/form1.h"

#include "app/referencedraft.h"
#include "app/rfmodule.h"
#include "compose/openreferencewindow.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "compose/versionswindow.h"
#include "core/textrules.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

// Takes up a reference from a record or a text file, or puts an earlier version of the one on show
// back. The picking windows are built on first use and then kept, so their signals are connected
// only once. Both ways of opening end alike: mayEmptyReference must agree, leaveReference clears
// the main window, and only then does draft receive a Record to fill it from.
void Form1::openref_Click()
{
    if (!m.openReferenceWindow) {
        m.openReferenceWindow = std::make_unique<OpenReferenceWindow>();
        connect(m.openReferenceWindow.get(), &OpenReferenceWindow::chosen, this,
                &Form1::openRecord);
        connect(m.openReferenceWindow.get(), &OpenReferenceWindow::fileChosen, this,
                &Form1::openReferenceFile);
    }
    m.openReferenceWindow->filesFolder = m.SavePath;
    // Only the TALV that holds the data folder keeps its records.
    m.openReferenceWindow->open(m.holdsLock ? m.dataFile(referencerecord::Folder) : QString());
}

void Form1::versions_Click()
{
    if (!m.reference.isOpen() || m.reference.record().versions.isEmpty())
        return;
    if (!m.versionsWindow) {
        m.versionsWindow = std::make_unique<VersionsWindow>();
        connect(m.versionsWindow.get(), &VersionsWindow::putBack, this,
                [this](const QString& text) {
                    // The changes on show since the last save are no version: they go only
                    // if the teacher says so.
                    if (referenceUnsaved() &&
                        m.choose(QStringLiteral("The reference on show has changes that are not "
                                                "saved. Put this version back in their place?"),
                                 {QStringLiteral("Put back"), QStringLiteral("Cancel")}, 1) != 0)
                        return;
                    // Put back, it is saved again: the newest version, the others kept.
                    Text1->setPlainText(text);
                    Text1->show();
                    saveReference();
                });
    }
    m.versionsWindow->open(m.reference.record().versions, Text1->toPlainText());
}

// Asks nothing itself, so callers get mayEmptyReference's consent first. Going through ifBuilt
// avoids creating a form merely to hide it.
void Form1::leaveReference()
{
    if (rf4* preparation = m.form4.ifBuilt())
        preparation->hide();
    if (rf5* choice = m.form5.ifBuilt())
        choice->hide();
    OLE1->close();
    m.ResetMainWindow();
    Command6->hide();
    Command7->hide();
    emptyReferenceText();
}

void Form1::openRecord(const QString& path, const referencerecord::Record& record)
{
    // Showing the same record again would put its stored text over newer words in the window, so
    // the window is only brought forward.
    if (m.reference.isOpen() && platform::sameFile(path, m.reference.path())) {
        raise(); // on show already
        activateWindow();
        return;
    }
    if (!mayEmptyReference())
        return;
    leaveReference();
    draft->show(path, record);
    // Read after draft->show, which sets CurrentSentence from the record: one left at sentence 3
    // of 8 keeps this disabled, a finished one has 0 and enables it.
    savepdf->setEnabled(m.CurrentSentence == 0);
    raise();
    activateWindow();
}

void Form1::openReferenceFile(const QString& path)
{
    fileio::Outcome read;
    QString text = textrules::toBoxText(fileio::readSystemText(path, &read));
    // Reading comes before anything is cleared, so a failed read leaves the reference on show
    // untouched.
    if (!read.ok()) {
        m.warnAbout(talvfiles::ReferenceWhat, path, read, QStringLiteral("Nothing was opened."));
        return;
    }
    // The file holds the reference and one line end.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!mayEmptyReference())
        return;
    leaveReference();
    referencerecord::Record r;
    r.file = path;
    r.text = text;
    // A text that splits into the three UCAS sections leaves only the third in r.text; any other
    // text stays whole.
    if (const auto sections = destination::ucasSections(text)) {
        r.destination = destination::Ucas;
        r.section1 = (*sections)[0];
        r.section2 = (*sections)[1];
        r.text = (*sections)[2];
    }
    // Null when no saved reference is known for this file; the names then stay empty and form4 is
    // opened for the student at the end.
    const history::Entry* owner = m.savedReferenceIn(path);
    if (owner) {
        r.details.GivenName = owner->student.given;
        r.details.FamilyName = owner->student.family;
        r.className = owner->className;
    }
    // The file's modification time dates the first version kept.
    draft->adopt(r, QFileInfo(path).lastModified());
    savepdf->setEnabled(true);
    if (!owner)
        m.form4->openForTheStudentOf(path);
}
