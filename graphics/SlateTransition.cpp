/*
 * Plays a screen transition from an offscreen slate holding the new picture onto a window canvas.
 * RunSlateTransition clips the area to both canvases, fills an Effect record, flags the panel as
 * in transition and runs one effect routine chosen by type. Afterwards it reinstates the title
 * palette and copies the effect's end frame once more. No effect runs if the media state says a
 * transition is already running or the area is empty, but that closing palette step and copy still
 * happen. Slides and the dissolve pump wave-done messages so sound keeps going. Each slide's
 * measured cost per step lives in a file global and sizes the next slide's steps.
 */
#include "graphics/SlateTransition.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCRect.h"
#include "graphics/GraphicsMediaServices.h"
#include "graphics/GraphicsPageServices.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCPalette.h"
#include "graphics/VZCWindowCanvas.h"
#include "platform/win.h"
#include "platform/wing.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <climits>

namespace {

// Measured as elapsed ms × 2^20 / steps / pixels after each slide and capped at 0xFFFF; 256 is
// used until the first slide is measured.
int32_t g_SlideStepCost = 256;

// The slides and the dissolve keep sound going between their steps.
void PumpOneWaveDone() {
    // Dispatches at most one MM_WOM_DONE directly. PumpWaveDoneMessages below drains them through
    // the media services and does nothing before those are installed.
    MSG msg{};
    if (PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpWaveDoneMessages() {
    if (GraphicsMediaServices* media = GetGraphicsMediaServices())
        media->PumpWaveDoneMessages();
}

// Marks the panel as in a transition for the life of the scope.
class TransitionScope {
public:
    // With a null panel or no page services installed, the scope does nothing. Otherwise the flag
    // is cleared on every exit, early returns included.
    explicit TransitionScope(VZCPanel* panel)
        : m_Panel(panel), m_Pages(panel != nullptr ? GetGraphicsPageServices() : nullptr) {
        if (m_Pages != nullptr)
            m_Pages->SetTransitionInProgress(*m_Panel, 1);
    }
    ~TransitionScope() {
        if (m_Pages != nullptr)
            m_Pages->SetTransitionInProgress(*m_Panel, 0);
    }
    TransitionScope(const TransitionScope&) = delete;
    TransitionScope& operator=(const TransitionScope&) = delete;

private:
    VZCPanel* m_Panel;
    GraphicsPageServices* m_Pages;
};

// area is clipped to the window's bounds and s2 further to the slate's; p is area less the window
// origin; w and h are area's size; duration is the caller's, with a negative value turned into 1.
struct Effect {
    VZCPanel* panel;
    VZCWindowCanvas* window;
    VZCOffscreenCanvas* slate;
    VZCRect area;  // window coordinates
    VZCRect s2;    // the slate's part of the area
    VZCRect p;     // the area in the window's device coordinates
    int32_t w;
    int32_t h;
    int32_t duration;

    // The same rectangle is used for source and destination, so slate and window share
    // coordinates.
    void Copy(const VZCRect& r) const { window->Blit(slate, &r, &r, 0); }
    void CopyTo(const VZCRect& from, const VZCRect& to) const { window->Blit(slate, &from, &to, 0); }
};

int16_t Edge(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// acc runs through the triangular numbers 1, 3, … 66. With hw 100 the margin shrinks from 99 at
// the first step to 100 − 6600 / 78 = 16 at the eleventh. The run stops short of the edges, and
// RunSlateTransition's closing copy fills the rest.
void Zoom(const Effect& e) {
    const int32_t hw = e.w / 2, hh = e.h / 2;
    HDC dc = e.window->GetDC();
    HDC slate = e.slate->GetDC();
    int32_t acc = 0;
    for (int32_t k = 1; k <= 11; ++k) {
        acc += k;
        const int32_t mx = hw - hw * acc / 78;
        const int32_t my = hh - hh * acc / 78;
        WinGBitBlt(dc, e.p.m_Left + mx, e.p.m_Top + my, e.w - 2 * mx, e.h - 2 * my, slate, mx, my);
    }
}

// acc falls from 300 by 24, 23, … 1 to 0, so the white edge bands grow from hw × 24 / 300 until
// they meet in the middle. Zoom then grows the new picture back out from the centre.
void FrameZoom(const Effect& e) {
    const int32_t hw = e.w / 2, hh = e.h / 2;
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HDC dc = e.window->GetDC();
    int32_t acc = 300;
    for (int32_t k = 24; k >= 1; --k) {
        acc -= k;
        const int32_t mx = hw - hw * acc / 300;
        const int32_t my = hh - hh * acc / 300;
        const VZCRect& p = e.p;
        const RECT bands[4] = {
            {p.m_Left, p.m_Top, p.m_Right, p.m_Top + my},
            {p.m_Left, p.m_Top, p.m_Left + mx, p.m_Bottom},
            {p.m_Left + mx, p.m_Bottom - my, p.m_Right, p.m_Bottom},
            {p.m_Right - mx, p.m_Top, p.m_Right, p.m_Bottom},
        };
        for (const RECT& band : bands)
            FillRect(dc, &band, white);
        WaitMilliseconds(1);
    }
    Zoom(e);
}

// Wipes 2 to 5: an edge band moves across the area, a strip at a time; the
// last step is only as long as the distance left, so the band stops at the
// far edge.
void Wipe(const Effect& e, TransitionType type) {
    const bool vertical = type == kTransitionWipeUp || type == kTransitionWipeDown;
    // With n = 64 and a width of 640, k = 64 × 640 / 640 = 64 and strips are 10 px; with a width
    // of 320, k = 128 and strips are 2 px.
    const int32_t t = StripStep(e.w, e.h, 64, vertical);
    const int32_t total = vertical ? e.h : e.w;
    VZCRect r = e.area;
    int32_t dx = 0, dy = 0;
    switch (type) {
    case kTransitionWipeUp:
        r.m_Top = Edge(r.m_Bottom - t);
        dy = -1;
        break;
    case kTransitionWipeDown:
        r.m_Bottom = Edge(r.m_Top + t);
        dy = 1;
        break;
    case kTransitionWipeLeft:
        r.m_Left = Edge(r.m_Right - t);
        dx = -1;
        break;
    default:
        r.m_Right = Edge(r.m_Left + t);
        dx = 1;
        break;
    }
    for (int32_t covered = 0; covered < total; covered += t) {
        e.Copy(r);
        const int32_t d = std::min(t, total - covered);
        r.Offset(dx * d, dy * d);
        WaitMilliseconds(1);
    }
}

// c starts on the slate at s2 for down and right, or one full height or width beyond it for up and
// left. It moves by t each step until the whole distance is covered, and each step copies c onto
// area. RunSlateTransition repeats the final frame.
void Slide(const Effect& e, TransitionType type) {
    const bool vertical = type == kTransitionSlideDown || type == kTransitionSlideUp;
    int32_t t = SlideStep(e.w, e.h, e.duration, g_SlideStepCost, vertical);
    PumpWaveDoneMessages();
    VZCRect c = e.s2;
    int32_t dx = 0, dy = 0;
    switch (type) {
    case kTransitionSlideDown:
        dy = 1;
        break;
    case kTransitionSlideUp:
        c.Offset(0, e.h);
        dy = -1;
        break;
    case kTransitionSlideRight:
        dx = 1;
        break;
    default:
        c.Offset(e.w, 0);
        dx = -1;
        break;
    }
    e.CopyTo(c, e.area);
    PumpWaveDoneMessages();
    int64_t steps = 0;
    const DWORD start = timeGetTime();
    // t is trimmed to the distance left, so c stops exactly one full height or width from its
    // start.
    for (int32_t left = vertical ? e.h : e.w; left > 0 && t > 0;) {
        t = std::min(t, left);
        c.Offset(dx * t, dy * t);
        left -= t;
        e.CopyTo(c, e.area);
        ++steps;
    }
    // The cost of one step, measured over this whole slide, for the next.
    if (steps > 0) {
        // A backward clock reading counts as 0 ms, and pixels is at least 1, so the division is
        // defined.
        const int64_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(timeGetTime() - start));
        const int64_t pixels = std::max<int64_t>(1, int64_t{e.w} * e.h);
        // For 50 ms, 20 steps and 640 × 480 pixels: 50 × 1048576 / 20 / 307200 = 8.
        const int64_t cost = elapsed * (int64_t{1} << 20) / steps / pixels;
        g_SlideStepCost = static_cast<int32_t>(std::min<int64_t>(cost, 0xFFFF));
    }
    PumpWaveDoneMessages();
}

// 0 unless the image has bits and is an 8-bit bitmap; otherwise row stride × |height|, which caps
// how many bytes the dissolve may index.
int64_t ImageBytes(const VZCImage& image) {
    BITMAP bm{};
    if (image.GetBits() == nullptr || GetObjectA(image.GetHandle(), sizeof bm, &bm) == 0 || bm.bmBitsPixel != 8)
        return 0;
    return int64_t{bm.bmWidthBytes} * (bm.bmHeight < 0 ? -int64_t{bm.bmHeight} : bm.bmHeight);
}

void Dissolve(const Effect& e) {
    GraphicsPageServices* pages = GetGraphicsPageServices();
    if (pages == nullptr)
        return;
    // The canvas covers just the area and is offset to its corner, so it shares window
    // coordinates. Set as the repaint slate, it is what the panel's repaints copy while the
    // dissolve runs.
    VZCOffscreenCanvas* canvas =
        VZCOffscreenCanvas::Create(static_cast<int16_t>(e.w), static_cast<int16_t>(e.h), 0);
    if (canvas == nullptr)
        return;
    if (!canvas->IsValid()) {
        delete canvas;
        return;
    }
    canvas->Offset(e.area.m_Left, e.area.m_Top);
    if (e.panel != nullptr)
        pages->SetRepaintSlate(*e.panel, canvas);
    const auto* src = static_cast<const uint8_t*>(e.slate->GetImage().GetBits());
    auto* dst = static_cast<uint8_t*>(canvas->GetImage().GetBits());
    // The run of w × h bytes must lie within both pictures' rows.
    const int64_t n = std::min({int64_t{e.w} * e.h, ImageBytes(e.slate->GetImage()), ImageBytes(canvas->GetImage())});
    PumpOneWaveDone();
    // The window's current picture goes into the canvas first, so bytes not yet dissolved still
    // show the old picture.
    canvas->Blit(e.window, &e.area, &e.area, 0);
    if (src != nullptr && dst != nullptr && n > 0) {
        // For 640 × 480, BitLength(641) is 10 and BitLength(481) is 9, so bits is 19. The
        // register's 524287 nonzero states cover every index below n = 307200.
        const int32_t bits = pages->BitLength(e.w + 1) + pages->BitLength(e.h + 1);
        const uint32_t mask = pages->DissolveMask(bits);
        // About ten rounds: 307200 bytes give 30720 copies per round.
        const uint32_t perStep = std::max<uint32_t>(1, static_cast<uint32_t>(n / 10));
        // The register visits every value below 2^bits once; no more calls are needed.
        const uint64_t callLimit = (uint64_t{1} << std::min(bits, 32)) + 1;
        // The busy scope is held for the whole loop and released after it.
        TitleBusyScope busy;
        VZCTitleWindows* title = GetTitleWindows();
        VZCWindowObject* owner = e.panel != nullptr ? pages->OwnerWindow(*e.panel) : nullptr;
        uint32_t state = 1;
        uint64_t calls = 0;
        do {
            PumpOneWaveDone();
            state = DissolveStep(src, dst, static_cast<uint32_t>(n), state, mask, perStep);
            // Windows after the owner in the title's list are repainted each round, so they stay
            // drawn over the dissolving area; nothing is repainted once the owner has left the
            // list.
            if (title != nullptr && owner != nullptr) {
                VZCWindowList& windows = title->GetWindowList();
                if (windows.Contains(owner))
                    for (VZCWindowObject* w = windows.Next(owner); w != nullptr; w = windows.Next(w))
                        w->PaintWithContext(nullptr);
            }
            e.window->Blit(canvas, &e.area, &e.area, 0);
        } while (state != 1 && ++calls < callLimit);
    }
    // The repaint slate is cleared before the canvas is deleted, so the panel no longer holds it.
    if (e.panel != nullptr)
        pages->SetRepaintSlate(*e.panel, nullptr);
    delete canvas;
}

// Types 13 and 14 with a duration: the step that brings the covered distance
// to where the time says it should be; at least 1.
int32_t TimedStep(int32_t t, int32_t total, int32_t covered, int32_t duration, DWORD start) {
    if (duration <= 0)
        return t;
    // With duration 1000, total 480, 500 ms elapsed and 200 covered, the target is 240 and the
    // step 40; when covered is already 260 the step is clamped to 1.
    const int64_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(timeGetTime() - start));
    const int64_t target = elapsed * total / duration;
    return static_cast<int32_t>(std::clamp<int64_t>(target - covered, 1, total));
}

// The new picture fills in from the bottom, band by band at its own place, while what is left of
// the old one scrolls up in b above it. b's bottom and c's band both climb by d each step.
void ScrollUp(const Effect& e) {
    int32_t t = StripStep(e.w, e.h, 16, 1);
    VZCRect b = e.area;
    VZCRect c = e.area;
    const DWORD start = timeGetTime();
    for (int32_t covered = 0; covered < e.h;) {
        const int32_t d = std::min(t, e.h - covered);
        c.m_Top = Edge(c.m_Bottom - d);
        // The old picture moves up; the band it uncovers at the bottom of b
        // takes the next band of the new one.
        e.window->Scroll(0, static_cast<int16_t>(-d), b, nullptr);
        const VZCRect u(b.m_Left, Edge(b.m_Bottom - d), b.m_Right, b.m_Bottom);
        e.CopyTo(c, u);
        b.m_Bottom = Edge(b.m_Bottom - d);
        c.m_Bottom = c.m_Top;
        covered += d;
        WaitMilliseconds(1);
        t = TimedStep(t, e.h, covered, e.duration, start);
    }
}

void StripsDown(const Effect& e) {
    // Bands are copied top to bottom, each d high. After each step the band height is retimed to
    // keep pace with the duration.
    int32_t t = StripStep(e.w, e.h, 16, 1);
    VZCRect r = e.area;
    r.m_Bottom = Edge(r.m_Top + t);
    const DWORD start = timeGetTime();
    for (int32_t covered = 0; covered < e.h;) {
        e.Copy(r);
        const int32_t d = std::min(t, e.h - covered);
        r.Offset(0, d);
        covered += d;
        WaitMilliseconds(6);
        t = TimedStep(t, e.h, covered, e.duration, start);
        r.m_Bottom = Edge(r.m_Top + t);
    }
}

void PaletteFade(const Effect& e, TransitionType type) {
    HDC dc = e.window->GetDC();
    // Only palette devices can animate a palette; on any other device the fade is skipped and
    // RunSlateTransition's closing copy shows the new picture at once.
    if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) == 0)
        return;
    const COLORREF colour = type == kTransitionFadeWhite ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The animation palette is swapped into the window and faded to the colour. Its entries are
    // copied into the slate's colour table before the slate is shown, then it is faded back to the
    // current palette and copied again.
    HPALETTE anim = CreateIdentityPalette(dc, nullptr, 10, 236);
    if (anim == nullptr)
        return;
    HPALETTE swapped = e.window->SwapPalette(anim, 0);
    RealizePalette(dc);
    // Each step moves every differing channel by at least 1, so the fades end.
    while (PaletteFadeStep(anim, nullptr, colour, 5, kFadeToColor))
        WaitMilliseconds(1);
    CopyPaletteToImage(e.slate->GetDC(), anim, 10, 236);
    e.Copy(e.area);
    while (PaletteFadeStep(anim, GetCurrentPalette(), 0, 5, kFadeToPalette))
        WaitMilliseconds(1);
    CopyPaletteToImage(e.slate->GetDC(), anim, 10, 236);
    SetCurrentPalette(GetTitlePalette(), 1);
    HPALETTE title = GetTitlePalette();
    // The window's previous palette is reselected, and realised only when it is the title palette.
    // This happens before anim is deleted, so anim is no longer selected when it goes.
    if (title != nullptr && title == swapped) {
        e.window->SelectPalette(title, 0);
        RealizePalette(dc);
    } else if (swapped != nullptr) {
        e.window->SelectPalette(swapped, 0);
    }
    DeleteObject(anim);
}

void Band(const Effect& e) {
    VZCRect c = e.area;
    // The copy starts as a zero-width strip at the centre and widens 10 px each side per step.
    // With a left edge of 0 and w 100, the strips are 40–60, 30–70, 20–80 and 10–90, then the
    // whole area: five copies.
    c.m_Left = c.m_Right = Edge(e.area.m_Left + e.w / 2);
    for (bool last = false; !last;) {
        const int32_t left = c.m_Left - 10, right = c.m_Right + 10;
        if (left <= e.area.m_Left || right >= e.area.m_Right) {
            c = e.area;
            last = true;
        } else {
            c.m_Left = Edge(left);
            c.m_Right = Edge(right);
        }
        e.Copy(c);
        WaitMilliseconds(1);
    }
}

} // namespace

int32_t GetSlideStepCost() { return g_SlideStepCost; }
// No range check here; SlideStep treats a negative cost as 0, and Slide stores at most 0xFFFF.
void SetSlideStepCost(int32_t cost) { g_SlideStepCost = cost; }

// A size of 0 or less, a k of 0, or a step below 2 gives 1. For height 460 and n 16, k is 16 and
// the step 28; for height 2000, k is 3 and the step 666; for height 100 and n 64, k is 294 and the
// step 0, so 1.
int32_t StripStep(int32_t width, int32_t height, int32_t n, VZCBool vertical) {
    const int64_t size = vertical ? height : width;
    const int64_t design = vertical ? 460 : 640;
    if (size <= 0)
        return 1;
    const int64_t k = int64_t{n} * design / size;
    if (k <= 0)
        return 1;
    const int64_t step = size / k;
    return step < 2 ? 1 : static_cast<int32_t>(std::min<int64_t>(step, INT32_MAX));
}

// e is the estimated milliseconds per step and c the step count. Cost 8 over 640 × 480 gives a
// product of 2457600, so e is 2. With no duration, c is 375 and the step 640 / 375 = 1; with
// duration 500, c is 250 and the step 2. With no duration, e above 200 and c below 10 (e 300 gives
// c 2), c becomes 1 and the slide is one jump.
int32_t SlideStep(int32_t width, int32_t height, int32_t duration, int32_t cost, VZCBool vertical) {
    const int64_t product = int64_t{width} * std::max(cost, 0) * height;
    // The estimate of one step in milliseconds, kept within 16 bits.
    const int64_t e = std::clamp<int64_t>(product > 0xFFFFF ? product >> 20 : 1, 1, 0xFFFF);
    int64_t c = 0;
    if (duration != 0) {
        c = std::max<int64_t>(duration / e, 1);
    } else {
        c = std::max<int64_t>(750 / e, 1);
        if (c < 10 && e > 200)
            c = 1;
    }
    const int64_t step = (vertical ? height : width) / c;
    return static_cast<int32_t>(std::clamp<int64_t>(step, 1, INT32_MAX));
}

// A right-shifting linear feedback shift register: the mask is XORed in when a 1 bit falls off.
// Each state below count is a byte index copied from src to dst. After perStep copies the current
// state is returned so the next call resumes from it; 1 is returned when the register comes back
// to 1 or reaches 0.
uint32_t DissolveStep(const uint8_t* src, uint8_t* dst, uint32_t count, uint32_t state, uint32_t mask,
                      uint32_t perStep) {
    uint32_t copied = 0;
    for (;;) {
        const bool out = (state & 1) != 0;
        state >>= 1;
        if (out)
            state ^= mask;
        if (state == 0)
            return 1;
        if (state < count) {
            dst[state] = src[state];
            if (++copied >= perStep && state != 1)
                return state;
        }
        if (state == 1)
            return 1;
    }
}

void RunSlateTransition(VZCPanel* panel, VZCWindowCanvas* window, const VZCRect& area, VZCOffscreenCanvas* slate,
                        TransitionType type, int32_t duration) {
    // Without a window or slate nothing happens at all, including the palette step.
    if (window == nullptr || slate == nullptr)
        return;
    Effect e{panel, window, slate, area, {}, {}, 0, 0, duration < 0 ? 1 : duration};
    VZCRect bounds;
    window->GetBounds(bounds);
    e.area.Intersect(bounds);
    e.s2 = e.area;
    slate->GetBounds(bounds);
    e.s2.Intersect(bounds);
    e.w = e.area.Width();
    e.h = e.area.Height();
    e.p = e.area;
    const VZCPoint origin = window->GetOrigin();
    e.p.Offset(-origin.m_X, -origin.m_Y);

    // e.w and e.h come from the clipped area, so an area outside the window skips the effect.
    if (!TransitionRunning(GetTitleMediaState()) && e.w > 0 && e.h > 0) {
        TransitionScope scope(panel);
        switch (type) {
        case kTransitionZoom:
            Zoom(e);
            break;
        case kTransitionFrameZoom:
            FrameZoom(e);
            break;
        case kTransitionWipeUp:
        case kTransitionWipeDown:
        case kTransitionWipeLeft:
        case kTransitionWipeRight:
            Wipe(e, type);
            break;
        case kTransitionSlideDown:
        case kTransitionSlideUp:
        case kTransitionSlideRight:
        case kTransitionSlideLeft:
            Slide(e, type);
            break;
        case kTransitionDissolve:
        case kTransitionDissolve2:
            Dissolve(e);
            break;
        case kTransitionScrollUp:
            ScrollUp(e);
            break;
        case kTransitionStripsDown:
            StripsDown(e);
            break;
        case kTransitionFadeWhite:
        case kTransitionFadeBlack:
            PaletteFade(e, type);
            break;
        case kTransitionBand:
            Band(e);
            break;
        default:
            break;
        }
    }

    // Every type ends with the title palette current and realised in the window.
    HPALETTE title = GetTitlePalette();
    SetCurrentPalette(title, 1);
    if (title != nullptr) {
        window->SelectPalette(title, 0);
        RealizePalette(window->GetDC());
    }
    // The down and right slides end one full height or width beyond s2 on the slate, so that frame
    // is what gets repeated; every other type copies the slate over the area unchanged.
    if (type == kTransitionSlideDown) {
        VZCRect ended = e.s2;
        ended.Offset(0, e.h);
        e.CopyTo(ended, e.area);
    } else if (type == kTransitionSlideRight) {
        VZCRect ended = e.s2;
        ended.Offset(e.w, 0);
        e.CopyTo(ended, e.area);
    } else {
        e.Copy(e.area);
    }
}
