/*
 * Turns SIGTERM and SIGINT into an orderly exit by way of a pipe. The handler writes one byte, the
 * notifier sees the read end become readable, and its slot, running as ordinary code in the event
 * loop, records the signal and calls exit. The pipe and the earlier signal actions are file-wide,
 * since a handler is given no object.
 */
#include "platform/quitonsignal.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX
namespace {

// A signal handler may do next to nothing: it writes a byte that the event loop then reads.
int wakeUp[2] = {-1, -1};
constexpr std::array Signals{SIGTERM, SIGINT};
struct sigaction before[Signals.size()];

void onSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace
#endif

QuitOnSignal::QuitOnSignal()
{
#ifdef Q_OS_UNIX
    if (::pipe(wakeUp) != 0)
        return;
    // Without O_NONBLOCK the loop that drains the pipe would wait on it once it is empty.
    for (const int end : wakeUp) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        received_ = true;
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &action, &before[i]);
#endif
}

QuitOnSignal::~QuitOnSignal()
{
#ifdef Q_OS_UNIX
    if (!notifier)
        return;
    // The earlier actions come back before the pipe closes, so that onSignal never writes to a
    // closed descriptor.
    for (size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &before[i], nullptr);
    delete notifier;
    for (int& end : wakeUp) {
        ::close(end);
        end = -1;
    }
#endif
}

} // namespace platform
