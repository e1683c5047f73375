#include "faildevice.h"

#include <QHash>

#include <algorithm>
#include <cstring>

FailDevice::FailDevice(const QString& path, const WriteFault& fault)
    : fileio::SaveFile(path), fault(fault)
{
}

// As a failing system call: the system's text, and its error number left in errno.
bool FailDevice::fails()
{
    // An error number means the same on every system; Qt's text for it would read it as one
    // of Windows' own codes there.
    if (fault.error != 0)
        setErrorString(QString::fromLocal8Bit(std::strerror(fault.error)));
    errno = fault.error;
    return false;
}

qint64 FailDevice::writeData(const char* data, qint64 size)
{
    switch (fault.step) {
    case WriteFault::Refused:
        fails();
        return -1;
    case WriteFault::ShortWrite:
        if (fault.room <= 0) {
            fails();
            return -1;
        }
        size = std::min(size, fault.room);
        fault.room -= size;
        break;
    case WriteFault::AtFlush:
    case WriteFault::AtClose:
        break;
    }
    return SaveFile::writeData(data, size);
}

bool FailDevice::flushToDisk()
{
    if (fault.step == WriteFault::AtFlush)
        return fails();
    return SaveFile::flushToDisk();
}

bool FailDevice::replaceFile()
{
    if (fault.step == WriteFault::AtClose)
        return fails();
    return SaveFile::replaceFile();
}

namespace {

QHash<QString, WriteFault>& nextFaults()
{
    static QHash<QString, WriteFault> faults;
    return faults;
}

} // namespace

void failNextWrite(const QString& path, const WriteFault& fault)
{
    nextFaults().insert(path, fault);
    fileio::setSaveFileMaker([](const QString& file) -> std::unique_ptr<fileio::SaveFile> {
        const auto next = nextFaults().constFind(file);
        if (next == nextFaults().cend())
            return std::make_unique<fileio::SaveFile>(file);
        auto device = std::make_unique<FailDevice>(file, *next);
        nextFaults().erase(next);
        return device;
    });
}
