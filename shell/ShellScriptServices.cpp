/*
 * Keeps the installed script services in one file-local pointer, which the setter overwrites and
 * the getter reads.
 */
#include "shell/ShellScriptServices.h"

namespace {

ShellScriptServices* g_Services = nullptr;

} // namespace

ShellScriptServices* GetShellScriptServices() { return g_Services; }

void SetShellScriptServices(ShellScriptServices* services) { g_Services = services; }
