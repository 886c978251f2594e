/*
 * Keeps the installed graphics services in one file-local pointer, which the setter replaces and
 * the getter returns.
 */
#include "shell/ShellGraphicsServices.h"

namespace {

ShellGraphicsServices* g_Services = nullptr;

} // namespace

ShellGraphicsServices* GetShellGraphicsServices() { return g_Services; }

void SetShellGraphicsServices(ShellGraphicsServices* services) { g_Services = services; }
