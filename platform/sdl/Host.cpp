/*
 * Reads the command line and picks the backend the program runs on: a scripted headless run fed
 * from a file, a headless run with no input, or an SDL window. Options are handled left to right,
 * and --help or --version ends the program as soon as it is reached. Every argument that is not an
 * option is joined with single spaces into the command line handed to winMain. A window that
 * cannot be made ends the run with its own status instead of falling back to a headless run.
 */
#include "platform/host.h"

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptedRun.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Cp1253.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr const char* kUsage =
    "Usage: orvik [OPTION]... [/start=N]\n"
    "Plays the title in a window of its own.\n"
    "\n"
    "  /start=N       open page N first (page 1 when absent)\n"
    "  --script FILE  run without a window on the input of FILE (clicks, keys, waits,\n"
    "                 screenshots: see the README) and end after its last command\n"
    "  --audio        with --script: keep to the wall clock and play the sound\n"
    "  --headless     run without a window and without input\n"
    "  --scale N      show the screen N times larger (the largest that fits when absent)\n"
    "  --help         show this and end\n"
    "  --version      show the program's version and end\n"
    "\n"
    "ORVIK_CONFIG_DIR names the folder of the settings and drives.ini (else\n"
    "$XDG_CONFIG_HOME/orvik), ORVIK_RUNTIME_DIR the folder of the lock that keeps\n"
    "one instance running (else $XDG_RUNTIME_DIR), ORVIK_PRINT_FOLDER a folder that\n"
    "takes every print job as a PDF file.\n";

// An option that takes a value, without one: the usage says what it wants.
int MissingValue(const char* option) {
    // The message goes to standard error and the usage status is answered, so a missing value
    // never starts the program.
    std::fprintf(stderr, "orvik: %s needs a value\nTry 'orvik --help'.\n", option);
    return kUsageStatus;
}

} // namespace

int RunProgram(int argc, char** argv, WinMainFunction winMain, VersionTextFunction versionText) {
    bool headless = false;
    int scale = 0;
    const char* script = nullptr;
    bool hostAudio = false;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", Cp1253ToUtf8(versionText()).c_str());
            return 0;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--script") == 0) {
            if (i + 1 == argc)
                return MissingValue(argv[i]);
            // --script implies a headless run, and the next argument is taken as the file even
            // when it looks like an option.
            script = argv[++i];
            headless = true;
        } else if (std::strcmp(argv[i], "--audio") == 0) {
            // Only a script run uses this flag; on other runs it is accepted and ignored.
            hostAudio = true;
        } else if (std::strcmp(argv[i], "--scale") == 0) {
            if (i + 1 == argc)
                return MissingValue(argv[i]);
            // atoi gives 0 for text that is not a number, and 0 is also the value when --scale is
            // absent: "--scale x" behaves like no --scale.
            scale = std::atoi(argv[++i]);
        } else {
            // Other arguments, such as /start=N, pass through in their order: "a /start=3" gives
            // the command line "a /start=3".
            if (!commandLine.empty())
                commandLine += ' ';
            commandLine += argv[i];
        }
    }
    if (script != nullptr) {
        std::string error;
        auto backend = MakeScriptedBackend(script, error);
        if (backend == nullptr) {
            std::fprintf(stderr, "orvik: %s: %s\n", script, error.c_str());
            return kUsageStatus;
        }
        // The run ends after the script's last command instead of waiting for input that will
        // never come.
        backend->SetEndsWithInput(true);
        // Static so the audio object outlives the backend that calls the two lambdas, which reach
        // it without capturing it.
        static SdlAudio audio;
        if (hostAudio)
            backend->UseHostAudio([](AudioSource& source) { return audio.Start(source); }, [] { audio.Stop(); });
        return RunScript(std::move(backend), winMain, commandLine);
    }
    if (headless) {
        // Nobody is there to answer a box: it is told on standard error.
        auto backend = std::make_unique<HeadlessBackend>();
        backend->SetUnexpectedBoxHandler(UnattendedBoxHandler());
        return RunProgramOn(std::move(backend), false, winMain, commandLine);
    }
    // A program that nobody sees, waiting for input that nobody gives, would
    // run for ever: without its window it ends, saying why.
    std::string error;
    auto sdl = SdlBackend::Create(scale, error);
    if (sdl == nullptr) {
        std::fprintf(stderr,
                     "orvik: the window cannot be shown: %s\n"
                     "orvik: without a window, --script FILE runs the title on the input of FILE, and "
                     "--headless runs it without input\n",
                     error.c_str());
        return kNoWindowStatus;
    }
    return RunProgramOn(std::move(sdl), true, winMain, commandLine);
}

} // namespace platform
