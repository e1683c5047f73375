#pragma once

#include "core/fileio.h"

#include <QMetaType>

#include <cerrno>

// How a disk fails a write, and at which step.
struct WriteFault {
    enum Step {
        Refused,    // the first write is refused
        ShortWrite, // the disk takes `room` bytes, then refuses the rest (a nearly full disk)
        AtFlush,    // every write is taken, and the flush to the disk fails
        AtClose,    // flushed, and the file cannot be closed and put in the old one's place
    };
    Step step = Refused;
    int error = EIO; // the system's error number: ENOSPC for a full disk
    qint64 room = 0;
};

// A file that writeAll fills (File = fileio::SaveFile) or that append adds to
// (fileio::AppendFile), on a disk that fails as `fault` says: the bytes it takes go to the real
// file, and at the failing step it gives the system's error number and text as a failing system
// call would.
template <class File> class Failing : public File {
public:
    Failing(const QString& path, const WriteFault& fault);

    bool flushToDisk() override;

protected:
    qint64 writeData(const char* data, qint64 size) override;
    bool fails();

    WriteFault fault;
};

class FailDevice : public Failing<fileio::SaveFile> {
public:
    using Failing::Failing;
    bool replaceFile() override;
};

// Appending has no step that puts the file in place: AtClose fails no step of it.
using FailAppend = Failing<fileio::AppendFile>;

// The next write to `path`, or the next append to it, goes to a failing file; the writes after
// it go through.
void failNextWrite(const QString& path, const WriteFault& fault = {});
Q_DECLARE_METATYPE(WriteFault)
