// The main window's "save reference as PDF" and the name its pages go by.
#include "app/form1.h"

#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
#include "core/talvfiles.h"
#include "platform/printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStatusBar>

QString Form1::referenceTitle() const
{
    return QStringLiteral("reference for ") + m.GivenName + u' ' + m.FamilyName;
}

// Makes the PDF from the text on the screen, not from a saved file. savedText and savedTo stay as
// they were, so a reference kept only as a PDF still counts as unsaved and mayEmptyReference still
// asks about it.
void Form1::savepdf_Click()
{
    checkPanel->check();
    // Only the last suffix is dropped: "smith.a.txt" gives "smith.a". An empty file name stays
    // empty and ends in the warning.
    const QString name = QFileInfo(m.ReferenceFileName).completeBaseName();
    if (name.isEmpty()) {
        m.warn(QStringLiteral("The reference could not be saved as PDF: no file name was given in "
                              "\"reference saved as\"."));
        return;
    }
    // Nothing is put between folder and name, so SavePath has to end in a separator.
    const QString path = m.SavePath + name + QStringLiteral(".pdf");
    if (QFileInfo::exists(path) &&
        !m.ask(QStringLiteral("The file \"%1\" already exists. Replace it with this reference?")
                   .arg(QDir::toNativeSeparators(path))))
        return;
    const QByteArray pdf = platform::textPdf(sections->finished(Text1->toPlainText()),
                                             referenceFont(), referenceTitle());
    // Empty bytes become a failed outcome before writeAll is reached, so an earlier PDF is not
    // replaced by an empty file.
    const fileio::Outcome saved =
        pdf.isEmpty() ? fileio::Outcome{fileio::Problem::Unwritable,
                                        QStringLiteral("the pages could not be made")}
                      : fileio::writeAll(path, pdf);
    if (!saved.ok()) {
        m.warnAbout(talvfiles::ReferencePdfWhat, path, saved,
                    QStringLiteral("The reference stays on the screen."));
        return;
    }
    statusBar()->showMessage(QStringLiteral("The reference for ") + m.GivenName + u' ' +
                             m.FamilyName + QStringLiteral(" has been saved as a PDF to ") +
                             QDir::toNativeSeparators(path));
}
