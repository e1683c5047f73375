#pragma once

#include "core/talvfiles.h"
#include "platform/registry.h"

// The defaults a school's IT staff set once for every account of the machine, which fill a
// teacher's first start and name a shared bank; read, never written.
namespace platform {

// The policy key the MSI writes the school's defaults to, under HKEY_LOCAL_MACHINE.
inline constexpr char16_t PolicyKey[] = u"Software\\Policies\\TALV";

// This machine's defaults: on Windows those in the policy key, elsewhere (and in a test's
// home) those of the defaults file.
talvfiles::SchoolDefaults schoolDefaults();

// The values of the policy key in `registry`, SchoolName, BankFolder and SaveFolder.
talvfiles::SchoolDefaults defaultsInRegistry(Registry& registry);

} // namespace platform
