// Device contexts and where their drawing lands. Internal to platform/.
//
// Coordinates: logical (what callers pass) = device + window origin; device
// (0, 0) is the top-left of the window's client area, of the screen, or of the
// bitmap of a memory DC; surface coordinates are those of the screen or bitmap.
#pragma once

#include "platform/gdi/Objects.h"

#include <vector>

namespace platform::print {
struct PrinterJob;
}

namespace platform::gdi {

// A printer DC draws like a memory DC, into its page raster.
enum class DcKind { Screen, Window, Memory, Printer };

// What SaveDC keeps and RestoreDC puts back.
struct DcState {
    std::shared_ptr<Bitmap> bitmap; // memory DCs
    std::shared_ptr<Palette> palette;
    bool paletteBackground = false;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Font> font;
    bool hasClip = false;
    RECT clip{}; // device coordinates
    POINT windowOrg{};
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT position{}; // the current position, logical: MoveToEx, LineTo, TA_UPDATECP
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
};

struct DeviceContext {
    HDC handle = nullptr;
    DcKind kind = DcKind::Memory;
    HWND hwnd = nullptr;     // window DCs
    bool hasPaintBox = false; // BeginPaint's DC: drawing stays inside the update box
    RECT paintBox{};          // device coordinates
    DcState state;
    std::vector<DcState> saved;
    std::shared_ptr<print::PrinterJob> printer; // printer DCs
};

DeviceContext* FindDc(HDC dc);
DeviceContext& NewDc(DcKind kind, HWND hwnd);
// Lets go of everything the DC holds and forgets its handle.
void DestroyDc(HDC dc);
void ResetDcs();

// Where a DC's drawing lands, at the moment of asking.
struct Target {
    Surface surface;
    POINT origin{};     // the surface position of device (0, 0)
    RECT clip{};        // surface coordinates: nothing outside is drawn
    RECT readable{};    // surface coordinates: what blits may read from this DC
    bool screen = false;
    // Window DCs: the parts of the window that show (surface coordinates);
    // drawing lands only inside them as well as inside clip.
    bool clipsToRegion = false;
    std::vector<RECT> region;
};
// The parts of a rectangle (surface coordinates) that drawing may touch:
// its overlap with the target's clip and, for window DCs, with each part of
// the visible region. Never empty rectangles.
std::vector<RECT> DrawableParts(const Target& target, const RECT& rect);
// False when the DC draws nowhere (an unknown DC, a hidden or destroyed window).
bool ResolveTarget(const DeviceContext& dc, Target& target);
// The same without the visible region of a window DC: enough to read from the
// DC or to ask its clip box.
bool ResolveClip(const DeviceContext& dc, Target& target);

// Logical to surface coordinates, saturating far outside any surface.
RECT LogicalToSurface(const DeviceContext& dc, const Target& target, int64_t left, int64_t top, int64_t right,
                      int64_t bottom);
RECT SurfaceToLogical(const DeviceContext& dc, const Target& target, const RECT& r);

// The pixel value a colour draws as on the target: an index for 8 bits, 0 or 1
// for monochrome, packed RGB for 24 bits (see BlitKernel.h).
uint32_t PixelFor(const DeviceContext& dc, const Target& target, COLORREF colour);
// The colour a pixel value of the target shows.
COLORREF ColorOfPixel(const Target& target, uint32_t pixel);

// The screen changed under a DC's drawing: anywhere inside its clip, or in
// an area (surface coordinates).
void NoteDrawn(const Target& target);
void NoteDrawn(const Target& target, const RECT& area);

RECT IntersectRect(const RECT& a, const RECT& b);
bool IsEmptyRect(const RECT& r);

} // namespace platform::gdi
