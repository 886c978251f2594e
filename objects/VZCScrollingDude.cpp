/*
 * Draws a map picture with a framed box marking the part of a target panel that shows, and keeps
 * the two in step. Dragging the box, or clicking the map outside it, places the box and scrolls
 * the panel by the box's place along its free travel, in thousandths; a 100 ms timer moves the box
 * back to follow the panel's origin. The target panel is found by id in the title's first window,
 * and that panel's first object gives the content size from which the box size follows. The x-ray
 * variant adds three tables of records (page id, label, picture) that script messages and the
 * timer step through, changing page and pointing the magnifier at a label.
 */
#include "objects/VZCScrollingDude.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCColor.h"
#include "foundation/VZCDispatchGuard.h"
#include "graphics/VZCCanvas.h"
#include "objects/VZCSysViewContext.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "script/actions/VZCChangePageAction.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCUserState.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The map constructed last; each constructor overwrites it, and a destructor clears it only when
// it still points at that map.
VZCScrollingDude* g_CurrentMap = nullptr;

// A computed value as a 16-bit one: truncated, NaN as 0, held in range.
int32_t Truncate16(double value) {
    if (std::isnan(value))
        return 0;
    // NaN is handled above because clamp with NaN gives no usable value. The value is truncated
    // before clamping, so 40000.7 becomes 32767 and -3.9 becomes -3.
    return static_cast<int32_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

int32_t Truncate(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// a x (b / c) in floating point, 0 when the divisor is 0 or less.
int32_t ScaledBy(int32_t a, int32_t b, int32_t c) {
    // The ratio is taken in double, so 200 x (300 / 600) gives 100 with no integer rounding of the
    // ratio to 0.
    return c <= 0 ? 0 : Truncate(a * (static_cast<double>(b) / c));
}

VZCUserState* UserState() {
    return GetTitleUserState();
}

VZCMagPageWnd* OpenMagnifier() {
    VZCUserState* user = UserState();
    return user != nullptr ? dynamic_cast<VZCMagPageWnd*>(user->GetMagnifier()) : nullptr;
}

// An empty label with static lifetime, so CurrentLabel can return a reference when no record
// matches.
const VZCString kNoLabel;

} // namespace

VZCScrollingDude* GetCurrentMap() { return g_CurrentMap; }

// ---- VZCScrollingDude ----

VZCScrollingDude::VZCScrollingDude() {
    m_CursorName = "Hand";
    m_ImageFolder = "navpan\\scroll\\";
    m_SoundName = "nav\\navc";
    // Any later map replaces this one as the current map.
    g_CurrentMap = this;
}

VZCScrollingDude::~VZCScrollingDude() {
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
    DeleteImage(m_Image);
    if (g_CurrentMap == this)
        g_CurrentMap = nullptr;
}

VZCBool VZCScrollingDude::ResetFlags() {
    if (!VZCDisplayObject::ResetFlags())
        return 0;
    // The map takes its own mouse capture. Mode 0 means idle, 1 means dragging the box, and 2
    // means a click on the map outside the box.
    SetStyle(kStyleOwnCapture);
    m_Mode = 0;
    return 1;
}

VZCBool VZCScrollingDude::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    VZCString name;
    int32_t panelId = 0;
    // The record holds the picture name and then a 16-bit id of the panel the map steers.
    if (!ReadString(stream, name) || !ReadInt16AsInt(stream, panelId))
        return 0;
    m_ImageName = name;
    m_TargetPanelId = panelId;
    FireEvent(EventIds::on_create, m_TypeId.Value());
    return 1;
}

VZCBool VZCScrollingDude::AcquireResources() {
    // Releasing first lets a second acquire replace the picture rather than leak it.
    ReleaseResources();
    const VZCString path = ConcatStrings(m_ImageFolder, m_ImageName);
    m_Image = LoadImageFile(path.Text(), kImageDibFirst, 1);
    if (!IsEmptyHandle(m_Image)) {
        // When the picture loads, the map's rectangle is resized to fit it, keeping the top-left
        // corner.
        m_Rect.m_Right = static_cast<int16_t>(m_Rect.m_Left + ImageWidth(m_Image));
        m_Rect.m_Bottom = static_cast<int16_t>(m_Rect.m_Top + ImageHeight(m_Image));
    }
    // The box's vertical travel uses whatever box height the last geometry update left.
    // ScrollToBox treats a travel of 0 as "no scrolling".
    m_VerticalTravel = m_Rect.Height() - m_BoxHeight;
    m_BoxLeft = m_Rect.m_Left;
    m_BoxTop = m_Rect.m_Top;
    m_Mode = 0;
    // A panel that acquires again (a page change that keeps it) must not
    // set up a second sound or timer.
    if (!m_SoundReady) {
        m_Sound.Setup(m_SoundName, -1, -1, 1, 1, 1, this);
        m_SoundReady = 1;
    }
    if (m_Timer == 0)
        if (VZCTitleTimers* title = GetTitleTimers())
            m_Timer = title->StartTimer(this, nullptr, 100);
    return 1;
}

VZCBool VZCScrollingDude::ReleaseResources() {
    // m_Lent is cleared before the picture is deleted, so it does not keep pointing at a picture
    // that is gone.
    m_Lent.Clear();
    DeleteImage(m_Image);
    return 1;
}

VZCPanel* VZCScrollingDude::TargetPanel() const {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    return first != nullptr ? first->FindPanel(m_TargetPanelId) : nullptr;
}

VZCBool VZCScrollingDude::UpdateGeometry() {
    VZCPanel* panel = TargetPanel();
    // The panel's first object is taken as the content being scrolled. With no panel or no
    // objects, the geometry is left unchanged and 0 is returned.
    VZCDisplayObjectBase* content = panel != nullptr ? panel->Objects().First() : nullptr;
    if (content == nullptr)
        return 0;
    const VZCRect panelRect = panel->GetRect();
    const VZCRect contentRect = content->GetRect();
    m_PanelWidth = panelRect.Width();
    m_PanelHeight = panelRect.Height();
    m_ContentWidth = contentRect.Width();
    m_ContentHeight = contentRect.Height();
    // The box is the map scaled by the panel's share of the content. A map 200 high with a panel
    // 300 high over content 600 high gives a box 100 high. Content of height 0 gives a box of 0.
    m_BoxHeight = ScaledBy(m_Rect.Height(), m_PanelHeight, m_ContentHeight);
    m_BoxWidth = ScaledBy(m_Rect.Width(), m_PanelWidth, m_ContentWidth);
    return 1;
}

void VZCScrollingDude::ScrollToBox(VZCPanel* panel) {
    if (panel == nullptr)
        return;
    if (m_VerticalTravel == 0) {
        panel->ScrollBy(0, 0);
        return;
    }
    const int32_t height = m_Rect.Height() - m_BoxHeight;
    const int32_t width = m_Rect.Width() - m_BoxWidth;
    // The box's offset along its free travel is turned into thousandths. A map 200 high with a box
    // 100 high leaves 100 pixels of travel, so a box 25 pixels down gives 1000/100 x 25 = 250. No
    // room to move gives 0.
    const int32_t vertical = height <= 0 ? 0 : Truncate16(1000.0 / height * (m_BoxTop - m_Rect.m_Top));
    const int32_t horizontal = width <= 0 ? 0 : Truncate16(static_cast<double>(m_BoxLeft - m_Rect.m_Left) / width * 1000);
    panel->ScrollBy(horizontal, vertical);
}

VZCBool VZCScrollingDude::SyncPanelToBox() {
    UpdateGeometry();
    // The first sync only measures the geometry, so the panel is not scrolled before the box has
    // ever been placed.
    if (m_FirstSync) {
        m_FirstSync = 0;
        return 1;
    }
    ScrollToBox(TargetPanel());
    return 1;
}

void VZCScrollingDude::ResetBox(int32_t mode) {
    m_BoxLeft = m_Rect.m_Left;
    m_BoxTop = m_Rect.m_Top;
    if (mode != 1)
        return;
    UpdateGeometry();
    m_BoxTop = m_Rect.m_Top;
    // In mode 1 the box is centred across the map's top edge, after the geometry update has given
    // it its width.
    m_BoxLeft = m_Rect.m_Left + m_Rect.Width() / 2 - m_BoxWidth / 2;
    if (VZCPanel* panel = TargetPanel())
        panel->ScrollBy(0, 0);
}

void VZCScrollingDude::PlaceBox(int32_t left, int32_t top) {
    // Each coordinate is clamped: first to at most the far edge minus the box size, then to at
    // least the near edge. A box larger than the map therefore sits at the map's top-left.
    m_BoxTop = std::max<int32_t>(std::min<int32_t>(top, m_Rect.m_Bottom - m_BoxHeight), m_Rect.m_Top);
    m_BoxLeft = std::max<int32_t>(std::min<int32_t>(left, m_Rect.m_Right - m_BoxWidth), m_Rect.m_Left);
}

VZCBool VZCScrollingDude::OnMouseDown(const VZCPoint& point) {
    VZCTitleWindows* title = GetTitleWindows();
    // While the title reports any page sets, a press does nothing and is still reported as
    // handled.
    if (title != nullptr && title->GetPageSetCount() != 0)
        return 1;
    StopAllMedia(0);
    if (m_Owner != nullptr)
        m_Owner->SetCapture(this);
    const VZCRect box(static_cast<int16_t>(m_BoxLeft), static_cast<int16_t>(m_BoxTop),
                      static_cast<int16_t>(m_BoxLeft + m_BoxWidth), static_cast<int16_t>(m_BoxTop + m_BoxHeight));
    // The hit box is rebuilt from the stored place and size, which the constructor takes as 16-bit
    // values.
    if (box.Contains(point)) {
        m_Mode = 1;
        // The grab offset is kept so the box does not jump under the cursor while it is dragged.
        m_GrabOffset = point.m_Y - m_BoxTop;
        return 1;
    }
    if (!m_Rect.Contains(point))
        return 1;
    // A press inside the map but outside the box places the box using the offset left by the last
    // grab. It scrolls and redraws only when the box's top changed.
    m_Mode = 2;
    const int32_t top = m_BoxTop;
    PlaceBox(point.m_X - m_GrabOffset, point.m_Y - m_GrabOffset);
    if (m_BoxTop == top)
        return 1;
    ScrollToBox(TargetPanel());
    Invalidate();
    return 1;
}

VZCBool VZCScrollingDude::OnMouseMove(const VZCPoint& point) {
    // Geometry is refreshed on every move, so box sizes follow panel or content changes. A missing
    // panel or content fails the move before the cursor is set.
    if (!UpdateGeometry())
        return 0;
    VZCTitleBusy* title = GetTitleBusy();
    if (title != nullptr)
        title->SetCursorByName(m_CursorName);
    // Only the capture holder dragging the box (mode 1) moves it. Other moves only set the cursor.
    if (!IsCaptureHolder() || m_Mode != 1)
        return 1;
    const int32_t left = m_BoxLeft, top = m_BoxTop;
    PlaceBox(point.m_X - m_GrabOffset, point.m_Y - m_GrabOffset);
    if (left == m_BoxLeft && top == m_BoxTop)
        return 1;
    Invalidate();
    VZCPanel* panel = TargetPanel();
    if (panel == nullptr)
        return 0;
    ScrollToBox(panel);
    if (VZCMagPageWnd* magnifier = OpenMagnifier())
        magnifier->LayoutView(1);
    return 1;
}

VZCBool VZCScrollingDude::OnMouseUp(const VZCPoint&, VZCBool) {
    VZCTitleWindows* title = GetTitleWindows();
    VZCUserState* user = UserState();
    VZCSysViewContext* view = user != nullptr ? user->GetSystemView() : nullptr;
    // In system view modes 0 and 3, the windows opened from the map's window are closed on
    // release.
    if (view != nullptr && (view->GetMode() == 0 || view->GetMode() == 3) && m_Owner != nullptr)
        if (VZCWindowObject* window = m_Owner->OwnerWindow())
            window->CloseChildren(1);
    m_Mode = 0;
    // When the box is within 10 pixels of the map's full height, the panel shows nearly
    // everything. A release then shows the system view's node at its current layer instead of
    // scrolling.
    if (m_BoxHeight > m_Rect.Height() - 10 && view != nullptr) {
        // The page change may take this object along: the capture goes first.
        if (IsCaptureHolder() && title != nullptr)
            title->ReleaseCaptureObject();
        view->ShowNode(view->GetNthNode(view->GetLayer()));
        return 1;
    }
    if (title != nullptr && title->GetPageSetCount() != 0)
        return 1;
    if (IsCaptureHolder() && title != nullptr)
        title->ReleaseCaptureObject();
    Invalidate();
    return 1;
}

void VZCScrollingDude::OnTimer(int32_t) {
    VZCPanel* panel = TargetPanel();
    if (panel == nullptr)
        return;
    const VZCPoint origin = panel->GetOrigin();
    const VZCPoint extent = panel->GetExtent();
    const VZCRect rect = panel->GetRect();
    const int32_t rangeX = extent.m_X - rect.Width();
    const int32_t rangeY = extent.m_Y - rect.Height();
    // A panel with no scroll range on either axis leaves the box alone, which also prevents
    // dividing by 0 below.
    if (rangeX == 0 || rangeY == 0)
        return;
    // The panel's origin is mapped onto the box's free travel. With 100 pixels of travel, origin
    // 150 and range 300, the box goes 50 below the map's top.
    const int32_t top = Truncate((m_Rect.Height() - m_BoxHeight) * (static_cast<double>(origin.m_Y) / rangeY)) + m_Rect.m_Top;
    const int32_t left = Truncate((m_Rect.Width() - m_BoxWidth) * (static_cast<double>(origin.m_X) / rangeX)) + m_Rect.m_Left;
    if (top == m_BoxTop && left == m_BoxLeft)
        return;
    m_BoxTop = top;
    m_BoxLeft = left;
    Invalidate();
}

VZCBool VZCScrollingDude::Draw(VZCCanvas* canvas, const VZCRect* update) {
    // A map with no picture name acquires again before drawing.
    if (m_ImageName.IsEmpty())
        AcquireResources();
    UpdateGeometry();
    const VZCImage& image = Image();
    if (IsEmptyHandle(image) || !DrawImage(canvas, update, image, 0))
        return 0;
    if (canvas == nullptr)
        return 1;
    const bool grabbed = IsCaptureHolder() && m_Mode == 1;
    // Three frames, each one pixel further in: a dark outer frame, a middle frame that turns amber
    // while the box is dragged (red otherwise), and an amber inner frame.
    const VZCColor colours[3] = {VZCColor(71, 75, 61), grabbed ? VZCColor(255, 187, 33) : VZCColor(230, 8, 0),
                                 VZCColor(255, 187, 33)};
    for (int i = 0; i < 3; ++i) {
        const VZCRect frame(static_cast<int16_t>(m_BoxLeft + i), static_cast<int16_t>(m_BoxTop + i),
                            static_cast<int16_t>(m_BoxLeft + m_BoxWidth - i),
                            static_cast<int16_t>(m_BoxTop + m_BoxHeight - i));
        // Frames that have shrunk to nothing in a small box are skipped.
        if (frame.Width() > 0 && frame.Height() > 0)
            canvas->FrameRect(frame, colours[i]);
    }
    return 1;
}

VZCBool VZCScrollingDude::ShowPicture(const char* name, VZCBool redraw) {
    // An empty or missing name changes nothing.
    if (name == nullptr || *name == '\0')
        return 1;
    // Asking for the picture already shown does not reload it.
    if (m_ImageName == name && !IsEmptyHandle(Image()))
        return 1;
    DeleteImage(m_Image);
    // Clearing the lent picture lets the map show its own newly loaded picture instead of a
    // record's.
    m_Lent.Clear();
    m_ImageName = name;
    const VZCString path = ConcatStrings(m_ImageFolder, m_ImageName);
    m_Image = LoadImageFile(path.Text(), kImageDibFirst, 1);
    if (!IsEmptyHandle(m_Image) && redraw)
        Invalidate();
    return 1;
}

// ---- VZCXScrollingDude ----

VZCXScrollingDude::VZCXScrollingDude() = default;

VZCXScrollingDude::~VZCXScrollingDude() { ReleaseResources(); }

int32_t VZCXScrollingDude::Slot(int32_t table) {
    switch (table) {
    // Tables 0, 1 and 3 are kept in slots 0 to 2. Table 2 and any other number map to -1, which
    // reads as an empty table with no current record.
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return -1;
    }
}

int32_t VZCXScrollingDude::RecordCount(int32_t table) const {
    const int32_t slot = Slot(table);
    return slot < 0 ? 0 : m_Counts[slot];
}

VZCBool VZCXScrollingDude::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCScrollingDude::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t messages[kMessageCount] = {};
    int32_t reserved = 0;
    for (int32_t& id : messages)
        ReadInt16AsInt(stream, id);
    if (!ReadInt32BE(stream, reserved))
        return 0;
    std::copy(std::begin(messages), std::end(messages), m_Messages);
    m_HomePageId = reserved;
    for (int32_t slot = 0; slot < 3; ++slot) {
        int32_t count = 0;
        // A record is at least a page id and two string lengths.
        if (!ReadFittingCount(stream, 8, count))
            return 0;
        if (count > kTableSize)
            OhNoItsAnError(1098, "An x-ray table of %d records keeps 16");
        for (int32_t i = 0; i < count; ++i) {
            Record read;
            if (!ReadInt32BE(stream, read.m_PageId) || !ReadString(stream, read.m_Label) ||
                !ReadString(stream, read.m_PictureName))
                return 0;
            if (i < kTableSize) {
                Record& kept = m_Tables[slot][i];
                kept.m_PageId = read.m_PageId;
                kept.m_Label = read.m_Label;
                kept.m_PictureName = read.m_PictureName;
            }
        }
        // The stored count never exceeds the table size, so the loops over m_Counts stay inside
        // m_Tables.
        m_Counts[slot] = static_cast<int16_t>(std::min(count, kTableSize));
    }
    return 1;
}

VZCBool VZCXScrollingDude::AcquireResources() {
    if (!VZCScrollingDude::AcquireResources())
        return 0;
    for (int32_t slot = 0; slot < 3; ++slot)
        for (int32_t i = 0; i < m_Counts[slot]; ++i) {
            Record& record = m_Tables[slot][i];
            // The record's old picture is deleted before reloading, so acquiring twice does not
            // leak it.
            DeleteImage(record.m_Picture);
            // A record without a picture keeps the map's.
            if (!record.m_PictureName.IsEmpty())
                record.m_Picture = LoadImageFile(record.m_PictureName.Text(), kImageDibFirst, 1);
        }
    return 1;
}

VZCBool VZCXScrollingDude::ReleaseResources() {
    // The lent picture belongs to a record, so the map stops showing it before the records'
    // pictures are deleted.
    m_Lent.Clear();
    for (auto& table : m_Tables)
        for (Record& record : table)
            DeleteImage(record.m_Picture);
    return VZCScrollingDude::ReleaseResources();
}

const VZCXScrollingDude::Record* VZCXScrollingDude::CurrentRecord(int32_t table) const {
    const int32_t slot = Slot(table);
    // The index is checked against the selected table's count, since switching tables can leave it
    // past a shorter table's end.
    if (slot < 0 || m_Index < 0 || m_Index >= m_Counts[slot])
        return nullptr;
    return &m_Tables[slot][m_Index];
}

int32_t VZCXScrollingDude::CurrentRecordPageId(int32_t table) const {
    const Record* record = CurrentRecord(table);
    return record != nullptr ? record->m_PageId : 0;
}

const VZCString& VZCXScrollingDude::CurrentLabel() const {
    const Record* record = CurrentRecord(m_LabelTableIndex);
    return record != nullptr ? record->m_Label : kNoLabel;
}

void VZCXScrollingDude::ShowRecordPicture(const Record* record) {
    if (record == nullptr || IsEmptyHandle(record->m_Picture))
        return;
    // The record keeps its picture; the map only shows it.
    m_Lent = record->m_Picture;
    m_ImageName = record->m_PictureName;
}

VZCBool VZCXScrollingDude::ReceiveMessage(const VZCScriptMessage* message) {
    // Messages that carry text are ignored.
    if (message == nullptr || message->m_Text != nullptr)
        return 1;
    const int32_t id = message->m_Message;
    int32_t row = 0;
    while (row < kMessageCount && m_Messages[row] != id)
        ++row;
    // The first row whose stored id matches picks the case. Rows 1 and 2 set the stepping
    // direction and row 3 stops stepping. Rows 4 to 7 choose the picture table and rows 8 and 9
    // choose the label table; rows 4 and 6 both choose table 0. Each choice is then applied.
    switch (row + 1) {
    case 1: m_Step = 1; break;
    case 2: m_Step = -1; break;
    case 3: m_Step = 0; Apply(); break;
    case 4: m_ImageTableIndex = 0; Apply(); break;
    case 5: m_ImageTableIndex = 3; Apply(); break;
    case 6: m_ImageTableIndex = 0; Apply(); break;
    case 7: m_ImageTableIndex = 1; Apply(); break;
    case 8: m_LabelTableIndex = 0; Apply(); break;
    case 9: m_LabelTableIndex = 1; Apply(); break;
    default: break;
    }
    return 1;
}

void VZCXScrollingDude::OnTimer(int32_t tick) {
    VZCScrollingDude::OnTimer(tick);
    const int32_t count = RecordCount(m_ImageTableIndex);
    // With no step or an empty table, the timer only keeps the box in step with the panel.
    if (m_Step == 0 || count == 0)
        return;
    int32_t index = m_Index + m_Step;
    // The index wraps at both ends. In a table of 5, stepping 1 from 4 gives 0, and stepping -1
    // from 0 gives 4.
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    m_Index = static_cast<int16_t>(index);
    ShowRecordPicture(CurrentRecord(m_ImageTableIndex));
    Invalidate();
}

VZCBool VZCXScrollingDude::Apply() {
    const int32_t pageId = CurrentRecordPageId(m_ImageTableIndex);
    // The label is copied now, so its text is still at hand for the magnifier after the page
    // change.
    const VZCString label = CurrentLabel();
    VZCMagPageWnd* magnifier = OpenMagnifier();
    if (magnifier != nullptr)
        magnifier->SetChildWindowMark(1);
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    // The page change may take this map along: it goes once this is done.
    VZCDispatchGuard guard;
    // The page is changed only when the record's page differs from the first window's page.
    if (first != nullptr && pageId != first->GetPageId()) {
        // The action is owned here and deleted when this block ends.
        std::unique_ptr<VZCChangePageAction> change(
            dynamic_cast<VZCChangePageAction*>(NewActionById(ActionIds::CHANGEPAGE)));
        if (change != nullptr && change->SetPage(pageId, 0)) {
            change->SetOwner(this);
            change->Execute();
        }
    }
    // The page change may have closed the magnifier.
    magnifier = OpenMagnifier();
    if (magnifier != nullptr) {
        magnifier->ClearMark();
        magnifier->SelectPanel(1);
        magnifier->FindTargetObject(label.Text(), 1);
    }
    // The record's picture is shown after the page change, even when no change happened.
    ShowRecordPicture(CurrentRecord(m_ImageTableIndex));
    Invalidate();
    return 1;
}
