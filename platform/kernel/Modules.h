// Built-in modules. Internal.
#pragma once

namespace platform::modules {

// "kernel32.dll" stops exporting the entry point, as on an older system.
void HideExportForTesting(const char* name);
void ResetForTesting();

} // namespace platform::modules
