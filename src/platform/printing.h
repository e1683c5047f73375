#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace platform
