// Starting a host program detached, with an argument vector and no shell.
// Internal to platform/.
#pragma once

#include <string>
#include <vector>

namespace platform::exec {

// Runs args[0] (a host path, or a name looked up on PATH) with the arguments
// given, detached (nothing is left for this process to reap). 0 when it
// started, else the errno value of the failure (-1 when no process could be made).
int StartDetached(std::vector<std::string> args);
// The host path of a program on PATH (a name with a slash as it stands, when
// it may be run); "" when there is none.
std::string FindOnPath(const std::string& name);

} // namespace platform::exec
