#include "platform/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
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

void fillDocument(QTextDocument& document, const QList<DocumentPart>& parts, const QFont& font)
{
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat heading = bold;
    heading.setFontPointSize(font.pointSizeF() * 1.4);
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(font.pointSizeF() * 0.3);
    QTextCursor cursor(&document);
    bool first = true;
    const auto newBlock = [&](const QTextBlockFormat& format, const QTextCharFormat& chars) {
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format, chars);
        cursor.setCharFormat(chars);
        first = false;
    };
    for (const DocumentPart& part : parts) {
        QTextBlockFormat headingBlock = paragraph;
        headingBlock.setPageBreakPolicy(first ? QTextFormat::PageBreak_Auto
                                              : QTextFormat::PageBreak_AlwaysBefore);
        headingBlock.setBottomMargin(font.pointSizeF());
        newBlock(headingBlock, heading);
        cursor.insertText(part.heading, heading);
        for (const QString& line : part.lines) {
            newBlock(paragraph, plain);
            cursor.insertText(line, plain);
        }
        if (!part.text.isEmpty()) {
            QTextBlockFormat gap = paragraph;
            gap.setTopMargin(font.pointSizeF());
            bool firstLine = true;
            for (const QString& line : part.text.split(u'\n')) {
                newBlock(firstLine ? gap : paragraph, plain);
                cursor.insertText(line, plain);
                firstLine = false;
            }
        }
    }
}

// Draws each page of the laid out document, as QTextDocument::print does; `newPage` first
// when pages went before.
bool paintPages(QPrinter& printer, QPainter& painter, QTextDocument& document, bool newPage)
{
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    document.setPageSize(area.size());
    const int pages = document.pageCount();
    const double height = area.height();
    for (int page = 0; page < pages; ++page) {
        if ((page > 0 || newPage) && !printer.newPage())
            return false;
        painter.save();
        painter.translate(0, -page * height);
        QAbstractTextDocumentLayout::PaintContext context;
        // A pixel in from each edge, so that a line ending at the foot of one page is not
        // drawn again, clipped out of sight, at the head of the next (its text would be in the
        // file twice).
        context.clip = QRectF(0, page * height + 1, area.width(), height - 2);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return true;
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

QByteArray documentPdf(const QList<DocumentPart>& parts, const QFont& font, const QString& title,
                       const PageProgress& progress)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QPainter painter;
    if (!folder.isValid() || !painter.begin(&printer))
        return QByteArray();
    // A document a part: drawing a page walks every block of its document, so one document of
    // a whole class would take the square of its length.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&printer);
        fillDocument(document, {parts[i]}, font);
        if (!paintPages(printer, painter, document, i > 0) ||
            (progress && !progress(int(i + 1), int(parts.size())))) {
            painter.end();
            return QByteArray();
        }
    }
    if (!painter.end())
        return QByteArray();
    QFile pdf(path);
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    return bytes.trimmed().endsWith("%%EOF") ? bytes : QByteArray();
}

QByteArray documentOdt(const QList<DocumentPart>& parts, const QFont& font)
{
    QTextDocument document;
    fillDocument(document, parts, font);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    return writer.write(&document) ? buffer.data() : QByteArray();
}

} // namespace platform
