/*
 * Draws 8-bit pictures in a fixed 256-colour palette and writes them as BMP files. TitlePalette
 * builds the palette once and every other part reads it: PaletteIndex maps colours to indices
 * through a cached nearest-colour search, Bmp8 copies it as the colour table, and PaletteResource
 * writes it as a LOGPALETTE. Picture keeps a row-major buffer of palette indices, and its drawing
 * methods clip to the picture, most of them by way of Fill. Text draws glyphs from a built-in 5 x
 * 7 font after mapping Greek look-alike letters onto the glyphs they share.
 */
#include "tools/titlekit/Picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace titlekit {
namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// One character and its seven rows of five marks, read by GlyphOf and Text.
struct Glyph {
    char c;
    const char* rows[kGlyphHeight];
};

// '#' marks a pixel.
const Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {';', {"     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "}},
    // The Greek capitals (code page 1253) that Latin ones do not stand for.
    {'\xC3', {"#####", "#    ", "#    ", "#    ", "#    ", "#    ", "#    "}}, // gamma
    {'\xC4', {"  #  ", "  #  ", " # # ", " # # ", "#   #", "#   #", "#####"}}, // delta
    {'\xC8', {" ### ", "#   #", "#   #", "# # #", "#   #", "#   #", " ### "}}, // theta
    {'\xCB', {"  #  ", "  #  ", " # # ", " # # ", "#   #", "#   #", "#   #"}}, // lambda
    {'\xCE', {"#####", "     ", "     ", " ### ", "     ", "     ", "#####"}}, // xi
    {'\xD0', {"#####", "#   #", "#   #", "#   #", "#   #", "#   #", "#   #"}}, // pi
    {'\xD3', {"#####", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#####"}}, // sigma
    {'\xD6', {"  #  ", " ### ", "# # #", "# # #", "# # #", " ### ", "  #  "}}, // phi
    {'\xD8', {"# # #", "# # #", "# # #", " ### ", "  #  ", "  #  ", "  #  "}}, // psi
    {'\xD9', {" ### ", "#   #", "#   #", "#   #", " # # ", " # # ", "## ##"}}, // omega
};

// Greek capitals drawn as the Latin capitals they look like; the accented
// ones (which capitals drop) as their plain letters.
const struct {
    // Each look-alike code and the character whose glyph it borrows.
    char greek;
    char latin;
} kLookAlikes[] = {
    {'\xC1', 'A'}, {'\xC2', 'B'}, {'\xC5', 'E'}, {'\xC6', 'Z'}, {'\xC7', 'H'}, {'\xC9', 'I'}, {'\xCA', 'K'},
    {'\xCC', 'M'}, {'\xCD', 'N'}, {'\xCF', 'O'}, {'\xD1', 'P'}, {'\xD4', 'T'}, {'\xD5', 'Y'}, {'\xD7', 'X'},
    {'\xA2', 'A'}, {'\xB8', 'E'}, {'\xB9', 'H'}, {'\xBA', 'I'}, {'\xBC', 'O'}, {'\xBE', 'Y'}, {'\xBF', '\xD9'},
    {'\xDA', 'I'}, {'\xDB', 'Y'},
};

// Look-alikes are replaced first, so a Greek capital without a glyph of its own is drawn with its
// listed letter. A character found in neither table gives nullptr, which Text leaves blank while
// still advancing over it.
const Glyph* GlyphOf(char c) {
    for (const auto& pair : kLookAlikes)
        if (pair.greek == c)
            c = pair.latin;
    for (const Glyph& g : kFont)
        if (g.c == c)
            return &g;
    return nullptr;
}

// The fixed colours of an 8-bit display, the first ten and the last ten.
constexpr Rgb kLowStatics[10] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                                 {128, 0, 128}, {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
// Together with kLowStatics these fill indices 0 to 9 and 246 to 255 in MakePalette.
constexpr Rgb kHighStatics[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                                  {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

// Ten fixed colours go at each end, the cube in between, then the greys. A cube index is 10 + 36r
// + 6g + b, with each channel at 51 per step. For example, r=5, g=0, b=0 gives index 190 and (255,
// 0, 0). The last cube entry is 10 + 215 = 225.
std::array<Rgb, 256> MakePalette() {
    std::array<Rgb, 256> palette{};
    for (int i = 0; i < 10; ++i) {
        palette[static_cast<size_t>(i)] = kLowStatics[i];
        palette[static_cast<size_t>(246 + i)] = kHighStatics[i];
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette[static_cast<size_t>(10 + r * 36 + g * 6 + b)] =
                    Rgb{static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)};
    for (int i = 0; i < 20; ++i) {
        // Grey levels run 12, 24, … 240 over indices 226 to 245, leaving black and white to the
        // fixed colours at 0 and 255.
        const auto level = static_cast<uint8_t>(12 + i * 12);
        palette[static_cast<size_t>(226 + i)] = Rgb{level, level, level};
    }
    return palette;
}

// Low byte first. PutLe32 is two PutLe16 calls, low half first, so 1078 (0x436) is written as
// 0x36, 0x04, 0, 0.
void PutLe16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutLe32(std::string& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// An 8-bit BMP with the title palette as its colour table; rows top first.
std::string Bmp8(int width, int height, const std::vector<uint8_t>& pixels) {
    // BMP rows are padded to a multiple of four bytes: width 5 gives stride 8, and width 1 gives
    // stride 4.
    const int stride = (width + 3) & ~3;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 256 four-byte
    // colour-table entries, which is 1078 bytes.
    const uint32_t offset = 14 + 40 + 4 * 256;
    const uint32_t dataSize = static_cast<uint32_t>(stride) * static_cast<uint32_t>(height);
    std::string out;
    out += "BM";
    PutLe32(out, offset + dataSize);
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    // One plane at 8 bits per pixel with no compression (the following 0), then the data size.
    // 2835 pixels per metre is about 72 dpi. The two final zeros mean the table's colour count is
    // the full 256 and that all of them are important.
    PutLe16(out, 1);
    PutLe16(out, 8);
    PutLe32(out, 0);
    PutLe32(out, dataSize);
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    // The BMP colour table stores blue, green, red and a reserved zero byte for each entry.
    for (const Rgb& c : TitlePalette()) {
        out.push_back(static_cast<char>(c.blue));
        out.push_back(static_cast<char>(c.green));
        out.push_back(static_cast<char>(c.red));
        out.push_back(0);
    }
    const size_t rowsAt = out.size();
    // resize zero-fills, so the padding bytes past width in each row stay zero.
    out.resize(rowsAt + dataSize, '\0');
    // A positive height makes the BMP bottom-up, so source row y (stored top first) goes to file
    // row height-1-y. With height 3, row 0 lands last.
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[rowsAt + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride)],
                    pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width));
    return out;
}

} // namespace

const std::array<Rgb, 256>& TitlePalette() {
    // A function-local static: the palette is built on the first call and shared afterwards.
    static const std::array<Rgb, 256> palette = MakePalette();
    return palette;
}

namespace {

// A linear search for the smallest squared RGB distance. The strict less-than keeps the lowest
// index among ties. So pure red, present at cube index 190 and fixed index 249, maps to 190, and
// black maps to 0 rather than to cube index 10.
uint8_t NearestPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) {
    const auto& palette = TitlePalette();
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const Rgb& c = palette[static_cast<size_t>(i)];
        const int dr = c.red - red, dg = c.green - green, db = c.blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace

// The search runs once for each colour asked: the demo's pictures shade
// millions of pixels from a few thousand colours. The answers are kept in
// blocks of 256 blues, one block for each red and green met (the builder
// runs on one thread).
uint8_t PaletteIndex(uint8_t red, uint8_t green, uint8_t blue) {
    // There are 65536 lazily allocated blocks indexed by red*256 + green. Each holds 256 int16
    // entries, where -1 means not searched yet; every real answer is between 0 and 255, so -1
    // never collides with one. For example, (1, 2, 3) uses block 258, entry 3.
    static std::vector<std::unique_ptr<std::array<int16_t, 256>>> blocks(256 * 256);
    auto& block = blocks[static_cast<size_t>(red) << 8 | green];
    if (!block) {
        block = std::make_unique<std::array<int16_t, 256>>();
        block->fill(-1);
    }
    int16_t& known = (*block)[blue];
    if (known < 0)
        known = NearestPaletteIndex(red, green, blue);
    return static_cast<uint8_t>(known);
}

// A single pixel of index 0 is enough, because the file's use is its colour table, which Bmp8
// fills from TitlePalette.
std::string PaletteBmp() { return Bmp8(1, 1, {0}); }

std::string PaletteResource() {
    constexpr char kNoCollapse = 0x04;
    std::string out{'\x00', '\x03', '\x00', '\x01'}; // version 0x300, 256 entries
    const auto& palette = TitlePalette();
    for (size_t i = 0; i < palette.size(); ++i) {
        out.push_back(static_cast<char>(palette[i].red));
        out.push_back(static_cast<char>(palette[i].green));
        out.push_back(static_cast<char>(palette[i].blue));
        // Only the cube and grey entries (10 to 245) get the no-collapse flag; the twenty fixed
        // colours get 0.
        out.push_back(i >= 10 && i < 246 ? kNoCollapse : '\0');
    }
    return out;
}

// Every pixel starts at fill. The size is computed as width times height in size_t.
Picture::Picture(int width, int height, uint8_t fill)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

uint8_t Picture::At(int x, int y) const {
    // Reading outside the picture returns 0 instead of failing.
    return x >= 0 && y >= 0 && x < m_Width && y < m_Height ? m_Pixels[static_cast<size_t>(y) * m_Width + x] : 0;
}

void Picture::Set(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
        m_Pixels[static_cast<size_t>(y) * m_Width + x] = index;
}

void Picture::Fill(int left, int top, int right, int bottom, uint8_t index) {
    // The rectangle is half-open (right and bottom excluded) and clipped on both axes, so an empty
    // or fully outside box draws nothing. For example, Fill(-2, 0, 3, 1, i) on a wide picture
    // paints x 0 to 2 of row 0.
    const int x0 = std::max(left, 0), x1 = std::min(right, m_Width);
    if (x0 >= x1)
        return;
    for (int y = std::max(top, 0); y < std::min(bottom, m_Height); ++y)
        std::fill_n(m_Pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_Width + x0, x1 - x0, index);
}

void Picture::Frame(int left, int top, int right, int bottom, int thickness, uint8_t index) {
    // Four clipped strips, each thickness wide, inside the box; the corners are painted twice with
    // the same index.
    Fill(left, top, right, top + thickness, index);
    Fill(left, bottom - thickness, right, bottom, index);
    Fill(left, top, left + thickness, bottom, index);
    Fill(right - thickness, top, right, bottom, index);
}

void Picture::Ellipse(int left, int top, int right, int bottom, uint8_t index) {
    // The centre is the middle of the half-open box and the radii are half its size. For a box 0
    // to 4, cx is 1.5 and rx is 2. On row 1 (dy = -0.25), x 0 to 3 give dx -0.75, -0.25, 0.25 and
    // 0.75, all inside.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // A zero- or negative-sized box draws nothing, which also keeps the divisions by the radii
    // away from zero.
    if (rx <= 0 || ry <= 0)
        return;
    const int x0 = std::max(left, 0), x1 = std::min(right, m_Width);
    for (int y = std::max(top, 0); y < std::min(bottom, m_Height); ++y) {
        const double dy = (y - cy) / ry;
        const double dy2 = dy * dy;
        uint8_t* row = m_Pixels.data() + static_cast<size_t>(y) * m_Width;
        for (int x = x0; x < x1; ++x) {
            const double dx = (x - cx) / rx;
            if (dx * dx + dy2 <= 1.0)
                row[x] = index;
        }
    }
}

void Picture::Line(int x0, int y0, int x1, int y1, int thickness, uint8_t index) {
    // steps is the longer axis span, so consecutive points are at most one pixel apart. Each point
    // stamps a thickness × thickness square whose top-left sits half a thickness back. From (0,0)
    // to (4,2), steps is 4: i=1 gives (1,0) and i=2 gives (2,1).
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int half = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        // A zero-length line (steps 0) still stamps one square at the start and skips the
        // division.
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        Fill(x - half, y - half, x - half + thickness, y - half + thickness, index);
    }
}

void Picture::Bevel(bool pressed, uint8_t light, uint8_t shadow) {
    // pressed swaps the two colours, so light sits top-left when raised and bottom-right when
    // sunken.
    const uint8_t topLeft = pressed ? shadow : light;
    const uint8_t bottomRight = pressed ? light : shadow;
    Fill(0, 0, m_Width, 2, topLeft);
    Fill(0, 0, 2, m_Height, topLeft);
    // The bottom and right strips are drawn last, so they win at the bottom-left and top-right
    // corners, where they overlap the top and left strips.
    Fill(0, m_Height - 2, m_Width, m_Height, bottomRight);
    Fill(m_Width - 2, 0, m_Width, m_Height, bottomRight);
}

void Picture::Text(int x, int y, std::string_view text, int scale, uint8_t index) {
    // Each '#' in a glyph row becomes a scale × scale square at (x + column*scale, y + row*scale).
    for (char c : text) {
        if (const Glyph* glyph = GlyphOf(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if (glyph->rows[row][column] == '#')
                        Fill(x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale,
                             index);
        // The pen moves six glyph columns per character whether or not a glyph was found, so
        // unknown characters leave a gap of the same width.
        x += (kGlyphWidth + 1) * scale;
    }
}

int Picture::TextWidth(std::string_view text, int scale) {
    // The spacing column after the last character is not counted: "AB" at scale 2 is (2*6 - 1)*2 =
    // 22 pixels.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1) * scale;
}

void Picture::CentredText(int y, std::string_view text, int scale, uint8_t index) {
    // The free width is halved with integer division: 22 pixels in a 100-wide picture start at x
    // 39. A text wider than the picture gets a negative x and is clipped on both sides.
    Text((m_Width - TextWidth(text, scale)) / 2, y, text, scale, index);
}

void Picture::Paste(const Picture& source, int left, int top) {
    // The copied span is clipped to both pictures. (x0 - left) is where the visible part starts
    // within the source row, and (y - top) is the source row.
    const int x0 = std::max(left, 0), x1 = std::min(left + source.m_Width, m_Width);
    if (x0 >= x1)
        return;
    for (int y = std::max(top, 0); y < std::min(top + source.m_Height, m_Height); ++y)
        std::memcpy(m_Pixels.data() + static_cast<size_t>(y) * m_Width + x0,
                    source.m_Pixels.data() + static_cast<size_t>(y - top) * source.m_Width + (x0 - left),
                    static_cast<size_t>(x1 - x0));
}

// The pixel buffer already holds top-first rows of exactly width bytes, which is the layout Bmp8
// expects.
std::string Picture::Bmp() const { return Bmp8(m_Width, m_Height, m_Pixels); }

} // namespace titlekit
