#include "editors/editorkit.h"

#include "core/textrules.h"

#include <QListWidget>
#include <QStyle>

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

} // namespace editorkit
