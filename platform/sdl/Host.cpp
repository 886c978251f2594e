#include "platform/host.h"

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptedRun.h"
#include "platform/print/PrintSystem.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/winmm/WaveOut.h"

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
        SetBackend(std::move(backend));
        shown = false;
    }
    // The sound output opens once, before the program runs.
    wave::OpenOutput();
    // Pages print on the host's printers when the program is shown; a
    // headless run has none, unless a folder is named to take its jobs.
    if (const char* folder = std::getenv("ORVIK_PRINT_FOLDER"); folder != nullptr && *folder != 0)
        print::Use(print::MakeFolderPrintSystem(folder));
    else if (shown)
        print::Use(print::MakeCupsPrintSystem());
    static char instanceTag;
    const int code = winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, commandLine.data(), 1);
    print::Use(nullptr);
    SetBackend(nullptr);
    return code;
}

} // namespace platform
