// Small services over the platform that several parts share: a busy wait, a
// message pump with its own filter, the free space of a drive.
//
// The character-step and case wrappers behind the string library's character
// operations live with it (IsLeadByte, UpperCaseCharOp, LowerCaseCharOp).
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCColor;
class VZCRect;

// 1 when CharNextA steps exactly two bytes from the character.
inline VZCBool IsDoubleByteAt(const char* character) { return IsLeadByte(character); }

// Waits until timeGetTime has moved on by n milliseconds, handling no messages.
void WaitMilliseconds(uint32_t milliseconds);
// Placeholder callbacks.
void DoNothing3(intptr_t, intptr_t, intptr_t);
void DoNothing();
// Takes the next waiting message, if any, and dispatches it, except that a
// message that would close a window is dropped (WM_CLOSE, WM_DESTROY, a
// double click on the system menu, SC_CLOSE). WM_QUIT is put back for the
// program's own loop: then 0, else 1.
VZCBool PumpFilteredMessage();
// The device context of the whole screen, and giving it back (1 when done).
HDC GetScreenDC();
VZCBool ReleaseScreenDC(HDC dc);
// A size in twips as vertical pixels of the device context (of the screen when
// none is given); 96 and 120 pixels an inch count as 72.
int32_t TwipsToPixels(int32_t twips, HDC dc);
// Free bytes of the drive named by the path ("X:..." or "\\server\share\..."),
// at most 0x7FFFFFFF. Any other path answers 0 with error -50; a failed query
// answers 0 with the system's error.
int32_t GetDiskFreeBytes(const char* path, int16_t* error);

// The colour as the device shows it: with a DC and a running title, the
// nearest colour of the title palette (selected as a background palette for
// the question); otherwise the colour itself.
VZCColor NearestPaletteColor(HDC dc, const VZCColor& color);
// A rectangle filled and framed in the nearest palette colour; nothing when
// the brush or the pen cannot be made.
void FillRectWithColor(HDC dc, const VZCRect& rect, const VZCColor& color);
