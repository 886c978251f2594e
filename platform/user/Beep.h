// The beep's hooks for the rest of the layer. Internal to platform/.
#pragma once

namespace platform::beep {

// How many times MessageBeep was called since the last reset (tests).
int CountForTesting();
void ResetForTesting();

} // namespace platform::beep
