// The registry's process state. Internal to platform/.
#pragma once

namespace platform::registry {

// Forgets the store and every open key; the next call reads the file again,
// as a new run of the program would.
void ResetForTesting();

} // namespace platform::registry
