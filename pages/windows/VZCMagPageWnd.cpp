/*
 * Keeps a magnifier pop-up tied to a panel on the page beneath it. It finds its own scroll panel,
 * and the panel of the parent's page that it scrolls over. LayoutView sets the offset of the
 * scrolling bitmap in its own panel so that the picture lines up with whatever lies under the
 * window. While a drag goes on, DragStep moves the window. The window is kept within the scrolled
 * panel's screen rectangle widened by m_Limits, and any movement held back scrolls that panel
 * instead. A 100 ms timer drives the drag when the mouse does not move. The object registers
 * itself with the user state and the system view, and it detaches only where it is still the one
 * registered.
 */
#include "pages/windows/VZCMagPageWnd.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCDispatchGuard.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/SysViewControl.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <algorithm>

namespace {

// The drag step pumps messages and can be entered again from inside itself.
int32_t g_DragDepth = 0;
// A drag step that is already this many levels deep reports an error and does nothing.
constexpr int32_t kMaxDragDepth = 10;

VZCUserState* UserState() {
    return GetTitleUserState();
}

SysViewControl* SystemView() { return GetPageObjectServices()->GetSystemView(); }

// The sum is cut to 16 bits, the width of the point coordinates built from it.
int16_t Sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

} // namespace

VZCMagPageWnd::VZCMagPageWnd() : VZCMagPageWnd(PanelTypeIds::Scroll, PanelTypeIds::ScrlDudePanel, 18) {}

VZCMagPageWnd::VZCMagPageWnd(VZCPanelTypeId ownType, VZCPanelTypeId scrolledType, int16_t bottomLimit)
    : m_OwnPanelType(ownType), m_ScrolledPanelType(scrolledType) {
    // This constructor sets only the bottom one of the four drag limits.
    m_Limits[3] = bottomLimit;
    if (VZCUserState* user = UserState())
        user->SetMagnifier(this);
}

VZCMagPageWnd::~VZCMagPageWnd() {
    VZCTitleWindows* windows = GetTitleWindows();
    // Each detach below is done only if this object is still the one registered. A newer magnifier
    // therefore stays hooked up.
    if (windows != nullptr && windows->GetCaptureObject() == this)
        windows->SetCaptureObject(nullptr);
    if (VZCUserState* user = UserState(); user != nullptr && user->GetMagnifier() == this)
        user->ClearMagnifier();
    if (SysViewControl* view = SystemView(); view != nullptr && view->GetMagnifier() == this) {
        view->SetMagnifier(nullptr);
        // The view's five button and picture slots are unbound, then the view is put back to mode
        // 0 and updated.
        for (auto slot : {SysViewControl::kTurnButtonA, SysViewControl::kTurnButtonB, SysViewControl::kStepButtonA,
                          SysViewControl::kStepButtonB, SysViewControl::kItemPicture})
            view->Bind(slot, nullptr);
        view->SetMode(0);
        view->Update(1, 1);
    }
    if (VZCTitleTimers* timers = GetTitleTimers())
        timers->StopTimer(this, -1);
    m_TimerRunning = 0;
}

VZCPanel* VZCMagPageWnd::FirstPanelOfType(VZCPage* page, VZCPanelTypeId type) {
    if (page == nullptr)
        return nullptr;
    // When a page has several panels of the type, the first one in page order is taken.
    for (VZCPanel* panel = page->m_Panels.First(); panel != nullptr; panel = page->m_Panels.Next(panel))
        if (panel->m_PanelType == type)
            return panel;
    return nullptr;
}

void VZCMagPageWnd::FindScrolledPanel() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* parent = GetParent();
    // A parent that the title no longer holds leaves no scrolled panel, so no stale panel pointer
    // is kept.
    if (parent == nullptr || title == nullptr || !title->HasWindow(parent)) {
        m_ScrolledPanel = nullptr;
        return;
    }
    m_ScrolledPanel = FirstPanelOfType(parent->GetPage(), m_ScrolledPanelType);
    // Without the parent's HWND, the panel is kept but m_ScrolledRect keeps its earlier value.
    if (m_ScrolledPanel == nullptr || parent->GetHwnd() == nullptr)
        return;
    const VZCRect rect = m_ScrolledPanel->GetRect();
    POINT topLeft{rect.m_Left, rect.m_Top}, bottomRight{rect.m_Right, rect.m_Bottom};
    ClientToScreen(parent->GetHwnd(), &topLeft);
    ClientToScreen(parent->GetHwnd(), &bottomRight);
    // The panel's client rectangle is turned into screen coordinates. DragStep compares the
    // window's screen rectangle against this.
    m_ScrolledRect = VZCRect(static_cast<int16_t>(topLeft.x), static_cast<int16_t>(topLeft.y),
                             static_cast<int16_t>(bottomRight.x), static_cast<int16_t>(bottomRight.y));
}

VZCBool VZCMagPageWnd::SelectPanel(VZCBool redraw) {
    FindScrolledPanel();
    m_OwnPanel = FirstPanelOfType(GetPage(), m_OwnPanelType);
    if (m_OwnPanel == nullptr)
        return 0;
    // The answer is 1 whenever the magnifier's own panel exists, even if LayoutView finds no
    // scrolled panel and does nothing.
    LayoutView(redraw);
    return 1;
}

VZCBool VZCMagPageWnd::FindTargetObject(const char* name, VZCBool redraw) {
    m_Target = nullptr;
    // Only the first scrolling-bitmap object of the panel becomes the target.
    if (m_OwnPanel != nullptr)
        for (VZCDisplayObjectBase* object = m_OwnPanel->Objects().First(); object != nullptr;
             object = m_OwnPanel->Objects().Next(object))
            if (object->GetTypeId() == ObjectTypeIds::ScrollingBitmap) {
                m_Target = GetPageObjectServices()->AsScrollingBitmap(object);
                break;
            }
    // With an empty name, the target is still found but no picture is set. ShowFirstPicture relies
    // on this.
    if (m_Target == nullptr || name == nullptr || *name == '\0')
        return 0;
    return m_Target->SetPicture(name, redraw);
}

void VZCMagPageWnd::LayoutView(VZCBool redraw) {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    // Without its panels the magnifier has no view to lay out.
    if (first == nullptr || m_ScrolledPanel == nullptr || m_OwnPanel == nullptr)
        return;
    // The panels lie below the caption strip, which is part of the client area here.
    VZCPoint p = GetOriginIn(first);
    p = VZCPoint(p.m_X, Sum16(p.m_Y, GetCaptionHeight()));
    const VZCRect scrolled = m_ScrolledPanel->GetRect();
    const VZCRect own = m_OwnPanel->GetRect();
    // Example: the window sits at (200, 100) in the first window, with a caption of 19, giving
    // (200, 119). The scrolled panel's top-left (20, 30) is taken off, giving (180, 89). The own
    // panel's top-left (5, 20) is added, giving (185, 109). The target's top-left (4, 4) is added,
    // giving (189, 113). The scroll origin (50, 0) is added, giving (239, 113), so the offset
    // becomes (-239, -113).
    p = VZCPoint(Sum16(p.m_X, -scrolled.m_Left), Sum16(p.m_Y, -scrolled.m_Top));
    p = VZCPoint(Sum16(p.m_X, own.m_Left), Sum16(p.m_Y, own.m_Top));
    if (m_Target != nullptr) {
        const VZCRect target = m_Target->GetRect();
        p = VZCPoint(Sum16(p.m_X, target.m_Left), Sum16(p.m_Y, target.m_Top));
    }
    const VZCPoint scroll = m_ScrolledPanel->GetOrigin();
    p = VZCPoint(Sum16(p.m_X, scroll.m_X), Sum16(p.m_Y, scroll.m_Y));
    // p is the point of the content under the target's top-left: the
    // picture's point p goes there, so its top-left lies p before it.
    if (m_Target != nullptr)
        GetPageObjectServices()->SetScrollOffset(
            m_Target, VZCPoint(static_cast<int16_t>(-p.m_X), static_cast<int16_t>(-p.m_Y)));
    if (redraw)
        m_OwnPanel->Render(nullptr, nullptr, 1);
}

VZCBool VZCMagPageWnd::Activate() {
    // If Create fails, nothing has been registered with the view or the timers.
    if (!Create())
        return 0;
    VZCTitleTimers* title = GetTitleTimers();
    // At this point there is no picture, so the panels are chosen without a redraw.
    SelectPanel(0);
    if (SysViewControl* view = SystemView()) {
        view->SetMagnifier(this);
        view->SetItem(view->GetLayer());
        view->SetMode(1);
        view->Update(1, 0);
    }
    FireEvent(EventIds::on_load, PageTypeIds::POPUP_PAGE.Value());
    // A timer is started only when none is running. StartTimer's answer becomes the running flag.
    if (title != nullptr && !m_TimerRunning)
        m_TimerRunning = title->StartTimer(this, nullptr, 100);
    ShowFirstPicture();
    // The opening events come once the window is bound, timed and showing
    // its first picture: their actions find it complete.
    if (!FinishOpening(PageTypeIds::POPUP_PAGE.Value(), 1))
        return 0;
    // The opening events may have set a picture, so the view is laid out again.
    LayoutView(1);
    return 1;
}

void VZCMagPageWnd::ShowFirstPicture() {
    FindTargetObject("", 1);
    SelectPanel(0);
    LayoutView(1);
}

VZCBool VZCMagPageWnd::ReceiveMessage(const VZCScriptMessage* message) {
    if (message != nullptr && message->m_Text != nullptr)
        FindTargetObject(message->m_Text, 1);
    return 1;
}

void VZCMagPageWnd::HandleMessage(VZCMessageRecord* message) {
    VZCTitleTimers* title = GetTitleTimers();
    // Only timer messages whose id maps to this object count as ticks.
    if (message != nullptr && title != nullptr && title->GetTimerTarget(message->m_WParam) == this)
        OnTimerTick();
}

void VZCMagPageWnd::OnTimerTick() {
    VZCTitleWindows* windows = GetTitleWindows();
    VZCTitleTimers* timers = GetTitleTimers();
    if (windows == nullptr || timers == nullptr)
        return;
    // The timer is stopped on each tick and started again at the end. A window that closes during
    // the drag step returns before a new timer is started.
    if (m_TimerRunning) {
        timers->StopTimer(this, -1);
        m_TimerRunning = 0;
    }
    if (m_Dragging) {
        VZCDispatchGuard guard;
        OnMouseMove(windows->GetCursorClientPos());
        // The drag step handles messages that may close this window.
        if (IsAwaitingDeletion(this) || !windows->HasWindow(this))
            return;
    }
    m_TimerRunning = timers->StartTimer(this, nullptr, 100);
}

bool VZCMagPageWnd::BeginDrag(const VZCPoint& point) {
    VZCTitleWindows* title = GetTitleWindows();
    // Only the topmost window in the title's list may start a drag.
    if (title == nullptr || IsAwaitingDeletion(this) || title->GetWindowList().Last() != this)
        return false;
    m_Dragging = 1;
    m_DragStart = point;
    title->SetCaptureObject(this);
    if (GetHwnd() != nullptr)
        SetCapture(GetHwnd());
    return true;
}

VZCBool VZCMagPageWnd::OnButtonDown(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCBool answer = VZCWindowObject::OnButtonDown(point);
    // Once a drag starts, the answer is 1, whatever the base handler said.
    return BeginDrag(point) ? 1 : answer;
}

VZCBool VZCMagPageWnd::OnCaptionClick() {
    // Without the capture the release would land on the page below, where
    // a click closes the pop-ups: the magnifier would go with it.
    HWND hwnd = GetHwnd();
    POINT cursor{};
    if (hwnd == nullptr || !GetCursorPos(&cursor) || !ScreenToClient(hwnd, &cursor))
        return 1;
    BeginDrag(VZCPoint(static_cast<int16_t>(cursor.x), static_cast<int16_t>(cursor.y)));
    return 1;
}

VZCBool VZCMagPageWnd::OnButtonUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    // The drag ends first, so the last move goes to the base handler rather than to DragStep.
    m_Dragging = 0;
    OnMouseMove(point);
    if (IsAwaitingDeletion(this))
        return 1;
    VZCWindowObject::OnButtonUp(point);
    // A drag that no panel of the window held ends the title's capture here.
    VZCTitleWindows* title = GetTitleWindows();
    // The capture is released only when no panel of the window holds it.
    if (title != nullptr && title->GetCaptureObject() == this && GetCapturePanel() == nullptr)
        title->ReleaseCaptureObject();
    return 1;
}

VZCBool VZCMagPageWnd::OnMouseMove(const VZCPoint& point) {
    if (!m_Dragging)
        return VZCWindowObject::OnMouseMove(point);
    DragStep();
    return 1;
}

void VZCMagPageWnd::DragStep() {
    VZCTitleWindows* title = GetTitleWindows();
    HWND hwnd = GetHwnd();
    if (title == nullptr || hwnd == nullptr)
        return;
    if (g_DragDepth >= kMaxDragDepth) {
        OhNoItsAnError(1098, "The magnifier's drag went too deep");
        return;
    }
    // The depth count goes back down on every return path.
    struct Depth {
        Depth() { ++g_DragDepth; }
        ~Depth() { --g_DragDepth; }
    } depth;
    // What a message handled here closes waits until the step is over.
    VZCDispatchGuard guard;
    MSG message{};
    // Waiting messages are handled here. Mouse moves are dropped, because the cursor position is
    // read directly below.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // WM_QUIT is posted again so that the outer message loop still sees it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (message.message == WM_MOUSEMOVE)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        if (IsAwaitingDeletion(this) || !title->HasWindow(this) || !m_Dragging)
            return;
    }
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    // If the cursor has not moved since the drag began, nothing moves.
    if (cursor.x == m_DragStart.m_X && cursor.y == m_DragStart.m_Y)
        return;
    FindScrolledPanel();
    if (m_ScrolledPanel == nullptr || m_OwnPanel == nullptr)
        return;
    const VZCRect& s = m_ScrolledRect;
    int32_t dx = cursor.x - m_DragStart.m_X, dy = cursor.y - m_DragStart.m_Y;
    const RECT n{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    int16_t hx = 0, hy = 0;
    const int16_t left = m_Limits[0], right = m_Limits[1], top = m_Limits[2], bottom = m_Limits[3];
    // Example: the scrolled panel's left edge is 100, the left limit is 10, and the window is at
    // 95. A move of dx -20 gives n.left 75, which is below 90. That makes hx 15 and dx -5, so the
    // window stops at 90. When the right test also holds, it replaces hx.
    if (n.left < s.m_Left - left) {
        hx = static_cast<int16_t>(s.m_Left - left - n.left);
        dx += hx;
    }
    if (n.top < s.m_Top - top) {
        hy = static_cast<int16_t>(s.m_Top - top - n.top);
        dy += hy;
    }
    if (n.right > s.m_Right + right) {
        hx = static_cast<int16_t>(s.m_Right + right - n.right);
        dx += hx;
    }
    if (n.bottom > s.m_Bottom + bottom) {
        hy = static_cast<int16_t>(s.m_Bottom + bottom - n.bottom);
        dy += hy;
    }
    // The panel below takes up what the window was held back by.
    const VZCPoint scroll = m_ScrolledPanel->GetOrigin();
    const VZCPoint extent = m_ScrolledPanel->GetExtent();
    const VZCRect panel = m_ScrolledPanel->GetRect();
    // The scroll goes back by what the window was held back by, and is kept between 0 and the
    // extent minus the panel's size.
    int32_t x = std::max(0, scroll.m_X - hx), y = std::max(0, scroll.m_Y - hy);
    x = std::min(x, extent.m_X - panel.Width());
    y = std::min(y, extent.m_Y - panel.Height());
    m_ScrolledPanel->SetScroll(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    m_ScrolledPanel->Render(nullptr, nullptr, 1);
    POINT to{r.left + dx, r.top + dy};
    // A child window is placed in its parent's client coordinates.
    if (HWND parent = ::GetParent(hwnd); parent != nullptr && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        ScreenToClient(parent, &to);
    // No redraw is done here, because the loop below repaints the area the window left.
    SetWindowPos(hwnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    LayoutView(1);
    // What the window left uncovered is drawn again by the windows there.
    for (VZCWindowObject* window : title->GetWindowList().Snapshot()) {
        HWND below = window->GetHwnd();
        if (below == nullptr || !title->HasWindow(window))
            continue;
        if (window != this) {
            // The window's old screen rectangle is turned into each window's client coordinates.
            POINT a{r.left, r.top}, b{r.right, r.bottom};
            ScreenToClient(below, &a);
            ScreenToClient(below, &b);
            window->PaintInto(nullptr,
                              VZCRect(static_cast<int16_t>(a.x), static_cast<int16_t>(a.y), static_cast<int16_t>(b.x),
                                      static_cast<int16_t>(b.y)),
                              1);
        } else {
            if (VZCPage* page = GetPage())
                for (VZCPanel* other = page->m_Panels.First(); other != nullptr; other = page->m_Panels.Next(other))
                    if (other != m_OwnPanel)
                        other->Render(nullptr, nullptr, 1);
            // The move took no pixels along and the paint it would have
            // asked for is validated below: the caption strip and its close
            // box are drawn at the new place here, or the strip would show
            // whatever was on the screen there before.
            PaintCaption();
        }
        // The window is validated so that no further paint is asked for the area just drawn.
        ValidateRect(below, nullptr);
    }
}

// ---- VZCXMagPageWnd ----

VZCXMagPageWnd::VZCXMagPageWnd() : VZCMagPageWnd(PanelTypeIds::Scroll, PanelTypeIds::ViewerPanel, 35) {}

// Without a map label, no target is looked for and no picture is set.
void VZCXMagPageWnd::ShowFirstPicture() {
    // A plain overview map has no records to label the view with.
    if (const VZCString* label = GetPageObjectServices()->CurrentMapLabel())
        FindTargetObject(label->Text(), 1);
}
