// Frames and captions: what the layer draws around a window's client area,
// and the hit codes of their parts.
#include "platform/Screen.h"
#include "platform/gdi/Hooks.h"
#include "platform/user/Cursor.h"
#include "platform/user/Metrics.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace platform {
namespace {

using namespace colors;

// The caption bar: the strip between the top frame and the client area.
RECT CaptionBar(const Window& w) {
    // The bar starts below the top frame and stops one pixel row short of the client area.
    int frame = 0, top = 0;
    windows::NonClientInsets(w.style, w.exStyle, frame, top);
    const RECT client = windows::ClientRectOnScreen(w);
    return RECT{client.left, w.rect.top + frame, client.right, client.top - 1};
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; only both together make a caption.
bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

void DrawSystemMenuBox(const ClippedPainter& p, const Window& w, const RECT& box) {
    const ResourceImage* icon = cursors::IconImage(w.cls->wc.hIcon);
    if (icon == nullptr) {
        // No class icon: a raised box with a black bar three pixels high.
        p.Bevel(box, false);
        p.Fill(RECT{box.left + 3, box.top + 7, box.right - 3, box.top + 10}, kBlack);
        return;
    }
    // The class icon, shrunk to the box.
    const int size = box.bottom - box.top;
    // The step is the icon's larger side divided by the box's side, rounded up and at least 1: a
    // 32-pixel icon in a 16-pixel box takes every second pixel.
    p.Image(*icon, box.left, box.top, std::max(1, (std::max<int>(icon->width, icon->height) + size - 1) / size));
}

void DrawCloseBox(const ClippedPainter& p, const RECT& box) {
    p.Bevel(box, false);
    const int n = box.bottom - box.top;
    // Two diagonals, each two pixels thick; with a 16-pixel box rows 4 to 10 are drawn.
    for (int i = 4; i < n - 5; ++i)
        for (int t = 0; t < 2; ++t) {
            p.Pixel(box.left + i + t, box.top + i, kBlack);
            p.Pixel(box.right - 3 - i - t, box.top + i, kBlack);
        }
}

// The window's text in the caption font, white on the active caption and light
// grey on the inactive one, left-aligned in textArea and clipped.
void DrawCaptionText(const RectList& clip, const Window& w, const RECT& textArea) {
    if (w.text.empty())
        return;
    for (const RECT& r : clip.Rects())
        gdi::DrawCaptionText(textArea, w.text, w.captionActive ? kWhite : kFace, r);
}

void DrawFrame(Window& w, const RectList& clip) {
    int frame = 0, top = 0;
    windows::NonClientInsets(w.style, w.exStyle, frame, top);
    if (top == 0 && frame == 0)
        return;
    const ClippedPainter p(clip);
    const RECT outer = w.rect;
    // A plain border fills the whole window black; the clip from PaintDirtyFrames leaves out the
    // client area, so only the ring outside it changes.
    if (frame == metrics::kBorder) {
        p.Fill(outer, kBlack);
    } else {
        // Other frames: a face fill, grey top and left edges, and black bottom and right edges.
        p.Fill(outer, kFace);
        p.Fill(RECT{outer.left, outer.top, outer.right, outer.top + 1}, kGrey);
        p.Fill(RECT{outer.left, outer.top, outer.left + 1, outer.bottom}, kGrey);
        p.Fill(RECT{outer.left, outer.bottom - 1, outer.right, outer.bottom}, kBlack);
        p.Fill(RECT{outer.right - 1, outer.top, outer.right, outer.bottom}, kBlack);
    }
    if (!HasCaption(w))
        return;
    const RECT bar = CaptionBar(w);
    p.Fill(bar, w.captionActive ? kNavy : kGrey);
    RECT text = bar;
    const RECT menu = windows::SystemMenuBox(w);
    if (!IsEmpty(menu)) {
        DrawSystemMenuBox(p, w, menu);
        // The text starts two pixels right of the system-menu box and ends two pixels left of the
        // close box.
        text.left = menu.right + 2;
    }
    const RECT close = windows::CloseBox(w);
    if (!IsEmpty(close)) {
        DrawCloseBox(p, close);
        text.right = close.left - 2;
    }
    DrawCaptionText(clip, w, text);
}

} // namespace

namespace windows {

void MarkFrameDirty(Window& w) {
    w.frameDirty = true;
    screen::MarkDirty();
}

RECT SystemMenuBox(const Window& w) {
    if (!HasCaption(w) || !(w.style & WS_SYSMENU))
        return RECT{0, 0, 0, 0};
    const RECT bar = CaptionBar(w);
    const int size = metrics::kCaptionButton;
    // Centred in the bar: a bar 20 pixels high puts the box 2 pixels down.
    const int y = bar.top + (bar.bottom - bar.top - size) / 2;
    return RECT{bar.left + 1, y, bar.left + 1 + size, y + size};
}

RECT CloseBox(const Window& w) {
    if (!HasCaption(w) || !(w.style & WS_SYSMENU))
        return RECT{0, 0, 0, 0};
    const RECT bar = CaptionBar(w);
    const int size = metrics::kCaptionButton;
    const int y = bar.top + (bar.bottom - bar.top - size) / 2;
    return RECT{bar.right - 2 - size, y, bar.right - 2, y + size};
}

LRESULT HitTest(const Window& w, POINT pt) {
    if (!Contains(w.rect, pt))
        return HTNOWHERE;
    const RECT client = ClientRectOnScreen(w);
    if (Contains(client, pt))
        return HTCLIENT;
    // Caption parts are looked for only above the client area and within its width; the frame
    // around them answers HTBORDER.
    if (HasCaption(w) && pt.x >= client.left && pt.x < client.right && pt.y < client.top) {
        if (Contains(SystemMenuBox(w), pt))
            return HTSYSMENU;
        if (Contains(CloseBox(w), pt))
            return HTCLOSE;
        // From the bar's top down to the client area, the row below the bar included, is
        // HTCAPTION; above the bar is frame.
        if (pt.y >= CaptionBar(w).top)
            return HTCAPTION;
    }
    return HTBORDER;
}

void PaintDirtyFrames() {
    for (HWND h : AllInZOrder()) {
        Window* w = Find(h);
        if (w == nullptr || !w->frameDirty)
            continue;
        // The flag is cleared even for a hidden window, so it is not painted later unless marked
        // again.
        w->frameDirty = false;
        if (!IsShowing(*w))
            continue;
        RectList clip = VisibleRegion(h, false, true);
        // The client area is left out so the frame's fills cannot touch what the window paints
        // itself.
        clip.Subtract(ClientRectOnScreen(*w));
        if (!clip.IsEmpty())
            DrawFrame(*w, clip);
    }
}

} // namespace windows
} // namespace platform

COLORREF GetSysColor(int index) {
    // Entries of the static colours, so that they show as they are on a 256-colour screen.
    auto rgb = [](uint8_t index) {
        // Each palette entry takes three bytes, red, green and blue; COLORREF keeps red in the
        // lowest byte.
        const uint8_t* p = platform::screen::SystemPalette() + index * 3;
        return static_cast<COLORREF>(p[0] | (p[1] << 8) | (p[2] << 16));
    };
    using namespace platform::colors;
    switch (index) {
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT: return rgb(kNavy);
    case COLOR_INACTIVECAPTION:
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT: return rgb(kGrey);
    case COLOR_BTNFACE:
    case COLOR_INACTIVECAPTIONTEXT: return rgb(kFace);
    case COLOR_WINDOW:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT: return rgb(kWhite);
    default: return rgb(kBlack); // frames and texts
    }
}
