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

constexpr uint8_t kBackgroundIndex = 0; // black: no desktop shows around the title

struct State {
    std::vector<uint8_t> pixels;
    uint8_t palette[256 * 3];
    bool dirty = true;
    bool presented = false;
    uint32_t lastPresent = 0; // on the backend's clock
    uint32_t dirtySince = 0;  // when drawing first reached the screen after the last present
    RECT changed{};           // what may differ from the last present: a box around every change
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
        dirtySince = 0;
        changed = Whole();
    }
    static RECT Whole() { return RECT{0, 0, metrics::kScreenWidth, metrics::kScreenHeight}; }
};

constexpr uint32_t kFrameInterval = 16; // milliseconds

State& S() {
    static State state;
    return state;
}

// Marks an area of the screen changed; the first change after a present
// starts the wait for the next.
State& Touch(const RECT& area) {
    State& s = S();
    if (!s.dirty) {
        s.dirty = true;
        s.dirtySince = CurrentBackend().Now();
    }
    const RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                 std::min<LONG>(area.right, metrics::kScreenWidth), std::min<LONG>(area.bottom, metrics::kScreenHeight)};
    if (r.left < r.right && r.top < r.bottom) {
        RECT& c = s.changed;
        if (c.left >= c.right || c.top >= c.bottom)
            c = r;
        else
            c = RECT{std::min(c.left, r.left), std::min(c.top, r.top), std::max(c.right, r.right),
                     std::max(c.bottom, r.bottom)};
    }
    return s;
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
    Touch(rect);
}

void MarkDirty() { Touch(State::Whole()); }

void MarkDirty(const RECT& area) { Touch(area); }

void NoteDrawn(const RECT& area) {
    State& s = Touch(area);
    const uint32_t now = CurrentBackend().Now();
    // Drawing done all at one moment (a frame composed between two waits of
    // the message loop) shows whole when the loop waits; drawing that goes on
    // over time shows once a frame's time has passed.
    if (!s.presented || (now != s.dirtySince && now - s.lastPresent >= kFrameInterval))
        PresentIfDirty();
}

void PresentIfDirty() {
    if (!S().dirty)
        return;
    windows::PaintDirtyFrames();
    S().dirty = false;
    ScreenFrame frame;
    const RECT& c = S().changed;
    frame.changed = ScreenFrame::Box{c.left, c.top, c.right, c.bottom};
    S().changed = RECT{};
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
