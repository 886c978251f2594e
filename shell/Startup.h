// Start-up and shut-down: the chain of steps that takes the program from
// WinMain to a shown main window with an open title, and the steps that take
// it down again. Every step answers a truth value; the chain stops at the
// first 0, and shut-down copes with a start that stopped anywhere.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

struct VZCStartupArgs;

// The title application's chain: the resource library "gfxlib32.dll", then
// the steps down to OpenAndShowTitleWithMedia; 0 stops the start.
VZCBool InitialiseTitle(const VZCStartupArgs& args);
// The engine application's chain: no resource library, OpenAndShowTitle last.
VZCBool InitialiseEngine(const VZCStartupArgs& args);
// The title application's shut-down: frees the resource library, then ShutdownTitle.
void ExitTitle();
// Undoes whatever start-up did, from any point at which it stopped: the
// title's deferred actions are dropped before the title goes.
void ShutdownTitle();
// The title's idle pass; nonzero asks for more idle time.
VZCBool RunIdlePass(int32_t count);

// ---- the steps ----
// The wait cursor; the cursor before it is kept for the end of the start.
VZCBool ShowStartupWaitCursor();
// Settings, version block, language, keyword ids, memory check, memory
// reserve, data volume, file handles, disk space, the title object and its
// start page.
VZCBool AppStartup(const VZCStartupArgs& args);
VZCBool ProbeWaveStep();
VZCBool OpenAndShowTitle();
VZCBool OpenAndShowTitleWithMedia();
// Asks the user (message 1093) while the machine has less physical memory
// than the "MinimumkRAM" setting: Retry looks again, Ignore goes on.
void CheckPhysicalMemory();

// The page that "/start=N" names on the command line (exact bytes, first
// occurrence; blanks may follow the equals sign); 1 without the switch and
// for a switch without a number or with 0.
int32_t ParseStartPage(const char* commandLine);
// The resource library "gfxlib32.dll" while it is loaded, else null: bitmaps
// missing from the program's resources may be found in it.
HMODULE GetGraphicsLibrary();
