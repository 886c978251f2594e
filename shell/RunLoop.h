// The process entry and the message pump with its idle pass.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

// The program's status when the application's start fails (the title does
// not open); otherwise the quit message's.
constexpr int kStartFailedStatus = 1;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// 1 when another instance runs (this one must end), else 0.
VZCBool CheckSingleInstance();
// One run step: the idle pass while nothing waits, then one message. 0 when
// the quit message was taken.
VZCBool PumpOneMessage();

// The idle flag: cleared while the application is inactive.
void SetIdleFlag(int16_t value);
int16_t GetIdleFlag();
int32_t GetIdleCount();
// Whether WinMain has started; nothing is shown to the user before.
VZCBool HasMainStarted();
// The message record shared by every run step.
MSG& GetRunMessage();
// Back to the state at load (tests).
void ResetRunLoopForTesting();
// As if WinMain had begun (tests).
void SetMainStartedForTesting(VZCBool started);
