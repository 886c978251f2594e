// Start-up and shut-down of the engine.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

struct VZCStartupArgs;

// The engine's start-up chain; 0 stops the start.
VZCBool InitialiseEngine(const VZCStartupArgs& args);
// Undoes whatever start-up did, from any point at which it stopped.
void ShutdownTitle();
// The title's idle pass; nonzero asks for more idle time.
VZCBool RunIdlePass(int32_t count);
