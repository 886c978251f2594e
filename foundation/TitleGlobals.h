// The process-wide values kept beside the title that the layers below it
// read: the module that resources are loaded from, the main window, the
// palettes that images are made with and canvases select, and the program's
// folder. They are set at start-up, and exist with or without a running
// title; the readers of disc data reach them here, not through the title.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

// The module every resource is loaded from: the program's instance.
HINSTANCE GetResourceModule();
// The main window's handle, null until the title has made it.
HWND GetMainWindow();
void SetMainWindow(HWND hwnd);
// The palette that images are made with, and the title palette that canvases
// select; SetCurrentPalette with makeTitle nonzero makes it both. Null until set.
HPALETTE GetCurrentPalette();
HPALETTE GetTitlePalette();
void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle);
// The folder of the program file, with its trailing backslash ("C:\").
const VZCString& GetProgramDirectory();
