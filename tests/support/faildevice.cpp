#include "faildevice.h"

#include <QHash>

#include <algorithm>
#include <cstring>

template <class File>
Failing<File>::Failing(const QString& path, const WriteFault& fault) : File(path), fault(fault)
{
}

// As a failing system call: the system's text, and its error number left in errno.
template <class File> bool Failing<File>::fails()
{
    // An error number means the same on every system; Qt's text for it would read it as one
    // of Windows' own codes there.
    if (fault.error != 0)
        this->setErrorString(QString::fromLocal8Bit(std::strerror(fault.error)));
    errno = fault.error;
    return false;
}

template <class File> qint64 Failing<File>::writeData(const char* data, qint64 size)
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
    return File::writeData(data, size);
}

template <class File> bool Failing<File>::flushToDisk()
{
    if (fault.step == WriteFault::AtFlush)
        return fails();
    return File::flushToDisk();
}

template class Failing<fileio::SaveFile>;
template class Failing<fileio::AppendFile>;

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

// A failing file for the next write to `path` when one is due, else the program's own.
template <class Device, class File> std::unique_ptr<File> fileFor(const QString& path)
{
    const auto next = nextFaults().constFind(path);
    if (next == nextFaults().cend())
        return std::make_unique<File>(path);
    auto device = std::make_unique<Device>(path, *next);
    nextFaults().erase(next);
    return device;
}

} // namespace

void failNextWrite(const QString& path, const WriteFault& fault)
{
    nextFaults().insert(path, fault);
    fileio::setSaveFileMaker(fileFor<FailDevice, fileio::SaveFile>);
    fileio::setAppendFileMaker(fileFor<FailAppend, fileio::AppendFile>);
}
