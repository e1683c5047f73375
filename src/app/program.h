#pragma once

#include "platform/singleinstance.h"

#include <memory>

class RFMODULE;

// Starts the program once the application object exists: makes sure it is the one TALV
// running for this user (and says so where the lock could not be taken), installs the data
// set on the first start and shows the splash window, which creates and loads everything
// else. Returns the hold on being the one TALV, to keep while the program runs; null when
// TALV already runs, which has been asked to come to the front while this start did nothing
// else.
std::unique_ptr<platform::SingleInstance> startProgram(RFMODULE& module);
