/*
 * Wraps a window's client area as a canvas: the constructor takes the window's DC, maps the client
 * rectangle onto logical bounds and selects the title palette, and the destructor clears the clip
 * and releases the DC. Opaque copies between canvases go straight to BitBlt or BlitDC; keyed
 * copies and colour remapping pass through a temporary VZCOffscreenCanvas. Refresh turns a logical
 * rectangle into an immediate repaint of the window.
 */
#include "graphics/VZCWindowCanvas.h"

#include "foundation/TitleGlobals.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/win.h"

#include <algorithm>

namespace {

// The smaller of the two extents, held between 0 and 32767 to fit int16_t; e.g. widths 120 and 80
// give 80, and a negative width gives 0.
int16_t Extent(int32_t a, int32_t b) { return static_cast<int16_t>(std::clamp(std::min(a, b), 0, 32767)); }

} // namespace

VZCWindowCanvas::VZCWindowCanvas(HWND window, int16_t dx, int16_t dy) : m_Window(window) {
    m_DC = ::GetDC(window);
    RECT client{};
    GetClientRect(window, &client);
    if (client.right == client.left)
        client.right = client.left + 1;
    if (client.bottom == client.top)
        client.bottom = client.top + 1;
    const VZCRect device(client);
    VZCRect bounds = device;
    // The logical bounds are the device rectangle moved by (dx, dy); SetMapping relates the two
    // for later MapToDevice calls.
    bounds.Offset(dx, dy);
    SetMapping(device, bounds);
    // Passing 1 selects the palette as a background palette on this DC.
    VZCWindowCanvas::SelectPalette(GetTitlePalette(), 1);
}

VZCWindowCanvas::~VZCWindowCanvas() {
    if (m_DC != nullptr) {
        // Removes any clip region from the DC before it goes back to the window.
        SelectClipRgn(m_DC, nullptr);
        ReleaseDC(m_Window, m_DC);
    }
    m_DC = nullptr;
}

int32_t VZCWindowCanvas::BitsPerPixel() { return GetDeviceCaps(m_DC, BITSPIXEL); }

void VZCWindowCanvas::SelectPalette(HPALETTE palette, VZCBool forceBackground) {
    if (m_DC == nullptr || palette == nullptr)
        return;
    m_Palette = palette;
    ::SelectPalette(m_DC, palette, forceBackground);
}

VZCBool VZCWindowCanvas::RemapColors(const VZCRect& rect, const uint16_t* table) {
    // The temporary canvas has the rectangle's size: the pixels go out to it, are remapped there
    // and come back, and the first failure stops the chain.
    VZCOffscreenCanvas temporary(static_cast<int16_t>(rect.Width()), static_cast<int16_t>(rect.Height()));
    VZCRect whole;
    temporary.GetBounds(whole);
    VZCBool result = temporary.Blit(this, &rect, &whole, 0);
    if (result)
        result = temporary.RemapColors(whole, table);
    if (result)
        result = Blit(&temporary, nullptr, &rect, 0);
    return result;
}

VZCBool VZCWindowCanvas::CopyFromScreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                        VZCBool transparent) {
    if (source == nullptr)
        return 0;
    const int16_t w = Extent(srcRect.Width(), dstRect.Width()), h = Extent(srcRect.Height(), dstRect.Height());
    if (!transparent)
        return BitBlt(m_DC, dstRect.m_Left, dstRect.m_Top, w, h, source->GetDC(), srcRect.m_Left, srcRect.m_Top,
                      SRCCOPY)
                   ? 1
                   : 0;
    // With a colour key, the source's pixels go through an image first.
    VZCOffscreenCanvas temporary(w, h);
    // The temporary first takes the source pixels opaquely; the keyed copy onto the window then
    // goes through CopyFromOffscreen's transparent path.
    const VZCRect whole(0, 0, w, h);
    return temporary.IsValid() && temporary.CopyFromScreen(source, srcRect, whole, 0) &&
                   CopyFromOffscreen(&temporary, whole, dstRect, 1)
               ? 1
               : 0;
}

VZCBool VZCWindowCanvas::CopyFromOffscreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                           VZCBool transparent) {
    if (source == nullptr)
        return 0;
    const int16_t w = Extent(srcRect.Width(), dstRect.Width()), h = Extent(srcRect.Height(), dstRect.Height());
    const VZCRect whole(0, 0, w, h);
    auto* from = dynamic_cast<VZCOffscreenCanvas*>(source);
    if (!transparent && from != nullptr && !from->HoldsImage()) {
        // Its DC does not hold the image: copy from the image's bits.
        VZCOffscreenCanvas temporary(w, h);
        return temporary.IsValid() && temporary.CopyFromOffscreen(source, srcRect, whole, 0) &&
                       CopyFromOffscreen(&temporary, whole, dstRect, 0)
                   ? 1
                   : 0;
    }
    if (!transparent)
        return BlitDC(m_DC, dstRect.m_Left, dstRect.m_Top, w, h, source->GetDC(), srcRect.m_Left, srcRect.m_Top)
                   ? 1
                   : 0;
    // The window's pixels under the rectangle, the source keyed over them,
    // and the result back onto the window.
    VZCOffscreenCanvas temporary(w, h);
    // Both steps work in one temporary: first the window pixels under dstRect, then the source
    // keyed over them, so the window itself is written only once, opaquely.
    if (!temporary.IsValid() || !temporary.CopyFromScreen(this, dstRect, whole, 0) ||
        !temporary.CopyFromOffscreen(source, srcRect, whole, 1))
        return 0;
    return CopyFromOffscreen(&temporary, whole, dstRect, 0);
}

VZCBool VZCWindowCanvas::Refresh(const VZCRect* rect, VZCBool erase) {
    // Starts from the whole canvas, cut down to the given rectangle when there is one.
    VZCRect area = m_State.m_Bounds;
    if (rect != nullptr)
        area.Intersect(*rect);
    if (area.IsEmpty())
        return 0;
    VZCRect device;
    MapToDevice(device, area);
    RECT r;
    device.ToWinRect(&r);
    InvalidateRect(m_Window, &r, erase);
    // UpdateWindow sends the paint at once instead of leaving it waiting in the message queue.
    UpdateWindow(m_Window);
    return 1;
}
