/*
 * Keeps the installed display-object services in one file-local pointer, which the setter
 * overwrites and the getter reads.
 */
#include "shell/ShellObjectsServices.h"

namespace {

ShellObjectsServices* g_Services = nullptr;

} // namespace

ShellObjectsServices* GetShellObjectsServices() { return g_Services; }

void SetShellObjectsServices(ShellObjectsServices* services) { g_Services = services; }
