/*
 * Lets the school's statement, the opening and closing of a letter and the limits be edited, and
 * copies them between the boxes and the shared state. The constructor builds the widgets once, and
 * open() refills them from the saved settings at each call, so cancelled edits do not return. ok()
 * gathers the boxes into new settings and hides the window only when saveDestinations accepts
 * them; cancel and Escape just hide it.
 */
#include "settings/destinationsform.h"

#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A label that names `box` for a screen reader, and takes Alt with its marked letter to it.
QLabel* labelFor(QWidget* box, const QString& caption)
{
    // The callers make the box with its parent first, so the label starts out in the same window.
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    return label;
}

} // namespace

DestinationsForm::DestinationsForm(SharedState& module) : m(module)
{
    toolkit::setUpWindow(this, QStringLiteral("destinations"),
                         QStringLiteral("school statement for UCAS"),
                         toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    auto* layout = new QVBoxLayout(this);

    statement = new QPlainTextEdit(this);
    statement->setObjectName(QStringLiteral("statement"));
    // Tab moves on to the next box instead of typing a tab, so the keyboard can leave the
    // statement.
    statement->setTabChangesFocus(true);
    layout->addWidget(labelFor(
        statement, QStringLiteral("&school statement: section 1, \"Establishment details\", of "
                                  "every UCAS reference")));
    layout->addWidget(statement, 1);
    statementCount = new QLabel(this);
    statementCount->setObjectName(QStringLiteral("statementCount"));
    layout->addWidget(statementCount);
    // Connected before open() fills the box, so loading a statement updates the count too. It
    // counts the same boxText that ok() saves, and the English locale groups the digits: 4000
    // shows as 4,000.
    connect(statement, &QPlainTextEdit::textChanged, this, [this] {
        statementCount->setText(
            QStringLiteral("Section 1: %1 characters as UCAS counts them")
                .arg(QLocale(QLocale::English)
                         .toString(destination::sectionCount(0, toolkit::boxText(statement)))));
    });

    auto* frame = new QFormLayout;
    opening = new QLineEdit(this);
    opening->setObjectName(QStringLiteral("opening"));
    closing = new QLineEdit(this);
    closing->setObjectName(QStringLiteral("closing"));
    frame->addRow(labelFor(opening, QStringLiteral("&opening of a letter")), opening);
    frame->addRow(labelFor(closing, QStringLiteral("c&losing of a letter")), closing);
    layout->addLayout(frame);

    auto* limitRows = new QFormLayout;
    layout->addWidget(new QLabel(
        QStringLiteral("the most characters a reference may hold, as UCAS counts them (0 for no "
                       "limit):"),
        this));
    for (int d = 0; d < destination::Count; ++d) {
        // Box d stands for Destination(d), and open() and ok() go by the same index, so the three
        // loops must keep to one order.
        QSpinBox* box = limits[d] = new QSpinBox(this);
        box->setObjectName(QStringLiteral("limit(%1)").arg(d));
        // setValue brings a number outside this range to the nearer bound, so a saved limit of
        // 120000 would show as 100000, and ok would save that.
        box->setRange(0, 100000);
        box->setGroupSeparatorShown(true);
        limitRows->addRow(labelFor(box, destination::nameOf(destination::Destination(d))), box);
    }
    layout->addLayout(limitRows);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("ok"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &DestinationsForm::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    // A plain QWidget, unlike a QDialog, does nothing on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    resize(toolkit::twips(7200), toolkit::twips(6000));
}

void DestinationsForm::open()
{
    // Calling this while the window is already open replaces what was typed with what is saved.
    const destination::Settings& saved = m.destinations;
    statement->setPlainText(saved.schoolStatement);
    opening->setText(saved.opening);
    closing->setText(saved.closing);
    for (int d = 0; d < destination::Count; ++d)
        limits[d]->setValue(saved.limits[d]);
    show();
    // For a window that is already showing, show() changes nothing; these two bring it forward.
    raise();
    activateWindow();
    statement->setFocus(Qt::OtherFocusReason);
}

void DestinationsForm::ok()
{
    // Starts from the defaults, not from the saved settings, so a field not filled in here would
    // be saved as its default.
    destination::Settings settings;
    settings.schoolStatement = toolkit::boxText(statement);
    settings.opening = opening->text().trimmed();
    settings.closing = closing->text().trimmed();
    for (int d = 0; d < destination::Count; ++d)
        settings.limits[d] = limits[d]->value();
    // A save that returns false leaves the window open with the text still in it.
    if (m.saveDestinations(settings))
        hide();
}
