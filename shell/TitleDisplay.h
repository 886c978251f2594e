// What drawing code asks of the display the title runs on: the version
// probe and the transparent index of the title's templates (the palettes are
// in foundation/TitleGlobals.h).
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

// The operating system's platform id, 3000 when the version cannot be read;
// probed once, on first use.
int32_t GetOSPlatform();
// Nonzero when the version probe succeeded.
VZCBool IsVersionKnown();
// The display value of the title's templates, whose low byte is the palette
// index that transparent copies leave out; 255 until templates are loaded.
int32_t GetDrawMode();
