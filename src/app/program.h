#pragma once

class RFMODULE;

// Starts the program once the application object exists: installs the data set on the
// first start and shows the splash window, which creates and loads everything else.
void startProgram(RFMODULE& module);
