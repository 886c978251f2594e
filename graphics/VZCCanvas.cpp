/*
 * Implements the canvas's drawing state. SetMapping builds a forward and an inverse Transform2D
 * between logical bounds and device pixels. The clip is kept as a box-shaped region in device
 * coordinates. VZCCanvasState scopes push themselves onto the canvas's m_Scopes list, snapshot the
 * state, and copy it back on Restore. The canvas destructor detaches any scope still open.
 * ClipScope selects the state's clip into the DC around one operation such as Blit or Scroll, then
 * reselects the DC's earlier clip box through the canvas's m_Spare region. Blit fits its
 * rectangles first in logical and then in device space before calling the copy routine for the
 * source's kind.
 */
#include "graphics/VZCCanvas.h"

#include "graphics/VZCFont.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "platform/win.h"

#include <algorithm>
#include <cmath>

namespace {

// The clip of a new canvas: this box selects no clip at all.
constexpr RECT kEverything{0, 0, 32767, 32767};
// SelectClipRegion also treats this box as no clip.
constexpr RECT kEverythingAround{-32767, -32767, 32767, 32767};

bool SameBox(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Edges may coincide: a box equal to inner still covers it.
bool Covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// NaN becomes 0; other values are truncated toward zero and then clamped, so 40000.7 gives 32767
// and -3.9 gives -3.
int16_t ToInt16(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

// A source without extent gives scale 1 rather than dividing by zero.
float Scale(int32_t to, int32_t from) { return from == 0 ? 1.0f : static_cast<float>(to) / static_cast<float>(from); }

// The DC's clip box in device coordinates.
RECT DeviceClipBox(HDC dc) {
    RECT box{};
    GetClipBox(dc, &box);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    // GetClipBox answers the DC's logical units; only the window origin is subtracted, so a box
    // left of 100 with origin x 20 becomes 80.
    return RECT{box.left - origin.x, box.top - origin.y, box.right - origin.x, box.bottom - origin.y};
}

// The canvas's clip box in its device coordinates.
VZCRect ClipBoxOf(const VZCDrawState& state) {
    // With no region, the box is the everything box.
    RECT box = kEverything;
    if (state.m_Clip != nullptr)
        GetRgnBox(state.m_Clip, &box);
    // Region boxes are LONG; each edge is clamped into the 16-bit range of VZCRect.
    auto clamp16 = [](LONG v) { return static_cast<int16_t>(std::clamp<LONG>(v, -32768, 32767)); };
    return VZCRect(clamp16(box.left), clamp16(box.top), clamp16(box.right), clamp16(box.bottom));
}

// Moves both rectangles' top-left corners together until each lies inside
// its limit, then cuts both to the extent that both limits hold.
void AlignWithin(VZCRect& a, const VZCRect& limitA, VZCRect& b, const VZCRect& limitB) {
    // Example: a.left -10 against limitA.left 0, and b.left 5 against limitB.left 0, give dx =
    // max(0, 10, -5) = 10, so both rectangles shift right by 10.
    const int32_t dx = std::max({0, limitA.m_Left - a.m_Left, limitB.m_Left - b.m_Left});
    const int32_t dy = std::max({0, limitA.m_Top - a.m_Top, limitB.m_Top - b.m_Top});
    // The width is the smallest room left to the right of the shifted left edges, over both
    // rectangles and both limits.
    const int32_t w = std::max(0, std::min({a.m_Right - (a.m_Left + dx), b.m_Right - (b.m_Left + dx),
                                            limitA.m_Right - (a.m_Left + dx), limitB.m_Right - (b.m_Left + dx)}));
    const int32_t h = std::max(0, std::min({a.m_Bottom - (a.m_Top + dy), b.m_Bottom - (b.m_Top + dy),
                                            limitA.m_Bottom - (a.m_Top + dy), limitB.m_Bottom - (b.m_Top + dy)}));
    auto place = [&](VZCRect& r) {
        const int32_t left = r.m_Left + dx, top = r.m_Top + dy;
        r.Set(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + w),
              static_cast<int16_t>(top + h));
    };
    // An empty overlap leaves both rectangles as zero-size boxes at the origin.
    if (w == 0 || h == 0) {
        a.Set(0, 0, 0, 0);
        b.Set(0, 0, 0, 0);
        return;
    }
    place(a);
    place(b);
}

} // namespace

// ---- transforms -------------------------------------------------------------

Transform2D Transform2D::FromRects(const VZCRect& from, const VZCRect& to) {
    Transform2D t;
    // Example: from (0,0,100,50) to (10,20,210,120) gives a = 2, d = 2, tx = 10, ty = 20, so
    // (100,50) maps to (210,120).
    t.a = Scale(to.Width(), from.Width());
    t.d = Scale(to.Height(), from.Height());
    t.tx = static_cast<float>(to.m_Left) - static_cast<float>(from.m_Left) * t.a;
    t.ty = static_cast<float>(to.m_Top) - static_cast<float>(from.m_Top) * t.d;
    return t;
}

void Transform2D::MapPoint(int16_t& x, int16_t& y) const {
    // Computed in double, including the cross terms b and c, which FromRects leaves at 0.
    const double px = x, py = y;
    x = ToInt16(px * a + py * b + tx);
    y = ToInt16(px * c + py * d + ty);
}

void Transform2D::MapRect(VZCRect& out, const VZCRect& in) const {
    int16_t left = in.m_Left, top = in.m_Top, right = in.m_Right, bottom = in.m_Bottom;
    MapPoint(left, top);
    MapPoint(right, bottom);
    out.Set(left, top, right, bottom);
}

// ---- drawing state ------------------------------------------------------------

void VZCDrawState::CopyFrom(const VZCDrawState& other) {
    // Only the region's shape is copied, and only when both states hold a region; each state keeps
    // its own handle.
    if (m_Clip != nullptr && other.m_Clip != nullptr)
        CombineRgn(m_Clip, other.m_Clip, nullptr, RGN_COPY);
    m_DeviceRect = other.m_DeviceRect;
    m_Bounds = other.m_Bounds;
    m_Forward = other.m_Forward;
    m_Inverse = other.m_Inverse;
    m_Pen = other.m_Pen;
    m_Brush = other.m_Brush;
    m_TextColor = other.m_TextColor;
    m_BackColor = other.m_BackColor;
    m_Transparent = other.m_Transparent;
    m_Font = other.m_Font;
}

// ---- canvas -------------------------------------------------------------------

VZCCanvas::VZCCanvas() {
    // A new canvas starts with the everything clip, which SelectClipRegion selects as no clip.
    m_State.m_Clip = CreateRectRgn(kEverything.left, kEverything.top, kEverything.right, kEverything.bottom);
    m_State.m_Font = GetFontRegistry().GetDefault();
    m_Spare = CreateRectRgn(0, 0, 0, 0);
}

VZCCanvas::~VZCCanvas() {
    // Each open scope is cut loose, so its later Restore sees a null canvas and changes nothing.
    for (VZCCanvasState* s = m_Scopes; s != nullptr;) {
        VZCCanvasState* next = s->m_Next;
        s->m_Canvas = nullptr;
        s->m_State = nullptr;
        s->m_Next = nullptr;
        s = next;
    }
    m_Scopes = nullptr;
    DeleteObject(m_Spare);
    DeleteObject(m_State.m_Clip);
}

HPALETTE VZCCanvas::SwapPalette(HPALETTE palette, VZCBool force) {
    // m_Palette is read before SelectPalette runs, so the answer is the palette selected before
    // this call.
    const HPALETTE previous = m_Palette;
    SelectPalette(palette, force);
    return previous;
}

void VZCCanvas::SetMapping(const VZCRect& deviceRect, const VZCRect& bounds) {
    m_State.m_DeviceRect = deviceRect;
    m_State.m_Bounds = bounds;
    // Both transforms come from the same pair of rectangles, so the inverse undoes the forward up
    // to rounding.
    m_State.m_Forward = Transform2D::FromRects(bounds, deviceRect);
    m_State.m_Inverse = Transform2D::FromRects(deviceRect, bounds);
}

void VZCCanvas::SetView(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // Only the logical bounds change; the device rectangle stays.
    SetMapping(m_State.m_DeviceRect, VZCRect(left, top, right, bottom));
}

namespace {

VZCBool OffsetState(VZCDrawState& state, int16_t dx, int16_t dy) {
    state.m_Bounds.Offset(dx, dy);
    state.m_Inverse.tx += dx;
    state.m_Inverse.ty += dy;
    // The logical point x + dx must map to the device pixel x mapped to before. For example, with
    // a = 2, tx = 10 and dx = 5, tx becomes 0, and logical 5 maps to device 10, as logical 0 did.
    state.m_Forward.tx -= dx * state.m_Forward.a;
    state.m_Forward.ty -= dy * state.m_Forward.d;
    return 1;
}

} // namespace

VZCBool VZCCanvas::Offset(int16_t dx, int16_t dy) { return OffsetState(m_State, dx, dy); }

void VZCCanvas::ResetOrigin() {
    // Shifts the bounds so their top-left becomes (0,0): a left edge of 30 is offset by -30.
    Offset(static_cast<int16_t>(-m_State.m_Bounds.m_Left), static_cast<int16_t>(-m_State.m_Bounds.m_Top));
}

void VZCCanvas::MapToDevice(VZCRect& out, const VZCRect& rect) const { m_State.m_Forward.MapRect(out, rect); }

void VZCCanvas::MapToLogical(VZCRect& out, const VZCRect& rect) const { m_State.m_Inverse.MapRect(out, rect); }

namespace {

VZCBool SetStateClip(VZCDrawState& state, HDC dc, const VZCRect& rect) {
    VZCRect device;
    state.m_Forward.MapRect(device, rect);
    // Replaces the clip rather than intersecting with it, in device coordinates.
    SetRectRgn(state.m_Clip, device.m_Left, device.m_Top, device.m_Right, device.m_Bottom);
    // Without a DC the clip is only stored; ClipScope selects it into the DC later.
    if (dc != nullptr)
        SelectClipRegion(state.m_Clip, dc);
    return 1;
}

} // namespace

VZCBool VZCCanvas::SetClipRect(const VZCRect& rect) { return SetStateClip(m_State, m_DC, rect); }

VZCBool VZCCanvas::Blit(VZCCanvas* source, const VZCRect* srcRect, const VZCRect* dstRect, VZCBool transparent) {
    if (source == nullptr)
        return 0;
    ClipScope scope(*this);
    VZCRect src = srcRect ? *srcRect : source->m_State.m_Bounds;
    VZCRect dst = dstRect ? *dstRect : src;
    // First fitted in logical space against each canvas's bounds; the source's clip is not
    // consulted.
    AlignWithin(dst, m_State.m_Bounds, src, source->m_State.m_Bounds);

    VZCRect srcDevice, dstDevice;
    source->MapToDevice(srcDevice, src);
    MapToDevice(dstDevice, dst);
    // Copies between images do not pass through the DC, so the clip applies here.
    VZCRect clip = ClipBoxOf(m_State);
    // The clip is cut to this canvas's device rectangle before the device rectangles are fitted
    // against it.
    clip.Intersect(m_State.m_DeviceRect);
    AlignWithin(dstDevice, clip, srcDevice, source->m_State.m_DeviceRect);
    if (source->IsOnScreen())
        return CopyFromScreen(source, srcDevice, dstDevice, transparent);
    return CopyFromOffscreen(source, srcDevice, dstDevice, transparent);
}

BOOL VZCCanvas::Scroll(int16_t dx, int16_t dy, const VZCRect& rect, VZCRect* out) {
    ClipScope scope(*this);
    VZCRect device;
    MapToDevice(device, rect);
    RECT r;
    device.ToWinRect(&r);
    RECT updated{};
    // The same rectangle serves as scroll and clip area, so pixels outside it stay; the uncovered
    // part is mapped back through the inverse transform.
    const BOOL result = ScrollDC(m_DC, dx, dy, &r, &r, nullptr, &updated);
    if (out != nullptr)
        MapToLogical(*out, VZCRect(updated));
    return result;
}

// ---- scopes -------------------------------------------------------------------

VZCCanvasState::VZCCanvasState(VZCCanvas* canvas) : m_Canvas(canvas) {
    // With no canvas the scope stays inert: Offset and SetClipRect answer 0.
    if (canvas == nullptr)
        return;
    m_State = &canvas->m_State;
    m_Snapshot.CopyFrom(*m_State);
    // The canvas's clip is only ever set as a box: its box keeps it whole.
    if (m_State->m_Clip != nullptr)
        GetRgnBox(m_State->m_Clip, &m_ClipBox);
    // Pushed at the head, so the list runs newest first.
    m_Next = canvas->m_Scopes;
    canvas->m_Scopes = this;
}

VZCCanvasState::~VZCCanvasState() { Restore(); }

void VZCCanvasState::Restore() {
    if (m_Canvas != nullptr) {
        // The snapshot holds no region, so CopyFrom leaves the clip's shape alone; the saved box
        // is then set back.
        m_State->CopyFrom(m_Snapshot);
        if (m_State->m_Clip != nullptr)
            SetRectRgn(m_State->m_Clip, m_ClipBox.left, m_ClipBox.top, m_ClipBox.right, m_ClipBox.bottom);
        // The scope unlinks itself wherever it sits, so scopes may be restored out of order.
        for (VZCCanvasState** link = &m_Canvas->m_Scopes; *link != nullptr; link = &(*link)->m_Next)
            if (*link == this) {
                *link = m_Next;
                break;
            }
    }
    // Cleared so that a second Restore, such as the destructor's after an explicit call, does
    // nothing.
    m_Canvas = nullptr;
    m_State = nullptr;
    m_Next = nullptr;
}

VZCBool VZCCanvasState::Offset(int16_t dx, int16_t dy) { return m_State ? OffsetState(*m_State, dx, dy) : 0; }

VZCBool VZCCanvasState::SetClipRect(const VZCRect& rect) {
    return m_State ? SetStateClip(*m_State, m_Canvas->GetDC(), rect) : 0;
}

void VZCCanvasState::SetFont(const FontRef& font) {
    if (m_State != nullptr)
        m_State->m_Font = font.Entry();
}

void VZCCanvasState::GetPen(VZCPenRecord& out) const {
    if (m_State != nullptr)
        out = m_State->m_Pen;
}

// ---- clipping -----------------------------------------------------------------

void SelectClipRegion(HRGN region, HDC dc) {
    RECT box{};
    if (dc == nullptr || GetRgnBox(region, &box) == ERROR) {
        SelectClipRgn(dc, nullptr);
        return;
    }
    // What the DC can draw without a clip of its own.
    SelectClipRgn(dc, nullptr);
    // No clip is selected when the region is an everything box, or when it covers all that the DC
    // can draw with its own clip removed.
    if (SameBox(box, kEverything) || SameBox(box, kEverythingAround) || Covers(box, DeviceClipBox(dc)))
        return;
    SelectClipRgn(dc, region);
}

ClipScope::ClipScope(VZCCanvas& canvas) : m_Canvas(canvas), m_DC(canvas.GetDC()) {
    if (m_DC == nullptr)
        return;
    // The DC's clip box is recorded before the canvas's clip replaces it; only its box, not its
    // shape, is put back.
    m_Kept = DeviceClipBox(m_DC);
    SelectClipRegion(canvas.DrawState().m_Clip, m_DC);
}

ClipScope::~ClipScope() {
    if (m_DC == nullptr)
        return;
    if (m_Canvas.m_Spare != nullptr)
        SetRectRgn(m_Canvas.m_Spare, m_Kept.left, m_Kept.top, m_Kept.right, m_Kept.bottom);
    // The DC keeps its own copy of a selected region, so m_Spare can be reshaped on every use.
    SelectClipRegion(m_Canvas.m_Spare, m_DC);
}

namespace {

VZCOffscreenCanvas* g_Scratch = nullptr;

} // namespace

VZCOffscreenCanvas* GetScratchCanvas() {
    // Made on first use; with nothrow allocation a failure answers null, and the next call tries
    // again.
    if (g_Scratch == nullptr)
        g_Scratch = new (std::nothrow) VZCOffscreenCanvas(8, 8);
    return g_Scratch;
}

void ResetScratchCanvasForTesting() {
    delete g_Scratch;
    g_Scratch = nullptr;
}
