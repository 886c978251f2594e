// The About box (dialog 3011): the title's icon, its name, version and legal
// notice, and OK. The main window's system menu opens it.
#pragma once

#include "platform/types.h"

// Moves the window, without repainting, so that its centre is the main window's.
void CenterOverMainWindow(HWND window);
// The About box's procedure: centred over the main window unless that is
// minimised; the text filled from a fresh read of the version block.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the About box modally over the owner; answers the dialog's result.
INT_PTR ShowAboutBox(HWND owner);
