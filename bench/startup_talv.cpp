// The program as it starts for a teacher, but with no splash pauses; it prints "splash" once
// the splash window is on the screen, then "shown" and its peak memory in kB once the main
// window is, and ends.
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/program.h"
#include "app/rfmodule.h"
#include "peakmemory.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

class ShownWatcher : public QObject {
    bool splashShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isVisible())
            return false;
        if (watched->objectName() == u"frmsplash" && !splashShown) {
            splashShown = true;
            std::puts("splash");
            std::fflush(stdout);
        }
        if (watched->objectName() == u"Form1") {
            std::printf("shown %lld\n", peakMemoryKb());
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
