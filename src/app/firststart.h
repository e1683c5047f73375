#pragma once

#include <QString>

#include <functional>

// The first start of the program for a user: with no settings file yet, the data set
// supplied with the program is installed into the user's own folders.
namespace firststart {

// Writes the settings file (data folder ~/.local/share/talv/, references into
// ~/Documents/references/) and copies the six data files there from `suppliedFolder`.
// A file that exists is never overwritten. The school's defaults (platform::schoolDefaults)
// name the school and the references folder in place of the supplied ones, and are told
// through `tell`, with the shared bank they name. Problems are told through `warn`; returns
// whether a settings file exists afterwards.
bool installIfNeeded(const QString& suppliedFolder, const std::function<void(const QString&)>& warn,
                     const std::function<void(const QString&)>& tell = {});

} // namespace firststart
