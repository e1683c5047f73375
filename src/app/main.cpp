#include "firststart.h"
#include "frmsplash.h"
#include "paths.h"
#include "rfmodule.h"
#include "toolkit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talv"));
    toolkit::substituteFonts();

    RFMODULE module;
    firststart::installIfNeeded(platform::suppliedDataFolder(), module.warn);
    auto* splash = new frmsplash(module);
    splash->Form_Load();
    return QApplication::exec();
}
