#include "platform/Screen.h"

#include "platform/backend.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::screen {
namespace {

// The 20 static colours of a 256-colour display: 10 at each end.
constexpr uint8_t kStaticLow[10][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
};
constexpr uint8_t kStaticHigh[10][3] = {
    {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

constexpr uint8_t kFrameIndex = 7;      // light grey
constexpr uint8_t kCaptionIndex = 4;    // dark blue
constexpr uint8_t kBackgroundIndex = 0; // black: no desktop shows around the title

struct State {
    std::vector<uint8_t> pixels;
    uint8_t palette[256 * 3];
    bool dirty = true;
    bool presented = false;
    uint32_t lastPresent = 0; // on the backend's clock
    State() { Reset(); }
    void Reset() {
        pixels.assign(static_cast<size_t>(metrics::kScreenWidth) * metrics::kScreenHeight, kBackgroundIndex);
        std::memset(palette, 0, sizeof palette);
        for (int i = 0; i < 10; ++i) {
            std::memcpy(palette + i * 3, kStaticLow[i], 3);
            std::memcpy(palette + (246 + i) * 3, kStaticHigh[i], 3);
        }
        dirty = true;
        presented = false;
        lastPresent = 0;
    }
};

constexpr uint32_t kFrameInterval = 16; // milliseconds

State& S() {
    static State state;
    return state;
}

// Fills a rectangle except where the given rectangles (the windows above) cover it.
void FillUncovered(const RECT& r, uint8_t index, const RECT* above, size_t count) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (count == 0) {
        FillRect(r, index);
        return;
    }
    const RECT& a = above[0];
    if (a.right <= r.left || a.left >= r.right || a.bottom <= r.top || a.top >= r.bottom) {
        FillUncovered(r, index, above + 1, count - 1);
        return;
    }
    const LONG top = std::max(r.top, a.top), bottom = std::min(r.bottom, a.bottom);
    FillUncovered(RECT{r.left, r.top, r.right, top}, index, above + 1, count - 1);
    FillUncovered(RECT{r.left, bottom, r.right, r.bottom}, index, above + 1, count - 1);
    FillUncovered(RECT{r.left, top, std::max(r.left, a.left), bottom}, index, above + 1, count - 1);
    FillUncovered(RECT{std::min(r.right, a.right), top, r.right, bottom}, index, above + 1, count - 1);
}

void DrawFrame(const Window& w, const RECT* above, size_t count) {
    const RECT client = windows::ClientRectOnScreen(w);
    const RECT outer = w.rect;
    FillUncovered(RECT{outer.left, outer.top, outer.right, client.top}, kFrameIndex, above, count);
    FillUncovered(RECT{outer.left, client.bottom, outer.right, outer.bottom}, kFrameIndex, above, count);
    FillUncovered(RECT{outer.left, client.top, client.left, client.bottom}, kFrameIndex, above, count);
    FillUncovered(RECT{client.right, client.top, outer.right, client.bottom}, kFrameIndex, above, count);
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        FillUncovered(RECT{client.left, client.top - metrics::kCaptionHeight, client.right, client.top - 1},
                      kCaptionIndex, above, count);
}

// Frames of the visible top-level windows, from the bottom of the Z order up,
// each kept off the windows above it.
void DrawFrames() {
    std::vector<const Window*> shown;
    std::vector<RECT> rects;
    for (HWND h : windows::TopLevel()) {
        const Window* w = windows::Find(h);
        if (w == nullptr || !(w->style & WS_VISIBLE) || w->minimized)
            continue;
        shown.push_back(w);
        rects.push_back(w->rect);
    }
    for (size_t i = shown.size(); i-- > 0;)
        DrawFrame(*shown[i], rects.data(), i);
}

} // namespace

uint8_t* Pixels() { return S().pixels.data(); }
int Width() { return metrics::kScreenWidth; }
int Height() { return metrics::kScreenHeight; }
int Stride() { return metrics::kScreenWidth; }
uint8_t* SystemPalette() { return S().palette; }

void FillRect(const RECT& rect, uint8_t index) {
    const int l = std::max<int>(0, rect.left), t = std::max<int>(0, rect.top);
    const int r = std::min<int>(Width(), rect.right), b = std::min<int>(Height(), rect.bottom);
    for (int y = t; y < b; ++y)
        if (l < r)
            std::memset(Pixels() + y * Stride() + l, index, static_cast<size_t>(r - l));
    S().dirty = true;
}

void MarkDirty() { S().dirty = true; }

void NoteDrawn() {
    S().dirty = true;
    if (!S().presented || CurrentBackend().Now() - S().lastPresent >= kFrameInterval)
        PresentIfDirty();
}

void PresentIfDirty() {
    if (!S().dirty)
        return;
    DrawFrames();
    S().dirty = false;
    ScreenFrame frame;
    frame.pixels = Pixels();
    frame.width = Width();
    frame.height = Height();
    frame.stride = Stride();
    frame.palette = SystemPalette();
    S().presented = true;
    S().lastPresent = CurrentBackend().Now();
    CurrentBackend().Present(frame);
}

void ResetForTesting() { S().Reset(); }

} // namespace platform::screen
