#include "GdiFixtures.h"
#include "platform/gdi/SystemPalette.h"

#include <memory>

using gditest::Dib;
using gditest::ScreenAt;

namespace {

// A logical palette in the layout the title's palette has on a 256-colour
// display: the 20 static colours as PC_EXPLICIT, the rest its own colours.
struct LogPalette {
    std::vector<uint8_t> storage;
    explicit LogPalette(size_t n) : storage(4 + 4 * n, 0) {
        get()->palVersion = 0x300;
        get()->palNumEntries = static_cast<WORD>(n);
    }
    LOGPALETTE* get() { return reinterpret_cast<LOGPALETTE*>(storage.data()); }
    PALETTEENTRY& operator[](size_t i) { return get()->palPalEntry[i]; }
};

PALETTEENTRY Colour(int i) {
    // Free colours unlike any static colour.
    return PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>((i * 7) & 0xFF), 0};
}

HPALETTE TitleStylePalette(BYTE freeFlags = PC_NOCOLLAPSE) {
    LogPalette p(256);
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246)
            p[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, PC_EXPLICIT};
        else {
            p[i] = Colour(i);
            p[i].peFlags = freeFlags;
        }
    }
    return CreatePalette(p.get());
}

std::vector<PALETTEENTRY> SystemPalette() {
    std::vector<PALETTEENTRY> e(256);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, e.data()), 256u);
    ReleaseDC(nullptr, screen);
    return e;
}

bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

std::vector<UINT> g_Messages;
std::vector<WPARAM> g_Params;

LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PALETTECHANGED || msg == WM_QUERYNEWPALETTE) {
        g_Messages.push_back(msg);
        g_Params.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &platform::ResetForTesting();
        g_Messages.clear();
        g_Params.clear();
        screen = GetDC(nullptr);
    }
    void TearDown() override { ReleaseDC(nullptr, screen); }
    UINT RealizeIn(HDC dc, HPALETTE pal, BOOL background = FALSE) {
        SelectPalette(dc, pal, background);
        return RealizePalette(dc);
    }
    platform::HeadlessBackend* backend = nullptr;
    HDC screen = nullptr;
};

TEST_F(PaletteTest, ForegroundRealisationTakesTheFreeEntriesAndKeepsTheStaticColours) {
    const std::vector<PALETTEENTRY> before = SystemPalette();
    HPALETTE pal = TitleStylePalette();
    EXPECT_EQ(RealizeIn(screen, pal), 236u);
    const std::vector<PALETTEENTRY> after = SystemPalette();
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246)
            EXPECT_TRUE(Same(after[i], before[i])) << i;
        else
            EXPECT_TRUE(Same(after[i], Colour(i))) << i;
    }
    // Nothing changes the second time, and the screen shows the new colours.
    EXPECT_EQ(RealizeIn(screen, pal), 0u);
    EXPECT_EQ(backend->FramePalette()[100 * 3], Colour(100).peRed);
    EXPECT_EQ(backend->FramePalette()[100 * 3 + 1], Colour(100).peGreen);
    DeleteObject(pal);
}

// An identity palette puts logical index i at system index i, so an image whose
// colour table is that palette reaches the screen with its indices unchanged.
TEST_F(PaletteTest, IdentityPaletteLetsImagesReachTheScreenUnchanged) {
    HPALETTE pal = TitleStylePalette();
    RealizeIn(screen, pal);
    std::vector<RGBQUAD> table(256);
    const std::vector<PALETTEENTRY> sys = SystemPalette();
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{sys[i].peBlue, sys[i].peGreen, sys[i].peRed, 0};
    Dib image(16, 16, true, table);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.At(x, y) = static_cast<uint8_t>(y * 16 + x);
    ASSERT_TRUE(BitBlt(screen, 100, 100, 16, 16, image.dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(ScreenAt(100 + x, 100 + y), y * 16 + x);
    // Palette-relative colours find the same entries.
    SelectPalette(screen, pal, TRUE);
    EXPECT_EQ(GetNearestColor(screen, PALETTERGB(Colour(77).peRed, Colour(77).peGreen, Colour(77).peBlue)),
              RGB(Colour(77).peRed, Colour(77).peGreen, Colour(77).peBlue));
    DeleteObject(pal);
}

TEST_F(PaletteTest, RealisationHonoursTheEntryFlags) {
    LogPalette p(6);
    p[0] = PALETTEENTRY{0, 0, 0, 0};            // black: collapses onto static 0
    p[1] = PALETTEENTRY{1, 2, 3, 0};            // new colour: first free entry
    p[2] = PALETTEENTRY{1, 2, 3, 0};            // same colour again: shares it
    p[3] = PALETTEENTRY{1, 2, 3, PC_NOCOLLAPSE}; // never shares
    p[4] = PALETTEENTRY{250, 0, 0, PC_EXPLICIT}; // names system entry 250
    p[5] = PALETTEENTRY{0xFF, 0xFF, 0xFF, PC_RESERVED};
    HPALETTE pal = CreatePalette(p.get());
    RealizeIn(screen, pal);
    Dib probe(1, 1, true);
    const struct {
        int entry, system;
    } cases[] = {{0, 0}, {1, 10}, {2, 10}, {3, 11}, {4, 250}, {5, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Drawing with PALETTEINDEX into a device bitmap lands on the mapped system entry.
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP ddb = CreateCompatibleBitmap(screen, 1, 1);
        HGDIOBJ old = SelectObject(mem, ddb);
        SelectPalette(mem, pal, FALSE);
        SetTextColor(mem, PALETTEINDEX(c.entry));
        HBITMAP one = CreateBitmap(1, 1, 1, 1, nullptr); // a 0 bit: the text colour
        HDC monoDc = CreateCompatibleDC(nullptr);
        HGDIOBJ oldMono = SelectObject(monoDc, one);
        BitBlt(mem, 0, 0, 1, 1, monoDc, 0, 0, SRCCOPY);
        WinGBitBlt(probe.dc, 0, 0, 1, 1, mem, 0, 0);
        EXPECT_EQ(probe.At(0, 0), c.system);
        SelectObject(monoDc, oldMono);
        DeleteDC(monoDc);
        DeleteObject(one);
        SelectObject(mem, old);
        DeleteObject(ddb);
        DeleteDC(mem);
    }
    DeleteObject(pal);
}

TEST_F(PaletteTest, BackgroundRealisationChangesNothingAndMapsToTheNearest) {
    const std::vector<PALETTEENTRY> before = SystemPalette();
    LogPalette p(2);
    p[0] = PALETTEENTRY{250, 5, 5, PC_NOCOLLAPSE}; // nearest: static red (249)
    p[1] = PALETTEENTRY{0, 0, 120, 0};             // nearest: dark blue (4)
    HPALETTE pal = CreatePalette(p.get());
    EXPECT_EQ(RealizeIn(screen, pal, TRUE), 0u);
    const std::vector<PALETTEENTRY> after = SystemPalette();
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(Same(after[i], before[i])) << i;
    EXPECT_EQ(GetNearestColor(screen, PALETTEINDEX(0)), RGB(255, 0, 0));
    EXPECT_EQ(GetNearestColor(screen, PALETTEINDEX(1)), RGB(0, 0, 0x80));
    DeleteObject(pal);
}

TEST_F(PaletteTest, AnimationChangesReservedEntriesOnTheScreenAtOnce) {
    HPALETTE pal = TitleStylePalette(PC_RESERVED);
    RealizeIn(screen, pal);
    const int presents = backend->PresentCount();
    std::vector<PALETTEENTRY> grey(236, PALETTEENTRY{128, 128, 128, PC_RESERVED});
    ASSERT_TRUE(AnimatePalette(pal, 10, 236, grey.data()));
    EXPECT_GT(backend->PresentCount(), presents);
    EXPECT_EQ(backend->FramePalette()[50 * 3], 128);
    EXPECT_TRUE(Same(SystemPalette()[245], grey[0]));
    EXPECT_FALSE(Same(SystemPalette()[246], grey[0])); // static colours never move
    PALETTEENTRY e{};
    GetPaletteEntries(pal, 50, 1, &e);
    EXPECT_EQ(e.peRed, 128);
    EXPECT_EQ(e.peFlags, PC_RESERVED);

    // Entries without PC_RESERVED do not animate; a palette that does not hold
    // the system entries changes only itself.
    HPALETTE plain = TitleStylePalette();
    PALETTEENTRY white{255, 255, 255, 0};
    AnimatePalette(plain, 50, 1, &white);
    GetPaletteEntries(plain, 50, 1, &e);
    EXPECT_TRUE(Same(e, Colour(50)));
    HPALETTE other = TitleStylePalette(PC_RESERVED);
    AnimatePalette(other, 50, 1, &white);
    EXPECT_EQ(SystemPalette()[50].peRed, 128);
    EXPECT_FALSE(AnimatePalette(pal, 300, 1, &white));
    for (HPALETTE h : {pal, plain, other})
        DeleteObject(h);
}

// Realised again, a palette maps as before while neither it nor the system
// palette changed, and afresh once either did.
TEST_F(PaletteTest, RealisingAgainFollowsChangesToThePaletteAndToTheSystemPalette) {
    HPALETTE pal = TitleStylePalette(PC_RESERVED);
    EXPECT_EQ(RealizeIn(screen, pal), 236u);
    EXPECT_EQ(RealizeIn(screen, pal), 0u);

    // An entry of its own changed: the system entry it holds follows.
    const PALETTEENTRY red{200, 10, 10, PC_RESERVED};
    ASSERT_EQ(SetPaletteEntries(pal, 100, 1, &red), 1u);
    EXPECT_EQ(RealizeIn(screen, pal), 1u);
    EXPECT_TRUE(Same(SystemPalette()[100], red));

    // Animated, the screen shows the colour already: nothing changes.
    const PALETTEENTRY grey{128, 128, 128, PC_RESERVED};
    ASSERT_TRUE(AnimatePalette(pal, 60, 1, &grey));
    EXPECT_EQ(RealizeIn(screen, pal), 0u);
    EXPECT_TRUE(Same(SystemPalette()[60], grey));

    // Another palette took the entries: this one takes them back.
    HPALETTE other = TitleStylePalette();
    EXPECT_EQ(RealizeIn(screen, other), 2u);
    EXPECT_TRUE(Same(SystemPalette()[100], Colour(100)));
    EXPECT_EQ(RealizeIn(screen, pal), 2u);
    EXPECT_TRUE(Same(SystemPalette()[100], red));
    EXPECT_TRUE(Same(SystemPalette()[60], grey));
    for (HPALETTE h : {pal, other})
        DeleteObject(h);
}

TEST_F(PaletteTest, NearestIndexIsTheFirstAtTheLeastSquaredDistance) {
    LogPalette p(5);
    p[0] = PALETTEENTRY{10, 10, 10, 0};
    p[1] = PALETTEENTRY{20, 20, 20, 0};
    p[2] = PALETTEENTRY{20, 20, 20, 0};
    p[3] = PALETTEENTRY{200, 0, 0, 0};
    p[4] = PALETTEENTRY{255, 0, 0, PC_EXPLICIT};     // names system entry 255: white
    HPALETTE pal = CreatePalette(p.get());
    const struct {
        COLORREF colour;
        UINT expected;
    } cases[] = {
        {RGB(15, 15, 15), 0},    // a tie between 0 and 1: the first
        {RGB(20, 20, 20), 1},    // exact twice: the first
        {RGB(16, 16, 16), 1},
        {RGB(255, 0, 0), 3},
        {PALETTERGB(190, 10, 0), 3},
        {PALETTEINDEX(2), 2},
        {RGB(250, 250, 250), 4}, // an explicit entry matches as the system colour it names
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNearestPaletteIndex(pal, c.colour), c.expected) << std::hex << c.colour;
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), CLR_INVALID);
    WORD count = 0;
    EXPECT_EQ(GetObjectA(pal, 2, &count), 2);
    EXPECT_EQ(count, 5);
    DeleteObject(pal);
}

// Against a colour table: the first entry of the colour wherever it lies
// (the reserved byte aside), else the first at the least distance.
TEST_F(PaletteTest, ATableMatchesTheFirstEntryOfTheColourOrTheNearest) {
    std::vector<RGBQUAD> table(40);
    for (int i = 0; i < 40; ++i)
        table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(2 * i), 100, 0};
    table[3] = table[35] = RGBQUAD{1, 2, 3, 0};
    table[20] = table[21] = RGBQUAD{7, 8, 9, 0xFF};
    table[39] = RGBQUAD{250, 250, 250, 0};
    const struct {
        RGBQUAD colour;
        int count;
        int expected;
    } cases[] = {
        {RGBQUAD{1, 2, 3, 0}, 40, 3},          // twice, in the first block: the first
        {RGBQUAD{1, 2, 3, 0}, 3, 1},           // not among the first three: the nearest
        {RGBQUAD{7, 8, 9, 0}, 40, 20},         // in the second block, whatever the reserved byte
        {RGBQUAD{250, 250, 250, 0}, 40, 39},   // in the tail past the last whole block
        {RGBQUAD{249, 250, 250, 0}, 40, 39},   // nowhere: the nearest
        {RGBQUAD{0, 0, 100, 0}, 40, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::gdi::NearestIn(table.data(), c.count, c.colour), c.expected)
            << int{c.colour.rgbBlue} << " " << c.count;
}

TEST_F(PaletteTest, ColoursResolveAgainstTheSelectedSectionOrTheDCsPalette) {
    std::vector<RGBQUAD> table = gditest::GreyRamp();
    Dib d(1, 1, true, table);
    EXPECT_EQ(GetNearestColor(d.dc, PALETTERGB(101, 99, 100)), RGB(100, 100, 100));
    EXPECT_EQ(GetNearestColor(d.dc, RGB(3, 3, 4)), RGB(3, 3, 3));
    // On the screen: plain RGB colours among the static colours, palette-relative
    // ones through the selected palette.
    EXPECT_EQ(GetNearestColor(screen, RGB(250, 10, 10)), RGB(255, 0, 0));
    HPALETTE pal = TitleStylePalette();
    RealizeIn(screen, pal);
    const PALETTEENTRY c = Colour(120);
    EXPECT_EQ(GetNearestColor(screen, PALETTERGB(c.peRed, c.peGreen, c.peBlue)), RGB(c.peRed, c.peGreen, c.peBlue));
    EXPECT_NE(GetNearestColor(screen, RGB(c.peRed, c.peGreen, c.peBlue)), RGB(c.peRed, c.peGreen, c.peBlue));
    DeleteObject(pal);
}

TEST_F(PaletteTest, PaletteIndexDIBsGoThroughTheDCsPalette) {
    HPALETTE pal = TitleStylePalette();
    SelectPalette(screen, pal, FALSE);
    RealizePalette(screen);
    struct {
        BITMAPINFOHEADER header{};
        WORD indices[256];
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 3;
    info.header.biHeight = 1;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    for (int i = 0; i < 256; ++i)
        info.indices[i] = static_cast<WORD>(255 - i);
    const uint8_t bits[4] = {0, 100, 250, 0};
    HBITMAP ddb = CreateDIBitmap(screen, &info.header, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(&info),
                                 DIB_PAL_COLORS);
    ASSERT_NE(ddb, nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, ddb);
    Dib probe(3, 1, true);
    WinGBitBlt(probe.dc, 0, 0, 3, 1, mem, 0, 0);
    EXPECT_EQ(probe.Picture(), (std::vector<uint8_t>{255, 155, 5}));

    // Captured back with DIB_PAL_COLORS, pixels passed through the colour table
    // name the palette's entries.
    SelectPalette(mem, pal, FALSE);
    struct {
        BITMAPINFOHEADER header{};
        WORD indices[256];
    } capture;
    capture.header.biSize = sizeof capture.header;
    capture.header.biWidth = 3;
    capture.header.biHeight = 1;
    capture.header.biPlanes = 1;
    capture.header.biBitCount = 8;
    uint8_t captured[4] = {};
    ASSERT_EQ(GetDIBits(mem, ddb, 0, 1, captured, reinterpret_cast<BITMAPINFO*>(&capture), DIB_PAL_COLORS), 1);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(capture.indices[captured[x]], 255 - bits[x]) << x;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(ddb);
    DeleteObject(pal);
}

TEST_F(PaletteTest, WindowsHearOfPaletteChangesAndOfTheHostGainingFocus) {
    HWND a = gditest::MakeWindow("PaletteA", 0, 0, 50, 50, nullptr, Recorder);
    HWND b = gditest::MakeWindow("PaletteB", 60, 0, 50, 50, nullptr, Recorder);
    HPALETTE pal = TitleStylePalette();
    HDC dc = GetDC(a);
    EXPECT_GT(RealizeIn(dc, pal), 0u);
    EXPECT_EQ(g_Messages, (std::vector<UINT>{WM_PALETTECHANGED, WM_PALETTECHANGED}));
    EXPECT_EQ(g_Params, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(a), reinterpret_cast<WPARAM>(a)}));
    g_Messages.clear();
    RealizeIn(dc, pal); // nothing changed: nobody hears
    RealizeIn(dc, pal, TRUE);
    EXPECT_TRUE(g_Messages.empty());
    ReleaseDC(a, dc);

    SetForegroundWindow(b);
    platform::InputEvent focus;
    focus.kind = platform::InputEvent::Kind::FocusGained;
    backend->QueueInput(focus);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(g_Messages, (std::vector<UINT>{WM_QUERYNEWPALETTE}));
    DeleteObject(pal);
}

} // namespace
