// The engine's small shared types.
#pragma once

#include <cstdint>

// A 16-bit truth value: nonzero is success.
using VZCBool = int16_t;
