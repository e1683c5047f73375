#include "firststart.h"
#include "frmsplash.h"
#include "paths.h"
#include "programicon.h"
#include "rfmodule.h"
#include "toolkit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talv"));
    // Ties the windows to the menu entry, so the desktop shows them under its name and icon.
    QApplication::setDesktopFileName(QStringLiteral(TALV_APP_ID));
    QApplication::setWindowIcon(programIcon());
    toolkit::substituteFonts();

    RFMODULE module;
    firststart::installIfNeeded(platform::suppliedDataFolder(), module.warn);
    auto* splash = new frmsplash(module);
    splash->Form_Load();
    return QApplication::exec();
}
