// Pictures in 24-bit colour drawn on the 8-bit screen: each colour becomes
// the index of the nearest colour of a palette (the screen's, so that the
// title's own palette is never changed), through a table of 15-bit colours
// built once per palette. Internal to platform/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::movie {

class PaletteMap {
public:
    // Rebuilds the table when the palette (256 entries of red, green, blue)
    // differs from the one it was built for.
    void Use(const uint8_t (&palette)[256][3]);
    bool IsBuilt() const { return m_Built; }
    uint8_t IndexOf(uint8_t r, uint8_t g, uint8_t b) const {
        return m_Table[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
    }

    // Maps a picture (rows of red, green, blue from the top) into the
    // destination's rows of indices, scaled by nearest pixel to the
    // destination's size.
    void Map(const uint8_t* rgb, ptrdiff_t rgbStride, int width, int height, uint8_t* out, ptrdiff_t outStride,
             int outWidth, int outHeight) const;

    // For 8-bit pictures: the index of the nearest colour for each entry of
    // the picture's palette (256 entries of 0xAARRGGBB), and whether each
    // entry keeps its own index. Built for the palette Use gave.
    const uint8_t* Translation(const uint32_t* palette, bool& identity);
    // Maps 8-bit rows through the translation, scaled as Map scales.
    static void Translate(const uint8_t* indices, ptrdiff_t stride, int width, int height, const uint8_t* table,
                          uint8_t* out, ptrdiff_t outStride, int outWidth, int outHeight);

private:
    uint8_t m_Palette[256][3] = {};
    bool m_Built = false;
    uint8_t m_Table[32768] = {};
    // The translation of the last picture palette, for this palette.
    uint32_t m_PicturePalette[256] = {};
    bool m_Translated = false;
    bool m_Identity = false;
    uint8_t m_Translation[256] = {};
};

} // namespace platform::movie
