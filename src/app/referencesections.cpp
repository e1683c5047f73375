#include "app/referencesections.h"

#include "app/form1.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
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
    return QLocale(QLocale::English).toString(qlonglong(n));
}

// A box of the panel, named by the label above it.
QPlainTextEdit* sectionBox(QWidget* panel, QVBoxLayout* layout, int section)
{
    auto* box = new QPlainTextEdit(panel);
    box->setObjectName(QStringLiteral("section%1").arg(section + 1));
    box->setTabChangesFocus(true);
    auto* label = new QLabel(
        QStringLiteral("section &%1: %2").arg(section + 1).arg(destination::heading(section)),
        panel);
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    return box;
}

} // namespace

ReferenceSections::ReferenceSections(RFMODULE& module, Form1& window)
    : QObject(&window), m(module), main(window)
{
    dock = new QDockWidget(QStringLiteral("UCAS sections"), &main);
    dock->setObjectName(QStringLiteral("UcasSections"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // It can be neither closed nor floated: its own title buttons stay hidden, and unheard.
    for (auto* button : dock->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(QString());
    auto* panel = new QWidget(dock);
    auto* layout = new QVBoxLayout(panel);
    section1 = sectionBox(panel, layout, 0);
    section1->setReadOnly(true);
    section1->setToolTip(QStringLiteral("The school statement: file -> school statement for UCAS "
                                        "changes it for every UCAS reference."));
    section2 = sectionBox(panel, layout, 1);
    consent = new QCheckBox(QStringLiteral("the student has &agreed that this is shared"), panel);
    consent->setObjectName(QStringLiteral("consent"));
    layout->addWidget(consent);
    // Section 3 is the reference text itself, at the left.
    auto* third = new QLabel(
        QStringLiteral("section 3: %1 - the reference text").arg(destination::heading(2)), panel);
    third->setObjectName(QStringLiteral("section3"));
    layout->addWidget(third);
    for (int s = 0; s < destination::Sections; ++s) {
        copy[s] = new QPushButton(QStringLiteral("copy section %1").arg(s + 1), panel);
        copy[s]->setObjectName(QStringLiteral("copySection%1").arg(s + 1));
        copy[s]->setAutoDefault(false);
        copy[s]->setToolTip(QStringLiteral("puts section %1 on the clipboard as plain text, to "
                                           "paste into UCAS's portal")
                                .arg(s + 1));
        layout->addWidget(copy[s]);
        connect(copy[s], &QPushButton::clicked, this, [this, s] { copySection(s); });
    }
    dock->setWidget(panel);
    main.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();

    count = new QLabel(main.statusBar());
    count->setObjectName(QStringLiteral("DestinationCount"));
    count->hide();
    main.statusBar()->addPermanentWidget(count);

    connect(main.Text1, &QPlainTextEdit::textChanged, this, &ReferenceSections::recount);
    // Section 2 counts in the length the check tells of, once agreed to.
    for (auto changed : {&ReferenceSections::recount, &ReferenceSections::recheck}) {
        connect(section2, &QPlainTextEdit::textChanged, this, changed);
        connect(consent, &QCheckBox::toggled, this, changed);
    }
    main.checkPanel->lengthProblem = [this] { return overLimit(); };
}

void ReferenceSections::begin()
{
    const bool ucas = m.ReferenceDestination == destination::Ucas;
    section1->setPlainText(m.destinations.schoolStatement);
    section2->clear();
    consent->setChecked(false);
    if (ucas && dock->isHidden()) {
        dock->show();
        // Beside the reference text: the window widens rather than squeeze its own controls.
        if (!main.isMaximized() && !main.isFullScreen())
            main.resize(main.width() + dock->sizeHint().width(), main.height());
    } else if (!ucas) {
        hide();
    }
    recount();
}

void ReferenceSections::hide()
{
    if (dock->isHidden())
        return;
    const int width = dock->width();
    dock->hide();
    if (!main.isMaximized() && !main.isFullScreen())
        main.resize(main.width() - width, main.height());
}

QString ReferenceSections::agreedSection2() const
{
    return consent->isChecked() ? toolkit::boxText(section2) : QString();
}

void ReferenceSections::restoreSection2(const QString& text)
{
    section2->setPlainText(text);
    consent->setChecked(!text.isEmpty());
}

destination::SectionTexts ReferenceSections::sections(const QString& section3) const
{
    return {toolkit::boxText(section1), agreedSection2(), section3};
}

destination::SectionTexts ReferenceSections::sections() const
{
    return sections(toolkit::boxText(main.Text1));
}

QString ReferenceSections::finished(const QString& text) const
{
    if (m.ReferenceDestination == destination::Ucas)
        return destination::ucasReference(sections(text));
    if (destination::framed(m.ReferenceDestination)) {
        return destination::letter(text, m.destinations.opening, m.destinations.closing,
                                   m.WriterName + u'\n' + m.WriterPosition);
    }
    return text;
}

qsizetype ReferenceSections::total() const
{
    if (m.ReferenceDestination == destination::Ucas)
        return destination::ucasCount(sections());
    return destination::counted(finished(toolkit::boxText(main.Text1)));
}

int ReferenceSections::limit() const
{
    return m.destinations.limits[m.ReferenceDestination];
}

QString ReferenceSections::overLimit() const
{
    return destination::overLimit(m.ReferenceDestination, total(), limit());
}

void ReferenceSections::recount()
{
    const bool ucas = m.ReferenceDestination == destination::Ucas;
    copy[1]->setEnabled(consent->isChecked());
    if ((!ucas && limit() <= 0) || main.Text1->toPlainText().isEmpty()) {
        count->hide();
        return;
    }
    const qsizetype all = total();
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
    count->setToolTip(each.join(QStringLiteral(" \u00B7 ")));
    const bool over = limit() > 0 && all > limit();
    count->setStyleSheet(over ? QStringLiteral("color: red") : QString());
    count->setAccessibleDescription(over ? overLimit() : QString());
    count->show();
}

void ReferenceSections::recheck()
{
    main.checkPanel->refresh();
}

void ReferenceSections::copySection(int section)
{
    const QString text = destination::portalText(sections()[section]);
    QApplication::clipboard()->setText(text);
    main.statusBar()->showMessage(
        QStringLiteral("Section %1 is on the clipboard: %2 characters as UCAS counts them.")
            .arg(section + 1)
            .arg(number(destination::sectionCount(section, text))));
}
