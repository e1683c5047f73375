#include "platform/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

namespace platform {

namespace {

// Without this check Qt would quietly pick a PDF printer or print nothing.
QString noDefaultPrinter()
{
    return QStringLiteral("There is no default printer, so nothing was printed. Choose a "
                          "default printer in the system's printer settings and try again.");
}

// The pages of printText, on a printer set up but not yet begun.
bool paintText(QPrinter& printer, const QString& text, const QFont& font, const QString& title)
{
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QTextDocument document;
    // Laid out at the printer's resolution, so the lines break where they print.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    const double pageHeight = printer.pageRect(QPrinter::DevicePixel).height();
    document.setPageSize(QSizeF(printer.pageRect(QPrinter::DevicePixel).width(), pageHeight));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Line by line: the layout moves a line that would cross the foot of a page onto the
    // next, and each line goes onto its own page alone. (Drawing each page's area would also
    // draw the last line of the page before, clipped out of sight, and so put its text into
    // the file twice.)
    int page = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QPointF blockAt = document.documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int onPage = int((blockAt.y() + line.y() + line.height() / 2) / pageHeight);
            for (; page < onPage; ++page)
                printer.newPage();
            line.draw(&painter, blockAt - QPointF(0, page * pageHeight));
        }
    }
    return painter.end();
}

} // namespace

QString printWindowImage(QWidget* window)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return noDefaultPrinter();
    const QPixmap image = window->grab();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(window->window()->windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("The printer \"%1\" could not be used, so nothing was printed.")
            .arg(info.printerName());
    }
    // Scale the painter, not the pixmap, so the image keeps its sharpness at printer resolution.
    const QRect page = painter.viewport();
    const double scale =
        std::min(double(page.width()) / image.width(), double(page.height()) / image.height());
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, image);
    if (!painter.end())
        return QStringLiteral("The page could not be sent to the printer \"%1\".")
            .arg(info.printerName());
    return QString();
}

QString printText(const QString& text, const QFont& font, const QString& title)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return noDefaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    if (!paintText(printer, text, font, title)) {
        return QStringLiteral("The pages could not be sent to the printer \"%1\", so nothing "
                              "was printed.")
            .arg(info.printerName());
    }
    return QString();
}

QByteArray textPdf(const QString& text, const QFont& font, const QString& title)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    // Set up for the default printer first, so the pages have its paper size.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!folder.isValid() || !paintText(printer, text, font, title))
        return QByteArray();
    QFile pdf(path);
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    // The printer's PDF output says nothing when its disk is full and the file stops short; a
    // whole PDF ends with its end-of-file mark.
    return bytes.trimmed().endsWith("%%EOF") ? bytes : QByteArray();
}

} // namespace platform
