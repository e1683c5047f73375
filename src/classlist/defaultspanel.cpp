/*
 * Lays out the page where a class's defaults are edited, and carries them into its boxes and back.
 * start() fills the boxes for one list and defaults() reads them as they stand, so a caller runs
 * start() first and reads defaults() once accepted() is emitted. Nothing is stored here: the
 * buttons and Escape only emit signals, and neither hide the page nor change the defaults handed
 * in.
 */
#include "classlist/defaultspanel.h"

#include "toolkit/toolkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using toolkit::make;

DefaultsPanel::DefaultsPanel()
{
    setObjectName(QStringLiteral("defaultspanel"));
    heading = make<QLabel>(this, QStringLiteral("heading"), QString());
    heading->setWordWrap(true);
    leaving = make<QLineEdit>(this, QStringLiteral("leaving"), QString());
    timeAtSchool = make<QLineEdit>(this, QStringLiteral("timeatschool"), QString());
    destination = make<QComboBox>(this, QStringLiteral("destination"), QString());
    destination->addItem(QStringLiteral("each student's own"));
    // Rows follow the enum's values, one place down because of the row above: value 0 stands in
    // row 1. start() and defaults() both count on this shift. Before :: the compiler looks only
    // for a namespace or type, so the combo box of the same name does not get in the way.
    for (int d = 0; d < destination::Count; ++d)
        destination->addItem(destination::nameOf(destination::Destination(d)));
    writerName = make<QLineEdit>(this, QStringLiteral("writername"), QString());
    writerPosition = make<QLineEdit>(this, QStringLiteral("writerposition"), QString());
    keepButton = make<QPushButton>(this, QStringLiteral("keep"), QStringLiteral("keep"));
    cancelButton = make<QPushButton>(this, QStringLiteral("cancel"), QStringLiteral("cancel"));

    auto* form = new QFormLayout;
    // Each box is named for a screen reader by its label.
    form->addRow(QStringLiteral("leaving month/year"), leaving);
    form->addRow(QStringLiteral("time at school"), timeAtSchool);
    form->addRow(QStringLiteral("destination"), destination);
    form->addRow(QStringLiteral("writer's name"), writerName);
    form->addRow(QStringLiteral("writer's position"), writerPosition);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(keepButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(keepButton, &QPushButton::clicked, this, &DefaultsPanel::accepted);
    connect(cancelButton, &QPushButton::clicked, this, &DefaultsPanel::cancelled);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &DefaultsPanel::cancelled);
}

void DefaultsPanel::start(const QString& list, const classlists::Defaults& defaults)
{
    heading->setText(QStringLiteral("What each student of %1 takes unless they have their own, "
                                    "and who writes the class's references:")
                         .arg(list));
    leaving->setText(defaults.leaving);
    timeAtSchool->setText(defaults.timeAtSchool);
    // No default selects row 0; a destination of value 2 selects row 3.
    destination->setCurrentIndex(defaults.destination ? 1 + *defaults.destination : 0);
    writerName->setText(defaults.writerName);
    writerPosition->setText(defaults.writerPosition);
    leaving->setFocus();
}

classlists::Defaults DefaultsPanel::defaults() const
{
    // Blanks at either end go, so a box of spaces alone gives an empty text. The destination
    // begins unset.
    classlists::Defaults d{leaving->text().trimmed(), timeAtSchool->text().trimmed(), std::nullopt,
                           writerName->text().trimmed(), writerPosition->text().trimmed()};
    // Undoes the shift: row 3 gives value 2 again. Row 0, or -1 with nothing selected, leaves it
    // unset.
    if (destination->currentIndex() > 0)
        d.destination = destination::Destination(destination->currentIndex() - 1);
    return d;
}
