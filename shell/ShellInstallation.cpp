#include "shell/ShellInstallation.h"

void InstallShell() {}
