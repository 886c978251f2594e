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

// A run fills at most this many pixels.
constexpr uint32_t kLongestRun = 127;

// Pixels go onto the picture in pieces of 16. Opaque runs, where the picture
// and the stored bytes have room for a whole run more, may reach up to 15
// bytes past their end: the next runs write over them. Keyed runs never
// write past their end, for what lies there may be a transparent pixel's.
using Piece = uint8_t __attribute__((vector_size(16)));
constexpr uint32_t kPiece = sizeof(Piece);

Piece LoadPiece(const uint8_t* from) {
    Piece piece;
    std::memcpy(&piece, from, kPiece);
    return piece;
}
void StorePiece(uint8_t* to, Piece piece) { std::memcpy(to, &piece, kPiece); }
Piece Broadcast(uint8_t value) { return Piece{} + value; }

// Two, four or eight pieces from the run's start: few branches for a run of
// any length.
template <class Next>
void PiecesOver(uint8_t* to, uint32_t n, Next next) {
    StorePiece(to, next(0));
    StorePiece(to + 16, next(16));
    if (n > 32) {
        StorePiece(to + 32, next(32));
        StorePiece(to + 48, next(48));
        if (n > 64)
            for (uint32_t i = 64; i < 128; i += kPiece)
                StorePiece(to + i, next(i));
    }
}
// The pieces of exactly n pixels, 16 to 127: from the run's start and
// ending with it, overlapping in the middle.
template <class Visit>
void EachPieceExact(uint32_t n, Visit visit) {
    visit(0);
    visit(n - 16);
    if (n >= 32) {
        visit(16);
        visit(n - 32);
        if (n >= 64) {
            visit(32);
            visit(48);
            visit(n - 48);
            visit(n - 64);
        }
    }
}
template <class Next>
void PiecesExact(uint8_t* to, uint32_t n, Next next) {
    EachPieceExact(n, [to, &next](uint32_t i) { StorePiece(to + i, next(i)); });
}
// Exactly n pixels of one value, fewer than 16: two words that overlap.
void FillShort(uint8_t* to, uint8_t value, uint32_t n) {
    const uint64_t word = 0x0101010101010101ull * value;
    if (n >= 8) {
        std::memcpy(to, &word, 8);
        std::memcpy(to + n - 8, &word, 8);
    } else if (n >= 4) {
        std::memcpy(to, &word, 4);
        std::memcpy(to + n - 4, &word, 4);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            to[i] = value;
    }
}

// Pixels onto the picture: as they are, or all but those of the key, which
// leave what is under them.
struct Opaque {
    void Literal(uint8_t* to, const uint8_t* from, uint32_t n, bool roomy) const {
        if (roomy)
            PiecesOver(to, n, [from](uint32_t i) { return LoadPiece(from + i); });
        else
            std::memcpy(to, from, n);
    }
    void Repeat(uint8_t* to, uint8_t value, uint32_t n, bool roomy) const {
        const Piece piece = Broadcast(value);
        if (roomy)
            PiecesOver(to, n, [piece](uint32_t) { return piece; });
        else
            std::memset(to, value, n);
    }
};
struct Keyed {
    uint8_t key;
    // Literal runs of drawings seldom hold the key: those go on whole.
    bool HoldsKey(const uint8_t* from, uint32_t n) const {
        Piece found{};
        const Piece key16 = Broadcast(key);
        EachPieceExact(n, [&](uint32_t i) { found |= reinterpret_cast<Piece>(LoadPiece(from + i) == key16); });
        uint64_t halves[2];
        std::memcpy(halves, &found, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    }
    void Literal(uint8_t* to, const uint8_t* from, uint32_t n, bool) const {
        if (n >= kPiece && !HoldsKey(from, n)) {
            PiecesExact(to, n, [from](uint32_t i) { return LoadPiece(from + i); });
            return;
        }
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i] == key ? to[i] : from[i];
    }
    void Repeat(uint8_t* to, uint8_t value, uint32_t n, bool) const {
        if (value == key)
            return;
        if (n < kPiece) {
            FillShort(to, value, n);
            return;
        }
        const Piece piece = Broadcast(value);
        PiecesExact(to, n, [piece](uint32_t) { return piece; });
    }
};

// Rows without padding follow one another: the picture is one run of pixels.
template <class Writer>
bool DecodeFlat(const uint8_t* in, const uint8_t* end, uint8_t* pixels, uint32_t decodedSize, const Writer& write) {
    uint32_t at = 0;
    // While a whole run more fits in the picture and in the stored bytes,
    // neither needs looking at for each run.
    while (decodedSize - at > kLongestRun && static_cast<size_t>(end - in) > kLongestRun + 1) {
        const uint8_t control = *in++;
        if (control >= 128) {
            const uint32_t n = control - 128u;
            write.Literal(pixels + at, in, n, true);
            in += n;
            at += n;
        } else {
            write.Repeat(pixels + at, *in++, control, true);
            at += control;
        }
    }
    while (at < decodedSize) {
        if (in == end)
            return false;
        const uint8_t control = *in++;
        const uint32_t room = decodedSize - at;
        if (control >= 128) {
            const uint32_t n = std::min(control - 128u, room);
            if (static_cast<size_t>(end - in) < n)
                return false;
            write.Literal(pixels + at, in, n, false);
            in += n;
            at += n;
        } else {
            if (in == end)
                return false;
            const uint32_t n = std::min<uint32_t>(control, room);
            write.Repeat(pixels + at, *in++, n, false);
            at += n;
        }
    }
    return true;
}

// Padded rows: runs are cut at each row's end, and the padding is left as it is.
template <class Writer>
bool DecodePadded(const uint8_t* in, const uint8_t* end, uint8_t* pixels, uint32_t decodedSize,
                  const PicsFrameLayout& layout, const Writer& write) {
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
                write.Literal(pixels + at, in, n, false);
                in += n;
            } else {
                write.Repeat(pixels + at, value, n, false);
            }
            at += n;
            count -= n;
            if (at == rowEnd) {
                at = std::min(at + 2, decodedSize);
                rowEnd = at + layout.rowLength;
            }
        }
    }
    return true;
}

template <class Writer>
bool Decode(const uint8_t* in, const uint8_t* end, uint8_t* pixels, uint32_t decodedSize, const PicsFrameLayout& layout,
            const Writer& write) {
    return layout.padded ? DecodePadded(in, end, pixels, decodedSize, layout, write)
                         : DecodeFlat(in, end, pixels, decodedSize, write);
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

VZCPicsFrame::~VZCPicsFrame() {
    Forget();
    DropImage();
}

void VZCPicsFrame::Forget() {
    m_Kept.reset();
    m_KeptSize = 0;
    m_DecodedSize = 0;
}

void VZCPicsFrame::DropImage() {
    if (!IsEmptyHandle(m_Image))
        DeleteObject(m_Image.GetHandle());
    m_Image.Clear();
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
    PicsFrameLayout layout;
    if (!PicsLayoutOf(m_Right - m_Left, m_Bottom - m_Top, layout) ||
        uint64_t{m_DecodedSize} > uint64_t{layout.stride} * static_cast<uint64_t>(layout.height)) {
        DropImage();
        return 5;
    }
    // The picture of the frame before, drawn by now, takes the next one of its size.
    if (IsEmptyHandle(m_Image) || ImageWidth(m_Image) != layout.width || ImageHeight(m_Image) != layout.height) {
        DropImage();
        HDC windowDC = canvas == nullptr ? GetDC(window) : nullptr;
        m_Image = CreateImage8(canvas != nullptr ? canvas->GetDC() : windowDC, m_Palette,
                               static_cast<int16_t>(layout.width), static_cast<int16_t>(-layout.height), nullptr,
                               nullptr);
        if (windowDC != nullptr)
            ReleaseDC(window, windowDC);
        if (IsEmptyHandle(m_Image) || m_Image.GetBits() == nullptr) {
            DropImage();
            return 6;
        }
    }
    if (overlay) {
        const VZCRect frame = RectOf(m_Left, m_Top, m_Right, m_Bottom);
        VZCOffscreenCanvas under(m_Image);
        const HPALETTE previous = under.SwapPalette(m_Palette, 1);
        under.Offset(frame.m_Left, frame.m_Top);
        if (target != nullptr)
            target->DrawUnder(&under, frame);
        else if (canvas != nullptr)
            under.Blit(canvas, &frame, &frame, 0);
        under.SwapPalette(previous, 1);
    }
    if (!DecodePicsRuns(stored, storedSize, static_cast<uint8_t*>(m_Image.GetBits()), m_DecodedSize, layout,
                        overlay ? (key & 0xFF) : -1)) {
        DropImage();
        return 5;
    }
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
