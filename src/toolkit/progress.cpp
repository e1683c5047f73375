/*
 * Small work runs at once in the caller; larger work runs on a thread while a nested event loop
 * holds the caller here. The two sides meet in two atomics: the work writes its progress and reads
 * the cancel flag, and the dialog's side does the reverse.
 */
#include "toolkit/progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace toolkit {

bool runBehindProgress(QWidget* parent, const QString& label, qint64 bytes, bool cancellable,
                       const std::function<void(const Progress&)>& work)
{
    if (bytes <= LargeFile) {
        work([](qint64, qint64) { return true; });
        return true;
    }
    std::atomic<bool> cancelled = false;
    std::atomic<int> permille = -1; // none until the work tells
    QProgressDialog dialog(label, QString(), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("progress"));
    dialog.setWindowTitle(QStringLiteral("TALV"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (cancellable)
        dialog.setCancelButtonText(QStringLiteral("cancel"));
    else
        dialog.setCancelButton(nullptr);
    // Left on, these would reset and hide the dialog at 1000, though the work may still be
    // running.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });

    const std::unique_ptr<QThread> thread(QThread::create([&] {
        work([&](qint64 done, qint64 total) {
            // 300'000 of 1'200'000 bytes gives 250; a total of zero gives 0 instead of dividing by
            // it.
            permille = total > 0 ? int(done * 1000 / total) : 0;
            return !cancelled;
        });
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &dialog, [&] {
        if (permille >= 0) {
            dialog.setMaximum(1000);
            dialog.setValue(permille);
        }
    });
    shown.start(50);
    thread->start();
    dialog.show();
    loop.exec(cancellable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // The finished signal comes just before the thread really ends, and a running QThread must not
    // be destroyed.
    thread->wait();
    return !cancelled;
}

} // namespace toolkit
