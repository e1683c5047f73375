/*
 * Builds the menu of text sizes, sets the chosen one for the windows and keeps it in a settings
 * file. A click in the menu and either answer to the offer end in choose(), which sets the size
 * first and writes it afterwards, so a failed write still leaves the size in use. Once a size is
 * kept, mayOffer() answers no and the teacher is not asked again.
 */
#include "app/textsize.h"

#include "core/viewsettings.h"
#include "platform/paths.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace {

QString keptIn()
{
    return platform::configFile(QString::fromUtf16(viewsettings::FileName));
}

} // namespace

TextSize::TextSize(SharedState& state, QMenu* edit) : QObject(edit), m(state)
{
    menu = edit->addMenu(QStringLiteral("text size"));
    menu->setObjectName(QStringLiteral("textsize"));
    menu->menuAction()->setObjectName(QStringLiteral("textsize"));
    auto* group = new QActionGroup(menu);
    for (const int percent : viewsettings::TextSizes) {
        QAction* size = menu->addAction(QStringLiteral("%1 %").arg(percent));
        size->setObjectName(QStringLiteral("textsize%1").arg(percent));
        size->setCheckable(true);
        // The group is exclusive, as action groups are by default: ticking one size takes the tick
        // off the others.
        group->addAction(size);
        sizes.append(size);
        connect(size, &QAction::triggered, this, [this, percent] { choose(percent); });
    }
    showChosen();
}

void TextSize::takeKept()
{
    const viewsettings::Read read = viewsettings::read(keptIn());
    toolkit::setTextSize(read.view.textSize.value_or(100) / 100.0);
}

void TextSize::showChosen()
{
    // Rounded because a factor such as 1.1 times 100 need not come to exactly 110, and the
    // comparison below is between whole numbers. setChecked() does not emit triggered, so ticking
    // a size here does not lead back into choose().
    const int percent = qRound(toolkit::textSize() * 100);
    for (qsizetype i = 0; i < sizes.size(); ++i)
        sizes[i]->setChecked(viewsettings::TextSizes[i] == percent);
}

void TextSize::choose(int percent)
{
    toolkit::setTextSize(percent / 100.0);
    showChosen();
    const QString path = keptIn();
    m.warnAbout(viewsettings::What, path, viewsettings::write(path, {percent}),
                QStringLiteral("The text size is used until TALV ends."));
}

namespace {

// A smaller screen is offered no larger text.
constexpr int LargeScreenWidth = 1600;

} // namespace

int TextSize::offeredFor(const QSize& available, const QSize& choiceForm)
{
    if (available.width() < LargeScreenWidth)
        return 0;
    // Room for the window's title bar and frame.
    const QSize frame(16, 48);
    // Runs from the last size down and ends at one of 100 or less, so TextSizes must rise and hold
    // such an entry. A choice form of 1000 by 600 needs 1516 by 948 at 150 %, which fits 1920 by
    // 1040.
    for (auto size = std::rbegin(viewsettings::TextSizes); *size > 100; ++size) {
        const QSize needs = choiceForm * (*size / 100.0) + frame;
        if (needs.width() <= available.width() && needs.height() <= available.height())
            return *size;
    }
    return 0;
}

bool TextSize::mayOffer(const QSize& available)
{
    return available.width() >= LargeScreenWidth && !viewsettings::read(keptIn()).view.textSize;
}

void TextSize::offer(const QSize& available, const QSize& choiceForm)
{
    if (!mayOffer(available))
        return;
    const int size = offeredFor(available, choiceForm);
    if (size == 0)
        return;
    const QString use = QStringLiteral("Use %1 %").arg(size);
    const int answer = m.choose(
        QStringLiteral("This screen has room for larger text. Show TALV's windows at %1 %? "
                       "\"edit\" -> \"text size\" changes it at any time.")
            .arg(size),
        {use, QStringLiteral("Keep 100 %")}, 0);
    // Refusing writes 100 as a size of its own, which is what stops the next offer.
    choose(answer == 0 ? size : 100);
}
