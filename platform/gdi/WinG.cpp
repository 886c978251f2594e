// WinG over the GDI objects: its DCs are memory DCs, its bitmaps DIB sections,
// and its blits copy pixel values as they are.
#include "platform/wing.h"

#include "platform/gdi/Drawing.h"

namespace gdi = platform::gdi;

HDC WinGCreateDC() { return CreateCompatibleDC(nullptr); }

// Only the header is filled: a one-pixel, 8-bit BI_RGB format whose negative height marks it
// top-down. The colour table in info is left untouched, and a null info gives FALSE.
BOOL WinGRecommendDIBFormat(BITMAPINFO* info) {
    if (info == nullptr)
        return FALSE;
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 1;
    info->bmiHeader.biHeight = -1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biCompression = BI_RGB;
    return TRUE;
}

HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* info, void** bits) {
    return CreateDIBSection(dc, info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Gives null for a handle that is not a known bitmap, or is a bitmap but not a DIB section; the
// header is copied out only when info is given.
void* WinGGetDIBPointer(HBITMAP bitmap, BITMAPINFO* info) {
    auto b = gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    if (b == nullptr || !b->dibSection)
        return nullptr;
    if (info != nullptr)
        info->bmiHeader = b->Header();
    return b->Bits();
}

UINT WinGGetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours) {
    return GetDIBColorTable(dc, start, count, colours);
}

UINT WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours) {
    return SetDIBColorTable(dc, start, count, colours);
}

// Passing the destination size as the source size makes the stretch a one-to-one copy.
BOOL WinGBitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy) {
    return WinGStretchBlt(dst, x, y, cx, cy, src, sx, sy, cx, cy);
}

BOOL WinGStretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy) {
    gdi::DeviceContext* d = gdi::FindDc(dst);
    gdi::DeviceContext* s = gdi::FindDc(src);
    // If either DC is unknown, the blit fails without touching the destination.
    if (d == nullptr || s == nullptr)
        return FALSE;
    return gdi::TransferBetweenDcs(*d, x, y, cx, cy, *s, sx, sy, scx, scy, gdi::RopIndex(SRCCOPY), true);
}
