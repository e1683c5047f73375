/*
 * Shows a class's references as one scrolling list and reports the one picked to work on. open()
 * keeps the entries and adds one item for each in the same order, so a row number is also the
 * index of its entry. The open button and activating an item both end in openCurrent(), which
 * emits openRecord() for the current row. That leaves the window up; the close button and Escape
 * only hide it, and the next open() fills it afresh.
 */
#include "classlist/proofreadwindow.h"

#include "toolkit/toolkit.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using toolkit::make;

// Qt::Window makes this a window of its own although it has a parent, which still deletes it.
ProofreadWindow::ProofreadWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("proofreadwindow"));
    resize(760, 620);
    summary = make<QLabel>(this, QStringLiteral("summary"), QString());
    summary->setWordWrap(true);
    references = new QListWidget(this);
    toolkit::setUp(references, QStringLiteral("references"), QStringLiteral("references"));
    references->setWordWrap(true);
    // Each item is as tall as its text, laid out again when the window is widened.
    references->setResizeMode(QListView::Adjust);
    references->setUniformItemSizes(false);
    // Scrolling item by item would jump from the top of one reference to the next, past the lower
    // lines of one taller than the list.
    references->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    references->setSpacing(4);
    references->setAlternatingRowColors(true);
    openButton = make<QPushButton>(this, QStringLiteral("open"), QStringLiteral("open"));
    closeButton = make<QPushButton>(this, QStringLiteral("close"), QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(references, 1);
    layout->addLayout(buttons);

    connect(references, &QListWidget::itemActivated, this, &ProofreadWindow::openCurrent);
    connect(references, &QListWidget::currentRowChanged, this,
            [this](int row) { openButton->setEnabled(row >= 0); });
    connect(openButton, &QPushButton::clicked, this, &ProofreadWindow::openCurrent);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::hide);
}

void ProofreadWindow::open(const QString& listName, const QList<Entry>& shown,
                           const QString& summaryText)
{
    entries = shown;
    setWindowTitle(QStringLiteral("proofread %1").arg(listName));
    summary->setText(summaryText);
    references->clear();
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.heading + QStringLiteral("\n\n") + entry.text);
        item->setToolTip(entry.heading);
        references->addItem(item);
    }
    references->setCurrentRow(entries.isEmpty() ? -1 : 0);
    // Set outright, as currentRowChanged is not emitted when the row was -1 and stays so, as on a
    // first open with no entries.
    openButton->setEnabled(!entries.isEmpty());
    show();
    raise();
    activateWindow();
    references->setFocus();
}

void ProofreadWindow::openCurrent()
{
    const int row = references->currentRow();
    // The row is -1 when nothing is selected.
    if (row < 0 || row >= entries.size())
        return;
    Q_EMIT openRecord(entries[row].path, entries[row].record);
}
