#include "platform/host.h"

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptedRun.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

int RunProgram(int argc, char** argv, WinMainFunction winMain) {
    bool headless = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    int scale = 0;
    const char* script = nullptr;
    bool hostAudio = false;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
            headless = true;
        } else if (std::strcmp(argv[i], "--audio") == 0) {
            hostAudio = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atoi(argv[++i]);
        } else {
            if (!commandLine.empty())
                commandLine += ' ';
            commandLine += argv[i];
        }
    }
    bool shown = false;
    if (!headless) {
        if (auto sdl = SdlBackend::Create(scale)) {
            SetBackend(std::move(sdl));
            shown = true;
        } else {
            std::fprintf(stderr, "orvik: no display could be opened; running headless\n");
        }
    }
    if (script != nullptr) {
        std::string error;
        auto backend = MakeScriptedBackend(script, error);
        if (backend == nullptr) {
            std::fprintf(stderr, "orvik: %s: %s\n", script, error.c_str());
            return 2;
        }
        backend->SetEndsWithInput(true);
        static SdlAudio audio;
        if (hostAudio)
            backend->UseHostAudio([](AudioSource& source) { return audio.Start(source); }, [] { audio.Stop(); });
        return RunProgramOn(std::move(backend), false, winMain, commandLine);
    }
    return RunProgramOn(nullptr, shown, winMain, commandLine);
}

} // namespace platform
