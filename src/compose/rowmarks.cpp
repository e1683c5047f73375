#include "rowmarks.h"

#include "toolkit.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolTip>

RowMarks::RowMarks(QWidget* parent) : QWidget(parent) {}

QLabel* RowMarks::addMark(const QIcon& icon, const QString& objectName,
                          const QString& accessibleName)
{
    auto* label = new QLabel(this);
    toolkit::name(label, objectName, accessibleName);
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(this);
    label->hide();
    marks.append({label, icon});
    return label;
}

void RowMarks::setTip(QLabel* mark, const QString& tip)
{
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
    auto* mark = static_cast<QLabel*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Once the focus has settled: a tip hides at any focus change.
        QTimer::singleShot(0, mark, [mark] {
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
    for (const Mark& m : marks) {
        if (m.label->isHidden())
            continue;
        m.label->setGeometry(0, top, side, side);
        // Drawn again only at a new size: each sentence shown sets the marks afresh.
        if (m.label->pixmap().deviceIndependentSize() != QSizeF(side, side))
            m.label->setPixmap(m.icon.pixmap(QSize(side, side), devicePixelRatioF()));
        top += side;
    }
}
