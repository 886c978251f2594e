// The program: the platform layer chooses its backend and runs WinMain.
#include "platform/host.h"
#include "shell/RunLoop.h"
#include "shell/VersionInfo.h"

namespace {

// As the About box names the program and its version.
std::string VersionText() {
    return std::string(GetVersionProductName().Text()) + " " + GetVersionFileVersion().Text();
}

} // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain, VersionText); }
