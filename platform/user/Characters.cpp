// Stepping and case of text in the title's code page.
#include "platform/text/Cp1253.h"
#include "platform/user.h"

// Every character is one byte in this code page, so stepping is a single byte.
LPSTR CharNextA(LPCSTR text) {
    if (text == nullptr)
        return nullptr;
    // The terminator is never stepped over.
    return const_cast<LPSTR>(*text != 0 ? text + 1 : text);
}

// Never steps before start. With a null start, text comes back unchanged.
LPSTR CharPrevA(LPCSTR start, LPCSTR text) {
    if (text == nullptr)
        return nullptr;
    return const_cast<LPSTR>(start != nullptr && text > start ? text - 1 : text);
}

DWORD CharUpperBuffA(LPSTR text, DWORD length) {
    if (text == nullptr)
        return 0;
    // Converts exactly length bytes, zeros included, with no stop at a terminator.
    for (DWORD i = 0; i < length; ++i)
        text[i] = static_cast<char>(platform::Cp1253ToUpper(static_cast<uint8_t>(text[i])));
    return length;
}

DWORD CharLowerBuffA(LPSTR text, DWORD length) {
    if (text == nullptr)
        return 0;
    for (DWORD i = 0; i < length; ++i)
        text[i] = static_cast<char>(platform::Cp1253ToLower(static_cast<uint8_t>(text[i])));
    return length;
}

// The code page has no double-byte characters, so no byte leads one.
BOOL IsDBCSLeadByte(BYTE) { return FALSE; }
