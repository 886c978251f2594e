// The clipboard's process state. Internal to platform/.
#pragma once

namespace platform::clipboard {

// Frees what the clipboard holds and closes it.
void ResetForTesting();

} // namespace platform::clipboard
