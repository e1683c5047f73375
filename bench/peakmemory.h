#pragma once

#include <QByteArray>
#include <QFile>

// A figure of this process's memory in kB, as Linux tells it in /proc/self/status ("VmHWM:");
// 0 elsewhere.
inline long long statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The peak resident memory of this process so far, in kB.
inline long long peakMemoryKb()
{
    return statusKb("VmHWM:");
}

// The resident memory of this process now, in kB.
inline long long residentMemoryKb()
{
    return statusKb("VmRSS:");
}

// From now on the peak is the memory resident now, so that a later peak is one of the work
// that follows (Linux alone, and only where the system allows it).
inline void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
