// mmio's hooks for the rest of the layer. Internal to platform/.
#pragma once

namespace platform::mmio {

// Closes every open mmio file (tests).
void ResetForTesting();

} // namespace platform::mmio
