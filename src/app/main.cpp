#include "program.h"
#include "rfmodule.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RFMODULE module;
    startProgram(module);
    return QApplication::exec();
}
