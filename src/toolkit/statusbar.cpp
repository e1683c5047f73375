/*
 * Paints the bar's message itself, shortened to the space left of the widgets. A changed message
 * refreshes the tool tip and accessible name and asks for a repaint, which measures the room and
 * shortens the text to it. Neither is kept, so a resize counts at the next paint.
 */
#include "toolkit/statusbar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace toolkit {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        setToolTip(message);
        setAccessibleName(message);
        update();
    });
}

QRect StatusBar::messageRoom() const
{
    // From the bar's left to the first widget shown beside the message.
    int right = width() - 12;
    for (const QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            right = std::min(right, w->x() - 2);
    }
    // In a bar 400 wide with a visible widget at 300, right is 298 and the room 292 wide; it never
    // goes below 0.
    return QRect(6, 0, std::max(0, right - 6), height());
}

QString StatusBar::shownMessage() const
{
    const QString message = currentMessage();
    const QFontMetrics metrics(font());
    const int room = messageRoom().width();
    if (metrics.horizontalAdvance(message) <= room)
        return message;
    // The words around a path tell what happened; the path gives up its middle first.
    QString path;
    for (const QString& word : message.split(u' ')) {
        // Only a strictly longer word replaces the one held, so the first of equals stays; a path
        // with spaces counts by its longest piece with a slash.
        if ((word.contains(u'/') || word.contains(u'\\')) && word.size() > path.size())
            path = word;
    }
    if (!path.isEmpty()) {
        const qsizetype at = message.indexOf(path);
        const QString around = message.left(at) + message.mid(at + path.size());
        const int left = room - metrics.horizontalAdvance(around);
        const QString shortened = metrics.elidedText(path, Qt::ElideMiddle, left);
        // When the other words already fill the room, the path gets nothing and the whole message
        // is shortened instead.
        if (left > 0 && !shortened.isEmpty())
            return message.left(at) + shortened + message.mid(at + path.size());
    }
    return metrics.elidedText(message, Qt::ElideMiddle, room);
}

void StatusBar::paintEvent(QPaintEvent* event)
{
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption bar;
    bar.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &bar, &painter, this);
    // The base class does not paint while a message shows, so the widgets' frames are drawn here.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        QStyleOption item;
        item.rect = w->geometry().adjusted(-2, -1, 2, 1);
        item.palette = palette();
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &item, &painter, w);
    }
    painter.setPen(palette().windowText().color());
    painter.drawText(messageRoom(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownMessage());
}

} // namespace toolkit
