/*
 * Gives a title window one page and its panels: mouse, key and paint messages go to those panels,
 * and the window keeps the focus and capture records and its child windows. Handlers run under a
 * VZCDispatchGuard, so that a window closed during one is deleted only after the handler returns.
 * VZCWindowList::Remove unhooks a window from the title's open and closed lists, its parent and
 * its children, then hands it to DeleteWindowWhenSafe. While a guard is active,
 * DeleteWindowWhenSafe hides the window and queues it between two VZCActivityNote objects that
 * record and then restore the active and focus windows. The destructor closes the children of a
 * base-page window, unlinks the window from every listed window, and destroys the handle and page
 * it owns.
 */
#include "shell/VZCWindowObject.h"

#include "foundation/VZCDispatchGuard.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCKeyMessage.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitlePages.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Turns window coordinates into page coordinates by moving the point up by the caption height:
// (10, 30) with a 20-pixel caption gives (10, 10). The Y value is narrowed to int16_t.
VZCPoint MovedUp(const VZCPoint& point, int32_t height) {
    return VZCPoint(point.m_X, static_cast<int16_t>(point.m_Y - height));
}

// The hover and capture panel pointers may outlive their panel's place on the page, so they are
// called through only while the page's list still holds them.
VZCBool IsPanelOf(VZCPageBase* page, VZCPanelBase* panel) {
    return page != nullptr && panel != nullptr && page->m_Panels.FindNode(static_cast<VZCObject*>(panel)) != nullptr;
}

// A window that left the title while a handler ran goes once the handler has
// returned; it is hidden at once, so that the activity passes on in the order
// of the close. Its last words, which hand the activity to its owner (its
// destructor, WM_DESTROY), come late then: the window that the handler made
// active after the close, and the focus, stay where they are, as they would
// had the close come first. Two notes go with the window: the one deleted
// just before it sees who has the activity, the one just after gives it back.
struct VZCActivity {
    // The window being deleted; restoring never gives the activity or the focus back to it.
    VZCWindowObject* m_Closed = nullptr;
    // Filled by the recording note after the handler returned and before the window's destructor
    // runs.
    VZCWindowObject* m_Active = nullptr;
    VZCWindowObject* m_Focus = nullptr;
    HWND m_FocusHwnd = nullptr;
};

// Does all its work in its destructor, so it acts at its place in the deferred-deletion queue:
// with restores false it records, with true it restores.
class VZCActivityNote : public VZCObject {
public:
    VZCActivityNote(std::shared_ptr<VZCActivity> activity, bool restores)
        : m_Activity(std::move(activity)), m_Restores(restores) {}
    ~VZCActivityNote() override {
        VZCTitleBusy* title = GetTitleBusy();
        if (title == nullptr)
            return;
        VZCActivity& a = *m_Activity;
        if (!m_Restores) {
            a.m_Active = title->GetActiveWindow();
            a.m_Focus = title->GetFocusWindow();
            a.m_FocusHwnd = GetFocus();
            return;
        }
        // The Win32 focus is set back only when its handle still exists and lost the focus during
        // the deletion.
        if (a.m_FocusHwnd != nullptr && IsWindow(a.m_FocusHwnd) && GetFocus() != a.m_FocusHwnd)
            SetFocus(a.m_FocusHwnd);
        // A recorded window is made active again only while the title still has it.
        if (a.m_Active != nullptr && a.m_Active != a.m_Closed && title->HasWindow(a.m_Active))
            title->SetActiveWindow(a.m_Active);
        VZCWindowObject* focus = a.m_Focus;
        if (focus != nullptr && focus != a.m_Closed && title->HasWindow(focus) && title->GetFocusWindow() != focus) {
            title->SetFocusWindow(focus);
            // Its caption shows it has the focus again.
            if (focus->GetHwnd() != nullptr)
                InvalidateRect(focus->GetHwnd(), nullptr, FALSE);
        }
    }
    // Copying is deleted because the two notes of one deletion share one record through the shared
    // pointer.
    VZCActivityNote(const VZCActivityNote&) = delete;
    VZCActivityNote& operator=(const VZCActivityNote&) = delete;

private:
    std::shared_ptr<VZCActivity> m_Activity;
    bool m_Restores;
};

// Deletes the window now, or once the running handler has returned.
void DeleteWindowWhenSafe(VZCWindowObject* window) {
    // With no handler running there is nothing to defer, so the window goes at once and no notes
    // are made.
    if (!VZCDispatchGuard::Active()) {
        DeleteWhenSafe(window);
        return;
    }
    // Hidden now so that the system passes the activation on at the moment of the close, not when
    // the deletion runs.
    if (HWND hwnd = window->GetHwnd(); hwnd != nullptr && IsWindow(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    auto activity = std::make_shared<VZCActivity>();
    activity->m_Closed = window;
    // Both notes are made with nothrow; if either allocation fails, neither is kept and the window
    // is still queued, but without the notes.
    auto* note = new (std::nothrow) VZCActivityNote(activity, false);
    auto* restore = note != nullptr ? new (std::nothrow) VZCActivityNote(activity, true) : nullptr;
    if (restore == nullptr) {
        delete note;
        note = nullptr;
    }
    // The queue order is what makes the notes work: record, then the window's destructor, then
    // restore.
    DeleteWhenSafe(note);
    DeleteWhenSafe(window);
    DeleteWhenSafe(restore);
}

} // namespace

// ---- window lists ----

VZCWindowList::~VZCWindowList() { RemoveAll(); }

// Copies the list so that callers can walk it while removals change the list itself.
std::vector<VZCWindowObject*> VZCWindowList::Snapshot() {
    std::vector<VZCWindowObject*> windows;
    for (VZCWindowObject* window = First(); window != nullptr; window = Next(window))
        windows.push_back(window);
    return windows;
}

// Each pass removes the current first window. For the title's owning list, each removal goes
// through the full unhooking in Remove.
void VZCWindowList::RemoveAll() {
    while (VZCWindowObject* window = First())
        Remove(window);
}

// Answers 0 when the window is not in this list. Only the title's own owning window list does the
// unhooking below; any other list just unlinks the window.
VZCBool VZCWindowList::Remove(VZCWindowObject* window) {
    if (!Contains(window))
        return 0;
    VZCTitleBusy* title = GetTitleBusy();
    const VZCBool titleList = title != nullptr && &title->GetWindowList() == this;
    if (!OwnsElements() || !titleList)
        return VZCListOf<VZCWindowObject>::Remove(window);

    // A listed window is taken off both the open list and the closed list.
    const VZCBool listed = window->IsListed() != 0;
    if (listed) {
        title->GetOpenList().Remove(window);
        title->GetClosedWindowList().Remove(window);
    }
    VZCWindowObject* parent = window->GetParent();
    // While the parent is still in the title, the window leaves it. For an unlisted window, its
    // children on the open list are moved to the grandparent and given the grandparent's caption
    // window. The next window is read before each move.
    if (parent != nullptr && title->HasWindow(parent)) {
        parent->RemoveChild(window);
        if (!listed) {
            VZCWindowList& open = title->GetOpenList();
            for (VZCWindowObject* other = open.First(); other != nullptr;) {
                VZCWindowObject* next = open.Next(other);
                if (other->GetParent() == window) {
                    window->RemoveChild(other);
                    title->GetClosedWindowList().Remove(other);
                    other->SetParent(parent);
                    parent->AppendChild(other);
                    GetShellPageServices()->ReplaceCaptionWindow(other, parent);
                }
                other = next;
            }
        }
    }
    // Marked removed, which makes ShowPanels stop. The title's capture is released when this
    // window or one of its panels holds it.
    window->SetRemoved();
    if (window->GetCapturePanel<VZCPanelBase>() != nullptr || title->GetCaptureObject() == window)
        title->ReleaseCaptureObject();
    title->ForgetWindow(window);
    // Remaining windows that name it as their parent lose that link.
    for (VZCWindowObject* other = First(); other != nullptr; other = Next(other))
        if (other->GetParent() == window)
            other->SetParent(nullptr);
    // Out of the list now; deleted once the handler that closed it returns.
    SetOwnsElements(0);
    VZCListOf<VZCWindowObject>::Remove(window);
    SetOwnsElements(1);
    DeleteWindowWhenSafe(window);
    GetTitlePages()->RefreshPanels();
    return 1;
}

// ---- the window object ----

VZCWindowObject::VZCWindowObject() = default;

// For a window whose page is of the base page type, the windows on the closed list become its
// children and all of them are closed without asking. Keep-on-close is cleared on every window,
// and media stops.
VZCWindowObject::~VZCWindowObject() {
    VZCTitleBusy* title = GetTitleBusy();
    if (m_Page != nullptr && title != nullptr && m_Page->GetTypeId() == GetShellPageServices()->BasePageType()) {
        VZCWindowList& closed = title->GetClosedWindowList();
        while (VZCWindowObject* child = closed.First()) {
            closed.Remove(child);
            AppendChild(child);
        }
        if (!m_ChildWindows.IsEmpty()) {
            for (VZCWindowObject* child = FirstChild(); child != nullptr; child = NextChild(child))
                child->ClearMark();
            CloseChildren(1);
        }
        for (VZCWindowObject* w = title->GetWindowList().First(); w != nullptr; w = title->GetWindowList().Next(w))
            w->SetKeepOnClose(0);
        StopPlayingMedia();
    }
    // However the window went, no window still in the title keeps it as a child or as a parent.
    if (title != nullptr) {
        title->ForgetWindow(this);
        // However the window went, no window that lives on keeps it as a
        // child or as its parent.
        VZCWindowList& windows = title->GetWindowList();
        for (VZCWindowObject* w = windows.First(); w != nullptr; w = windows.Next(w)) {
            w->RemoveChild(this);
            if (w->GetParent() == this)
                w->SetParent(nullptr);
        }
        // A parent already out of the title but waiting for deletion may still list this window as
        // its child.
        if (m_Parent != nullptr && !title->HasWindow(m_Parent) && IsAwaitingDeletion(m_Parent))
            m_Parent->RemoveChild(this);
    }
    m_Parent = nullptr;
    // The focus record's back pointers are cleared so that it does not keep pointing at this
    // window or its object.
    if (m_Focus != nullptr) {
        m_Focus->m_Owner = nullptr;
        m_Focus->m_Window = nullptr;
        m_Focus = nullptr;
    }
    // Ownership is off, so the children are only unlinked, not deleted, and any of them that still
    // points back loses its parent.
    m_ChildWindows.SetOwnsElements(0);
    while (VZCWindowObject* child = m_ChildWindows.First()) {
        m_ChildWindows.VZCListOf<VZCWindowObject>::Remove(child);
        if (child->GetParent() == this)
            child->SetParent(nullptr);
    }
    // The handle is destroyed only when this object owns it and it is still a window. The page is
    // deleted after that.
    if (m_OwnsWindow && m_Hwnd != nullptr && IsWindow(m_Hwnd))
        DestroyWindow(m_Hwnd);
    m_Hwnd = nullptr;
    delete m_Page;
    m_Page = nullptr;
}

VZCString VZCWindowObject::GetDataPath() { return m_Page != nullptr ? m_Page->GetDataPath() : VZCString(); }

VZCString VZCWindowObject::GetAssetPath() { return GetDataPath(); }

VZCString VZCWindowObject::GetPageName() const { return m_Page != nullptr ? m_Page->m_PageName : VZCString(); }

VZCTemplateDefinition* VZCWindowObject::GetPageTemplate() const {
    VZCTemplateSet* set = GetTitleTemplateSet();
    return set != nullptr && m_Page != nullptr ? GetShellPageServices()->FindTemplate(set, m_Page->m_TemplateId)
                                               : nullptr;
}

// Answers null when there is no live handle.
HDC VZCWindowObject::GetDC() { return m_Hwnd != nullptr && IsWindow(m_Hwnd) ? ::GetDC(m_Hwnd) : nullptr; }

// Answers 1 only when the Win32 ReleaseDC reports the context as released.
VZCBool VZCWindowObject::ReleaseDC(HDC dc) { return ::ReleaseDC(m_Hwnd, dc) == 1 ? 1 : 0; }

VZCCanvas* VZCWindowObject::GetCanvas() {
    if (m_Hwnd == nullptr)
        return nullptr;
    // The canvas origin is moved up by the caption height so that page coordinates land below the
    // caption; give the canvas back through ReleaseCanvas.
    return GetShellGraphicsServices()->NewWindowCanvas(m_Hwnd, 0, static_cast<int16_t>(-GetCaptionHeight()));
}

VZCBool VZCWindowObject::ReleaseCanvas(VZCCanvas* canvas) {
    GetShellGraphicsServices()->DeleteCanvas(canvas);
    return 1;
}

// The window kinds show their page here; the base has no window to show it in.
VZCBool VZCWindowObject::Activate() { return 0; }

// Panels are deactivated in list order up to the first one whose input is stopped; that panel and
// those after it are left active.
VZCBool VZCWindowObject::Deactivate() {
    if (m_Page == nullptr)
        return 1;
    for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel)) {
        if (panel->IsInputStopped())
            break;
        panel->Deactivate();
    }
    return 1;
}

VZCPoint VZCWindowObject::GetPagePosition() { return m_Page != nullptr ? m_Page->m_Position : VZCPoint(); }

// Gives this window's client origin in screen coordinates, or in the client coordinates of the
// other window when one is given; both values are narrowed to int16_t.
VZCPoint VZCWindowObject::GetOriginIn(VZCWindowObject* other) {
    POINT point{0, 0};
    ClientToScreen(m_Hwnd, &point);
    if (other != nullptr)
        ScreenToClient(other->GetHwnd(), &point);
    return VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y));
}

int32_t VZCWindowObject::GetPageId() const { return m_Page != nullptr ? m_Page->m_PageId : 0; }

VZCBool VZCWindowObject::PaintNow() { return PaintWithContext(nullptr); }

VZCBool VZCWindowObject::PaintWithContext(VZCCanvas* canvas) { return PaintPanels(canvas, 1); }

// With a canvas, its bounds are the area to paint. Without one, BeginPaint and EndPaint take the
// window's update rectangle and validate it. An empty area answers 1 with nothing drawn.
VZCBool VZCWindowObject::PaintPanels(VZCCanvas* canvas, int16_t mode) {
    VZCRect update;
    if (canvas != nullptr) {
        GetShellGraphicsServices()->GetBounds(canvas, update);
    } else {
        PAINTSTRUCT paint{};
        BeginPaint(m_Hwnd, &paint);
        update = VZCRect(paint.rcPaint);
        EndPaint(m_Hwnd, &paint);
    }
    if (update.IsEmpty())
        return 1;
    return PaintWalk(canvas, update, mode);
}

VZCBool VZCWindowObject::PaintInto(VZCCanvas* canvas, const VZCRect& area, int16_t mode) {
    return PaintWalk(canvas, area, mode);
}

// The update area is shifted by the caption into page coordinates. Each panel it meets gets the
// overlap in the panel's own coordinates, and the canvas is offset to match and set back after
// Render. Example: rect (100,50)-(300,200), origin (0,0), update (120,60)-(140,80) gives dx -100,
// dy -50 and area (20,10)-(40,30). The walk stops at the first panel that fails, answering 0.
VZCBool VZCWindowObject::PaintWalk(VZCCanvas* canvas, VZCRect update, int16_t mode) {
    if (m_Page == nullptr)
        return 1;
    update.Offset(0, -GetCaptionHeight());
    for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel)) {
        const VZCRect rect = panel->GetRect();
        if (!rect.Intersects(update))
            continue;
        VZCRect area = update;
        area.Intersect(rect);
        const int32_t dx = panel->GetOrigin().m_X - rect.m_Left;
        const int32_t dy = panel->GetOrigin().m_Y - rect.m_Top;
        area.Offset(dx, dy);
        if (canvas != nullptr)
            GetShellGraphicsServices()->Offset(canvas, static_cast<int16_t>(dx), static_cast<int16_t>(dy));
        const VZCBool drawn = panel->Render(canvas, &area, mode != 0);
        if (canvas != nullptr)
            GetShellGraphicsServices()->Offset(canvas, static_cast<int16_t>(-dx), static_cast<int16_t>(-dy));
        if (!drawn)
            return 0;
    }
    return 1;
}

VZCBool VZCWindowObject::OnMove(HWND) { return 1; }

// Answers the first panel, in list order, that accepts the point in page coordinates. With
// stopAtInputStopped, reaching an input-stopped panel ends the search with null.
VZCPanelBase* VZCWindowObject::PanelAtPointBase(const VZCPoint& point, VZCBool stopAtInputStopped) {
    if (m_Page == nullptr)
        return nullptr;
    const VZCPoint moved = MovedUp(point, GetCaptionHeight());
    for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel)) {
        if (stopAtInputStopped && panel->IsInputStopped())
            return nullptr;
        if (panel->PanelAt(moved))
            return panel;
    }
    return nullptr;
}

// A capture panel takes every press. Otherwise pending paint is done before the hit test and the
// press goes to the panel under the point.
VZCBool VZCWindowObject::OnButtonDown(const VZCPoint& point) {
    VZCDispatchGuard guard; // what a handler closes goes after this call
    if (m_CapturePanel != nullptr) {
        m_CapturePanel->OnMouseDown(point);
        return 1;
    }
    if (m_Hwnd != nullptr && GetUpdateRect(m_Hwnd, nullptr, FALSE))
        UpdateWindow(m_Hwnd);
    if (VZCPanelBase* panel = PanelAtPointBase(point, 0))
        panel->OnMouseDown(point);
    return 1;
}

VZCBool VZCWindowObject::OnButtonUp(const VZCPoint& point) {
    VZCDispatchGuard guard; // what a handler closes goes after this call
    if (m_CapturePanel != nullptr) {
        m_CapturePanel->OnMouseUp(point);
        return 1;
    }
    if (m_Hwnd != nullptr && GetUpdateRect(m_Hwnd, nullptr, FALSE))
        UpdateWindow(m_Hwnd);
    if (VZCPanelBase* panel = PanelAtPointBase(point, 0))
        panel->OnMouseUp(point);
    return 1;
}

VZCBool VZCWindowObject::OnDoubleClick(const VZCPoint& point) {
    VZCDispatchGuard guard;
    if (VZCPanelBase* panel = PanelAtPointBase(point, 0))
        panel->OnDoubleClick(point);
    return 1;
}

// A point over no panel only resets the cursor and keeps the hover panel. A new hover panel makes
// the old one, if still on the page, get a leave before the new one gets an enter.
VZCBool VZCWindowObject::OnMouseMove(const VZCPoint& point) {
    VZCDispatchGuard guard;
    if (m_CapturePanel != nullptr) {
        m_CapturePanel->OnMouseMove(point);
        return 1;
    }
    VZCPanelBase* panel = PanelAtPointBase(point, 1);
    if (panel == nullptr) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->SelectDefaultCursor();
        return 1;
    }
    if (panel != m_HoverPanel) {
        if (IsPanelOf(m_Page, m_HoverPanel))
            m_HoverPanel->OnMouseLeave();
        m_HoverPanel = panel;
        panel->OnMouseEnter();
    }
    panel->OnMouseMove(point);
    return 1;
}

VZCBool VZCWindowObject::OnMouseLeave() {
    if (IsPanelOf(m_Page, m_HoverPanel))
        m_HoverPanel->OnMouseLeave();
    m_HoverPanel = nullptr;
    return 1;
}

// Answers 0 at the first panel whose QueryObjects fails, and then the cursor is not refreshed.
VZCBool VZCWindowObject::QueryPanels() {
    if (m_Page != nullptr)
        for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel))
            if (!panel->QueryObjects())
                return 0;
    if (VZCTitleBusy* title = GetTitleBusy())
        title->RefreshCursor();
    return 1;
}

VZCBool VZCWindowObject::AcceptsFocusAt(const VZCPoint& point) {
    VZCPanelBase* panel = PanelAtPointBase(point, 0);
    return panel != nullptr ? panel->AcceptsFocus() : 0;
}

// Keys go to the focus object first, else to the capture panel, else to every panel in order up to
// the first one whose input is stopped.
VZCBool VZCWindowObject::OnKey(const VZCKeyMessage& key) {
    VZCDispatchGuard guard;
    if (VZCDisplayObjectBase* focus = GetFocusObject()) {
        focus->OnKey(key);
        return 1;
    }
    if (m_CapturePanel != nullptr) {
        m_CapturePanel->OnKey(key);
        return 1;
    }
    if (m_Page != nullptr)
        for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel)) {
            if (panel->IsInputStopped())
                break;
            panel->OnKey(key);
        }
    return 1;
}

// Makes each panel's owner this window and the page, clears the hover panel, and answers the
// previous page, which the destructor will no longer delete.
VZCPageBase* VZCWindowObject::AttachPage(VZCPageBase* page) {
    VZCPageBase* previous = m_Page;
    m_Page = page;
    if (page != nullptr)
        for (VZCPanelBase* panel = page->m_Panels.FirstBase(); panel != nullptr; panel = page->m_Panels.NextBase(panel))
            panel->SetOwner(this, page);
    m_HoverPanel = nullptr;
    if (page != nullptr)
        SetPage();
    return previous;
}

// On a pre-open, the pre-open event fires, then the panels are queried, then the open event fires;
// otherwise the open event fires before the query. A refusal sets m_PanelsRefused and answers 0.
// On success a refresh is posted with this window's address as its value.
VZCBool VZCWindowObject::FinishOpening(int32_t pageTypeId, VZCBool preopen) {
    if (preopen) {
        FireEvent(GetShellPageServices()->OnPreOpenEvent(), pageTypeId);
        m_PanelsRefused = QueryPanels() ? 0 : 1;
        if (m_PanelsRefused)
            return 0;
        FireEvent(GetShellPageServices()->OnOpenEvent(), pageTypeId);
    } else {
        FireEvent(GetShellPageServices()->OnOpenEvent(), pageTypeId);
        m_PanelsRefused = QueryPanels() ? 0 : 1;
        if (m_PanelsRefused)
            return 0;
    }
    if (VZCTitleBusy* title = GetTitleBusy()) {
        m_RepaintPending = 1;
        title->PostRefresh(reinterpret_cast<intptr_t>(this));
    }
    return 1;
}

// Answers 1 when no repaint is pending. If pumping fails, the flag stays set and 0 is answered, so
// a later call tries again.
VZCBool VZCWindowObject::FlushPendingRepaint() {
    if (!m_RepaintPending)
        return 1;
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr || !title->PumpWindowMessages(this))
        return 0;
    m_RepaintPending = 0;
    return 1;
}

// Activates the panels in order, setting m_PanelsRefused and answering 0 at the first refusal.
VZCBool VZCWindowObject::ShowPanels() {
    m_PanelsRefused = 0;
    if (m_Page == nullptr)
        return 1;
    for (VZCPanelBase* panel = m_Page->m_Panels.FirstBase(); panel != nullptr; panel = m_Page->m_Panels.NextBase(panel)) {
        panel->SetOwner(this, m_Page);
        if (!panel->Activate()) {
            m_PanelsRefused = 1;
            return 0;
        }
        // A panel's objects let messages through as they come up; one of
        // them may close this window, and then the rest need not open.
        if (IsRemoved())
            return 0;
    }
    return 1;
}

VZCPanelBase* VZCWindowObject::FindPanelBase(int32_t panelId) {
    return m_Page != nullptr ? m_Page->m_Panels.FindBase(panelId) : nullptr;
}

// A nonzero template size wins. A single panel is resized to its own extent. Otherwise the extent
// is the farthest right and bottom edges, starting from 0: edges (200,100) and (150,300) give
// (200,300).
VZCPoint VZCWindowObject::GetPageExtent() {
    if (m_Page == nullptr)
        return VZCPoint();
    if (VZCTemplateDefinition* t = GetPageTemplate()) {
        const VZCPoint size = GetShellPageServices()->PageSize(t);
        if (size.m_X != 0 || size.m_Y != 0)
            return size;
    }
    PanelList& panels = m_Page->m_Panels;
    if (panels.Count() == 1) {
        VZCPanelBase* panel = panels.FirstBase();
        const VZCPoint extent = panel->GetExtent();
        panel->m_Rect.Set(panel->m_Rect.m_Left, panel->m_Rect.m_Top,
                          static_cast<int16_t>(panel->m_Rect.m_Left + extent.m_X),
                          static_cast<int16_t>(panel->m_Rect.m_Top + extent.m_Y));
        return extent;
    }
    int16_t right = 0, bottom = 0;
    for (VZCPanelBase* panel = panels.FirstBase(); panel != nullptr; panel = panels.NextBase(panel)) {
        right = std::max(right, panel->m_Rect.m_Right);
        bottom = std::max(bottom, panel->m_Rect.m_Bottom);
    }
    return VZCPoint(right, bottom);
}

// The title's capture is released only when this window holds it and the capture panel is on this
// page.
void VZCWindowObject::DeletePanels() {
    if (m_Page == nullptr)
        return;
    if (IsPanelOf(m_Page, m_CapturePanel) && GetTitleBusy() != nullptr && GetTitleBusy()->GetCaptureObject() == this)
        GetTitleBusy()->ReleaseCaptureObject();
    m_CapturePanel = nullptr;
    m_HoverPanel = nullptr;
    // Each panel leaves the page at once and goes once the handler that
    // closes it returns: the panel may hold the object whose command closes it.
    for (VZCPanelBase* panel : m_Page->m_Panels.SnapshotBases()) {
        m_Page->m_Panels.Release(panel);
        panel->StopInput();
        DeleteWhenSafe(panel);
    }
}

// The old object is told it lost the focus only when the focus changes. The shared focus record is
// rebound to the new object and this window. The Win32 focus is taken away and then given to this
// window's handle.
VZCDisplayObjectBase* VZCWindowObject::SetFocusObject(VZCDisplayObjectBase* object) {
    VZCDisplayObjectBase* previous = GetFocusObject();
    if (previous != nullptr && previous != object)
        previous->OnFocusLost();
    if (m_Focus != nullptr) {
        m_Focus->m_Owner = nullptr;
        m_Focus->m_Window = nullptr;
    }
    m_Focus = object != nullptr ? object->GetFocusRecord() : nullptr;
    if (m_Focus != nullptr) {
        m_Focus->m_Owner = object;
        m_Focus->m_Window = this;
    }
    SetFocus(nullptr);
    SetFocus(m_Hwnd);
    return previous;
}

void VZCWindowObject::ClearFocusObject() {
    SetFocus(nullptr);
    if (m_Focus != nullptr) {
        m_Focus->m_Owner = nullptr;
        m_Focus->m_Window = nullptr;
    }
    m_Focus = nullptr;
}

VZCDisplayObjectBase* VZCWindowObject::GetFocusObject() const {
    return m_Focus != nullptr ? m_Focus->m_Owner : nullptr;
}

// Has effect only when the object is the current focus owner.
void VZCWindowObject::ForgetFocusObject(VZCDisplayObjectBase* object) {
    if (m_Focus != nullptr && m_Focus->m_Owner == object) {
        m_Focus->m_Owner = nullptr;
        m_Focus->m_Window = nullptr;
        m_Focus = nullptr;
    }
}

// The pointer is captured by the Win32 handle, the panel is recorded, and the title is told that
// this window holds the capture.
void VZCWindowObject::SetCapturePanel(VZCPanelBase* panel) {
    SetCapture(m_Hwnd);
    m_CapturePanel = panel;
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SetCaptureObject(this);
}

// The pointer is cleared before the panel is told, and the panel is told only while it is still on
// the page.
void VZCWindowObject::ReleaseCapturePanel() {
    VZCPanelBase* panel = m_CapturePanel;
    m_CapturePanel = nullptr;
    if (IsPanelOf(m_Page, panel))
        panel->ReleaseCapture();
}

// Answers 0 for null or for a window that is already a child, so no child is listed twice.
VZCBool VZCWindowObject::AppendChild(VZCWindowObject* child) {
    if (child == nullptr || HasChild(child))
        return 0;
    return m_ChildWindows.Append(child);
}

// Ownership is turned off first so that unlinking never deletes the child.
VZCBool VZCWindowObject::RemoveChild(VZCWindowObject* child) {
    m_ChildWindows.SetOwnsElements(0);
    return m_ChildWindows.VZCListOf<VZCWindowObject>::Remove(child);
}

// Asks the children in order: a negative answer gives -0xFFFF at once, any other nonzero answer
// gives 1, and 0 when every child answers 0.
int32_t VZCWindowObject::AnyChildWants() {
    for (VZCWindowObject* child = FirstChild(); child != nullptr; child = NextChild(child)) {
        const int16_t answer = child->QueryClose();
        if (answer < 0)
            return -0xFFFF;
        if (answer != 0)
            return 1;
    }
    return 0;
}

// Each panel closes its child windows inside a closing-windows bracket that only the outermost
// call ends. The window then leaves the title's list, which defers its deletion.
void VZCWindowObject::CloseWindow(VZCWindowObject* window) {
    VZCTitleBusy* title = GetTitleBusy();
    if (VZCPageBase* page = window->GetPageBase())
        for (VZCPanelBase* panel = page->m_Panels.FirstBase(); panel != nullptr; panel = page->m_Panels.NextBase(panel)) {
            const VZCBool wasClosing = title != nullptr && title->IsClosingWindows();
            if (title != nullptr)
                title->BeginClosingWindows();
            VZCBool closed = 0;
            panel->CloseChildWindows(&closed, 1);
            if (title != nullptr && !wasClosing)
                title->EndClosingWindows();
        }
    if (title != nullptr && title->HasWindow(window))
        title->GetWindowList().Remove(window);
}

// With flag 0, a child whose QueryClose answers 0 stays open and only its own children are asked.
// Otherwise a child window closes its children and moves to the closed list, and any other child
// is closed through CloseWindow.
void VZCWindowObject::CloseChildren(int16_t flag) {
    VZCTitleBusy* title = GetTitleBusy();
    // Closing one child may take others with it: the walk goes over the
    // children as they were and passes those that left meanwhile.
    for (VZCWindowObject* child : m_ChildWindows.Snapshot()) {
        if (!HasChild(child))
            continue;
        if (flag == 0 && child->QueryClose() == 0) {
            child->CloseChildren(0);
        } else if (child->IsChildWindow() != 0) {
            child->CloseChildren(1);
            RemoveChild(child);
            if (title != nullptr)
                title->GetClosedWindowList().Append(child);
        } else {
            RemoveChild(child);
            CloseWindow(child);
        }
    }
}

// As CloseChildren, but only children whose template is of the kind and whose QueryClose answers
// nonzero are closed.
void VZCWindowObject::CloseChildrenOfKind(int32_t templateKind) {
    VZCTitleBusy* title = GetTitleBusy();
    for (VZCWindowObject* child : m_ChildWindows.Snapshot()) {
        if (!HasChild(child))
            continue;
        VZCTemplateDefinition* t = child->GetPageTemplate();
        if (t != nullptr && GetShellPageServices()->TemplateKind(t).Value() == templateKind &&
            child->QueryClose() != 0) {
            if (child->IsChildWindow() != 0) {
                child->CloseChildren(1);
                RemoveChild(child);
                title->GetClosedWindowList().Append(child);
            } else {
                RemoveChild(child);
                CloseWindow(child);
            }
        }
    }
}

// Gives the title's first window's client area in screen coordinates, or an empty rectangle when
// there is none: client (0,0)-(640,480) at screen origin (100,50) gives (100,50)-(740,530).
VZCRect GetMainClientScreenRect() {
    VZCTitleBusy* title = GetTitleBusy();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    if (first == nullptr || first->GetHwnd() == nullptr)
        return VZCRect();
    RECT client{};
    GetClientRect(first->GetHwnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(first->GetHwnd(), &origin);
    VZCRect rect(client);
    rect.Offset(origin.x, origin.y);
    return rect;
}
