/*
 * Creates and inspects the engine's DIB-section images, and sends each colour-table and blit call
 * to WinG or plain GDI as UseWinG decides. Creation first checks the size. It then fills a zeroed,
 * moveable header block and, for 8-bit images, builds a 256-entry colour table from a palette.
 * Only then does it make the bitmap and record its bits and row order in the VZCImage value.
 * GetImageBits later recovers that pointer, with a header whose height sign matches the stored row
 * order. Drawing and the credit-line composite go through temporary off-screen canvases that
 * borrow the image rather than own it.
 */
#include "graphics/VZCImage.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/TitleGlobals.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCPalette.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/TitleDisplay.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kCreditStringId = 6000;
constexpr int32_t kCreditBandHeight = 40;
constexpr int32_t kCreditFontHeight = 18;
constexpr int32_t kPresetWhite = 7;

// Gets one GetDeviceCaps value from the screen DC and releases the DC before returning.
int32_t ScreenCaps(int32_t index) {
    HDC screen = GetScreenDC();
    const int32_t value = GetDeviceCaps(screen, index);
    ReleaseScreenDC(screen);
    return value;
}

// The display's depth and its count of static colours do not change while
// the program runs: asked once, once the screen answers.
int32_t DisplayBits() {
    // Zero also means "not asked yet", so if the screen ever answers 0 it is asked again on the
    // next call.
    static int32_t bits = 0;
    if (bits == 0)
        bits = ScreenCaps(BITSPIXEL);
    return bits;
}

int32_t DisplayStaticColours() {
    static int32_t colours = 0;
    if (colours == 0)
        colours = ScreenCaps(NUMCOLORS);
    return colours;
}

// A run of palette entries as table colours, taken as words: red and blue
// change places and the flags go, which the compiler does in vectors.
void QuadsOf(const PALETTEENTRY* from, int32_t count, RGBQUAD* to) {
    static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(RGBQUAD) == 4);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t w;
        std::memcpy(&w, from + i, sizeof w);
        // As a word, the entry's bytes read red low and flags high. For red 0x12, green 0x34, blue
        // 0x56 and flags 0x04, w is 0x04563412, which becomes 0x00123456. Stored back, that is
        // blue 0x56, green 0x34, red 0x12, reserved 0.
        w = ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
        std::memcpy(to + i, &w, sizeof w);
    }
}

// The header block of a new image: moveable, zero-filled, locked.
struct HeaderBlock {
    // handle and info are both null when the allocation fails, so callers must test info before
    // they write the header.
    HGLOBAL handle = nullptr;
    BITMAPINFO* info = nullptr;
    explicit HeaderBlock(size_t bytes) {
        handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        info = static_cast<BITMAPINFO*>(GlobalLock(handle));
    }
    RGBQUAD* Colors() { return reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + sizeof(BITMAPINFOHEADER)); }
    // Hands the block to the caller when asked and an image was made; frees it otherwise.
    void Finish(bool made, HGLOBAL* out) {
        if (handle == nullptr)
            return;
        GlobalUnlock(handle);
        if (made && out != nullptr)
            *out = handle;
        else
            GlobalFree(handle);
        handle = nullptr;
    }
};

// Clearing the outputs first means every early return leaves the caller's pointers null.
void ClearOutputs(void** outBits, HGLOBAL* outHeader) {
    if (outBits != nullptr)
        *outBits = nullptr;
    if (outHeader != nullptr)
        *outHeader = nullptr;
}

// Keeps coordinate sums inside VZCRect's 16-bit range; for example 32000 + 1000 gives 32767.
int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

} // namespace

VZCBool IsEmptyHandle(const VZCImage& image) { return image.GetHandle() == nullptr; }

VZCBool HandleDiffers(const VZCImage& image, HBITMAP handle) { return image.GetHandle() != handle; }

void DeleteImage(VZCImage& image) {
    if (!IsEmptyHandle(image))
        DeleteObject(image.GetHandle());
    image.Clear();
}

int16_t ImageWidth(const VZCImage& image) {
    // GetObjectA fails for a handle that is not a bitmap, which gives 0. The cast keeps only 16
    // bits, which fits images made through IsImageSizeAllowed.
    BITMAP bm{};
    if (IsEmptyHandle(image) || GetObjectA(image.GetHandle(), sizeof bm, &bm) == 0)
        return 0;
    return static_cast<int16_t>(bm.bmWidth);
}

int16_t ImageHeight(const VZCImage& image) {
    BITMAP bm{};
    if (IsEmptyHandle(image) || GetObjectA(image.GetHandle(), sizeof bm, &bm) == 0)
        return 0;
    return static_cast<int16_t>(bm.bmHeight);
}

void GetImageExtent(const VZCImage& image, VZCPoint& extent) {
    extent.m_X = ImageWidth(image);
    extent.m_Y = ImageHeight(image);
}

// Worked example: width 10 at 24 bits is 240 bits; (240 + 31) / 32 = 8 words, so 32 bytes, of
// which 30 hold pixels. At 8 bits the same width takes 12 bytes.
int64_t ImageStride(int64_t width, int32_t bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

bool IsImageSizeAllowed(int64_t width, int64_t height, int32_t bitsPerPixel) {
    // Only the magnitude matters here, since a negative height only selects top-down rows.
    if (height < 0)
        height = -height;
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide || bitsPerPixel < 1 ||
        bitsPerPixel > 32)
        return false;
    // Done in 64 bits, so even 32767 × 32767 at 32 bits cannot overflow. At 8 bits, 8192 × 8192 is
    // exactly 64 MiB and passes; 8193 rows do not.
    return ImageStride(width, bitsPerPixel) * height <= kMaxImageBytes;
}

VZCBool UseWinG() { return IsVersionKnown() && GetTestSwitch() == 0; }

VZCBool BuildImageColorTable(HPALETTE palette, int32_t displayBits, RGBQUAD table[256]) {
    const int32_t count = PaletteEntryCount(palette);
    // An unreadable palette reports 0 entries, and the caller then makes no image.
    if (count == 0)
        return 0;
    PALETTEENTRY work[256];
    // At most 256 entries are read, and used can be smaller than count when the read falls short.
    const int32_t used = static_cast<int32_t>(GetPaletteEntries(palette, 0, static_cast<UINT>(std::min(count, 256)), work));
    // Every slot the copies below do not reach stays black.
    std::fill(table, table + 256, RGBQUAD{0, 0, 0, 0});
    if (displayBits == 8) {
        // The static colours of the display take the ends of the table, the
        // palette's entries the rest.
        const int32_t n = std::clamp(DisplayStaticColours() / 2, 0, 128);
        PALETTEENTRY system[128];
        const UINT low = GetSystemPaletteEntries(nullptr, 0, static_cast<UINT>(n), system);
        QuadsOf(system, static_cast<int32_t>(low), table);
        // The middle run copies palette entries into the same slot numbers. Its count is min(used,
        // 256 − n) − n, so a palette of n or fewer entries copies nothing.
        QuadsOf(work + n, std::min(used, 256 - n) - n, table + n);
        const UINT high = GetSystemPaletteEntries(nullptr, static_cast<UINT>(256 - n), static_cast<UINT>(n), system);
        QuadsOf(system, static_cast<int32_t>(high), table + 256 - n);
        return 1;
    }
    // On a deeper display, a palette of at least 255 entries fills the table directly. Slot 255 is
    // then forced to white, and slot 0 is forced to black only when all 256 were read.
    if (used >= 255) {
        QuadsOf(work, 255, table);
        if (used == 256)
            table[0] = RGBQUAD{0, 0, 0, 0};
        table[255] = RGBQUAD{255, 255, 255, 0};
        return 1;
    }
    QuadsOf(work, used, table);
    return 1;
}

VZCImage CreateImage8(HDC dc, HPALETTE palette, int16_t width, int16_t height, void** outBits, HGLOBAL* outHeader) {
    ClearOutputs(outBits, outHeader);
    VZCImage image;
    // Both checks run before any allocation, so an invalid request costs nothing. The size test
    // accepts either sign of height.
    if (dc == nullptr || !IsImageSizeAllowed(width, height, 8))
        return image;
    // Sized for the header plus a full 256-entry table, since the table is always written behind
    // the header.
    HeaderBlock block(kImageHeaderBlockSize);
    if (block.info == nullptr) {
        block.Finish(false, nullptr);
        return image;
    }
    RGBQUAD table[256];
    if (!BuildImageColorTable(palette, DisplayBits(), table)) {
        block.Finish(false, nullptr);
        return image;
    }
    BITMAPINFOHEADER& h = block.info->bmiHeader;
    const bool wing = UseWinG();
    if (wing) {
        WinGRecommendDIBFormat(block.info);
        // An explicit negative height is kept. A positive height takes the sign WinG recommends;
        // for example, a recommended biHeight of −1 with height 100 gives −100.
        h.biHeight = height < 0 ? height : (h.biHeight < 0 ? -height : height);
    } else {
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biPlanes = 1;
        h.biBitCount = 8;
        h.biHeight = height;
    }
    h.biWidth = width;
    // The table always holds 256 entries, whatever the palette's size.
    h.biClrUsed = 256;
    h.biClrImportant = 256;
    std::memcpy(block.Colors(), table, sizeof table);
    void* bits = nullptr;
    HBITMAP handle = wing ? WinGCreateBitmap(dc, block.info, &bits)
                          : CreateDIBSection(dc, block.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The row order recorded comes from the final biHeight sign, which under WinG may differ from
    // the requested one.
    if (handle != nullptr)
        image.Init(handle, bits, h.biHeight < 0 ? 1 : 0);
    // bits stays null when creation failed, so the caller never receives a stale pointer.
    if (outBits != nullptr)
        *outBits = bits;
    // The header block goes to the caller only when the image exists and outHeader was given;
    // otherwise it is freed here.
    block.Finish(handle != nullptr, outHeader);
    return image;
}

VZCImage CreateImage24(HDC dc, int16_t width, int16_t height, void** outBits, HGLOBAL* outHeader) {
    ClearOutputs(outBits, outHeader);
    VZCImage image;
    if (dc == nullptr || !IsImageSizeAllowed(width, height, 24))
        return image;
    // A 24-bit DIB has no colour table, so the block holds only the header.
    HeaderBlock block(sizeof(BITMAPINFOHEADER));
    if (block.info == nullptr) {
        block.Finish(false, nullptr);
        return image;
    }
    BITMAPINFOHEADER& h = block.info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(dc, block.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Without WinG the requested height is used as is, so its sign alone decides the row order.
    if (handle != nullptr)
        image.Init(handle, bits, height < 0 ? 1 : 0);
    if (outBits != nullptr)
        *outBits = bits;
    block.Finish(handle != nullptr, outHeader);
    return image;
}

BOOL BlitDC(HDC dstDC, int32_t x, int32_t y, int32_t cx, int32_t cy, HDC srcDC, int32_t sx, int32_t sy) {
    const BOOL result = UseWinG() ? WinGBitBlt(dstDC, x, y, cx, cy, srcDC, sx, sy)
                                  : BitBlt(dstDC, x, y, cx, cy, srcDC, sx, sy, SRCCOPY);
    // GdiFlush is needed because GDI may batch the copy. Without it, reading the destination bits
    // right after the blit could see old pixels.
    GdiFlush();
    return result;
}

void* GetImageBits(const VZCImage& image, BITMAPINFO* info) {
    if (IsEmptyHandle(image))
        return nullptr;
    // The stored pointer is the default answer, but it is null for images made from a bare handle.
    void* bits = image.GetBits();
    if (UseWinG()) {
        // WinG is asked again when a header is wanted or no pointer was stored. On the GDI path a
        // missing pointer stays null.
        if (info != nullptr || bits == nullptr)
            bits = WinGGetDIBPointer(image.GetHandle(), info);
    } else if (info != nullptr) {
        info->bmiHeader = BITMAPINFOHEADER{};
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biBitCount = 0;
        // Calling GetDIBits with null bits and biBitCount 0 fills only the header, which is how
        // the plain GDI path learns the bitmap's format.
        HDC dc = CreateCompatibleDC(nullptr);
        GetDIBits(dc, image.GetHandle(), 0, 0, nullptr, info, DIB_RGB_COLORS);
        DeleteDC(dc);
    }
    if (info != nullptr) {
        // The height is taken as a magnitude and then signed from the image's own flag, so both
        // paths report the same row order.
        LONG& height = info->bmiHeader.biHeight;
        height = height < 0 ? -height : height;
        if (image.IsTopDown())
            height = -height;
    }
    return bits;
}

UINT GetImageColorTable(HDC dc, UINT first, UINT count, RGBQUAD* colours) {
    return UseWinG() ? WinGGetDIBColorTable(dc, first, count, colours) : GetDIBColorTable(dc, first, count, colours);
}

UINT SetImageColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* colours) {
    return UseWinG() ? WinGSetDIBColorTable(dc, first, count, colours) : SetDIBColorTable(dc, first, count, colours);
}

VZCBool ResetImageColorTable(HDC dc, HPALETTE palette) {
    RGBQUAD table[256];
    if (dc == nullptr || !BuildImageColorTable(palette, DisplayBits(), table))
        return 0;
    // Succeeds only when all 256 entries were written.
    return SetImageColorTable(dc, 0, 256, table) == 256 ? 1 : 0;
}

VZCBool DrawImageAt(VZCCanvas* canvas, const VZCRect& dstRect, const VZCImage& image, const VZCPoint& srcOrigin,
                    HPALETTE palette, VZCBool transparent) {
    if (IsEmptyHandle(image) || canvas == nullptr)
        return 0;
    // The source rectangle spans the full image size starting at srcOrigin, and is clamped so the
    // far edge stays within 16 bits.
    const VZCRect source(srcOrigin.m_X, srcOrigin.m_Y, Clamp16(srcOrigin.m_X + ImageWidth(image)),
                         Clamp16(srcOrigin.m_Y + ImageHeight(image)));
    if (source.IsEmpty())
        return 1;
    // The temporary canvas gets its DC from SelectImage and only borrows the image, so destroying
    // it leaves the bitmap alive.
    VZCOffscreenCanvas temporary;
    temporary.SelectImage(image);
    // The previous palette is put back before the temporary is destroyed, so the DC does not keep
    // the caller's palette selected.
    const HPALETTE previous = temporary.SwapPalette(palette, 1);
    const VZCBool result = canvas->Blit(&temporary, &source, &dstRect, transparent != 0 ? 1 : 0);
    temporary.SwapPalette(previous, 1);
    return result;
}

VZCImage AddCreditLine(const VZCImage& image, VZCBool deleteSource) {
    BITMAP bm{};
    if (IsEmptyHandle(image) || GetObjectA(image.GetHandle(), sizeof bm, &bm) == 0)
        return VZCImage();
    char text[512] = {};
    LoadStringA(GetResourceModule(), kCreditStringId, text, sizeof text);
    const FontRef font(VZCFontDescriptor(1, kCreditFontHeight, 0, 0));

    VZCCanvas* scratch = GetScratchCanvas();
    int32_t textWidth = 0;
    if (scratch != nullptr) {
        VZCCanvasState state(scratch);
        state.SetFont(font);
        // Without a scratch canvas the text width is 0, so the result takes the picture's width.
        textWidth = scratch->TextWidth(text, -1);
    }
    // A 200-pixel picture with a 260-pixel credit line gives a 260-pixel-wide result, so the text
    // is not cut off.
    const int32_t width = std::max<int32_t>(bm.bmWidth, textWidth);
    const int32_t height = bm.bmHeight;
    VZCImage result;
    VZCOffscreenCanvas* canvas =
        VZCOffscreenCanvas::Create(Clamp16(width), Clamp16(height + kCreditBandHeight), 0);
    if (canvas != nullptr && canvas->IsValid()) {
        // The fill rectangle reaches one pixel past the canvas on each far edge, so the whole
        // image is covered.
        canvas->FillRect(VZCRect(0, 0, Clamp16(width + 1), Clamp16(height + kCreditBandHeight + 1)),
                         VZCColor::FromPreset(kPresetWhite));
        // A canvas over the source image gives the blit a source DC. It borrows the image, so the
        // source bitmap is not deleted when this canvas is destroyed.
        VZCOffscreenCanvas source(image);
        canvas->Blit(&source, nullptr, nullptr, 0);
        {
            VZCCanvasState state(canvas);
            state.SetFont(font);
            // The text goes only into the band under the picture, from row height to height + 40.
            canvas->DrawTextInRect(VZCRect(0, Clamp16(height), Clamp16(width), Clamp16(height + kCreditBandHeight)),
                                   text, -1, 1, 1);
        }
        // GetImage returns the canvas's own bitmap. Selecting that same handle again only clears
        // the canvas's ownership, so the delete below does not destroy result.
        result = canvas->GetImage();
        // The image outlives the canvas.
        canvas->SelectImage(result);
    }
    delete canvas;
    // The source is deleted only after its pixels were copied, and it is deleted even when the
    // composite failed.
    if (deleteSource)
        DeleteObject(image.GetHandle());
    return result;
}
