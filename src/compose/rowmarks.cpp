/*
 * Stacks square marks down a narrow strip, each shown only while it has a tip. A mark starts
 * hidden; giving it a tip shows it and lays the strip out again, as a resize does. The layout
 * hands each shown mark its square and draws its pixmap only when the size or the badge text
 * differs from what is there. Keyboard focus on a mark is caught by an event filter, which opens
 * the tip.
 */
#include "compose/rowmarks.h"

#include "toolkit/toolkit.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

RowMarks::RowMarks(QWidget* parent) : QWidget(parent) {}

QLabel* RowMarks::addMark(const QIcon& icon, const QString& objectName,
                          const QString& accessibleName)
{
    auto* label = new QLabel(this);
    toolkit::name(label, objectName, accessibleName);
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(this);
    label->hide();
    marks.append({label, icon, {}, {}});
    return label;
}

void RowMarks::setTip(QLabel* mark, const QString& tip, const QString& badge)
{
    // The badge is stored before layOut() runs, since layOut() compares it with the text last
    // drawn.
    for (Mark& m : marks) {
        if (m.label == mark)
            m.badge = badge;
    }
    mark->setToolTip(tip);
    mark->setAccessibleDescription(tip);
    mark->setVisible(!tip.isEmpty());
    layOut();
}

void RowMarks::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool RowMarks::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because addMark() installs this filter on its labels and on nothing else.
    auto* mark = static_cast<QLabel*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Once the focus has settled: a tip hides at any focus change.
        QTimer::singleShot(0, mark, [mark] {
            // The focus may have moved on before the timer fires, so it is asked for again. With
            // the mark as the timer's context, nothing runs once the mark is destroyed.
            if (mark->hasFocus())
                QToolTip::showText(mark->mapToGlobal(QPoint(0, mark->height())), mark->toolTip(),
                                   mark);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void RowMarks::layOut()
{
    // Squares as wide as the strip, from its top.
    const int side = width();
    int top = 0;
    for (Mark& m : marks) {
        // A hidden mark takes no room, so those below move up. isHidden() is false for a mark
        // whose window is not yet on screen, so that one is still laid out.
        if (m.label->isHidden())
            continue;
        m.label->setGeometry(0, top, side, side);
        // Drawn again only at a new size or text: each sentence shown sets the marks afresh.
        if (m.label->pixmap().deviceIndependentSize() != QSizeF(side, side) || m.drawn != m.badge) {
            m.label->setPixmap(m.icon.isNull()
                                   ? badgeOf(m.badge, side)
                                   : m.icon.pixmap(QSize(side, side), devicePixelRatioF()));
            m.drawn = m.badge;
        }
        top += side;
    }
}

QPixmap RowMarks::badgeOf(const QString& text, int side) const
{
    // Made in device pixels but painted in logical ones: a side of 20 at a ratio of 1.5 gives 30
    // by 30 pixels, still drawn as 20 by 20.
    QPixmap pixmap(QSize(side, side) * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRoundedRect(QRectF(0, 0, side, side), side / 5.0, side / 5.0);
    // As large as the square lets the whole text be.
    QFont font = this->font();
    font.setBold(true);
    font.setItalic(false);
    // A side of 20 starts at 16 pixels and shrinks until the text is at most 18 wide. The floor of
    // 1 ends the loop and keeps the size one that setPixelSize() accepts.
    int pixels = std::max(1, side * 4 / 5);
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).horizontalAdvance(text) > side - 2)
        font.setPixelSize(--pixels);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    return pixmap;
}
