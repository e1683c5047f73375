#include "app/program.h"
#include "app/rfmodule.h"
#include "platform/quitonsignal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const platform::QuitOnSignal quitOnSignal;
    RFMODULE module;
    const auto running = startProgram(module);
    if (!running)
        return 0; // TALV already runs and has come to the front
    return quitOnSignal.received() ? 0 : QApplication::exec();
}
