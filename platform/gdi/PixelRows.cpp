#include "platform/pixelrows.h"

#include <cstring>

namespace platform {
namespace {

// One build of the loop for each vector width the processor may have; the
// widest it has is chosen once.
using Lanes16 = uint8_t __attribute__((vector_size(16)));
using Lanes32 = uint8_t __attribute__((vector_size(32)));
using Lanes64 = uint8_t __attribute__((vector_size(64)));
using CopyRowsFn = void (*)(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, size_t, int32_t, bool, uint8_t);

using Lanes8 = uint8_t __attribute__((vector_size(8)));

// One vector's worth of a row: the source bytes, or under a key the destination's.
template <class Lanes, bool Keyed>
[[gnu::always_inline]] inline void Step(uint8_t* d, const uint8_t* s, uint8_t key) {
    Lanes from;
    std::memcpy(&from, s, sizeof from);
    if constexpr (Keyed) {
        Lanes to;
        std::memcpy(&to, d, sizeof to);
        from = from == (Lanes{} + key) ? to : from;
    }
    std::memcpy(d, &from, sizeof from);
}

// A row of at least one vector: whole vectors, then one more that ends at the
// row's end and overlaps the last. Doing a byte twice gives what doing it once
// does (a keyed byte keeps the destination's, which the first pass left alone).
template <class Lanes, bool Keyed>
[[gnu::always_inline]] inline void Span(uint8_t* d, const uint8_t* s, size_t bytes, uint8_t key) {
    size_t i = 0;
    for (; i + sizeof(Lanes) <= bytes; i += sizeof(Lanes))
        Step<Lanes, Keyed>(d + i, s + i, key);
    if (i < bytes)
        Step<Lanes, Keyed>(d + bytes - sizeof(Lanes), s + bytes - sizeof(Lanes), key);
}

// Rows narrower than the widest vector go with narrower ones: a sprite's
// rows are often a few dozen bytes.
template <class Lanes, bool Keyed>
[[gnu::always_inline]] inline void RowsWith(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch,
                                            size_t bytes, int32_t rows, uint8_t key) {
    for (int32_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) {
        if (bytes >= sizeof(Lanes))
            Span<Lanes, Keyed>(d, s, bytes, key);
        else if (sizeof(Lanes) > 32 && bytes >= 32)
            Span<Lanes32, Keyed>(d, s, bytes, key);
        else if (sizeof(Lanes) > 16 && bytes >= 16)
            Span<Lanes16, Keyed>(d, s, bytes, key);
        else if (bytes >= 8)
            Span<Lanes8, Keyed>(d, s, bytes, key);
        else
            for (size_t i = 0; i < bytes; ++i)
                d[i] = Keyed && s[i] == key ? d[i] : s[i];
    }
}

template <class Lanes>
[[gnu::always_inline]] inline void CopyRowsWith(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch,
                                                size_t bytes, int32_t rows, bool keyed, uint8_t key) {
    if (keyed)
        RowsWith<Lanes, true>(d, dPitch, s, sPitch, bytes, rows, key);
    else
        RowsWith<Lanes, false>(d, dPitch, s, sPitch, bytes, rows, key);
}

#if defined(__x86_64__)
[[gnu::target("avx512bw")]] void CopyRows64(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch,
                                            size_t bytes, int32_t rows, bool keyed, uint8_t key) {
    CopyRowsWith<Lanes64>(d, dPitch, s, sPitch, bytes, rows, keyed, key);
}
[[gnu::target("avx2")]] void CopyRows32(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch,
                                        size_t bytes, int32_t rows, bool keyed, uint8_t key) {
    CopyRowsWith<Lanes32>(d, dPitch, s, sPitch, bytes, rows, keyed, key);
}
#endif
void CopyRows16(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch, size_t bytes, int32_t rows,
                bool keyed, uint8_t key) {
    CopyRowsWith<Lanes16>(d, dPitch, s, sPitch, bytes, rows, keyed, key);
}

CopyRowsFn WidestCopyRows() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        return CopyRows64;
    if (__builtin_cpu_supports("avx2"))
        return CopyRows32;
#endif
    return CopyRows16;
}

void CopyRows(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s, ptrdiff_t sPitch, size_t bytes, int32_t rows,
              bool keyed, uint8_t key) {
    static const CopyRowsFn copy = WidestCopyRows();
    copy(d, dPitch, s, sPitch, bytes, rows, keyed, key);
}

} // namespace

void CopyPixelRows(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* src, ptrdiff_t srcPitch, size_t bytes,
                   int32_t rows) {
    CopyRows(dst, dstPitch, src, srcPitch, bytes, rows, false, 0);
}

void CopyPixelRowsKeyed(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* src, ptrdiff_t srcPitch, size_t bytes,
                        int32_t rows, uint8_t key) {
    CopyRows(dst, dstPitch, src, srcPitch, bytes, rows, true, key);
}

} // namespace platform
