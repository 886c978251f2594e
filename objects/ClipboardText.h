// Text on the clipboard for the edit boxes: CF_TEXT in the title's code page.
// The clipboard is the program's own; what it copies reaches the host's too.
#pragma once

#include "platform/types.h"

#include <string>

// Puts the text on the clipboard for the window; false when the clipboard
// cannot be opened or memory runs out.
bool PutClipboardText(HWND owner, const std::string& text);
// The clipboard's text; false when there is none or it cannot be read.
bool TakeClipboardText(HWND owner, std::string& text);
