// The program's entry: chooses the backend and runs WinMain.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>

namespace platform {

using WinMainFunction = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// The program's name and version as it tells them (code page 1253).
using VersionTextFunction = std::string (*)();

// The status of a program that cannot show its window, and of a command line
// it cannot take.
constexpr int kNoWindowStatus = 1;
constexpr int kUsageStatus = 2;

// Options of our own, taken off the command line before the engine sees it:
//   --help       the usage on standard output; the program ends with 0
//   --version    the name and version versionText gives, likewise
//   --headless   run without a display and without input; a message box is
//                told on standard error and answered as a script's is
//   --scale N    show the screen N times larger
//   --script F   run headless on the input script F (see platform/headless/InputScript.h);
//                once the script's last command has run, the program is closed as the
//                script's close command closes it (a page still animating or a sound
//                still playing then is not waited for), and it ends with status 3
//                when a box the script does not answer comes back, 4 when a screenshot
//                was not written or another instance kept the program from starting
//   --audio      with --script: the run keeps to the wall clock and plays its sound
//                through SDL's audio output (SDL_AUDIODRIVER=disk records it to a file)
// Everything else is joined into the engine's command line. Without
// --headless or --script the program shows its window; when it cannot (no
// display, or only SDL's drivers that show nothing), it says why on standard
// error and ends with kNoWindowStatus. Printing goes to the host's CUPS
// printers when the program is shown, and nowhere in a headless run;
// ORVIK_PRINT_FOLDER names a folder that takes every job as a PDF file instead.
int RunProgram(int argc, char** argv, WinMainFunction winMain, VersionTextFunction versionText);

class Backend;

// Runs WinMain on the backend (null keeps the one in place) with the command
// line, as RunProgram does once it has chosen: the sound output opened
// first, printing as said above (the host's printers only when shown), the
// backend gone after. Answers WinMain's status.
int RunProgramOn(std::unique_ptr<Backend> backend, bool shown, WinMainFunction winMain, std::string commandLine);

} // namespace platform
