// Test support: puts the whole layer back to its start state with a fresh
// headless backend, and answers that backend.
#pragma once

#include "platform/headless/HeadlessBackend.h"

namespace platform {

HeadlessBackend& ResetForTesting();

} // namespace platform
