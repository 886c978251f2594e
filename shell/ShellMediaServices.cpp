/*
 * Keeps the installed media services in one file-local pointer, which the setter replaces and the
 * getter returns.
 */
#include "shell/ShellMediaServices.h"

namespace {

ShellMediaServices* g_Services = nullptr;

} // namespace

ShellMediaServices* GetShellMediaServices() { return g_Services; }

void SetShellMediaServices(ShellMediaServices* services) { g_Services = services; }
