/*
 * Puts the two further UCAS sections in a dock beside the reference text and counts the whole
 * reference in the status bar. The dock is built on demand, so the readers go through ifBuilt and
 * take an unbuilt panel as empty and not agreed to. begin resets the boxes for a walk, so a kept
 * text has to be restored after it. A change to section 2 or its consent runs recount and recheck
 * and emits section2Changed. The count, the finished text and the copies all draw on sections,
 * which leaves section 2 out until it is agreed to.
 */
#include "app/referencesections.h"

#include "app/form1.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
#include "core/textrules.h"
#include "toolkit/toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString number(qsizetype n)
{
    // The English locale groups digits with commas whatever the desktop's language: 2917 gives
    // "2,917".
    return QLocale(QLocale::English).toString(qlonglong(n));
}

// A box of the panel, named by the label above it.
QPlainTextEdit* sectionBox(QWidget* panel, QVBoxLayout* layout, int section)
{
    // Sections count from 0 in the code and from 1 on screen, so index 0 is "section1". Tab moves
    // on to the next control instead of being typed.
    auto* box = new QPlainTextEdit(panel);
    box->setObjectName(QStringLiteral("section%1").arg(section + 1));
    box->setTabChangesFocus(true);
    auto* label = new QLabel(
        QStringLiteral("section &%1: %2").arg(section + 1).arg(destination::heading(section)),
        panel);
    // With a buddy set, the digit after the & in the label becomes a shortcut that puts the focus
    // in this box.
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    return box;
}

} // namespace

ReferenceSections::ReferenceSections(RFMODULE& module, Form1& window)
    : QObject(&window), m(module), main(window)
{
    count = new QLabel(main.statusBar());
    count->setObjectName(QStringLiteral("DestinationCount"));
    count->hide();
    // A permanent widget stays in view while the bar shows a message, such as the one copySection
    // puts there.
    main.statusBar()->addPermanentWidget(count);

    connect(&main, &Form1::referenceTextChanged, this, &ReferenceSections::recount);
    // The check panel gets the length problem through this function, so it must exist before this
    // object is made.
    main.checkPanel->lengthProblem = [this] { return overLimit(); };
    panel.setUp([this] { return buildPanel(); });
}

std::unique_ptr<ReferenceSections::Panel> ReferenceSections::buildPanel()
{
    auto built = std::make_unique<Panel>();
    Panel& p = *built;
    // The widgets belong to their Qt parents, in the end the main window; Panel only points at
    // them.
    p.dock = new QDockWidget(QStringLiteral("UCAS sections"), &main);
    p.dock->setObjectName(QStringLiteral("UcasSections"));
    p.dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // It can be neither closed nor floated: its own title buttons stay hidden, and unheard.
    for (auto* button : p.dock->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(QString());
    auto* widget = new QWidget(p.dock);
    auto* layout = new QVBoxLayout(widget);
    p.section1 = sectionBox(widget, layout, 0);
    p.section1->setReadOnly(true);
    p.section1->setToolTip(QStringLiteral("The school statement: file -> school statement for "
                                          "UCAS changes it for every UCAS reference."));
    p.section2 = sectionBox(widget, layout, 1);
    p.consent =
        new QCheckBox(QStringLiteral("the student has &agreed that this is shared"), widget);
    p.consent->setObjectName(QStringLiteral("consent"));
    layout->addWidget(p.consent);
    // Section 3 is the reference text itself, at the left.
    auto* third = new QLabel(
        QStringLiteral("section 3: %1 - the reference text").arg(destination::heading(2)), widget);
    third->setObjectName(QStringLiteral("section3"));
    layout->addWidget(third);
    for (int s = 0; s < destination::Sections; ++s) {
        p.copy[s] = new QPushButton(QStringLiteral("copy section %1").arg(s + 1), widget);
        p.copy[s]->setObjectName(QStringLiteral("copySection%1").arg(s + 1));
        p.copy[s]->setAutoDefault(false);
        p.copy[s]->setToolTip(QStringLiteral("puts section %1 on the clipboard as plain text, to "
                                             "paste into UCAS's portal")
                                  .arg(s + 1));
        layout->addWidget(p.copy[s]);
        connect(p.copy[s], &QPushButton::clicked, this, [this, s] { copySection(s); });
    }
    p.dock->setWidget(widget);
    main.addDockWidget(Qt::RightDockWidgetArea, p.dock);
    // It starts hidden, so begin finds isHidden true at the first UCAS walk and widens the window
    // for it.
    p.dock->hide();

    // Section 2 counts in the length the check tells of, once agreed to.
    for (auto changed : {&ReferenceSections::recount, &ReferenceSections::recheck,
                         &ReferenceSections::section2Changed}) {
        // Slots run in the order they were connected: the count and the copy button are up to date
        // before section2Changed is heard.
        connect(p.section2, &QPlainTextEdit::textChanged, this, changed);
        connect(p.consent, &QCheckBox::toggled, this, changed);
    }
    return built;
}

QDockWidget* ReferenceSections::dock()
{
    return panel->dock;
}

QPlainTextEdit* ReferenceSections::section1()
{
    return panel->section1;
}

QPlainTextEdit* ReferenceSections::section2()
{
    return panel->section2;
}

QCheckBox* ReferenceSections::consent()
{
    return panel->consent;
}

QPushButton* ReferenceSections::copy(int section)
{
    // Takes an index from 0 to Sections - 1, not the number on the button.
    return panel->copy[size_t(section)];
}

QString ReferenceSections::boxText(QPlainTextEdit* Panel::*box) const
{
    // The pointer to member lets one reader serve both boxes, and ifBuilt keeps a mere question
    // from building the panel.
    const Panel* p = panel.ifBuilt();
    return p ? toolkit::boxText(p->*box) : QString();
}

bool ReferenceSections::agreed() const
{
    const Panel* p = panel.ifBuilt();
    return p && p->consent->isChecked();
}

void ReferenceSections::begin()
{
    const bool ucas = m.ReferenceDestination == destination::Ucas;
    // Only a UCAS reference needs the panel built; one built before is emptied all the same.
    if (Panel* p = ucas ? panel.get() : panel.ifBuilt()) {
        p->section1->setPlainText(m.destinations.schoolStatement);
        p->section2->clear();
        p->consent->setChecked(false);
    }
    // isHidden tells of the dock itself, even while the main window is not on show. A second UCAS
    // walk in a row finds it shown and does not widen the window again.
    if (ucas && panel->dock->isHidden()) {
        panel->dock->show();
        // Beside the reference text: the window widens rather than squeeze its own controls.
        if (!main.isMaximized() && !main.isFullScreen())
            main.resize(main.width() + panel->dock->sizeHint().width(), main.height());
    } else if (!ucas) {
        hide();
    }
    // Called outright because the boxes may be unbuilt or unchanged, and then no signal has led to
    // a recount.
    recount();
}

void ReferenceSections::hide()
{
    // The early return keeps a second call from narrowing the window twice.
    Panel* p = panel.ifBuilt();
    if (!p || p->dock->isHidden())
        return;
    // Read before hiding, while it is still the width the dock takes up.
    const int width = p->dock->width();
    p->dock->hide();
    if (!main.isMaximized() && !main.isFullScreen())
        main.resize(main.width() - width, main.height());
}

QString ReferenceSections::agreedSection2() const
{
    return agreed() ? boxText(&Panel::section2) : QString();
}

void ReferenceSections::restoreSection2(const QString& text)
{
    // With nothing to restore, an unbuilt panel stays unbuilt. A built one is emptied and its
    // consent unticked below.
    if (text.isEmpty() && !panel.ifBuilt())
        return;
    section2()->setPlainText(text);
    // Only an agreed section 2 comes out of agreedSection2, so a text that was kept carries its
    // consent back with it.
    consent()->setChecked(!text.isEmpty());
}

void ReferenceSections::restoreSection1(const QString& text)
{
    if (!text.isEmpty() && m.ReferenceDestination == destination::Ucas)
        section1()->setPlainText(textrules::toBoxText(text));
}

destination::SectionTexts ReferenceSections::sections(const QString& section3) const
{
    return {boxText(&Panel::section1), agreedSection2(), section3};
}

destination::SectionTexts ReferenceSections::sections() const
{
    return sections(main.referenceText());
}

QString ReferenceSections::finished(const QString& text) const
{
    // The writer's name and position go in as two lines. total passes the same, so the count is of
    // the text that finished gives.
    return destination::finished(m.ReferenceDestination, sections(text), m.destinations,
                                 m.WriterName + u'\n' + m.WriterPosition);
}

qsizetype ReferenceSections::total() const
{
    return destination::finishedCount(m.ReferenceDestination, sections(), m.destinations,
                                      m.WriterName + u'\n' + m.WriterPosition);
}

int ReferenceSections::limit() const
{
    // Zero or less means that the destination has no limit; recount tests for it.
    return m.destinations.limits[m.ReferenceDestination];
}

QString ReferenceSections::overLimit() const
{
    return destination::overLimit(m.ReferenceDestination, total(), limit());
}

void ReferenceSections::recount()
{
    const bool ucas = m.ReferenceDestination == destination::Ucas;
    // Done before the early return below, so that the button follows the consent even while the
    // reference text is empty.
    if (Panel* p = panel.ifBuilt())
        p->copy[1]->setEnabled(agreed());
    // UCAS is counted even with no limit set; another destination only when it has one.
    if ((!ucas && limit() <= 0) || main.referenceText().isEmpty()) {
        count->hide();
        return;
    }
    const qsizetype all = total();
    // With 2,917 characters in section 3, 3,702 in all and a limit of 4,000, the label ends up as
    // "Section 3: 2,917 · in all 3,702 of 4,000".
    QString text = QStringLiteral("in all ") + number(all);
    if (limit() > 0)
        text += QStringLiteral(" of ") + number(limit());
    QStringList each; // every section's count, for the tip
    if (ucas) {
        const destination::SectionTexts texts = sections();
        for (int section = 0; section < destination::Sections; ++section) {
            each.append(QStringLiteral("Section %1: ").arg(section + 1) +
                        number(destination::sectionCount(section, texts[section])));
        }
        text = each.last() + QStringLiteral(" \u00B7 ") + text;
    }
    count->setText(text);
    // For other destinations the list is empty, which clears the tip a UCAS reference left.
    count->setToolTip(each.join(QStringLiteral(" \u00B7 ")));
    // Exactly at the limit is still within it: 4,000 of 4,000 stays plain, 4,001 turns red.
    const bool over = limit() > 0 && all > limit();
    count->setStyleSheet(over ? QStringLiteral("color: red") : QString());
    // Says in words what the red shows, for screen readers.
    count->setAccessibleDescription(over ? overLimit() : QString());
    count->show();
}

void ReferenceSections::recheck()
{
    // A member of this class so that it fits the list of slots that buildPanel connects.
    main.checkPanel->refresh();
}

void ReferenceSections::copySection(int section)
{
    // The count in the message is of the converted text, so it matches what is on the clipboard.
    const QString text = destination::portalText(sections()[section]);
    QApplication::clipboard()->setText(text);
    main.statusBar()->showMessage(
        QStringLiteral("Section %1 is on the clipboard: %2 characters as UCAS counts them.")
            .arg(section + 1)
            .arg(number(destination::sectionCount(section, text))));
}
