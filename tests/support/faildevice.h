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

// The file writeAll fills, on a disk that fails as `fault` says: the bytes it takes go to the
// real file beside the old one, and at the failing step it gives the system's error number
// and text as a failing system call would.
class FailDevice : public fileio::SaveFile {
public:
    FailDevice(const QString& path, const WriteFault& fault);

    bool flushToDisk() override;
    bool replaceFile() override;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fails();

    WriteFault fault;
};

// The next write to `path` goes to a FailDevice; the writes after it go through.
void failNextWrite(const QString& path, const WriteFault& fault = {});
Q_DECLARE_METATYPE(WriteFault)
