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

// Pixels go onto the picture in pieces as wide as the processor's vectors.
using Lanes16 = uint8_t __attribute__((vector_size(16)));
using Lanes32 = uint8_t __attribute__((vector_size(32)));
using Lanes64 = uint8_t __attribute__((vector_size(64)));

// Vectors wider than 16 go in and out by reference: a function not built
// for them cannot take or give them by value.
template <class T>
[[gnu::always_inline]] inline void Load(T& v, const uint8_t* from) {
    std::memcpy(&v, from, sizeof v);
}
template <class T>
[[gnu::always_inline]] inline T Load(const uint8_t* from) {
    T v;
    Load(v, from);
    return v;
}
template <class T>
[[gnu::always_inline]] inline void Store(uint8_t* to, const T& v) {
    std::memcpy(to, &v, sizeof v);
}
// Written as an addition to zero so that GCC broadcasts the byte in one
// instruction inside the functions built for wider vectors.
template <class T>
[[gnu::always_inline]] inline void Splat(T& v, uint8_t value) {
    v = T{};
    v += value;
}

// Opaque runs where the row has room for a whole run more: pieces from the
// run's start, 64 pixels of them, and 128 for a longer run, with no test of
// the run's length below that. They reach past the run's end; the next runs
// write over it.
template <class Lanes>
struct WholePieces {
    static constexpr uint32_t kPiece = sizeof(Lanes);
    // Narrow pieces take one more step, so that a short run does not store eight of them.
    static constexpr uint32_t kFirst = kPiece == 16 ? 32 : 64;
    static constexpr uint32_t kSecond = kPiece == 16 ? 64 : 128;

    template <uint32_t From, uint32_t To>
    [[gnu::always_inline]] static void Span(uint8_t* to, const uint8_t* from, bool literal, const Lanes& value) {
        for (uint32_t i = From; i < To; i += kPiece) {
            Lanes piece = value;
            if (literal)
                Load(piece, from + i);
            Store(to + i, piece);
        }
    }
    [[gnu::always_inline]] static void Put(uint8_t* to, const uint8_t* from, uint32_t n, bool literal) {
        Lanes value;
        Splat(value, literal ? 0 : *from);
        Span<0, kFirst>(to, from, literal, value);
        if (n > kFirst) {
            Span<kFirst, kSecond>(to, from, literal, value);
            if (kSecond < 128 && n > kSecond)
                Span<kSecond, 128>(to, from, literal, value);
        }
    }
};

// Exactly the run's pixels: pieces of 16 from its start and ending at its
// end, overlapping in the middle, or two words for fewer than 16. With a
// key, pixels of the key leave what is under them, for that may be a
// transparent pixel's background.
template <bool Keyed>
struct ExactPieces {
    uint8_t key;

    template <class Visit>
    [[gnu::always_inline]] static void EachPiece(uint32_t n, Visit visit) {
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
    // Literal runs of drawings seldom hold the key: those go on whole.
    [[gnu::always_inline]] bool HoldsKey(const uint8_t* from, uint32_t n) const {
        Lanes16 found{};
        Lanes16 keys;
        Splat(keys, key);
        EachPiece(n, [&](uint32_t i) { found |= reinterpret_cast<Lanes16>(Load<Lanes16>(from + i) == keys); });
        uint64_t halves[2];
        std::memcpy(halves, &found, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    }
    template <class T>
    [[gnu::always_inline]] static void Ends(uint8_t* to, uint32_t n, T first, T last) {
        Store(to, first);
        Store(to + n - sizeof(T), last);
    }
    [[gnu::always_inline]] void Put(uint8_t* to, const uint8_t* from, uint32_t n, bool literal) const {
        if (literal) {
            if (n >= 16 && (!Keyed || !HoldsKey(from, n))) {
                EachPiece(n, [to, from](uint32_t i) { Store(to + i, Load<Lanes16>(from + i)); });
            } else if (!Keyed && n >= 8) {
                Ends(to, n, Load<uint64_t>(from), Load<uint64_t>(from + n - 8));
            } else if (!Keyed && n >= 4) {
                Ends(to, n, Load<uint32_t>(from), Load<uint32_t>(from + n - 4));
            } else {
                for (uint32_t i = 0; i < n; ++i)
                    to[i] = Keyed && from[i] == key ? to[i] : from[i];
            }
            return;
        }
        const uint8_t value = *from;
        if (Keyed && value == key)
            return;
        if (n >= 16) {
            Lanes16 piece;
            Splat(piece, value);
            EachPiece(n, [to, piece](uint32_t i) { Store(to + i, piece); });
        } else if (n >= 8) {
            const uint64_t word = 0x0101010101010101ull * value;
            Ends(to, n, word, word);
        } else if (n >= 4) {
            const uint32_t word = 0x01010101u * value;
            Ends(to, n, word, word);
        } else if (n > 0) {
            // The first, the middle and the last of one to three pixels.
            to[0] = value;
            to[n / 2] = value;
            to[n - 1] = value;
        }
    }
};

// Decodes the runs into rows of rowLength pixels, each followed by gap bytes
// of padding (flat pictures are one row of decodedSize), until decodedSize
// bytes are done.
template <class Lanes, bool Keyed>
[[gnu::always_inline]] inline bool DecodeRows(const uint8_t* in, const uint8_t* end, uint8_t* pixels,
                                              uint32_t decodedSize, uint32_t rowLength, uint32_t gap, uint8_t key) {
    const ExactPieces<Keyed> exact{key};
    uint8_t* to = pixels;
    uint8_t* const last = pixels + decodedSize;
    uint8_t* rowEnd = pixels + std::min(rowLength, decodedSize);
    uint32_t literalLength = kLongestRun;
    while (to != last) {
        // While the row has room for a whole run more and the stored bytes
        // hold one, neither is checked again for each run.
        while (rowEnd - to > kLongestRun && end - in > kLongestRun + 1) {
            const uint32_t control = *in;
            const uint32_t n = control & kLongestRun;
            const bool literal = control > kLongestRun;
            if constexpr (Keyed)
                exact.Put(to, in + 1, n, literal);
            else
                WholePieces<Lanes>::Put(to, in + 1, n, literal);
            if (!literal) {
                in += 2;
            } else if (n == literalLength) {
                // A literal run is most often as long as the one before
                // (whole runs through detail, the short runs of an edge):
                // stepping by that length on a branch the processor predicts
                // lets it read the next run before this one's length is
                // known. The empty statement keeps GCC from merging the two
                // steps into one that waits for it.
                in += literalLength + 1;
                asm("" ::: "memory");
            } else {
                literalLength = n;
                in += n + 1;
            }
            to += n;
        }
        // Near the end of a row or of the stored bytes: one run, cut where
        // the row or the picture ends.
        if (in == end)
            return false;
        const uint32_t control = *in++;
        const bool literal = control > kLongestRun;
        uint32_t count = control & kLongestRun;
        const uint8_t* value = in;
        if (!literal) {
            if (in == end)
                return false;
            ++in;
        }
        while (count > 0) {
            const uint32_t n = std::min(count, static_cast<uint32_t>(rowEnd - to));
            const uint8_t* from = value;
            if (literal) {
                if (static_cast<size_t>(end - in) < n)
                    return false;
                from = in;
                in += n;
            }
            exact.Put(to, from, n, literal);
            to += n;
            count -= n;
            if (to == rowEnd) {
                // The padding is left as it is.
                to += std::min<size_t>(gap, static_cast<size_t>(last - to));
                rowEnd = static_cast<size_t>(last - to) > rowLength ? to + rowLength : last;
                if (to == last)
                    return true;
            }
        }
    }
    return true;
}

// One build of the decoder for each vector width the processor may have; the
// widest it has is chosen once.
using DecodeRowsFn = bool (*)(const uint8_t*, const uint8_t*, uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t);

#if defined(__x86_64__)
template <bool Keyed>
[[gnu::target("avx512bw")]] bool DecodeRows64(const uint8_t* in, const uint8_t* end, uint8_t* pixels,
                                              uint32_t decodedSize, uint32_t rowLength, uint32_t gap, uint8_t key) {
    return DecodeRows<Lanes64, Keyed>(in, end, pixels, decodedSize, rowLength, gap, key);
}
template <bool Keyed>
[[gnu::target("avx2")]] bool DecodeRows32(const uint8_t* in, const uint8_t* end, uint8_t* pixels,
                                          uint32_t decodedSize, uint32_t rowLength, uint32_t gap, uint8_t key) {
    return DecodeRows<Lanes32, Keyed>(in, end, pixels, decodedSize, rowLength, gap, key);
}
#endif
template <bool Keyed>
bool DecodeRows16(const uint8_t* in, const uint8_t* end, uint8_t* pixels, uint32_t decodedSize, uint32_t rowLength,
                  uint32_t gap, uint8_t key) {
    return DecodeRows<Lanes16, Keyed>(in, end, pixels, decodedSize, rowLength, gap, key);
}

template <bool Keyed>
DecodeRowsFn WidestDecodeRows() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        return DecodeRows64<Keyed>;
    if (__builtin_cpu_supports("avx2"))
        return DecodeRows32<Keyed>;
#endif
    return DecodeRows16<Keyed>;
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
    static const DecodeRowsFn opaque = WidestDecodeRows<false>();
    static const DecodeRowsFn keyed = WidestDecodeRows<true>();
    const uint8_t* end = stored + storedSize;
    const uint32_t rowLength = layout.padded ? layout.rowLength : decodedSize;
    const uint32_t gap = layout.padded ? 2 : 0;
    if (key >= 0 && key <= 255)
        return keyed(stored, end, pixels, decodedSize, rowLength, gap, static_cast<uint8_t>(key));
    return opaque(stored, end, pixels, decodedSize, rowLength, gap, 0);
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
