/*
 * Builds a dialog of a heading, a list and a close button, and turns moves and choices in the list
 * into signals that carry a row number. Filling the list sends no such signal, so new rows by
 * themselves do not move the selection in the text.
 */
#include "check/findingswindow.h"

#include "toolkit/toolkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FindingsWindow::FindingsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findingswindow"));
    setWindowTitle(QStringLiteral("things to check"));
    resize(640, 300);

    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setWordWrap(true);
    list = new QListWidget(this);
    toolkit::name(list, QStringLiteral("findings"), QStringLiteral("things to check"));
    list->setWordWrap(true);
    closeButton = new QPushButton(QStringLiteral("close"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current row, which stands for no finding.
        if (row >= 0)
            Q_EMIT movedTo(row);
    });
    connect(list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT chosen(list->row(item)); });
    // reject() hides the dialog, as Escape does, and does not delete it, so the same window can be
    // shown again.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FindingsWindow::showFindings(const QString& text, const QStringList& rows)
{
    heading->setText(text);
    // Heard with the list, whose name says only what it holds.
    list->setAccessibleDescription(text);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    // The same rows are left untouched, which keeps the chosen row and the scroll position while
    // the teacher types.
    if (shown == rows)
        return;
    // Read before clear(), which leaves no current row.
    const int row = list->currentRow();
    // Without this, clearing and refilling would send movedTo and take the teacher's cursor away
    // in the middle of typing.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(rows);
    // Stays at the same place, or goes to the last row when fewer are left: row 4 of a list now
    // three long becomes 2. An empty list gives -1, no row.
    list->setCurrentRow(std::min(row, int(rows.size()) - 1));
}
