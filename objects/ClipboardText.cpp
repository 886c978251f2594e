/*
 * Copies text to and from the clipboard as CF_TEXT through a movable global memory block.
 */
#include "objects/ClipboardText.h"

#include "platform/win.h"

#include <cstring>

bool PutClipboardText(HWND owner, const std::string& text) {
    // One extra byte holds the terminator, so empty text still gets a one-byte block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (block == nullptr)
        return false;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = 0;
    GlobalUnlock(block);
    // Until the clipboard accepts the block, every failure frees it here.
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // Taken, the block is the clipboard's.
    const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    // Only a block the clipboard refused is freed here.
    if (!taken)
        GlobalFree(block);
    return taken;
}

bool TakeClipboardText(HWND owner, std::string& text) {
    // Cleared first, so every failure leaves the text empty.
    text.clear();
    if (!OpenClipboard(owner))
        return false;
    bool found = false;
    // The handle belongs to the clipboard: it is only locked and unlocked here, never freed.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        HGLOBAL block = static_cast<HGLOBAL>(data);
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            // The text ends at its terminator, or with the block.
            text.assign(bytes, strnlen(bytes, GlobalSize(block)));
            GlobalUnlock(block);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}
