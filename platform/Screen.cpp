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
    std::vector<ScreenFrame::Box> changed; // what may differ from the last present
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
        changed.assign(1, ScreenFrame::Box{0, 0, metrics::kScreenWidth, metrics::kScreenHeight});
    }
    static RECT Whole() { return RECT{0, 0, metrics::kScreenWidth, metrics::kScreenHeight}; }
};

constexpr uint32_t kFrameInterval = 16; // milliseconds

State& S() {
    static State state;
    return state;
}

using Box = ScreenFrame::Box;

int64_t Area(const Box& b) { return int64_t{b.right - b.left} * (b.bottom - b.top); }
bool Holds(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}
Box Around(const Box& a, const Box& b) {
    return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// The changes are kept as a few boxes: a change joins a box when the box
// around both is not much larger than the two, since every box a present
// copies costs about as much as some hundreds of pixels; past the most kept,
// it joins the box that grows least.
constexpr size_t kMostChanged = 16;
constexpr int64_t kJoinSlack = 1024;

void AddChanged(std::vector<Box>& changed, Box box) {
    for (size_t i = 0; i < changed.size();) {
        if (Holds(changed[i], box))
            return;
        if (Holds(box, changed[i]) || Area(Around(changed[i], box)) <= Area(changed[i]) + Area(box) + kJoinSlack) {
            box = Around(changed[i], box);
            changed[i] = changed.back();
            changed.pop_back();
            i = 0; // the larger box may meet one passed before
        } else {
            ++i;
        }
    }
    if (changed.size() < kMostChanged) {
        changed.push_back(box);
        return;
    }
    size_t best = 0;
    for (size_t i = 1; i < changed.size(); ++i)
        if (Area(Around(changed[i], box)) - Area(changed[i]) < Area(Around(changed[best], box)) - Area(changed[best]))
            best = i;
    box = Around(changed[best], box);
    changed[best] = changed.back();
    changed.pop_back();
    AddChanged(changed, box);
}

// Marks an area of the screen changed; the first change after a present
// starts the wait for the next.
State& Touch(const RECT& area) {
    State& s = S();
    if (!s.dirty) {
        s.dirty = true;
        s.dirtySince = CurrentBackend().Now();
    }
    const Box box{std::max<int>(area.left, 0), std::max<int>(area.top, 0),
                  std::min<int>(area.right, metrics::kScreenWidth), std::min<int>(area.bottom, metrics::kScreenHeight)};
    if (box.left < box.right && box.top < box.bottom)
        AddChanged(s.changed, box);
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
    // What changes while the backend shows the frame waits for the next.
    std::vector<ScreenFrame::Box> changed;
    changed.swap(S().changed);
    ScreenFrame frame;
    frame.changed = changed;
    frame.pixels = Pixels();
    frame.width = Width();
    frame.height = Height();
    frame.stride = Stride();
    frame.palette = SystemPalette();
    S().presented = true;
    S().lastPresent = CurrentBackend().Now();
    CurrentBackend().Present(frame);
    if (S().changed.empty()) {
        changed.clear();
        S().changed.swap(changed); // the room stays for the next frame
    }
}

void ResetForTesting() { S().Reset(); }

} // namespace platform::screen
