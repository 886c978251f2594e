/*
 * Checks the palette helpers: reading packed DIB headers, building palettes from DIBs, raw blocks
 * and the screen, fading animatable palettes, and making colour remap tables and index DIBs.
 * PackedDib and the block lambda build input bytes by hand, and Entries reads a palette back.
 * AnimatedOnScreen makes the reserved identity palette that each fade test steps. Each
 * PaletteFadeStep call moves the palette one step and returns 0 once nothing is left to move, so
 * the fade loops count calls and cap them to catch a fade that never ends.
 */
#include "graphics/VZCPalette.h"

#include "GraphicsFixture.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::LogPalette;
using gfxtest::SameColor;
using gfxtest::SystemPalette;
using gfxtest::TitleColor;

namespace {

// A packed DIB header with a colour table of n entries (i, 255 - i, 7 i).
struct PackedDib {
    // The bytes hold the header, the colour table and 16 bytes for the 4 by 4 8-bit pixels, all
    // zeroed.
    std::vector<uint8_t> bytes;
    explicit PackedDib(int bits, DWORD clrUsed, int tableEntries) : bytes(40 + 4 * tableEntries + 16, 0) {
        auto* h = Header();
        h->biSize = 40;
        h->biWidth = 4;
        h->biHeight = 4;
        h->biPlanes = 1;
        h->biBitCount = static_cast<WORD>(bits);
        h->biClrUsed = clrUsed;
        auto* table = reinterpret_cast<RGBQUAD*>(bytes.data() + 40);
        for (int i = 0; i < tableEntries; ++i) {
            const PALETTEENTRY c = TitleColor(i);
            // Entry i holds TitleColor(i), stored in RGBQUAD's blue, green, red order.
            table[i] = RGBQUAD{c.peBlue, c.peGreen, c.peRed, 0};
        }
    }
    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
};

std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
    // Called with no buffer, GetPaletteEntries gives the palette's entry count, which sizes the
    // vector for the second call.
    std::vector<PALETTEENTRY> e(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(e.size()), e.data());
    return e;
}

TEST(DibHeaderTest, ColourCountsAreBounded) {
    const struct {
        int bits;
        DWORD clrUsed;
        size_t block;
        uint16_t count;
    } cases[] = {
        {1, 0, SIZE_MAX, 2},   {4, 0, SIZE_MAX, 16},  {8, 0, SIZE_MAX, 256}, {24, 0, SIZE_MAX, 0},
        {8, 20, SIZE_MAX, 20}, {4, 200, SIZE_MAX, 16}, {8, 70000, SIZE_MAX, 256}, {24, 300, SIZE_MAX, 256},
        {8, 0, 40 + 4 * 10, 10}, {8, 0, 20, 0},        {16, 0, SIZE_MAX, 0},
    };
    // Without biClrUsed the count is 2 to the bit depth up to 8 bits, and 0 above that. A
    // biClrUsed value is capped at 2 to the bit depth, or at 256 for deeper images. The block size
    // caps it too: 80 bytes leave room for (80 - 40) / 4 = 10 entries, and 20 bytes, less than a
    // header, give 0.
    for (const auto& c : cases) {
        PackedDib dib(c.bits, c.clrUsed, 0);
        EXPECT_EQ(DibNumColors(dib.Header(), c.block), c.count) << c.bits << " bits, " << c.clrUsed << " used";
    }
    PackedDib dib(8, 16, 16);
    dib.Header()->biHeight = -7;
    // The bits follow the header and the 16 four-byte table entries, so they start 40 + 64 bytes
    // in.
    EXPECT_EQ(DibBits(dib.Header()), dib.bytes.data() + 40 + 64);
    EXPECT_EQ(DibWidth(dib.Header()), 4);
    // The height is reported without sign.
    EXPECT_EQ(DibHeight(dib.Header()), 7);
    EXPECT_EQ(DibNumColors(nullptr), 0);
}

class VZCPaletteTest : public GraphicsTest {};

TEST_F(VZCPaletteTest, DibPalettesKeepTheStaticColours) {
    PackedDib full(8, 0, 256);
    // In a 256-colour DIB the ten entries at each end become PC_EXPLICIT, whose low byte names the
    // system index and so equals i. The rest keep the DIB's colours as PC_NOCOLLAPSE.
    HPALETTE palette = CreateDibPalette(full.Header());
    ASSERT_NE(palette, nullptr);
    const auto e = Entries(palette);
    ASSERT_EQ(e.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246) {
            EXPECT_EQ(e[i].peFlags, PC_EXPLICIT) << i;
            EXPECT_EQ(e[i].peRed, i);
        } else {
            EXPECT_EQ(e[i].peFlags, PC_NOCOLLAPSE) << i;
            EXPECT_TRUE(SameColor(e[i], TitleColor(i))) << i;
        }
    }
    DeleteObject(palette);

    PackedDib sixteen(4, 0, 16);
    // A 16-colour DIB is taken as it is, with flags 0.
    palette = CreateDibPalette(sixteen.Header());
    const auto small = Entries(palette);
    ASSERT_EQ(small.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(small[i].peFlags, 0);
        EXPECT_TRUE(SameColor(small[i], TitleColor(i)));
    }
    DeleteObject(palette);

    PackedDib trueColor(24, 0, 0);
    // A 24-bit DIB has no table and gives no palette.
    EXPECT_EQ(CreateDibPalette(trueColor.Header()), nullptr);
    EXPECT_EQ(PaletteEntryCount(nullptr), 0);
    // A resource bitmap hidden for the test makes LoadResourcePalette return null.
    platform::HideResourceBitmapForTesting(1907);
    EXPECT_EQ(LoadResourcePalette(1907), nullptr);
}

TEST_F(VZCPaletteTest, BlockPalettesTakeTheirEntriesAsTheyAreAndRefuseShortBlocks) {
    // Version 0x300, then n entries (i, 2 i, 3 i, flags 4), little-endian.
    const auto block = [](int count, size_t entries) {
        // Version 0x300 is written as bytes 0x00, 0x03, followed by the 16-bit count and then four
        // bytes per entry.
        std::vector<uint8_t> bytes(4 + 4 * entries);
        bytes[1] = 0x03;
        bytes[2] = static_cast<uint8_t>(count & 0xFF);
        bytes[3] = static_cast<uint8_t>(count >> 8);
        for (size_t i = 0; i < entries; ++i) {
            bytes[4 + 4 * i] = static_cast<uint8_t>(i);
            bytes[5 + 4 * i] = static_cast<uint8_t>(2 * i);
            bytes[6 + 4 * i] = static_cast<uint8_t>(3 * i);
            bytes[7 + 4 * i] = PC_NOCOLLAPSE;
        }
        return bytes;
    };
    // This is the same block with the version's high byte changed.
    std::vector<uint8_t> oddVersion = block(4, 4);
    oddVersion[1] = 2;
    const struct {
        const char* why;
        std::vector<uint8_t> bytes;
        int entries; // 0: refused
    } cases[] = {
        {"four entries", block(4, 4), 4},
        {"the whole palette", block(256, 256), 256},
        {"bytes beyond the entries", [&] { auto b = block(2, 2); b.push_back(9); return b; }(), 2},
        {"no block", {}, 0},
        {"a header cut short", {0x00, 0x03, 0x04}, 0},
        {"no entries", block(0, 0), 0},
        {"more entries than a palette holds", block(257, 257), 0},
        {"fewer entries than its count", block(4, 3), 0},
        {"one entry cut short", [&] { auto b = block(4, 4); b.pop_back(); return b; }(), 0},
        {"another version", oddVersion, 0},
    };
    // A block is accepted only with version 0x300, a count from 1 to 256 and at least 4 + 4 *
    // count bytes. Trailing bytes are ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty case passes a null pointer.
        HPALETTE palette = CreateBlockPalette(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
        EXPECT_EQ(PaletteEntryCount(palette), c.entries);
        if (palette == nullptr)
            continue;
        const auto e = Entries(palette);
        ASSERT_EQ(e.size(), static_cast<size_t>(c.entries));
        // The last entry matches its bytes; for 256 entries its blue is 3 * 255 cut to a byte,
        // just as the block stored it.
        EXPECT_EQ(e.back().peRed, static_cast<BYTE>(c.entries - 1));
        EXPECT_EQ(e.back().peBlue, static_cast<BYTE>(3 * (c.entries - 1)));
        EXPECT_EQ(e.back().peFlags, PC_NOCOLLAPSE);
        DeleteObject(palette);
    }
    // A block at an odd address is read all the same.
    std::vector<uint8_t> shifted = block(4, 4);
    shifted.insert(shifted.begin(), 0);
    // Starting one byte into the vector puts the block at an odd address.
    HPALETTE palette = CreateBlockPalette(shifted.data() + 1, shifted.size() - 1);
    EXPECT_EQ(PaletteEntryCount(palette), 4);
    DeleteObject(palette);
}

// Realising the title palette gives its colours the free entries in order and
// leaves the 20 static colours as they were.
TEST(VZCPaletteRealiseTest, TheTitlePaletteKeepsTheStaticColours) {
    // Resets the platform state before the system palette is read.
    platform::ResetForTesting();
    const auto before = SystemPalette();
    HPALETTE palette = gfxtest::MakeTitlePalette();
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, palette, FALSE);
    // RealizePalette returns how many entries were mapped: the 236 between the ten static colours
    // at each end.
    EXPECT_EQ(RealizePalette(screen), 236u);
    ReleaseDC(nullptr, screen);
    const auto after = SystemPalette();
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246)
            EXPECT_TRUE(SameColor(after[i], before[i])) << i;
        else
            EXPECT_TRUE(SameColor(after[i], TitleColor(i))) << i;
    }
    DeleteObject(palette);
}

TEST_F(VZCPaletteTest, IdentityPalettesReserveTheFreeEntries) {
    HDC screen = GetDC(nullptr);
    // Built from the screen with no source palette, entries 10 to 245 (start 10, count 236) are
    // PC_RESERVED copies of the system palette, so they can be animated. The ends are PC_EXPLICIT.
    HPALETTE identity = CreateIdentityPalette(screen, nullptr, 10, 236);
    ASSERT_NE(identity, nullptr);
    const auto system = SystemPalette();
    const auto e = Entries(identity);
    ASSERT_EQ(e.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const bool fixed = i < 10 || i >= 246;
        EXPECT_EQ(e[i].peFlags, fixed ? PC_EXPLICIT : PC_RESERVED) << i;
        if (fixed)
            EXPECT_EQ(e[i].peRed, i);
        else
            EXPECT_TRUE(SameColor(e[i], system[i])) << i;
    }
    // Realised, every entry is the system entry of the same index.
    SelectPalette(screen, identity, FALSE);
    RealizePalette(screen);
    EXPECT_EQ(GetNearestColor(screen, PALETTEINDEX(100)), GetNearestColor(screen, PALETTERGB(100, 155, 188)));
    const auto realised = SystemPalette();
    for (int i = 10; i < 246; ++i)
        EXPECT_TRUE(SameColor(realised[i], system[i])) << i;

    // From a palette: a run past the palette's end stops at it.
    HPALETTE fromPalette = CreateIdentityPalette(screen, m_Palette, 10, 400);
    const auto f = Entries(fromPalette);
    EXPECT_EQ(f[245].peFlags, PC_RESERVED);
    EXPECT_EQ(f[246].peFlags, PC_EXPLICIT);
    EXPECT_TRUE(SameColor(f[50], TitleColor(50)));
    ReleaseDC(nullptr, screen);
    DeleteObject(identity);
    DeleteObject(fromPalette);
}

// An animatable copy of the title palette on the screen, as the fades use it.
HPALETTE AnimatedOnScreen() {
    // Makes a reserved copy of the title palette, realised on the screen so fade steps show there;
    // the caller deletes it.
    HDC screen = GetDC(nullptr);
    HPALETTE identity = CreateIdentityPalette(screen, GetTitlePalette(), 10, 236);
    SelectPalette(screen, identity, FALSE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
    return identity;
}

TEST_F(VZCPaletteTest, AFadeToBlackMovesEveryChannelEachStepAndEnds) {
    HPALETTE palette = AnimatedOnScreen();
    const auto statics = SystemPalette();
    auto previous = Entries(palette);
    int calls = 0;
    while (PaletteFadeStep(palette, nullptr, RGB(0, 0, 0), 5, kFadeToColor)) {
        // A cap of 256 calls stops a fade that never ends.
        ASSERT_LT(++calls, 256) << "the fade does not end";
        const auto now = Entries(palette);
        for (int i = 10; i < 246; ++i) {
            const BYTE before[3] = {previous[i].peRed, previous[i].peGreen, previous[i].peBlue};
            const BYTE after[3] = {now[i].peRed, now[i].peGreen, now[i].peBlue};
            for (int k = 0; k < 3; ++k) {
                // Every channel above 0 must fall on each call, and a channel at 0 stays there.
                if (before[k] > 0)
                    EXPECT_LT(after[k], before[k]) << "entry " << i;
                else
                    EXPECT_EQ(after[k], 0);
            }
        }
        previous = now;
    }
    // Entry 73's blue is 255: at a fifty-second of the distance plus one a
    // step, it takes 116 calls to reach 0.
    EXPECT_EQ(calls, 116);
    const auto end = SystemPalette();
    // The ten entries at each end keep the static colours, and every reserved entry ends black.
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246)
            EXPECT_TRUE(SameColor(end[i], statics[i])) << i;
        else
            EXPECT_TRUE(SameColor(end[i], PALETTEENTRY{0, 0, 0, 0})) << i;
    }
    // Already at its target: nothing moves and the screen is not touched.
    const int presents = m_Engine.Backend().PresentCount();
    EXPECT_EQ(PaletteFadeStep(palette, nullptr, RGB(0, 0, 0), 5, kFadeToColor), 0);
    EXPECT_EQ(m_Engine.Backend().PresentCount(), presents);
    DeleteObject(palette);
}

TEST_F(VZCPaletteTest, StepCountsOfZeroOrLessActAsOne) {
    for (int steps : {0, -5, 1}) {
        SCOPED_TRACE(steps);
        HPALETTE palette = AnimatedOnScreen();
        int calls = 0;
        while (PaletteFadeStep(palette, nullptr, RGB(255, 255, 255), steps, kFadeToColor))
            ASSERT_LT(++calls, 256);
        // With one step each call moves a channel by one: as many calls as the
        // farthest channel (entry 183's blue, 1) is from white.
        EXPECT_EQ(calls, 254);
        const auto e = Entries(palette);
        // Every reserved entry ends pure white.
        for (int i = 10; i < 246; ++i)
            EXPECT_TRUE(SameColor(e[i], PALETTEENTRY{255, 255, 255, 0})) << i;
        DeleteObject(palette);
    }
}

TEST_F(VZCPaletteTest, AFadeTowardAPaletteReachesIt) {
    HPALETTE palette = AnimatedOnScreen();
    LogPalette lp(256);
    // Target entry i is red 255 - i, green i, blue 128.
    for (int i = 0; i < 256; ++i)
        lp[i] = PALETTEENTRY{static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 128, 0};
    HPALETTE target = CreatePalette(lp.get());
    int calls = 0;
    // With 20 steps the fade must reach the target palette within 600 calls.
    while (PaletteFadeStep(palette, target, 0, 20, kFadeToPalette))
        ASSERT_LT(++calls, 600);
    const auto e = Entries(palette);
    for (int i = 10; i < 246; ++i)
        EXPECT_TRUE(SameColor(e[i], lp[i])) << i;
    // No target palette: nothing to move toward.
    EXPECT_EQ(PaletteFadeStep(palette, nullptr, 0, 20, kFadeToPalette), 0);
    // The title palette's entries are not reserved: they cannot be animated.
    EXPECT_EQ(PaletteFadeStep(m_Palette, nullptr, RGB(0, 0, 0), 5, kFadeToColor), 0);
    // A null palette is refused.
    EXPECT_EQ(PaletteFadeStep(nullptr, nullptr, 0, 5, kFadeToColor), 0);
    DeleteObject(palette);
    DeleteObject(target);
}

// A fade as the screen transitions run it: a step, then a wait on the
// virtual clock; the screen shows each step as it happens.
TEST_F(VZCPaletteTest, AFadeShowsEachStepOnTheScreenInVirtualTime) {
    HPALETTE palette = AnimatedOnScreen();
    // Sleep advances the virtual clock, so the ticks passed equal 15 for each step shown.
    const DWORD start = GetTickCount();
    std::vector<int> shown;
    while (PaletteFadeStep(palette, nullptr, RGB(0, 0, 0), 5, kFadeToColor)) {
        shown.push_back(m_Engine.Backend().FramePalette()[100 * 3]); // red of entry 100
        Sleep(15);
    }
    EXPECT_EQ(GetTickCount() - start, 15u * shown.size());
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.front(), 100);
    // Read backward the values rise, so entry 100's red never climbs, and it ends at 0.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(shown.back(), 0);
    DeleteObject(palette);
}

TEST_F(VZCPaletteTest, PaletteColoursGoIntoAnImagesColourTable) {
    VZCOffscreenCanvas canvas(4, 4);
    // All 256 palette entries are written into the canvas's colour table, and the count written is
    // returned.
    EXPECT_EQ(CopyPaletteToImage(canvas.GetDC(), m_Palette, 0, 256), 256u);
    RGBQUAD table[256];
    ASSERT_EQ(GetImageColorTable(canvas.GetDC(), 0, 256, table), 256u);
    const auto system = SystemPalette();
    EXPECT_EQ(table[50].rgbRed, TitleColor(50).peRed);
    EXPECT_EQ(table[50].rgbBlue, TitleColor(50).peBlue);
    // The static entries name system colours and are written as those colours.
    EXPECT_EQ(table[255].rgbGreen, system[255].peGreen);
    EXPECT_EQ(table[3].rgbRed, system[3].peRed);
    // A run from 250 is cut at the table's end, giving 256 - 250 = 6 entries.
    EXPECT_EQ(CopyPaletteToImage(canvas.GetDC(), m_Palette, 250, 100), 6u);
    // A null DC or palette writes nothing.
    EXPECT_EQ(CopyPaletteToImage(nullptr, m_Palette, 0, 4), 0u);
    EXPECT_EQ(CopyPaletteToImage(canvas.GetDC(), nullptr, 0, 4), 0u);
}

TEST_F(VZCPaletteTest, RemapImagePixelsRewritesEveryPixel) {
    uint16_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint16_t>(0xAB00 | (255 - i));
    // Both row orders must have all 15 pixels rewritten.
    for (int16_t height : {5, -5}) {
        VZCOffscreenCanvas canvas(3, height);
        const ImageView view(canvas.GetImage());
        view.FillNumbered();
        EXPECT_EQ(RemapImagePixels(canvas.GetImage(), table), 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(view.At(x, y), 255 - ImageView::Numbered(x, y));
    }
    EXPECT_EQ(RemapImagePixels(VZCImage(), table), 0);
}

TEST_F(VZCPaletteTest, CopyScreenToDibCapturesPaletteIndicesBottomUp) {
    // The rectangle's screen rows are 20, 21 and 22: row 20 gets index 120, row 21 stays 0 and row
    // 22 gets index 9.
    platform::screen::FillRect(RECT{0, 0, 100, 100}, 0);
    platform::screen::FillRect(RECT{10, 20, 15, 21}, 120); // the rectangle's top row
    platform::screen::FillRect(RECT{10, 22, 15, 23}, 9);   // its bottom row, a static colour
    HDC screen = GetDC(nullptr);
    const VZCRect rect(10, 20, 15, 23);
    // With DIB_PAL_COLORS the colour table after the 40-byte header holds 16-bit palette indices,
    // and each pixel byte indexes that table.
    HGLOBAL block = CopyScreenToDib(screen, &rect, m_Palette, 8, BI_RGB, DIB_PAL_COLORS);
    ASSERT_NE(block, nullptr);
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    EXPECT_EQ(h->biWidth, 5);
    EXPECT_EQ(h->biHeight, 3);
    EXPECT_EQ(h->biClrUsed, 256u);
    EXPECT_EQ(h->biSizeImage, 24u); // rows of 8 bytes
    const uint8_t* bits = DibBits(h);
    const auto* indices = reinterpret_cast<const uint16_t*>(reinterpret_cast<uint8_t*>(h) + 40);
    // Bottom-up storage puts screen row 22 at offset 0, row 21 at 8 and row 20 at 16.
    EXPECT_EQ(indices[bits[2 * 8]], 120); // the top row is stored last
    EXPECT_EQ(indices[bits[0]], 9);
    EXPECT_EQ(indices[bits[8]], 0);
    GlobalUnlock(block);
    GlobalFree(block);
    // No rectangle, or one of width 0, gives no block.
    EXPECT_EQ(CopyScreenToDib(screen, nullptr, m_Palette, 8, BI_RGB, DIB_PAL_COLORS), nullptr);
    const VZCRect empty(5, 5, 5, 9);
    EXPECT_EQ(CopyScreenToDib(screen, &empty, m_Palette, 8, BI_RGB, DIB_PAL_COLORS), nullptr);
    ReleaseDC(nullptr, screen);
}

TEST_F(VZCPaletteTest, ColourEffectsKeepWhiteWhereTheyPromise) {
    uint16_t table[256];
    const UINT white = GetNearestPaletteIndex(m_Palette, PALETTERGB(255, 255, 255));
    for (int mode : {2, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(mode);
        // Each mode listed maps index 255 to the palette's nearest white, whatever colours are
        // passed.
        ASSERT_EQ(BuildRemapTable(m_Palette, mode, RGB(200, 30, 30), RGB(90, 90, 90), table), 1);
        EXPECT_EQ(table[255], white);
    }
    // Mode 0 changes no colour.
    ASSERT_EQ(BuildRemapTable(m_Palette, 0, 0, 0, table), 1);
    for (int i = 10; i < 246; ++i)
        EXPECT_EQ(table[i], i);
    // Mode 5 turns everything else into the colour.
    ASSERT_EQ(BuildRemapTable(m_Palette, 5, RGB(0, 0, 0), 0, table), 1);
    EXPECT_EQ(table[100], GetNearestPaletteIndex(m_Palette, PALETTERGB(0, 0, 0)));
}

// Over a palette of pure greys each index maps to the grey it dims to.
TEST_F(VZCPaletteTest, DimmingNeverGivesAGreyLighterThan170) {
    LogPalette lp(256);
    // Entry i is grey level i, so indices and grey levels coincide.
    for (int i = 0; i < 256; ++i)
        lp[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    HPALETTE greys = CreatePalette(lp.get());
    uint16_t table[256];
    // Mode 10 dims each grey to three quarters, capped at 170. Index 200 maps to 150, while index
    // 240 would give 180 and is capped to 170.
    ASSERT_EQ(BuildRemapTable(greys, 10, 0, 0, table), 1);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], std::min(i * 3 / 4, 170)) << i;
    // BuildColorRemap returns a block of kRemapBlockSize bytes holding the same table at
    // kRemapTableOffset.
    HGLOBAL block = BuildColorRemap(greys, nullptr, 10, 0, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), kRemapBlockSize);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes + kRemapTableOffset, table, sizeof table), 0);
    GlobalUnlock(block);
    GlobalFree(block);
    // A map names the entry read for each index.
    uint16_t reversed[256];
    for (int i = 0; i < 256; ++i)
        reversed[i] = static_cast<uint16_t>(255 - i);
    // With the reversed map, index i reads entry 255 - i, and mode 6 gives that entry's index: 0
    // maps to 255 and 200 to 55.
    block = BuildColorRemap(greys, reversed, 6, 0, 0);
    bytes = static_cast<const uint8_t*>(GlobalLock(block));
    const auto* mapped = reinterpret_cast<const uint16_t*>(bytes + kRemapTableOffset);
    EXPECT_EQ(mapped[0], 255);
    EXPECT_EQ(mapped[200], 55);
    GlobalUnlock(block);
    GlobalFree(block);
    DeleteObject(greys);
}

TEST_F(VZCPaletteTest, UnknownEffectsBuildNoTable) {
    uint16_t table[256];
    // Modes 11, 12 and -1 are unknown, so they give no block and 0 from BuildRemapTable.
    for (int mode : {11, 12, -1}) {
        EXPECT_EQ(BuildColorRemap(m_Palette, nullptr, mode, 0, 0), nullptr) << mode;
        EXPECT_EQ(BuildRemapTable(m_Palette, mode, 0, 0, table), 0) << mode;
    }
    // A null palette gives no block either.
    EXPECT_EQ(BuildColorRemap(nullptr, nullptr, 1, 0, 0), nullptr);
}

TEST_F(VZCPaletteTest, PaletteIndexDibs) {
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 9;
    // The block copies the header and follows it with 256 16-bit indices counting from 0 to 255.
    HGLOBAL block = MakePalIndexDib(&header, 256);
    ASSERT_NE(block, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    EXPECT_EQ(reinterpret_cast<const BITMAPINFOHEADER*>(bytes)->biWidth, 9);
    const auto* indices = reinterpret_cast<const uint16_t*>(bytes + 40);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(indices[i], i);
    GlobalUnlock(block);
    GlobalFree(block);
    // No header gives no block.
    EXPECT_EQ(MakePalIndexDib(nullptr, 4), nullptr);
}

} // namespace
