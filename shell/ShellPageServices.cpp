/*
 * Keeps the installed page-engine services in one file-local pointer, which the setter overwrites
 * and the getter reads.
 */
#include "shell/ShellPageServices.h"

namespace {

ShellPageServices* g_Services = nullptr;

} // namespace

ShellPageServices* GetShellPageServices() { return g_Services; }

void SetShellPageServices(ShellPageServices* services) { g_Services = services; }
