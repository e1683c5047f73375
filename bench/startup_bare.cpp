// The yardstick: a bare Qt program that shows one QMainWindow, prints "shown" and its peak
// memory in kB, and ends.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "peakmemory.h"

#include <cstdio>

namespace {

class Window : public QMainWindow {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && isVisible()) {
            std::printf("shown %lld\n", peakMemoryKb());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QMainWindow::event(event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
