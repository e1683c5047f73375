#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// The system asking the program to end (SIGTERM, or SIGINT from a terminal) ends its event
// loop, so that it ends as when its window is closed: what it holds is let go, above all the
// lock file of SingleInstance, which a program killed outright leaves behind. Nothing is done
// where there are no such signals (Windows). One at a time, for the program's whole run.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    QuitOnSignal();
    ~QuitOnSignal() override;

    // Whether a signal came; one that came before the event loop ran is kept here, since
    // QCoreApplication::exit() ends no loop that is not running yet.
    bool received() const { return received_; }

private:
    bool received_ = false;
    QSocketNotifier* notifier = nullptr;
};

} // namespace platform
