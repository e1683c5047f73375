/*
 * Holds the destination and the student's facts in a window of its own, with the controls
 * themselves as the only store. The constructor builds one row per destination list or fact; the
 * getters read the controls and the setters fill them. Closing by the button or Escape only hides
 * the window, so what was entered can still be read and is there when open() shows it again.
 */
#include "compose/additionspanel.h"

#include "toolkit/toolkit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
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
    // Entries are added in the order of the enumeration, so an entry's index is its destination's
    // value; destination() and setDestination() convert by that alone.
    for (int d = 0; d < destination::Count; ++d)
        destinationBox->addItem(destination::nameOf(destination::Destination(d)));
    auto* label = new QLabel(QStringLiteral("&destination"), this);
    // Alt+D reaches the list, and a screen reader hears it labelled by the label.
    label->setBuddy(destinationBox);
    destinationBox->setToolTip(
        QStringLiteral("where the reference goes: \"as the bank writes it\" gives the reference "
                       "the wordings make; UCAS gives its three sections; the others a letter "
                       "with the school's salutation and sign-off"));
    // The facts are matched by position: tips, factName(), factBoxes and Facts share one index, so
    // a change of order has to be made in all of them.
    rows->addRow(label, destinationBox);

    // What sixth forms, colleges, employers and UCAS read first: the wordings take them as
    // |25 to |30.
    static const char16_t* const tips[studentfacts::Count] = {
        u"|25: the course or the post the student has applied for, such as \"Law\"",
        u"|26: where, such as \"the University of Leeds\"",
        u"|27: subjects with their predicted or achieved grades",
        u"|28: the attendance figure; a plain number gains its per cent sign",
        u"|29: such as the Duke of Edinburgh's Award",
        u"|30: placements and part-time work"};
    // Carries the last control placed, so Tab runs from the destination through the facts in row
    // order and ends at the close button.
    QWidget* previous = destinationBox;
    for (int i = 0; i < studentfacts::Count; ++i) {
        QLineEdit* box = factBoxes[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("fact%1").arg(studentfacts::FirstSlot + i));
        box->setToolTip(QString::fromUtf16(tips[i]));
        auto* name = new QLabel(studentfacts::factName(i), this);
        name->setBuddy(box); // a screen reader names the box by its label
        rows->addRow(name, box);
        setTabOrder(previous, box);
        previous = box;
    }

    layout->addStretch();
    closeButton = new QPushButton(QStringLiteral("close"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setDefault(true);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    setTabOrder(previous, closeButton);
}

destination::Destination AdditionsPanel::destination() const
{
    // currentIndex() is -1 when nothing is selected; that is read as the first destination.
    return destination::Destination(std::max(0, destinationBox->currentIndex()));
}

void AdditionsPanel::setDestination(destination::Destination destination)
{
    destinationBox->setCurrentIndex(destination);
}

studentfacts::Facts AdditionsPanel::facts() const
{
    studentfacts::Facts facts;
    for (int i = 0; i < studentfacts::Count; ++i)
        facts[i] = factBoxes[i]->text().trimmed();
    // Index 3 is the attendance, |28 in the tips. It is converted after trimming, and only in the
    // result: the box keeps what was typed.
    facts[3] = studentfacts::attendance(facts[3]);
    return facts;
}

void AdditionsPanel::setFacts(const studentfacts::Facts& facts)
{
    for (int i = 0; i < studentfacts::Count; ++i) {
        factBoxes[i]->setText(facts[i]);
        // setText() leaves the cursor at the end, which would show only the tail of a long fact.
        factBoxes[i]->setCursorPosition(0);
    }
}

void AdditionsPanel::open()
{
    show();
    raise();
    activateWindow();
    destinationBox->setFocus(Qt::OtherFocusReason);
}
