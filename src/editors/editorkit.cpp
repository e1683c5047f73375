#include "editorkit.h"

#include "textrules.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QToolTip>

namespace editorkit {

void fillNumbered(QListWidget* list, const std::function<QString(int)>& nameOf, int blanks)
{
    list->clear();
    for (int n = 1; n <= 10; ++n)
        list->addItem(nameOf(n) + QString(blanks, QLatin1Char(' ')) + textrules::numberText(n));
}

int chosenNumber(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? textrules::trailingNumber(item->text(), 4) : 0;
}

void onChoose(QListWidget* list, const std::function<void()>& handler)
{
    // Styles that activate an item on a single click send both signals for one click; the
    // handler runs once, so a message it gives is not shown twice.
    QObject::connect(list, &QListWidget::itemClicked, list, [list, handler] {
        if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list))
            handler();
    });
    QObject::connect(list, &QListWidget::itemActivated, list, handler);
}

namespace {

class ClippedTextTips : public QObject {
public:
    explicit ClippedTextTips(QListWidget* list) : QObject(list), list(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QListWidgetItem* item = list->itemAt(help->pos());
        const QRect shown = item ? list->visualItemRect(item) : QRect();
        const int margins = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
        const int needed = list->fontMetrics().horizontalAdvance(item ? item->text() : QString());
        if (item && shown.left() + needed + margins > list->viewport()->width())
            QToolTip::showText(help->globalPos(), item->text(), list->viewport(), shown);
        else
            QToolTip::hideText();
        return true;
    }

private:
    QListWidget* list;
};

} // namespace

void showClippedText(QListWidget* list)
{
    list->viewport()->installEventFilter(new ClippedTextTips(list));
}

void background(QWidget* surface, const QColor& colour)
{
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, colour);
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
}

} // namespace editorkit
