#include "program.h"

#include "firststart.h"
#include "frmsplash.h"
#include "paths.h"
#include "programicon.h"
#include "rfmodule.h"

#include <QApplication>

void startProgram(RFMODULE& module)
{
    QApplication::setApplicationName(QStringLiteral("talv"));
    // Ties the windows to the menu entry, so the desktop shows them under its name and icon.
    QApplication::setDesktopFileName(QStringLiteral(TALV_APP_ID));
    QApplication::setWindowIcon(programIcon());
    firststart::installIfNeeded(platform::suppliedDataFolder(), module.warn);
    auto* splash = new frmsplash(module); // discards itself once the main window is shown
    splash->Form_Load();
}
