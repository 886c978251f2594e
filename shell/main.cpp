// The program: the platform layer chooses its backend and runs WinMain.
#include "platform/host.h"
#include "shell/RunLoop.h"

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
