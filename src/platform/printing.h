#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QFont;
class QWidget;

namespace platform {

// Prints an image of `window` as it stands on the default printer, scaled to fit one page.
// Returns an empty text when the page went to the printer, else a message for the teacher
// (no default printer, or the printer could not be used).
QString printWindowImage(QWidget* window);

// Prints `text` as text on the default printer: in `font`, wrapped to the page's printable
// width inside margins of 2 cm, on as many pages as it needs; `title` names the print job.
// Returns an empty text when the pages went to the printer, else a message for the teacher.
QString printText(const QString& text, const QFont& font, const QString& title);

// The same pages as printText prints, as a PDF made by the printer's own PDF output in the
// folder for temporary files; empty when it could not be made whole.
QByteArray textPdf(const QString& text, const QFont& font, const QString& title);

// A part of a document of many: it begins on a page of its own.
struct DocumentPart {
    QString heading;   // in bold, larger
    QStringList lines; // under the heading, a paragraph each
    QString text;      // last, a paragraph a line
};

// Told after each part of `total` is made; false when the work is to stop.
using PageProgress = std::function<bool(int done, int total)>;

// The parts in `font` on pages as printText lays them out (the default printer's paper,
// margins of 2 cm), as a PDF made by the printer's own PDF output; empty when it could not be
// made whole, or when `progress` said to stop. It touches no window, so it may run off the
// window's thread.
QByteArray documentPdf(const QList<DocumentPart>& parts, const QFont& font, const QString& title,
                       const PageProgress& progress = {});
// The same parts as an OpenDocument text for the word processor, each part from a new page;
// empty when it could not be made.
QByteArray documentOdt(const QList<DocumentPart>& parts, const QFont& font);

} // namespace platform
