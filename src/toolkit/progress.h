#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace toolkit {

// Told, from time to time, how many of the `total` bytes the work has done; false once the
// teacher has cancelled, when the work is to stop.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Files larger than this are read off the window's thread.
inline constexpr qint64 LargeFile = 1'000'000;

// Runs `work` on a file of `bytes` bytes so that the windows stay responsive: on a thread of
// its own behind a progress dialog that says `label`, when the file is larger than LargeFile,
// else here and now. With `cancellable` the dialog has a cancel button, and false comes back
// when the teacher pressed it; without, it takes no input until the work is done. `work` must
// touch no window.
bool runBehindProgress(QWidget* parent, const QString& label, qint64 bytes, bool cancellable,
                       const std::function<void(const Progress&)>& work);

} // namespace toolkit
