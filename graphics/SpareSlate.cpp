/*
 * Keeps at most one slate image, g_Spare, between renders so a slate of the same size and depth
 * can be reused instead of made again. TakeSlate first checks that the spare still is a bitmap of
 * the asked width, height and depth, then wraps it in a new canvas. For 8-bit slates the colour
 * table is reset to the title palette, and with blank the pixels are zeroed. In every other case
 * it makes a new canvas. GiveBackSlate takes the image out of the canvas before deleting it and
 * puts it in place of the previous spare.
 */
#include "graphics/SpareSlate.h"

#include "foundation/TitleGlobals.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/win.h"

#include <cstring>
#include <new>

namespace {

VZCImage g_Spare;

// Whether the spare is still a bitmap of that shape: the platform's objects
// may have gone since it was kept.
bool SpareFits(int16_t width, int16_t height, VZCBool trueColor) {
    BITMAP bm{};
    // GetObjectA answers 0 when the handle no longer names a platform object.
    if (IsEmptyHandle(g_Spare) || GetObjectA(g_Spare.GetHandle(), sizeof bm, &bm) == 0)
        return false;
    return bm.bmWidth == width && bm.bmHeight == height && bm.bmBitsPixel == (trueColor ? 24 : 8);
}

VZCOffscreenCanvas* Reuse(VZCBool trueColor, VZCBool blank) {
    auto* slate = new (std::nothrow) VZCOffscreenCanvas(g_Spare);
    if (slate == nullptr)
        return nullptr;
    // The image is copied out and g_Spare cleared at once, so the spare is handed to one canvas at
    // most; the kept copy lets the failure path below delete the bitmap.
    const VZCImage image = g_Spare;
    g_Spare.Clear();
    if (!slate->IsValid() || (!trueColor && !ResetImageColorTable(slate->GetDC(), GetTitlePalette()))) {
        delete slate;
        DeleteObject(image.GetHandle());
        return nullptr;
    }
    BITMAPINFO info{};
    void* bits = GetImageBits(image, &info);
    if (blank && bits != nullptr) {
        const BITMAPINFOHEADER& h = info.bmiHeader;
        // A negative biHeight marks a top-down image; the row count is its absolute value, so -480
        // gives 480 rows.
        const int64_t rows = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
        std::memset(bits, 0, static_cast<size_t>(ImageStride(h.biWidth, h.biBitCount) * rows));
    }
    return slate;
}

} // namespace

VZCOffscreenCanvas* TakeSlate(int16_t width, int16_t height, VZCBool trueColor, VZCBool blank) {
    // When the spare does not fit, or Reuse fails (and has already dropped the spare), a new
    // canvas is made.
    if (SpareFits(width, height, trueColor))
        if (VZCOffscreenCanvas* slate = Reuse(trueColor, blank))
            return slate;
    VZCOffscreenCanvas* slate = VZCOffscreenCanvas::Create(width, height, trueColor);
    if (slate != nullptr && !slate->IsValid()) {
        delete slate;
        return nullptr;
    }
    return slate;
}

void GiveBackSlate(VZCOffscreenCanvas* slate) {
    if (slate == nullptr)
        return;
    const VZCImage image = slate->GetImage();
    // The canvas hands its image over instead of deleting it.
    slate->SelectImage(image);
    delete slate;
    if (IsEmptyHandle(image))
        return;
    // The previous spare is deleted first, so at most one image is ever held.
    DropSpareSlate();
    g_Spare = image;
}

void DropSpareSlate() {
    if (!IsEmptyHandle(g_Spare))
        DeleteObject(g_Spare.GetHandle());
    g_Spare.Clear();
}
