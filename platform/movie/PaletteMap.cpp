/*
 * Builds a 32768-entry table that maps a 15-bit colour (5 bits each of red, green and blue) to the
 * nearest index of a 256-entry palette, and a 256-entry translation for 8-bit pictures that carry
 * their own palette. Use must come first: Map and IndexOf read the table it fills, and Translation
 * compares against the palette it stores. Use also clears the translation flag, so a new palette
 * makes Translation rebuild even for the same picture palette. Map and Translate scale by nearest
 * pixel, picking each source row and column by integer division.
 */
#include "platform/movie/PaletteMap.h"

#include <cstring>
#include <vector>

namespace platform::movie {

void PaletteMap::Use(const uint8_t (&palette)[256][3]) {
    // A rebuild costs 32768 cells times 256 entries of distance sums, so it is skipped when the
    // same palette comes again; m_Built makes the first call always build.
    if (m_Built && std::memcmp(m_Palette, palette, sizeof m_Palette) == 0)
        return;
    std::memcpy(m_Palette, palette, sizeof m_Palette);
    // Each 15-bit cell takes the entry nearest to its middle colour; the
    // lowest index wins a tie.
    for (int cell = 0; cell < 32768; ++cell) {
        // Each 5-bit channel is widened to 8 bits and 4 is added to reach the middle of its range:
        // cell 0x7FFF gives 31<<3|4 = 252 for each channel, so the cell covering 248..255 is
        // judged at 252.
        const int r = ((cell >> 10) & 31) << 3 | 4;
        const int g = ((cell >> 5) & 31) << 3 | 4;
        const int b = (cell & 31) << 3 | 4;
        int best = 0;
        // Larger than the greatest real distance, 3 * 255 * 255 = 195075, so entry 0 always wins
        // the first comparison.
        int bestDistance = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            const int dr = r - palette[i][0];
            const int dg = g - palette[i][1];
            const int db = b - palette[i][2];
            const int d = dr * dr + dg * dg + db * db;
            // Strict less-than keeps the first of several equal entries, which gives the lowest
            // index on a tie.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        m_Table[cell] = static_cast<uint8_t>(best);
    }
    m_Built = true;
    // Any translation was built against the old palette, so the next Translation call must rebuild
    // it.
    m_Translated = false;
}

namespace {

// Nearest by squared distance; the lowest index wins a tie.
uint8_t Nearest(const uint8_t (&palette)[256][3], int r, int g, int b) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace

// Caches one picture palette: a call with the same 256 entries and no Use of a new palette in
// between returns the stored translation without searching.
const uint8_t* PaletteMap::Translation(const uint32_t* palette, bool& identity) {
    if (!m_Translated || std::memcmp(m_PicturePalette, palette, sizeof m_PicturePalette) != 0) {
        std::memcpy(m_PicturePalette, palette, sizeof m_PicturePalette);
        m_Identity = true;
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = palette[i];
            // The top byte (alpha) is ignored; only red, green and blue are compared.
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // An entry that shows the same colour keeps its index.
            const bool same = m_Palette[i][0] == r && m_Palette[i][1] == g && m_Palette[i][2] == b;
            // An exact match keeps its index even when a lower entry has the same colour, which
            // Nearest alone would pick instead.
            m_Translation[i] = same ? static_cast<uint8_t>(i) : Nearest(m_Palette, r, g, b);
            // Stays true only if every one of the 256 entries maps to itself.
            m_Identity = m_Identity && m_Translation[i] == i;
        }
        m_Translated = true;
    }
    identity = m_Identity;
    return m_Translation;
}

void PaletteMap::Translate(const uint8_t* indices, ptrdiff_t stride, int width, int height, const uint8_t* table,
                           uint8_t* out, ptrdiff_t outStride, int outWidth, int outHeight) {
    if (indices == nullptr || out == nullptr || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0)
        return;
    for (int y = 0; y < outHeight; ++y) {
        // The source row is y * height / outHeight computed in 64 bits so the product cannot
        // overflow int: with height 240 and outHeight 480, rows 0 and 1 both read source row 0.
        const uint8_t* in = indices + stride * static_cast<ptrdiff_t>(int64_t{y} * height / outHeight);
        uint8_t* row = out + outStride * y;
        // Only the width is compared here; a different height is still scaled by the row choice
        // above.
        if (outWidth == width) {
            for (int x = 0; x < width; ++x)
                row[x] = table[in[x]];
        } else {
            for (int x = 0; x < outWidth; ++x)
                row[x] = table[in[static_cast<int64_t>(x) * width / outWidth]];
        }
    }
}

void PaletteMap::Map(const uint8_t* rgb, ptrdiff_t rgbStride, int width, int height, uint8_t* out,
                     ptrdiff_t outStride, int outWidth, int outHeight) const {
    if (rgb == nullptr || out == nullptr || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0)
        return;
    // Same size in both directions, so pixels map one to one. Each channel keeps its top 5 bits:
    // (200, 100, 50) gives index 25<<10 | 12<<5 | 6.
    if (outWidth == width && outHeight == height) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = rgb + rgbStride * y;
            uint8_t* row = out + outStride * y;
            for (int x = 0; x < width; ++x, in += 3)
                row[x] = m_Table[(in[0] >> 3) << 10 | (in[1] >> 3) << 5 | (in[2] >> 3)];
        }
        return;
    }
    // Nearest pixel: the source column of each destination column, once.
    std::vector<int> columns(static_cast<size_t>(outWidth));
    // Stored as byte offsets, 3 bytes per pixel: with width 320 and outWidth 640, column 5 reads
    // source pixel 2 at byte 6.
    for (int x = 0; x < outWidth; ++x)
        columns[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * width / outWidth) * 3;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* in = rgb + rgbStride * static_cast<ptrdiff_t>(int64_t{y} * height / outHeight);
        uint8_t* row = out + outStride * y;
        for (int x = 0; x < outWidth; ++x) {
            const uint8_t* p = in + columns[static_cast<size_t>(x)];
            row[x] = m_Table[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    }
}

} // namespace platform::movie
