// The About box (dialog 3011): the title's icon, its name, version and legal
// notice, and OK. The main window's system menu opens it.
#pragma once

#include "platform/types.h"

// Moves the window, without repainting, so that its centre is the main window's.
void CenterOverMainWindow(HWND window);
// The About box's procedure: the box stays where its template puts it
// (centred on the screen), or goes over the main window when the main
// window's placement cannot be read; a minimised main window is moved to
// its own middle. The text is filled from a fresh read of the version block.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the About box modally over the owner; answers the dialog's result.
INT_PTR ShowAboutBox(HWND owner);
