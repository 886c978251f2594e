// 8-bit pictures in the title's palette, drawn by code: filled and framed
// rectangles, discs and ellipses, thick lines and capital letters of a small
// built-in font, written as 8-bit BMP files. The palette itself (the
// program's palette resources) is written here too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

// The title palette: the twenty fixed colours of an 8-bit display at 0..9
// and 246..255, a 6 x 6 x 6 colour cube at 10..225 and a grey ramp at
// 226..245.
const std::array<Rgb, 256>& TitlePalette();
// The palette index nearest to the colour.
uint8_t PaletteIndex(uint8_t red, uint8_t green, uint8_t blue);
// The palette as a 1 x 1 8-bit BMP file whose colour table is the palette.
std::string PaletteBmp();
// The palette as the program's "PALETTE" resource: a LOGPALETTE (version
// 0x300, 256 entries of red, green, blue and flags, little-endian), the
// entries between the fixed colours marked not to be collapsed.
std::string PaletteResource();

class Picture {
public:
    Picture(int width, int height, uint8_t fill);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    uint8_t At(int x, int y) const;
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }

    // Points outside the picture are left out of every drawing.
    void Set(int x, int y, uint8_t index);
    void Fill(int left, int top, int right, int bottom, uint8_t index);
    void Frame(int left, int top, int right, int bottom, int thickness, uint8_t index);
    // A filled ellipse in the box (right and bottom exclusive).
    void Ellipse(int left, int top, int right, int bottom, uint8_t index);
    void Line(int x0, int y0, int x1, int y1, int thickness, uint8_t index);
    // A raised (or, pressed, sunken) edge two pixels wide around the picture.
    void Bevel(bool pressed, uint8_t light, uint8_t shadow);
    // Capitals, digits, blank and . , - ! ? : of a 5 x 7 font, each pixel a
    // scale x scale square, one column apart; other characters show as blanks.
    void Text(int x, int y, std::string_view text, int scale, uint8_t index);
    // The width Text takes.
    static int TextWidth(std::string_view text, int scale);
    // Text centred on the picture's width at y.
    void CentredText(int y, std::string_view text, int scale, uint8_t index);
    // Copies the whole of the source with its top-left at (left, top).
    void Paste(const Picture& source, int left, int top);

    // An uncompressed 8-bit BMP file of the picture with the title palette.
    std::string Bmp() const;

private:
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
};

} // namespace titlekit
