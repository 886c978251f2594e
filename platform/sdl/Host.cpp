#include "platform/host.h"

#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

int RunProgram(int argc, char** argv, WinMainFunction winMain) {
    bool headless = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    int scale = 0;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atoi(argv[++i]);
        } else {
            if (!commandLine.empty())
                commandLine += ' ';
            commandLine += argv[i];
        }
    }
    if (!headless) {
        if (auto sdl = SdlBackend::Create(scale))
            SetBackend(std::move(sdl));
        else
            std::fprintf(stderr, "orvik: no display could be opened; running headless\n");
    }
    static char instanceTag;
    const int code = winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, commandLine.data(), 1);
    SetBackend(nullptr);
    return code;
}

} // namespace platform
