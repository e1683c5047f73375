#include "printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace platform {

QString printWindowImage(QWidget* window)
{
    // Without this check Qt would quietly pick a PDF printer or print nothing.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return QStringLiteral("There is no default printer, so nothing was printed. Choose a "
                              "default printer in the system's printer settings and try again.");
    }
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

} // namespace platform
