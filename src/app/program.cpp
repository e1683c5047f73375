#include "app/program.h"

#include "app/firststart.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/rfmodule.h"
#include "app/textsize.h"
#include "platform/paths.h"
#include "toolkit/programicon.h"
#include "toolkit/standardicons.h"

#include <QApplication>
#include <QDir>

std::unique_ptr<platform::SingleInstance> startProgram(RFMODULE& module)
{
    QApplication::setApplicationName(QStringLiteral("talv"));
    auto running = std::make_unique<platform::SingleInstance>(platform::userDataFolder());
    if (!running->claim())
        return nullptr;
    module.holdsLock = running->guarded();
    if (!running->guarded()) {
        module.warn(QStringLiteral("Another TALV may be running: the lock \"%1\" could not be "
                                   "taken, so two could change the same files. Close any other "
                                   "TALV.")
                        .arg(QDir::toNativeSeparators(running->lockFile())));
    }
    QObject::connect(running.get(), &platform::SingleInstance::frontRequested, [&module] {
        // While the splash window loads there is no main window yet; it comes to the front
        // by itself once loaded.
        if (Form1* main = module.form1.get()) {
            main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
            main->raise();
            main->activateWindow();
        }
    });

    // Ties the windows to the menu entry, so the desktop shows them under its name and icon.
    QApplication::setDesktopFileName(QStringLiteral(TALV_APP_ID));
    QApplication::setWindowIcon(programIcon(WindowIconLargest));
    toolkit::deferStandardIcons();
    firststart::installIfNeeded(platform::suppliedDataFolder(), module.warn,
                                [&module](const QString& news) { module.startNews = news; });
    TextSize::takeKept();
    auto* splash = new frmsplash(module); // discards itself once the main window is shown
    splash->Form_Load();
    return running;
}
