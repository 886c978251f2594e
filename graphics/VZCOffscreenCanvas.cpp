/*
 * Implements an off-screen canvas as a pool DC with a DIB-section image selected into it.
 * Initialise and SelectImage record the DC's previous bitmap, and DetachImage restores it (and
 * deletes the image only when owned) before the DC goes back to the pool. Copies into the canvas
 * read both images' bits through GetImageBits and hand them to CopyPixelBlock. Screen captures are
 * first turned from display indices into the source palette's indices. Copies from a 24-bit into
 * an 8-bit image are left to GDI's blit instead.
 */
#include "graphics/VZCOffscreenCanvas.h"

#include "foundation/TitleGlobals.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCPalette.h"
#include "graphics/VZCPixelCopy.h"
#include "platform/win.h"
#include "shell/TitleDisplay.h"

#include <algorithm>
#include <new>

namespace {

// An image's bits with its header, as the pixel operations need them.
struct Pixels {
    BITMAPINFO info{};
    void* bits = nullptr;
    // GetImageBits also fills the header, so the bits' width, height sign and depth are known for
    // the copy.
    explicit Pixels(const VZCImage& image) { bits = GetImageBits(image, &info); }
    // A copy needs bits, a positive width and a nonzero height of either sign; anything else is
    // refused before touching memory.
    bool Valid() const { return bits != nullptr && info.bmiHeader.biWidth > 0 && info.bmiHeader.biHeight != 0; }
    int32_t BitCount() const { return info.bmiHeader.biBitCount; }
};

// The transparent colour key is the low byte of the draw mode.
uint8_t TransparentIndex() { return static_cast<uint8_t>(GetDrawMode() & 0xFF); }

// The copy's parameters; colours (the title palette's) only when a 24-bit
// image takes part.
VZCPixelCopy MakeCopy(const VZCRect& srcRect, const VZCRect& dstRect, VZCBool transparent, bool trueColor,
                      RGBQUAD (&colors)[256]) {
    VZCPixelCopy copy;
    copy.srcRect = srcRect;
    copy.dstRect = dstRect;
    copy.transparent = transparent;
    // Without transparency the key is 0 and has no effect.
    copy.key = transparent ? TransparentIndex() : 0;
    if (trueColor) {
        // colors is the caller's array and the copy only points at it, so the array must outlive
        // every use of the copy.
        PaletteColorTable(GetTitlePalette(), colors);
        copy.colors = colors;
        // keyColor is the title palette's colour for the key index, so a 24-bit copy can match the
        // key by colour as well.
        copy.keyColor = colors[copy.key];
    }
    return copy;
}

} // namespace

VZCOffscreenCanvas::VZCOffscreenCanvas() { SelectPalette(GetTitlePalette(), 0); }

VZCOffscreenCanvas::VZCOffscreenCanvas(int16_t width, int16_t height) {
    Params p;
    p.width = width;
    p.height = height;
    Initialise(p);
}

VZCOffscreenCanvas::VZCOffscreenCanvas(const VZCImage& image) {
    Params p;
    p.image = image;
    p.width = ImageWidth(image);
    p.height = ImageHeight(image);
    Initialise(p);
}

VZCOffscreenCanvas::VZCOffscreenCanvas(const Params& params) { Initialise(params); }

VZCOffscreenCanvas* VZCOffscreenCanvas::Create(int16_t width, int16_t height, VZCBool trueColor) {
    Params p;
    p.width = width;
    p.height = height;
    p.trueColor = trueColor != 0;
    return new (std::nothrow) VZCOffscreenCanvas(p);
}

void VZCOffscreenCanvas::Initialise(Params p) {
    // A negative height is turned into a positive size plus the top-down flag, because mapping
    // rectangles need positive sizes.
    if (p.height < 0) {
        p.height = static_cast<int16_t>(-p.height);
        p.topDown = true;
    }
    const VZCRect device(0, 0, p.width, p.height);
    VZCRect bounds = device;
    bounds.Offset(p.x, p.y);
    // The device rectangle starts at 0,0 and the logical bounds are offset by x,y. Both are the
    // image's size.
    SetMapping(device, bounds);
    // The pool may give no DC; the canvas is then invalid, but still constructed.
    m_DC = GetDCPool().Acquire();
    if (!IsEmptyHandle(p.image)) {
        // A borrowed image is never marked owned, so DetachImage will not delete it.
        m_Image = p.image;
        if (m_DC != nullptr)
            m_Previous.Set(static_cast<HBITMAP>(SelectObject(m_DC, m_Image.GetHandle())), nullptr);
    } else if (m_DC != nullptr) {
        // The sign is restored for creation, since CreateImage8 and CreateImage24 read top-down
        // order from a negative height.
        const int16_t height = p.topDown ? static_cast<int16_t>(-p.height) : p.height;
        const VZCImage made = p.trueColor ? CreateImage24(m_DC, p.width, height, nullptr, nullptr)
                                          : CreateImage8(m_DC, GetTitlePalette(), p.width, height, nullptr, nullptr);
        if (!IsEmptyHandle(made)) {
            m_Image = made;
            // Only an image made here is owned and deleted with the canvas.
            m_OwnsImage = 1;
            m_Previous.Set(static_cast<HBITMAP>(SelectObject(m_DC, m_Image.GetHandle())), nullptr);
        }
    }
    m_Valid = !IsEmptyHandle(m_Image) && m_DC != nullptr;
    SelectPalette(GetTitlePalette(), 1);
    // The clip region covers the whole 16-bit coordinate range. It is deleted right after it is
    // handed to SelectClipRegion.
    HRGN everything = CreateRectRgn(-32767, -32767, 32767, 32767);
    SelectClipRegion(everything, m_DC);
    DeleteObject(everything);
}

VZCOffscreenCanvas::~VZCOffscreenCanvas() {
    // The image is detached first so the DC goes back to the pool holding its previous bitmap, not
    // this canvas's image.
    DetachImage();
    if (m_DC != nullptr)
        GetDCPool().Release(m_DC);
    m_DC = nullptr;
}

void VZCOffscreenCanvas::DetachImage() {
    // The previous bitmap is put back before the owned image is deleted, since a bitmap cannot be
    // deleted while selected into a DC.
    if (m_DC != nullptr && !IsEmptyHandle(m_Previous))
        SelectObject(m_DC, m_Previous.GetHandle());
    if (m_OwnsImage && !IsEmptyHandle(m_Image))
        DeleteObject(m_Image.GetHandle());
    m_Image.Clear();
    m_Previous.Clear();
    m_OwnsImage = 0;
    m_Valid = 0;
}

void VZCOffscreenCanvas::SelectImage(const VZCImage& image) {
    // Selecting the held image only drops ownership. Returning early keeps the DC and its previous
    // bitmap as they are.
    if (image.GetHandle() == m_Image.GetHandle()) {
        m_OwnsImage = 0;
        return;
    }
    // A canvas that holds an image already keeps its DC for the new one.
    DetachImage();
    // A default-constructed canvas has no DC yet and gets one from the pool on its first
    // SelectImage.
    if (m_DC == nullptr)
        m_DC = GetDCPool().Acquire();
    m_Image = image;
    if (m_DC != nullptr && !IsEmptyHandle(image))
        m_Previous.Set(static_cast<HBITMAP>(SelectObject(m_DC, image.GetHandle())), nullptr);
    m_Valid = !IsEmptyHandle(image) && m_DC != nullptr;
    // The mapping keeps the current bounds' top-left and resizes both rectangles to the new image.
    // An empty image gives a zero-sized mapping.
    const int16_t width = ImageWidth(image), height = ImageHeight(image);
    const VZCRect& bounds = m_State.m_Bounds;
    SetMapping(VZCRect(0, 0, width, height),
               VZCRect(bounds.m_Left, bounds.m_Top, static_cast<int16_t>(bounds.m_Left + width),
                       static_cast<int16_t>(bounds.m_Top + height)));
}

int32_t VZCOffscreenCanvas::BitsPerPixel() { return GetDeviceCaps(m_DC, BITSPIXEL); }

void VZCOffscreenCanvas::SelectPalette(HPALETTE, VZCBool) {}

VZCBool VZCOffscreenCanvas::RemapColors(const VZCRect& rect, const uint16_t* table) {
    if (table == nullptr)
        return 0;
    VZCRect logical = rect;
    // The rectangle is first clipped to the canvas's logical bounds and then mapped to pixel
    // coordinates.
    logical.Intersect(m_State.m_Bounds);
    VZCRect r;
    MapToDevice(r, logical);
    Pixels px(m_Image);
    if (!px.Valid() || px.BitCount() != 8)
        return 0;
    const BITMAPINFOHEADER& h = px.info.bmiHeader;
    const int32_t width = h.biWidth;
    const int32_t height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int64_t stride = ImageStride(width, 8);
    // The mapped rectangle is clamped again to the image, so pixels outside it are never touched.
    const int32_t left = std::max<int32_t>(r.m_Left, 0), right = std::min<int32_t>(r.m_Right, width);
    const int32_t top = std::max<int32_t>(r.m_Top, 0), bottom = std::min<int32_t>(r.m_Bottom, height);
    auto* bits = static_cast<uint8_t*>(px.bits);
    for (int32_t y = top; y < bottom; ++y) {
        // Bottom-up images store the last row first: with height 100, logical row 0 is stored row
        // 99.
        uint8_t* row = bits + (h.biHeight < 0 ? y : height - y - 1) * stride;
        for (int32_t x = left; x < right; ++x)
            row[x] = static_cast<uint8_t>(table[row[x]]);
    }
    return 1;
}

VZCBool VZCOffscreenCanvas::CopyFromScreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                           VZCBool transparent) {
    if (source == nullptr)
        return 0;
    // Empty rectangles count as success with nothing to do.
    if (srcRect.IsEmpty() || dstRect.IsEmpty())
        return 1;
    // The capture is an 8-bit DIB with DIB_PAL_COLORS, so its colour table holds 16-bit palette
    // indices instead of RGB quads.
    HGLOBAL captured = CopyScreenToDib(source->GetDC(), &srcRect, source->GetPalette(), 8, BI_RGB, DIB_PAL_COLORS);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(captured));
    if (header == nullptr) {
        GlobalFree(captured);
        return 0;
    }
    Pixels dst(m_Image);
    VZCBool result = 0;
    if (dst.Valid()) {
        // The captured pixels are display indices; the table after the header
        // turns them into indices of the source's palette.
        const auto* indices = reinterpret_cast<const uint16_t*>(reinterpret_cast<uint8_t*>(header) + header->biSize);
        uint8_t map[256];
        // Each 16-bit index is cut to a byte for use as an 8-bit map.
        for (int32_t i = 0; i < 256; ++i)
            map[i] = static_cast<uint8_t>(indices[i]);
        RGBQUAD colors[256];
        const bool trueColor = dst.BitCount() == 24;
        // The captured block starts at srcRect's top-left, so the copy reads from its origin with
        // srcRect's size.
        VZCPixelCopy copy = MakeCopy(VZCRect(0, 0, srcRect.Width(), srcRect.Height()), dstRect, transparent,
                                     trueColor, colors);
        if (trueColor) {
            // For a 24-bit target, slot i becomes the colour of palette entry map[i], so raw
            // captured values give the right colours. keyColor was taken before this change.
            RGBQUAD shown[256];
            for (int32_t i = 0; i < 256; ++i)
                shown[i] = colors[map[i]];
            std::copy(shown, shown + 256, colors);
        } else {
            // map is local, so indexMap stays valid only until CopyPixelBlock returns below.
            copy.indexMap = map;
        }
        result = CopyPixelBlock(dst.bits, &dst.info.bmiHeader, DibBits(header), header, copy);
    }
    // The captured block is freed on every path past the lock, success or not.
    GlobalUnlock(captured);
    GlobalFree(captured);
    return result;
}

VZCBool VZCOffscreenCanvas::CopyFromOffscreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                              VZCBool transparent) {
    // Only another off-screen canvas can give pixels here; any other source is refused with 0.
    auto* from = dynamic_cast<VZCOffscreenCanvas*>(source);
    if (from == nullptr)
        return 0;
    Pixels src(from->m_Image), dst(m_Image);
    if (!src.Valid() || !dst.Valid())
        return 0;
    if (src.BitCount() == 24 && dst.BitCount() == 8) {
        // GDI reduces the colours; no colour key applies.
        const int32_t w = std::min(srcRect.Width(), dstRect.Width()), h = std::min(srcRect.Height(), dstRect.Height());
        if (w <= 0 || h <= 0)
            return 1;
        // This blit reads from the source canvas's DC, so it needs the source image to be selected
        // there.
        return BlitDC(m_DC, dstRect.m_Left, dstRect.m_Top, w, h, from->m_DC, srcRect.m_Left, srcRect.m_Top) ? 1 : 0;
    }
    RGBQUAD colors[256];
    // Every other depth pair goes straight to the bits. The title palette's colours are loaded
    // only when the destination is 24-bit.
    const VZCPixelCopy copy = MakeCopy(srcRect, dstRect, transparent, dst.BitCount() == 24, colors);
    return CopyPixelBlock(dst.bits, &dst.info.bmiHeader, src.bits, &src.info.bmiHeader, copy);
}
