/*
 * Starts other programs detached from this one, and finds the first installed tool that shows
 * system information.
 */
#include "platform/programs.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool startProgram(const Program& program)
{
    if (program.path.isEmpty())
        return false;
    return QProcess::startDetached(program.path, program.arguments);
}

Program systemInformationProgram()
{
#ifdef Q_OS_WIN
    return {};
#else
    // The usual ones of the Linux desktops, the dedicated tools first.
    const Program candidates[] = {
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
    };
    for (const Program& candidate : candidates) {
        // findExecutable gives an empty text for a tool that is not installed, so the order
        // decides: with hardinfo and kinfocenter both present, hardinfo is returned, under its
        // full path.
        const QString found = QStandardPaths::findExecutable(candidate.path);
        if (!found.isEmpty())
            return {found, candidate.arguments};
    }
    return {};
#endif
}

} // namespace platform
