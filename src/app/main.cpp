#include "program.h"
#include "rfmodule.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RFMODULE module;
    const auto running = startProgram(module);
    if (!running)
        return 0; // TALV already runs and has come to the front
    return QApplication::exec();
}
