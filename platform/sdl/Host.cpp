#include "platform/host.h"

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/InputScript.h"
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
    if (!headless) {
        if (auto sdl = SdlBackend::Create(scale))
            SetBackend(std::move(sdl));
        else
            std::fprintf(stderr, "orvik: no display could be opened; running headless\n");
    }
    if (script != nullptr) {
        auto backend = std::make_unique<HeadlessBackend>();
        // A box the script did not answer is answered with its first button and noted.
        backend->SetUnexpectedBoxHandler([](const HeadlessBackend::ShownBox& box) {
            std::fprintf(stderr, "orvik: message box \"%s\" answered with its first button\n", box.text.c_str());
            return box.buttons == MessageBoxButtons::AbortRetryIgnore ? 3
                   : box.buttons == MessageBoxButtons::RetryCancel   ? 4
                   : box.buttons == MessageBoxButtons::YesNo         ? 6
                                                                     : 1;
        });
        backend->SetEndsWithInput(true);
        static SdlAudio audio;
        if (hostAudio)
            backend->UseHostAudio([](AudioSource& source) { return audio.Start(source); }, [] { audio.Stop(); });
        std::string error;
        if (!LoadInputScriptFile(*backend, script, error)) {
            std::fprintf(stderr, "orvik: %s: %s\n", script, error.c_str());
            return 2;
        }
        SetBackend(std::move(backend));
    }
    // The sound output opens once, before the program runs.
    wave::OpenOutput();
    static char instanceTag;
    const int code = winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, commandLine.data(), 1);
    SetBackend(nullptr);
    return code;
}

} // namespace platform
