// A clean platform and engine for the graphics tests: settings of the test's
// own (WinG on unless "TestSwitch=1"), a title palette realised on the screen,
// and the pool of four DCs the title opening makes.
#pragma once

#include "graphics/VZCDCPool.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfxtest {

// The colour of entry i of the test's title palette: unlike any static colour.
inline PALETTEENTRY TitleColor(int i) {
    return PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>((i * 7) & 0xFF), 0};
}

// A LOGPALETTE of n entries.
struct LogPalette {
    std::vector<uint8_t> storage;
    explicit LogPalette(size_t n) : storage(4 + 4 * n, 0) {
        get()->palVersion = 0x300;
        get()->palNumEntries = static_cast<WORD>(n);
    }
    LOGPALETTE* get() { return reinterpret_cast<LOGPALETTE*>(storage.data()); }
    PALETTEENTRY& operator[](size_t i) { return get()->palPalEntry[i]; }
};

// As the title builds its palette on a 256-colour display: the static colours
// as PC_EXPLICIT entries, its own colours PC_NOCOLLAPSE.
inline HPALETTE MakeTitlePalette() {
    LogPalette p(256);
    for (int i = 0; i < 256; ++i) {
        if (i < 10 || i >= 246)
            p[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, PC_EXPLICIT};
        else {
            p[i] = TitleColor(i);
            p[i].peFlags = PC_NOCOLLAPSE;
        }
    }
    return CreatePalette(p.get());
}

// A title palette of MakeTitlePalette as the title opening leaves it: the
// current palette, realised on the screen, with the pool of four DCs. The
// caller deletes it.
inline HPALETTE UseTitlePalette() {
    HPALETTE palette = MakeTitlePalette();
    SetCurrentPalette(palette, 1);
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
    GetDCPool().Create(4);
    return palette;
}

inline std::vector<PALETTEENTRY> SystemPalette() {
    std::vector<PALETTEENTRY> e(256);
    GetSystemPaletteEntries(nullptr, 0, 256, e.data());
    return e;
}

inline bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

inline uint8_t ScreenAt(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }

// An image's pixels by picture row (0 at the top), whatever its row order.
struct ImageView {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 1;
    bool topDown = false;
    explicit ImageView(const VZCImage& image) {
        BITMAP bm{};
        GetObjectA(image.GetHandle(), sizeof bm, &bm);
        bits = static_cast<uint8_t*>(bm.bmBits);
        width = bm.bmWidth;
        height = bm.bmHeight;
        bytesPerPixel = bm.bmBitsPixel / 8;
        topDown = image.IsTopDown() != 0;
    }
    int Stride() const { return (width * bytesPerPixel + 3) & ~3; }
    uint8_t* Row(int y) const { return bits + (topDown ? y : height - 1 - y) * Stride(); }
    uint8_t& At(int x, int y) const { return Row(y)[x * bytesPerPixel]; }
    void Fill(uint8_t v) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = v;
    }
    // Every pixel its own value: 1 + (x + 16 y) mod 200.
    void FillNumbered() const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = Numbered(x, y);
    }
    static uint8_t Numbered(int x, int y) { return static_cast<uint8_t>(1 + (x + 16 * y) % 200); }
};

class GraphicsTest : public ::testing::Test {
protected:
    explicit GraphicsTest(const std::string& settings = "") : m_Engine(settings) { m_Palette = UseTitlePalette(); }
    ~GraphicsTest() override {
        GetDCPool().Destroy();
        SetCurrentPalette(nullptr, 1);
    }

    EngineSetup m_Engine;
    HPALETTE m_Palette = nullptr;
};

// The same without WinG: every pixel operation takes its GDI form.
class GraphicsGdiTest : public GraphicsTest {
protected:
    GraphicsGdiTest() : GraphicsTest("TestSwitch=1\r\n") {}
};

} // namespace gfxtest
