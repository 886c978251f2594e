/*
 * Keeps the installed quiz services in one file-local pointer, which the setter overwrites and the
 * getter reads.
 */
#include "shell/ShellQuizServices.h"

namespace {

ShellQuizServices* g_Services = nullptr;

} // namespace

ShellQuizServices* GetShellQuizServices() { return g_Services; }

void SetShellQuizServices(ShellQuizServices* services) { g_Services = services; }
