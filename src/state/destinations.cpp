// What the school set once for its destinations, in the shared state: read at start-up, saved
// from the window where it is written.
#include "state/sharedstate.h"

void SharedState::readDestinations()
{
    const QString path = dataFile(destination::FileName);
    const destination::Read read = destination::read(path);
    destinations = read.settings;
    if (!read.outcome.ok()) {
        warn(fileio::unusedFileMessage(
            QString::fromUtf16(destination::What), path, read.outcome, read.keptAs,
            QStringLiteral("UCAS references have no school statement, and letters the usual "
                           "frame, until they are written again.")));
    }
}

bool SharedState::saveDestinations(const destination::Settings& settings)
{
    const QString path = dataFile(destination::FileName);
    const fileio::Outcome saved = destination::write(path, settings);
    if (!saved.ok()) {
        warnAbout(destination::What, path, saved,
                  QStringLiteral("What you wrote stays in the window; once that is put right, "
                                 "press \"ok\" again."));
        return false;
    }
    destinations = settings;
    return true;
}
