#include "compose/additionspanel.h"

#include "toolkit/toolkit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

AdditionsPanel::AdditionsPanel()
{
    toolkit::setUpWindow(this, QStringLiteral("additions"),
                         QStringLiteral("destination and details of the reference"),
                         toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    auto* layout = new QVBoxLayout(this);
    rows = new QFormLayout;
    layout->addLayout(rows);

    destinationBox = new QComboBox(this);
    destinationBox->setObjectName(QStringLiteral("destination"));
    for (int d = 0; d < destination::Count; ++d)
        destinationBox->addItem(destination::nameOf(destination::Destination(d)));
    auto* label = new QLabel(QStringLiteral("&destination"), this);
    // Alt+D reaches the list, and a screen reader hears it labelled by the label.
    label->setBuddy(destinationBox);
    destinationBox->setToolTip(
        QStringLiteral("where the reference goes: \"as the bank writes it\" gives the reference "
                       "the wordings make; UCAS gives its three sections; the others a letter "
                       "with the school's salutation and sign-off"));
    rows->addRow(label, destinationBox);

    layout->addStretch();
    closeButton = new QPushButton(QStringLiteral("close"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setDefault(true);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    setTabOrder(destinationBox, closeButton);
}

destination::Destination AdditionsPanel::destination() const
{
    return destination::Destination(std::max(0, destinationBox->currentIndex()));
}

void AdditionsPanel::setDestination(destination::Destination destination)
{
    destinationBox->setCurrentIndex(destination);
}

void AdditionsPanel::open()
{
    show();
    raise();
    activateWindow();
    destinationBox->setFocus(Qt::OtherFocusReason);
}
