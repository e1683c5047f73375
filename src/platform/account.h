#pragma once

#include <QString>

// Who runs the program and where, as the lock of a shared bank names them to a colleague.
namespace platform {

// The user's login name ("ann"); "someone" where the system gives none.
QString userName();
// This computer's name on the network ("PC-12").
QString computerName();

} // namespace platform
