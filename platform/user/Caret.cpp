// The caret: one for the program, owned by a window, shown when its hide
// count is zero, blinking by inverting the pixels under it.
#include "platform/user/Caret.h"

#include "platform/Screen.h"
#include "platform/backend.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// A single instance serves the whole program. drawn records whether the caret's pixels are
// inverted on the screen right now, so that Erase knows whether to invert them back.
struct CaretState {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{};       // client coordinates
    int hideCount = 0; // shown at 0
    bool drawn = false;
    // Backend clock time at which Tick next flips the caret. It is compared by signed difference,
    // so a wrapping 32-bit clock still works.
    uint32_t nextBlink = 0;
};

CaretState& K() {
    static CaretState state;
    return state;
}

// Flips every byte in the caret's rectangle, clipped to the owner's drawable client region. Doing
// it twice restores the pixels, which is how Erase undoes Draw.
void Invert() {
    auto& k = K();
    Window* w = windows::Find(k.owner);
    if (w == nullptr)
        return;
    const RECT client = windows::ClientRectOnScreen(*w);
    const RECT area{client.left + k.pos.x, client.top + k.pos.y, client.left + k.pos.x + k.width,
                    client.top + k.pos.y + k.height};
    RectList clip = windows::DrawableClientRegion(k.owner);
    clip.Intersect(area);
    for (const RECT& r : clip.Rects())
        for (int y = r.top; y < r.bottom; ++y) {
            // Each screen pixel is one byte here: row y starts at y times the stride, and x
            // indexes bytes directly.
            uint8_t* row = screen::Pixels() + static_cast<size_t>(y) * screen::Stride();
            for (int x = r.left; x < r.right; ++x)
                row[x] = static_cast<uint8_t>(~row[x]);
        }
    screen::MarkDirty();
}

void Erase() {
    if (K().drawn) {
        Invert();
        K().drawn = false;
    }
}

// Shows the caret at once and starts the blink over.
void Draw() {
    auto& k = K();
    if (k.owner == nullptr || k.hideCount != 0 || k.drawn)
        return;
    Invert();
    k.drawn = true;
    k.nextBlink = CurrentBackend().Now() + metrics::kCaretBlinkTime;
}

// A null hwnd matches whatever window owns the caret. A named window must be that owner.
bool Owns(HWND hwnd) { return K().owner != nullptr && (hwnd == nullptr || hwnd == K().owner); }

} // namespace

namespace caret {

void OnWindowDestroyed(HWND hwnd) {
    if (K().owner == hwnd)
        DestroyCaret();
}

void Tick(uint32_t now) {
    auto& k = K();
    // The signed difference copes with the clock wrapping. For example, nextBlink 0xFFFFFF00 and
    // now 0x00000010 give +0x110, so the caret blinks.
    if (k.owner == nullptr || k.hideCount != 0 || static_cast<int32_t>(now - k.nextBlink) < 0)
        return;
    Invert();
    k.drawn = !k.drawn;
    k.nextBlink = now + metrics::kCaretBlinkTime;
}

void HideForPaint(HWND hwnd) {
    if (K().owner == hwnd)
        HideCaret(hwnd);
}

void ShowAfterPaint(HWND hwnd) {
    if (K().owner == hwnd)
        ShowCaret(hwnd);
}

bool IsDrawn() { return K().drawn; }

void ResetForTesting() { K() = CaretState{}; }

} // namespace caret
} // namespace platform

using platform::K;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (platform::windows::Find(hwnd) == nullptr)
        return FALSE;
    // Any earlier caret, on any window, is erased and dropped first, since there is only one.
    DestroyCaret();
    auto& k = K();
    k.owner = hwnd;
    // A zero or negative size falls back to the border metric.
    k.width = width > 0 ? width : platform::metrics::kBorder;
    k.height = height > 0 ? height : platform::metrics::kBorder;
    k.pos = POINT{0, 0};
    k.hideCount = 1; // a new caret starts hidden
    return TRUE;
}

BOOL DestroyCaret() {
    if (K().owner == nullptr)
        return FALSE;
    platform::Erase();
    K() = platform::CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    if (!platform::Owns(hwnd))
        return FALSE;
    auto& k = K();
    // Extra ShowCaret calls at zero do nothing rather than going negative. For example, Create
    // leaves 1, Hide makes 2, Show makes 1, Show makes 0 and the caret is drawn.
    if (k.hideCount > 0 && --k.hideCount == 0)
        platform::Draw();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    if (!platform::Owns(hwnd))
        return FALSE;
    platform::Erase();
    ++K().hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    auto& k = K();
    if (k.owner == nullptr)
        return FALSE;
    const bool wasDrawn = k.drawn;
    platform::Erase();
    k.pos = POINT{x, y};
    // Draw restarts the blink, so a moved caret shows solid at once instead of keeping its old
    // blink phase.
    if (wasDrawn || k.hideCount == 0)
        platform::Draw();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    if (point == nullptr || K().owner == nullptr)
        return FALSE;
    *point = K().pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return platform::metrics::kCaretBlinkTime; }
