// The program as it starts for a teacher, but with no splash pauses; it prints "shown" once
// the main window is on the screen and ends.
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/program.h"
#include "app/rfmodule.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

class ShownWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"Form1" &&
            static_cast<QWidget*>(watched)->isVisible()) {
            std::puts("shown");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ShownWatcher watcher;
    app.installEventFilter(&watcher);
    frmsplash::pauseMs = 0;
    RFMODULE module;
    startProgram(module);
    return QApplication::exec();
}
