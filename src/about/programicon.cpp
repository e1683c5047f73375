/*
 * Renders the SVG resource into square pixmaps at the screen's pixel density and gathers seven
 * sizes of them into one icon.
 */
#include "programicon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace programicon {

QPixmap picture(int side)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 2, side 16 gives 32 by 32 device pixels, still painted in 16 logical ones.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/talv.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return pixmap;
}

QIcon icon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(picture(side));
    return icon;
}

} // namespace programicon
