// Pens and brushes, rectangles, lines and the focus frame.
//
// Pixel rules, as GDI has them: a rectangle's outline lies inside [left, right)
// x [top, bottom) and without a pen the brush fills one pixel less each way; a
// line leaves out its end point; every pixel of one call is touched once, so
// that inverting operations drawn twice leave the picture as it was.
#include "platform/gdi/Drawing.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

// The on and off lengths of a styled pen, in pixels along its path.
struct Dashes {
    int on = 0;
    int off = 0;
};

bool DashesOf(const Pen& pen, Dashes& dashes) {
    if (pen.width > 1)
        return false; // wide styled pens draw solid
    switch (pen.style) {
    case PS_DASH: dashes = {18, 6}; return true;
    case PS_DOT: dashes = {3, 3}; return true;
    default: return false;
    }
}

bool DrawsNothing(const Pen* pen) { return pen == nullptr || pen->style == PS_NULL; }

constexpr int64_t kFar = int64_t{1} << 30;

RECT Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    auto c = [](int64_t v) { return static_cast<LONG>(std::clamp(v, -kFar, kFar)); };
    return RECT{c(left), c(top), c(right), c(bottom)};
}

// Steps a pen along paths in surface coordinates and paints what it covers, in
// runs of pixels that share a row or column.
class PenPainter {
public:
    PenPainter(const DeviceContext& dc, const Target& target, const Pen& pen)
        : m_Target(target), m_Width(std::max(1, pen.width)), m_Rop(RopOfRop2(dc.state.rop2)) {
        m_Ink.solid = PixelFor(dc, target, pen.color);
        m_Styled = DashesOf(pen, m_Dashes);
        m_Gap.solid = PixelFor(dc, target, dc.state.bkColor);
        m_GapDrawn = dc.state.bkMode == OPAQUE;
    }
    ~PenPainter() { Flush(); }
    PenPainter(const PenPainter&) = delete;
    PenPainter& operator=(const PenPainter&) = delete;

    // From (x0, y0) towards (x1, y1), which is left out. The dashes of a styled
    // pen run on from the previous segment.
    void Segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        const int64_t dx = x1 - x0, dy = y1 - y0;
        const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
        const int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
        const int64_t n = dMajor < 0 ? -dMajor : dMajor;
        if (n == 0)
            return;
        const int64_t step = dMajor < 0 ? -1 : 1;
        const RECT& clip = m_Target.clip;
        const int64_t clipLo = xMajor ? clip.left : clip.top, clipHi = xMajor ? clip.right : clip.bottom;
        const int64_t minorLo = (xMajor ? clip.top : clip.left) - m_Width;
        const int64_t minorHi = (xMajor ? clip.bottom : clip.right) + m_Width;
        // Only the steps whose pixels can lie inside the clip are walked.
        int64_t first = step > 0 ? clipLo - major0 : major0 - clipHi + 1;
        int64_t last = step > 0 ? clipHi - major0 : major0 - clipLo + 1;
        first = std::max<int64_t>(first, 0);
        last = std::min(last, n);
        const int64_t period = m_Dashes.on + m_Dashes.off;
        const int64_t absMinor = dMinor < 0 ? -dMinor : dMinor;
        for (int64_t i = first; i < last; ++i) {
            const int64_t major = major0 + step * i;
            const int64_t offset = (2 * i * absMinor + n) / (2 * n); // the nearest pixel to the true line
            const int64_t minor = minor0 + (dMinor < 0 ? -offset : offset);
            const bool ink = !m_Styled || (m_Walked + i) % period < m_Dashes.on;
            if ((!ink && !m_GapDrawn) || minor < minorLo || minor >= minorHi) {
                Flush();
                continue;
            }
            const int64_t spanLo = minor - m_Width / 2, spanHi = spanLo + m_Width;
            const RECT span = xMajor ? Box(major, spanLo, major + 1, spanHi) : Box(spanLo, major, spanHi, major + 1);
            Add(span, ink, xMajor);
        }
        m_Walked += n;
        Flush();
    }

    // A solid band of the pen's colour.
    void Band(const RECT& r) { FillSurface(m_Target, r, m_Ink, m_Rop); }

private:
    // Grows the pending run by a span next to it along the path, or paints the run
    // and starts another.
    void Add(const RECT& span, bool ink, bool alongX) {
        if (m_HasRun && ink == m_RunInk) {
            if (alongX && span.top == m_Run.top && span.bottom == m_Run.bottom &&
                (span.left == m_Run.right || span.right == m_Run.left)) {
                m_Run.left = std::min(m_Run.left, span.left);
                m_Run.right = std::max(m_Run.right, span.right);
                return;
            }
            if (!alongX && span.left == m_Run.left && span.right == m_Run.right &&
                (span.top == m_Run.bottom || span.bottom == m_Run.top)) {
                m_Run.top = std::min(m_Run.top, span.top);
                m_Run.bottom = std::max(m_Run.bottom, span.bottom);
                return;
            }
        }
        Flush();
        m_Run = span;
        m_RunInk = ink;
        m_HasRun = true;
    }

    void Flush() {
        if (!m_HasRun)
            return;
        FillSurface(m_Target, m_Run, m_RunInk ? m_Ink : m_Gap, m_Rop);
        m_HasRun = false;
    }

    const Target& m_Target;
    int m_Width;
    uint8_t m_Rop;
    Pattern m_Ink;
    Pattern m_Gap;
    bool m_GapDrawn = false;
    bool m_Styled = false;
    Dashes m_Dashes;
    int64_t m_Walked = 0; // pixels of the path so far: where the dashes stand
    RECT m_Run{};
    bool m_RunInk = true;
    bool m_HasRun = false;
};

// Logical to surface coordinates of a point. Points further out than any
// drawing could reach are pulled in, which keeps the line arithmetic in 64 bits.
void ToSurface(const DeviceContext& dc, const Target& t, int64_t& x, int64_t& y) {
    constexpr int64_t kReach = int64_t{1} << 29;
    x = std::clamp(x + t.origin.x - dc.state.windowOrg.x, -kReach, kReach);
    y = std::clamp(y + t.origin.y - dc.state.windowOrg.y, -kReach, kReach);
}

void DrawRectangle(const DeviceContext& dc, const Target& t, int64_t l, int64_t tp, int64_t r, int64_t b) {
    const Pen* pen = dc.state.pen.get();
    const Brush* brush = dc.state.brush.get();
    const uint8_t rop = RopOfRop2(dc.state.rop2);
    auto fill = [&](int64_t fl, int64_t ft, int64_t fr, int64_t fb) {
        if (brush != nullptr && brush->style != BS_NULL && fl < fr && ft < fb)
            FillSurface(t, Box(fl, ft, fr, fb), PatternFor(dc, t, *brush), rop);
    };
    ToSurface(dc, t, l, tp);
    ToSurface(dc, t, r, b);
    if (DrawsNothing(pen)) {
        fill(l, tp, r - 1, b - 1);
        return;
    }
    PenPainter painter(dc, t, *pen);
    Dashes dashes;
    if (DashesOf(*pen, dashes) && r - l >= 2 && b - tp >= 2) {
        // The outline as one path round the rectangle, so that the dashes run on.
        painter.Segment(l, tp, r - 1, tp);
        painter.Segment(r - 1, tp, r - 1, b - 1);
        painter.Segment(r - 1, b - 1, l, b - 1);
        painter.Segment(l, b - 1, l, tp);
        fill(l + 1, tp + 1, r - 1, b - 1);
        return;
    }
    // Solid: bands centred on the outermost pixels inside the rectangle, none
    // overlapping another, and the brush inside them.
    const int64_t w = std::max(1, pen->width), half = w / 2;
    const int64_t topLo = tp - half, topHi = topLo + w;
    const int64_t bottomLo = std::max(topHi, b - 1 - half), bottomHi = std::max(bottomLo, b - 1 - half + w);
    const int64_t leftLo = l - half, leftHi = leftLo + w;
    const int64_t rightLo = std::max(leftHi, r - 1 - half), rightHi = std::max(rightLo, r - 1 - half + w);
    painter.Band(Box(leftLo, topLo, rightHi, topHi));
    if (bottomLo < bottomHi)
        painter.Band(Box(leftLo, bottomLo, rightHi, bottomHi));
    painter.Band(Box(leftLo, topHi, leftHi, bottomLo));
    if (rightLo < rightHi)
        painter.Band(Box(rightLo, topHi, rightHi, bottomLo));
    fill(leftHi, topHi, rightLo, bottomLo);
}

// The 8 by 8 rows of a monochrome bitmap, repeated when it is smaller.
bool PatternOfBitmap(const Bitmap& b, uint8_t rows[8]) {
    if (b.bpp != 1 || b.width <= 0 || b.height <= 0 || b.Bits() == nullptr)
        return false;
    const Surface s = b.AsSurface();
    for (int y = 0; y < 8; ++y) {
        const uint8_t* row = s.Row(y % s.height);
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            const int sx = x % s.width;
            if ((row[sx >> 3] >> (7 - (sx & 7))) & 1)
                bits = static_cast<uint8_t>(bits | (0x80 >> x));
        }
        rows[y] = bits;
    }
    return true;
}

} // namespace
} // namespace platform::gdi

namespace gdi = platform::gdi;

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_NULL)
        style = PS_SOLID;
    auto pen = std::make_shared<gdi::Pen>();
    pen->style = style;
    pen->width = std::clamp(width, 1, 0x7FFF);
    pen->color = colour;
    return static_cast<HPEN>(gdi::Register(pen));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_shared<gdi::Brush>();
    brush->style = BS_SOLID;
    brush->color = colour;
    return static_cast<HBRUSH>(gdi::Register(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto b = gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    auto brush = std::make_shared<gdi::Brush>();
    if (b == nullptr || !gdi::PatternOfBitmap(*b, brush->pattern))
        return nullptr;
    brush->style = BS_PATTERN;
    return static_cast<HBRUSH>(gdi::Register(brush));
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    gdi::Target t;
    if (!gdi::ResolveTarget(*d, t))
        return TRUE;
    int64_t l = left, tp = top, r = right, b = bottom;
    if (r < l)
        std::swap(l, r);
    if (b < tp)
        std::swap(tp, b);
    if (l == r || tp == b)
        return TRUE;
    gdi::DrawRectangle(*d, t, l, tp, r, b);
    gdi::NoteDrawn(t);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    auto b = gdi::FindAs<gdi::Brush>(brush, gdi::Kind::Brush);
    if (d == nullptr || rect == nullptr || b == nullptr)
        return 0;
    gdi::FillLogical(*d, rect->left, rect->top, rect->right, rect->bottom, b, gdi::RopIndex(PATCOPY));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    auto b = gdi::FindAs<gdi::Brush>(brush, gdi::Kind::Brush);
    if (d == nullptr || rect == nullptr || b == nullptr)
        return 0;
    const int64_t l = rect->left, t = rect->top, r = rect->right, bt = rect->bottom;
    if (r <= l || bt <= t)
        return 1;
    const uint8_t rop = gdi::RopIndex(PATCOPY);
    gdi::FillLogical(*d, l, t, r, t + 1, b, rop);
    if (bt - 1 > t)
        gdi::FillLogical(*d, l, bt - 1, r, bt, b, rop);
    gdi::FillLogical(*d, l, t + 1, l + 1, bt - 1, b, rop);
    if (r - 1 > l)
        gdi::FillLogical(*d, r - 1, t + 1, r, bt - 1, b, rop);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || rect == nullptr)
        return FALSE;
    gdi::FillLogical(*d, rect->left, rect->top, rect->right, rect->bottom, nullptr, gdi::RopIndex(DSTINVERT));
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || rect == nullptr)
        return FALSE;
    gdi::Target t;
    if (!gdi::ResolveTarget(*d, t))
        return TRUE;
    const RECT r = gdi::LogicalToSurface(*d, t, rect->left, rect->top, rect->right, rect->bottom);
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    // Every other pixel, in a checkerboard that keeps its phase with the DC's origin.
    gdi::Pattern dots;
    dots.patterned = true;
    for (int y = 0; y < 8; ++y)
        dots.rows[y] = (y & 1) ? 0x55 : 0xAA;
    dots.values[1] = gdi::AllOnes(t.surface);
    dots.originX = t.origin.x;
    dots.originY = t.origin.y;
    const uint8_t rop = gdi::RopIndex(PATINVERT);
    gdi::FillSurface(t, RECT{r.left, r.top, r.right, r.top + 1}, dots, rop);
    if (r.bottom - 1 > r.top)
        gdi::FillSurface(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dots, rop);
    gdi::FillSurface(t, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, dots, rop);
    if (r.right - 1 > r.left)
        gdi::FillSurface(t, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, dots, rop);
    gdi::NoteDrawn(t);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = d->state.position;
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    const POINT from = d->state.position;
    d->state.position = POINT{x, y};
    gdi::Target t;
    const gdi::Pen* pen = d->state.pen.get();
    if (gdi::DrawsNothing(pen) || !gdi::ResolveTarget(*d, t))
        return TRUE;
    int64_t x0 = from.x, y0 = from.y, x1 = x, y1 = y;
    gdi::ToSurface(*d, t, x0, y0);
    gdi::ToSurface(*d, t, x1, y1);
    {
        gdi::PenPainter painter(*d, t, *pen);
        painter.Segment(x0, y0, x1, y1);
    }
    gdi::NoteDrawn(t);
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || position == nullptr)
        return FALSE;
    *position = d->state.position;
    return TRUE;
}
