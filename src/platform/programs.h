#pragma once

#include <QString>
#include <QStringList>

// Starting other programs. A program is always started with a list of arguments, never
// through a shell, so no text can add a command of its own.
namespace platform {

struct Program {
    QString path; // empty when there is none
    QStringList arguments;
};

// Starts the program in a process of its own, with its window normal and in front.
// Returns whether it started.
bool startProgram(const Program& program);

// A program on the PATH that shows the system's hardware and software, on systems where
// the registry names none; empty on Windows or when none is installed.
Program systemInformationProgram();

} // namespace platform
