#include "editorkit.h"

#include "textrules.h"

#include <QListWidget>
#include <QPalette>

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
    QObject::connect(list, &QListWidget::itemClicked, list, handler);
    // Some styles activate on a single click too; the handlers give the same result twice.
    QObject::connect(list, &QListWidget::itemActivated, list, handler);
}

void background(QWidget* surface, const QColor& colour)
{
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, colour);
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
}

} // namespace editorkit
