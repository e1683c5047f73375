#pragma once

#include "core/talvfiles.h"

#include <QStringList>

// Removes the copies that writes cut short by a crash left beside TALV's files
// (fileio::removeLeftovers) in its folders: the configuration folder, the data folder with the
// copy of a shared bank in it, and the references folder that `settings` name. Only a TALV
// that holds the lock may call it: another one running may be half-way through a write. Gives
// the full names removed.
QStringList removeWriteLeftovers(const talvfiles::Settings& settings);
