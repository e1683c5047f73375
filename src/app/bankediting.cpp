/*
 * Holds the parts of RFMODULE that open the shared bank for changing and bring back an earlier
 * copy, and the event filter by which BankWindows notices that its windows are all hidden.
 */
#include "app/bankwindows.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "editors/rf3.h"
#include "editors/rf6.h"

#include <QDir>
#include <QEvent>

#include <algorithm>

void RFMODULE::beginChangingBank()
{
    bankReadOnly = !bank.beginChanging();
    showBankReadOnly();
}

void RFMODULE::restoreEarlierBank()
{
    const QStringList versions = bank.versions();
    const QString folder = QDir::toNativeSeparators(bank.folder());
    if (versions.isEmpty()) {
        tell(QStringLiteral("No earlier bank is kept beside the shared bank \"%1\" yet: one is "
                            "kept at the first save each time the bank is changed.")
                 .arg(folder));
        return;
    }
    QStringList captions;
    for (const QString& version : versions)
        captions.append(SharedBank::versionCaption(version));
    // The captions are in the order of versions, so the chosen index serves both lists; a negative
    // one means nothing was picked.
    const int chosen = pick(
        QStringLiteral("Bring the shared bank \"%1\" back as it was on:").arg(folder), captions);
    if (chosen < 0 || !bank.restore(versions.at(chosen)))
        return;
    tell(QStringLiteral("The shared bank \"%1\" is as it was on %2. The bank it replaced is kept "
                        "as an earlier one in its turn.")
             .arg(folder, captions.at(chosen)));
}

void BankWindows::watch(QWidget* window)
{
    // A QPointer turns null when its window is destroyed, so dead entries are dropped here.
    windows.removeAll(nullptr);
    windows.append(window);
    window->installEventFilter(this);
}

bool BankWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Qt clears a widget's visible state before it sends Hide, so the window now closing does not
    // count itself.
    if (event->type() == QEvent::Hide &&
        std::none_of(windows.cbegin(), windows.cend(),
                     [](const QPointer<QWidget>& w) { return w && w->isVisible(); }))
        allHidden();
    return QObject::eventFilter(watched, event);
}
