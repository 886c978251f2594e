// Wave-out, mmio RIFF reading, MCI and the multimedia clock.
#pragma once

#include "platform/types.h"

DWORD timeGetTime();
