#include "program.h"

#include "firststart.h"
#include "frmsplash.h"
#include "paths.h"
#include "rfmodule.h"

#include <QApplication>

void startProgram(RFMODULE& module)
{
    QApplication::setApplicationName(QStringLiteral("talv"));
    firststart::installIfNeeded(platform::suppliedDataFolder(), module.warn);
    auto* splash = new frmsplash(module); // discards itself once the main window is shown
    splash->Form_Load();
}
