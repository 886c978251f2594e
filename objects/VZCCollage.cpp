/*
 * Implements a scrolling list. A list-data object, created by name from a registry when the record
 * loads, supplies what the items mean; a list-style object, created the same way, lays them out
 * and draws them. Layout trims the rectangle to whole rows, and Draw fills the background before
 * handing the items to the style. A mouse press selects an item, takes the panel's capture and
 * starts a repeating timer. OnTimer scrolls, faster over time, while the pointer stays outside,
 * and release ends both. SelectItem, SetTopIndex and ResetTop tell an optional listener object of
 * choices and scrolls.
 */
#include "objects/VZCCollage.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCCanvas.h"
#include "objects/VZCListData.h"
#include "objects/VZCListRegistry.h"
#include "objects/VZCListStyle.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/TitleDisplay.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <climits>

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// The colour the title's transparent palette index shows; black when the
// entry is not a plain colour.
VZCColor TransparentColour() {
    PALETTEENTRY entry{};
    HPALETTE palette = GetTitlePalette();
    // The low byte of the draw mode is used as the palette index; a read failure or a flagged
    // entry gives black.
    if (palette == nullptr || GetPaletteEntries(palette, static_cast<UINT>(GetDrawMode() & 0xFF), 1, &entry) != 1 ||
        entry.peFlags != 0)
        return VZCColor(0, 0, 0);
    return VZCColor(entry.peRed, entry.peGreen, entry.peBlue);
}

} // namespace

VZCCollage::~VZCCollage() {
    // The timer stops first so that no tick reaches a collage being destroyed.
    StopAutoscroll();
    if (VZCDisplayObject* listener = m_Listener) {
        // Cleared before the notice, so a listener that calls back sees none.
        m_Listener = nullptr;
        listener->Notify(kNotifyGoing, nullptr, 0, 0);
    }
    delete m_ListStyle;
    m_ListStyle = nullptr;
    delete m_ListData;
    m_ListData = nullptr;
}

// ---- record and resources ----

VZCBool VZCCollage::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t value = 0;
    ReadColor(stream, m_Background);
    ReadInt32BE(stream, value);
    ReadString(stream, m_DataName);
    ReadString(stream, m_StyleName);
    if (!stream)
        return 0;
    // Stored only once the stream reads succeed.
    m_Value = value;
    // Old objects are deleted so that reloading does not leak; if either new object cannot be
    // created, the load answers 0.
    delete m_ListData;
    delete m_ListStyle;
    m_ListData = ListDataRegistry().Create(m_DataName.Text());
    m_ListStyle = ListStyleRegistry().Create(m_StyleName.Text());
    if (m_ListData == nullptr || m_ListStyle == nullptr)
        return 0;
    // Data, then style, read their own parts from the same stream, so this order must match the
    // record.
    return m_ListData->Load(stream, this) && m_ListStyle->Load(stream, this) && stream ? 1 : 0;
}

VZCBool VZCCollage::AcquireResources() {
    // Own capture lets the collage keep the mouse from press to release.
    SetStyle(kStyleOwnCapture);
    if (m_ListData != nullptr)
        m_ListData->Prepare(this);
    if (m_ListStyle != nullptr)
        m_ListStyle->Prepare(this);
    // Runs after the style's Prepare, because the row extent comes from the style.
    Layout();
    return 1;
}

void VZCCollage::Layout() {
    const bool vertical = m_ListStyle == nullptr || m_ListStyle->IsVertical();
    const int32_t extent = vertical ? m_Rect.Height() : m_Rect.Width();
    const int32_t item = m_ListStyle != nullptr ? m_ListStyle->GetItemExtent() : 1;
    // With an item extent of 1 or less, every pixel of the extent counts as a row.
    if (item <= 1) {
        m_VisibleRows = std::max(extent, 0);
        return;
    }
    m_VisibleRows = std::max(extent / item, 0);
    const int32_t used = m_VisibleRows * item;
    if (used >= extent)
        return;
    // Whole rows only, centred in the space the record gave.
    const int32_t shift = (extent - used) / 2;
    if (vertical) {
        m_Rect.m_Top = Clamp16(int32_t{m_Rect.m_Top} + shift);
        m_Rect.m_Bottom = Clamp16(int32_t{m_Rect.m_Top} + used);
    } else {
        m_Rect.m_Left = Clamp16(int32_t{m_Rect.m_Left} + shift);
        m_Rect.m_Right = Clamp16(int32_t{m_Rect.m_Left} + used);
    }
}

VZCPoint VZCCollage::ClampInto(const VZCPoint& point) const {
    // The right and bottom edges lie outside.
    const auto into = [](int16_t v, int16_t low, int16_t high) {
        // For left 10 and right 50, x is clamped into 10..49; an empty span gives the low edge.
        return std::clamp<int16_t>(v, low, std::max<int16_t>(low, static_cast<int16_t>(high - 1)));
    };
    return VZCPoint(into(point.m_X, m_Rect.m_Left, m_Rect.m_Right), into(point.m_Y, m_Rect.m_Top, m_Rect.m_Bottom));
}

int32_t VZCCollage::ItemCount() const { return m_ListStyle != nullptr ? m_ListStyle->GetItemCount() : 0; }

int32_t VZCCollage::ItemAt(const VZCPoint& point) const {
    return m_ListStyle != nullptr ? m_ListStyle->HitTest(point) : -1;
}

// ---- drawing ----

VZCBool VZCCollage::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (canvas == nullptr)
        return 1;
    VZCCanvasState state(canvas);
    VZCRect area = m_Rect;
    // The style draws only the part of the rectangle that needs updating, while the clip covers
    // the whole list.
    if (update != nullptr)
        area.Intersect(*update);
    canvas->SetClipRect(m_Rect);
    // No fill without a template set, or when the background is the transparent colour.
    if (GetTitleTemplateSet() != nullptr && !(m_Background == TransparentColour())) {
        // The fill leaves out its right and bottom edges.
        const VZCRect fill(m_Rect.m_Left, m_Rect.m_Top, Clamp16(int32_t{m_Rect.m_Right} + 1),
                           Clamp16(int32_t{m_Rect.m_Bottom} + 1));
        canvas->FillRect(fill, m_Background);
    }
    const VZCBool result = m_ListStyle != nullptr ? m_ListStyle->DrawItems(canvas, area) : 1;
    state.Restore();
    return result;
}

// ---- choosing and scrolling ----

VZCBool VZCCollage::SelectItem(int32_t item, int32_t reason, int32_t rule) {
    // An out-of-range item means no choice, -1, and the list data may replace it with another.
    if (item < 0 || item >= ItemCount())
        item = -1;
    if (m_ListData != nullptr)
        item = m_ListData->ChooseItem(item);
    // A new choice scrolls, redraws and tells the listener with the reason. The same choice only
    // scrolls, redrawing if the top moved, and sends no notice.
    if (item != m_Current) {
        m_Current = item;
        ApplyScrollRule(item, rule);
        Invalidate();
        if (m_Listener != nullptr)
            m_Listener->Notify(kNotifyChosen, nullptr, reason, 0);
        return 1;
    }
    const int32_t top = m_TopIndex;
    ApplyScrollRule(item, rule);
    if (top != m_TopIndex)
        Invalidate();
    return 1;
}

void VZCCollage::ApplyScrollRule(int32_t item, int32_t rule) {
    // Nothing scrolls for no item, no style or kScrollNone.
    if (item == -1 || m_ListStyle == nullptr || rule == kScrollNone)
        return;
    const int32_t position = m_ListStyle->ItemStart(item);
    if (rule == kScrollToTop) {
        SetTopIndex(position, 0);
        return;
    }
    if (position < m_TopIndex)
        SetTopIndex(position, 0);
    else if (int64_t{position} >= int64_t{m_TopIndex} + m_VisibleRows)
        SetTopIndex(position - m_VisibleRows + 1, 0);
}

VZCBool VZCCollage::SetTopIndex(int32_t index, VZCBool redraw) {
    const int32_t count = ItemCount();
    // When every item fits, the list never scrolls and this answers 0.
    if (m_VisibleRows < 0 || count <= m_VisibleRows)
        return 0;
    // 20 items with 5 visible rows keep the top within 0..15.
    index = std::clamp(index, 0, count - m_VisibleRows);
    if (index == m_TopIndex)
        return 0;
    m_TopIndex = index;
    if (redraw)
        Invalidate();
    // The listener is told even when redraw is 0.
    if (m_Listener != nullptr)
        m_Listener->Notify(kNotifyScrolled, nullptr, 0, 0);
    return 1;
}

// Unlike SetTopIndex, applies no count check.
void VZCCollage::ResetTop() {
    if (m_TopIndex == 0)
        return;
    m_TopIndex = 0;
    Invalidate();
    if (m_Listener != nullptr)
        m_Listener->Notify(kNotifyScrolled, nullptr, 0, 0);
}

VZCDisplayObject* VZCCollage::SetListener(VZCDisplayObject* listener) {
    VZCDisplayObject* previous = m_Listener;
    m_Listener = listener;
    return previous;
}

void VZCCollage::Disable(VZCBool redraw) {
    SetState(kStateDisabled);
    if (redraw)
        Invalidate();
}

void VZCCollage::Enable(VZCBool redraw) {
    ClearState(kStateDisabled);
    if (redraw)
        Invalidate();
}

// ---- mouse ----

int32_t VZCCollage::SetCursorAt(const VZCPoint& point) {
    const int32_t item = ItemAt(point);
    // The list data sets the cursor for the item; without it the title's default cursor is used.
    if (m_ListData != nullptr)
        m_ListData->SetItemCursor(item);
    else if (VZCTitleBusy* title = GetTitleBusy())
        title->SelectDefaultCursor();
    return item;
}

void VZCCollage::ResetSpeed() {
    // Back to the slowest speed, with the speed-up countdown restarted.
    m_ScrollSpeed = 1;
    m_RepeatCountdown = kSpeedUpTicks;
    m_TickCountdown = 1;
}

void VZCCollage::StopAutoscroll() {
    if (!m_TimerRunning)
        return;
    m_TimerRunning = 0;
    m_TimerId = 0;
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
}

VZCBool VZCCollage::OnMouseDown(const VZCPoint& point) {
    // A point outside answers 0 and leaves the press to others; a disabled list still consumes the
    // press.
    if (!m_Rect.Contains(point))
        return 0;
    if (IsDisabled())
        return 1;
    const int32_t item = SetCursorAt(point);
    // A press on no item answers 0 and takes no capture.
    if (item == -1)
        return 0;
    if (m_Owner != nullptr)
        m_Owner->SetCapture(this);
    SelectItem(item, kReasonMouseDown, kScrollIntoView);
    // One timer per press; its id is kept in 16 bits.
    if (!m_TimerRunning) {
        ResetSpeed();
        m_ScrollDirection = 0;
        int32_t id = 0;
        VZCTitleTimers* title = GetTitleTimers();
        // Without a free timer the list simply does not scroll by itself.
        if (title != nullptr && title->StartTimer(this, &id, kTimerPeriod)) {
            m_TimerRunning = 1;
            m_TimerId = static_cast<int16_t>(id);
        }
    }
    return 1;
}

void VZCCollage::OnTimer(int32_t) {
    // The countdown is reset to 1 below, so every tick gets past this test.
    if (--m_TickCountdown != 0)
        return;
    if (--m_RepeatCountdown == 0) {
        m_RepeatCountdown = kSpeedUpTicks;
        // Every kSpeedUpTicks ticks the speed goes 1, 2, 3, 5, 9, 16, up to kMaxSpeed.
        m_ScrollSpeed = std::min((m_ScrollSpeed * 7 + 1) / 4, kMaxSpeed);
    }
    m_TickCountdown = 1;
    if (m_Owner == nullptr)
        return;
    VZCPoint at = m_Owner->CursorPos();
    // No scrolling while the pointer is inside the list.
    if (m_Rect.Contains(at))
        return;
    const bool vertical = m_ListStyle == nullptr || m_ListStyle->IsVertical();
    // The half of the list the pointer lies beyond decides the direction; before the midpoint
    // scrolls back.
    const bool before = vertical ? int32_t{at.m_Y} < m_Rect.m_Top + m_Rect.Height() / 2
                                 : int32_t{at.m_X} < m_Rect.m_Left + m_Rect.Width() / 2;
    const int32_t direction = before ? -1 : 1;
    // Reversing direction drops back to the slowest speed.
    if (m_ScrollDirection != 0 && m_ScrollDirection != direction)
        ResetSpeed();
    m_ScrollDirection = direction;
    if (direction < 0) {
        // At either end nothing moves, and nothing is selected.
        if (m_TopIndex == 0)
            return;
        SetTopIndex(m_TopIndex - m_ScrollSpeed, 0);
    } else {
        if (int64_t{m_TopIndex} + m_VisibleRows >= ItemCount())
            return;
        SetTopIndex(m_TopIndex + m_ScrollSpeed, 0);
    }
    // The item now under the pointer's place on the list's edge.
    SelectItem(ItemAt(ClampInto(at)), kReasonAutoscroll, kScrollNone);
    Invalidate();
}

VZCBool VZCCollage::OnMouseUp(const VZCPoint& point, VZCBool) {
    // Capture and timer end even when the release is outside the list.
    if (VZCTitleWindows* title = GetTitleWindows())
        title->ReleaseCaptureObject();
    StopAutoscroll();
    if (!m_Rect.Contains(point))
        return 0;
    if (IsDisabled())
        return 1;
    const int32_t item = SetCursorAt(point);
    if (item != -1)
        SelectItem(item, kReasonMouseUp, kScrollIntoView);
    return 1;
}

VZCBool VZCCollage::OnMouseMove(const VZCPoint& point) {
    if (IsDisabled())
        return 1;
    // The clamp makes a drag outside the list pick the edge item.
    const int32_t item = SetCursorAt(ClampInto(point));
    if (item == -1)
        return 0;
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    // Dragging selects only while the collage holds the capture, its panel is the window's capture
    // panel, and the item has changed.
    if (IsCaptureHolder() && window != nullptr && window->GetCapturePanel() == m_Owner && item != m_Current)
        SelectItem(item, kReasonMouseDrag, kScrollIntoView);
    return 1;
}

VZCBool VZCCollage::OnDoubleClick(const VZCPoint& point) {
    if (!m_Rect.Contains(point))
        return 0;
    if (IsDisabled())
        return 1;
    // Activates the current item, not the item under the point.
    if (m_ListData != nullptr)
        m_ListData->ActivateItem(m_Current, 0);
    return 1;
}

// Keys are not handled here; this always answers 0.
VZCBool VZCCollage::OnKey(const VZCKeyMessage&) { return 0; }
