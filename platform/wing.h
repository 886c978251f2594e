// WinG: memory DCs and 8-bit DIB sections with direct access to their bits,
// over the same objects as the GDI calls.
#pragma once

#include "platform/gdi.h"

// A memory DC.
HDC WinGCreateDC();
// The format that blits fastest to the screen: 8 bits, top-down (biHeight -1).
BOOL WinGRecommendDIBFormat(BITMAPINFO* info);
// As CreateDIBSection with DIB_RGB_COLORS.
HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* info, void** bits);
// The bits of any DIB section, and its header when info is given; NULL for other bitmaps.
void* WinGGetDIBPointer(HBITMAP bitmap, BITMAPINFO* info);
// The colour table of the DIB section selected into the DC.
UINT WinGGetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
UINT WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);
// Copies pixel values unchanged (the palettes are expected to be identical).
BOOL WinGBitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy);
BOOL WinGStretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy);
