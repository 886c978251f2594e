// Built-in modules. Internal.
#pragma once

namespace platform::modules {

// A built-in module stops exporting the entry point, as on an older system.
void HideExportForTesting(const char* name);
// LoadLibraryA("VERSION.DLL") fails, as on a system without it.
void HideVersionModuleForTesting();
// Resource libraries still loaded.
int LoadedLibraryCount();
void ResetForTesting();

} // namespace platform::modules
