// The title object: the one central runtime object, reached through GetTitle,
// and the globals kept beside it.
//
// FIXME: only what the error reporter, the file layer and the settings call so
// far; the title object itself, with its windows, timers, busy state, data file
// and user state, comes whole with its own work. Until then no title exists.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

class VZCUserState;
class VZCWindowObject;

class VZCTitle : public VZCComponent {
public:
    // Ends the simple busy state.
    void EndBusy();
    // The user-state object given to the title at start-up, or null.
    VZCUserState* GetUserState() const { return m_UserState; }
    // The first window of the window list (the main window), or null.
    VZCWindowObject* GetFirstWindow();

private:
    VZCUserState* m_UserState = nullptr;
};

// The running title, or null while there is none.
VZCTitle* GetTitle();

// The main window's handle, null until the title has made it.
HWND GetMainWindow();
void SetMainWindow(HWND hwnd);
// The module every resource is loaded from: the program's instance.
HINSTANCE GetResourceModule();
// The folder of the program file, with its trailing backslash ("C:\").
const VZCString& GetProgramDirectory();

// ---- display: the palettes, the version probe and the transparent index ----
// The palette that images are made with, and the title palette that canvases
// select; SetCurrentPalette with makeTitle nonzero makes it both. Null until set.
HPALETTE GetCurrentPalette();
HPALETTE GetTitlePalette();
void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle);
// The operating system's platform id, 3000 when the version cannot be read;
// probed once, on first use.
int32_t GetOSPlatform();
// Nonzero when the version probe succeeded.
VZCBool IsVersionKnown();
// The display value of the title's templates, whose low byte is the palette
// index that transparent copies leave out; 255 until templates are loaded.
int32_t GetDrawMode();
