// The yardstick: a bare Qt program that shows one QMainWindow, prints "shown" and its peak
// memory in kB, and ends. With "--text" the window is maximized and shows a line of text, as
// the program's splash window does: what any program pays to show its first words.
#include <QApplication>
#include <QLabel>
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
    if (app.arguments().contains(QStringLiteral("--text"))) {
        window.setCentralWidget(new QLabel(QStringLiteral("Reference")));
        window.showMaximized();
    } else {
        window.show();
    }
    return QApplication::exec();
}
