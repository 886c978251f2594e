#include "objects/ClipboardText.h"

// FIXME: the clipboard calls of the platform layer come with printing and
// clipboard copy; until then the edit boxes neither copy nor paste.
bool PutClipboardText(HWND, const std::string&) { return false; }
bool TakeClipboardText(HWND, std::string& text) {
    text.clear();
    return false;
}
