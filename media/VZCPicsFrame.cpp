#include "media/VZCPicsFrame.h"

#include "graphics/VZCCanvas.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

VZCRect RectOf(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return VZCRect(Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom));
}

// Literal pixels onto the picture: as they are, or all but those of the key.
struct Opaque {
    void Literal(uint8_t* to, const uint8_t* from, uint32_t n) const { std::memcpy(to, from, n); }
    void Repeat(uint8_t* to, uint8_t value, uint32_t n) const { std::memset(to, value, n); }
};
struct Keyed {
    uint8_t key;
    void Literal(uint8_t* to, const uint8_t* from, uint32_t n) const {
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i] == key ? to[i] : from[i];
    }
    void Repeat(uint8_t* to, uint8_t value, uint32_t n) const {
        if (value != key)
            std::memset(to, value, n);
    }
};

// Positions count in the decoded picture: each row's pixels, then its padding.
template <class Writer>
bool Decode(const uint8_t* in, const uint8_t* end, uint8_t* pixels, uint32_t decodedSize, const PicsFrameLayout& layout,
            const Writer& write) {
    const uint32_t padding = layout.padded ? 2 : 0;
    uint32_t at = 0;
    uint32_t rowEnd = layout.rowLength;
    while (at < decodedSize) {
        if (in == end)
            return false;
        const uint8_t control = *in++;
        const bool literal = control >= 128;
        uint32_t count = literal ? control - 128u : control;
        uint8_t value = 0;
        if (!literal) {
            if (in == end)
                return false;
            value = *in++;
        }
        while (count > 0 && at < decodedSize) {
            const uint32_t n = std::min({count, rowEnd - at, decodedSize - at});
            if (literal) {
                if (static_cast<size_t>(end - in) < n)
                    return false;
                write.Literal(pixels + at, in, n);
                in += n;
            } else {
                write.Repeat(pixels + at, value, n);
            }
            at += n;
            count -= n;
            if (at == rowEnd) {
                at = std::min(at + padding, decodedSize);
                rowEnd = at + layout.rowLength;
            }
        }
    }
    return true;
}

} // namespace

bool PicsLayoutOf(int32_t width, int32_t height, PicsFrameLayout& layout) {
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide)
        return false;
    layout.width = width;
    layout.height = height;
    layout.rowLength = static_cast<uint32_t>(width + 1) & ~1u;
    layout.padded = layout.rowLength % 4 != 0;
    layout.stride = layout.rowLength + (layout.padded ? 2 : 0);
    return true;
}

bool DecodePicsRuns(const uint8_t* stored, size_t storedSize, uint8_t* pixels, uint32_t decodedSize,
                    const PicsFrameLayout& layout, int32_t key) {
    if (pixels == nullptr || layout.rowLength == 0 || (stored == nullptr && storedSize > 0))
        return false;
    const uint8_t* end = stored + storedSize;
    if (key >= 0 && key <= 255)
        return Decode(stored, end, pixels, decodedSize, layout, Keyed{static_cast<uint8_t>(key)});
    return Decode(stored, end, pixels, decodedSize, layout, Opaque{});
}

VZCBool DrawPicsFrame(VZCCanvas* canvas, const VZCImage& image, const VZCRect& source, const VZCRect& destination,
                      HPALETTE palette) {
    if (canvas == nullptr || IsEmptyHandle(image))
        return 0;
    const HPALETTE previous = canvas->SwapPalette(palette, 0);
    DrawImageAt(canvas, destination, image, source.TopLeft(), palette, 0);
    canvas->SwapPalette(previous, 0);
    return 1;
}

VZCPicsFrame::~VZCPicsFrame() { Forget(); }

void VZCPicsFrame::Forget() {
    if (!IsEmptyHandle(m_Image))
        DeleteObject(m_Image.GetHandle());
    m_Image.Clear();
    m_Kept.reset();
    m_KeptSize = 0;
    m_DecodedSize = 0;
}

void VZCPicsFrame::Place(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
    m_Left = left + x;
    m_Top = top + y;
    m_Right = right + x;
    m_Bottom = bottom + y;
    m_DestX = m_Left;
    m_DestY = m_Top;
    m_DestWidth = right - left;
    m_DestHeight = bottom - top;
}

int32_t VZCPicsFrame::Decode(const uint8_t* stored, size_t storedSize, VZCCanvas* canvas, HWND window,
                             VZCPicsTarget* target, VZCBool overlay, int32_t key) {
    if (!IsEmptyHandle(m_Image))
        DeleteObject(m_Image.GetHandle());
    m_Image.Clear();
    PicsFrameLayout layout;
    if (!PicsLayoutOf(m_Right - m_Left, m_Bottom - m_Top, layout) ||
        uint64_t{m_DecodedSize} > uint64_t{layout.stride} * static_cast<uint64_t>(layout.height))
        return 5;
    HDC windowDC = canvas == nullptr ? GetDC(window) : nullptr;
    void* bits = nullptr;
    VZCImage image = CreateImage8(canvas != nullptr ? canvas->GetDC() : windowDC, m_Palette,
                                  static_cast<int16_t>(layout.width), static_cast<int16_t>(-layout.height), &bits,
                                  nullptr);
    if (windowDC != nullptr)
        ReleaseDC(window, windowDC);
    if (IsEmptyHandle(image) || bits == nullptr)
        return 6;
    if (overlay) {
        const VZCRect frame = RectOf(m_Left, m_Top, m_Right, m_Bottom);
        VZCOffscreenCanvas under(image);
        under.SwapPalette(m_Palette, 1);
        under.Offset(frame.m_Left, frame.m_Top);
        if (target != nullptr)
            target->DrawUnder(&under, frame);
        else if (canvas != nullptr)
            under.Blit(canvas, &frame, &frame, 0);
    }
    if (!DecodePicsRuns(stored, storedSize, static_cast<uint8_t*>(bits), m_DecodedSize, layout,
                        overlay ? (key & 0xFF) : -1)) {
        DeleteObject(image.GetHandle());
        return 5;
    }
    m_Image = image;
    return 0;
}

int32_t VZCPicsFrame::DecodeKept(VZCCanvas* canvas, HWND window, VZCPicsTarget* target, VZCBool overlay,
                                 int32_t key) {
    if (m_Kept == nullptr)
        return 0;
    const int32_t result = Decode(m_Kept.get(), m_KeptSize, canvas, window, target, overlay, key);
    m_Kept.reset();
    m_KeptSize = 0;
    return result;
}

VZCBool VZCPicsFrame::DrawPending(VZCCanvas* canvas) {
    if (m_DecodedSize == 0)
        return 0;
    m_DecodedSize = 0;
    return DrawPicsFrame(canvas, m_Image, RectOf(0, 0, m_DestWidth, m_DestHeight),
                         RectOf(m_DestX, m_DestY, int64_t{m_DestX} + m_DestWidth, int64_t{m_DestY} + m_DestHeight),
                         m_Palette);
}
