/*
 * Changes the page a page window shows. Invoke begins the title's page change and queues a copy
 * that owes its end. Perform on that copy loads the page, picks the window for its type, merges
 * old and new panels, installs and renders them, and then reparents the title's windows. The
 * scroll-page change also uses MergePanels, FindTargetWindow, LoadPage, InstallPanels and
 * PanelsBefore. PanelsBefore keeps the panels taken off until the new ones succeed, so a failure
 * can restore the old page. Scope ends the busy state and the page change on early returns.
 */
#include "script/actions/VZCChangePageAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "foundation/VZCString.h"
#include "graphics/GraphicsMediaServices.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "pages/windows/VZCBasePageWnd.h"
#include "pages/windows/VZCCaptionWindow.h"
#include "pages/windows/VZCChildPageWnd.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitlePages.h"
#include "shell/VZCWindowObject.h"

#include <new>
#include <string>

namespace {

// FindTargetWindow reports this message, with the template id as text, when no window can take the
// page.
constexpr int32_t kMessageNoTemplate = 1013;
// Child windows of this template kind close when their parent changes page.
constexpr int32_t kClosedChildKind = 1;

// A finished sound is told so between the steps of a change, so that its
// end is not held up until the change is over.
void PumpWaveDoneMessages() {
    // Quietly skipped when there are no graphics media services.
    if (GraphicsMediaServices* media = GetGraphicsMediaServices())
        media->PumpWaveDoneMessages();
}

// Lays the window out again after its content changed size: its window keeps
// its place (or takes the one the layout gives) and grows by the change.
void Relayout(VZCWindowObject* window, const VZCPoint& oldExtent, const VZCPoint& newExtent) {
    // A window without a live handle is left alone.
    HWND hwnd = window->GetHwnd();
    if (hwnd == nullptr || !IsWindow(hwnd))
        return;
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // A 300x200 window whose content goes from 280x180 to 320x180 becomes 340x200.
    const int32_t width = rect.right - rect.left + newExtent.m_X - oldExtent.m_X;
    const int32_t height = rect.bottom - rect.top + newExtent.m_Y - oldExtent.m_Y;
    // A size that would be zero or negative leaves the window as it is.
    if (width <= 0 || height <= 0)
        return;
    // By default the window's screen top-left is kept.
    POINT at{rect.left, rect.top};
    HWND parent = ::GetParent(hwnd);
    // MoveWindow places a child window in its parent's client coordinates, so screen points are
    // converted for child windows.
    const bool child = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0;
    if (auto* childPage = dynamic_cast<VZCChildPageWnd*>(window)) {
        // A child page window takes its layout point offset by its page position, with no
        // conversion.
        const VZCPoint position = childPage->Layout();
        const VZCPoint page = window->GetPagePosition();
        at = POINT{position.m_X + page.m_X, position.m_Y + page.m_Y};
    } else if (auto* caption = dynamic_cast<VZCCaptionWindow*>(window)) {
        // The caption's layout point is converted in the same way as the default position when the
        // caption is a child window.
        const VZCPoint position = caption->Layout(newExtent);
        at = POINT{position.m_X, position.m_Y};
        if (child && parent != nullptr)
            ScreenToClient(parent, &at);
    } else if (child && parent != nullptr) {
        ScreenToClient(parent, &at);
    }
    MoveWindow(hwnd, at.x, at.y, width, height, TRUE);
}

} // namespace

// ---- the scope of one change ----

VZCChangePageAction::Scope::Scope() = default;

// Does nothing after Ended or without a title. The busy state ends only when BeginBusy reached the
// title; the page change ends in either case.
VZCChangePageAction::Scope::~Scope() {
    VZCTitleBusy* title = GetTitleBusy();
    if (!m_Armed || title == nullptr)
        return;
    if (m_Busy)
        title->EndBusy();
    title->EndPageChange();
}

void VZCChangePageAction::Scope::BeginBusy() {
    if (VZCTitleBusy* title = GetTitleBusy()) {
        title->BeginBusy();
        // m_Busy is set only when a title was there to begin the busy state.
        m_Busy = true;
    }
}

// ---- the action ----

VZCChangePageAction::~VZCChangePageAction() {
    // A queued copy destroyed before Perform cleared the flag ends the page change that Invoke
    // began.
    if (m_PageChangeOwed)
        if (VZCTitleWindows* title = GetTitleWindows())
            title->EndPageChange();
}

VZCBool VZCChangePageAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    int32_t pageId = 0;
    int16_t transition = 0;
    // Both fields are big-endian. The 16-bit transition widens with its sign, and a failed read
    // leaves the fields unchanged.
    ReadInt32BE(stream, pageId);
    ReadInt16BE(stream, transition);
    if (!stream)
        return 0;
    return SetPage(pageId, transition);
}

VZCBool VZCChangePageAction::Invoke() {
    // A disabled action type succeeds without beginning a page change.
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return 0;
    // The page change begins before cloning, so a failed clone must end it at once.
    title->BeginPageChange();
    auto* action = dynamic_cast<VZCChangePageAction*>(CloneAction(*this));
    if (action == nullptr) {
        title->EndPageChange();
        return 0;
    }
    // From here the copy ends the page change, run or not.
    action->m_PageChangeOwed = 1;
    return QueueCopy(action);
}

int32_t VZCChangePageAction::TransitionCodeOf(int32_t index) {
    // Any index outside the range, such as -1 or 7, asks for the code of index 0.
    return GetTransitionCode(index >= 0 && index < TransitionCount() ? index : 0);
}

VZCBool VZCChangePageAction::DescribeParams(VZCString& text) {
    // The text begins with the literal word m_PageName, not with the page's name.
    text = "m_PageName";
    text.Append(", ");
    // The transition index is clamped the same way as in TransitionCodeOf.
    text.Append(TransitionKeyword(m_Transition >= 0 && m_Transition < TransitionCount() ? m_Transition : 0));
    return 1;
}

VZCBool VZCChangePageAction::SetPage(int32_t pageId, int32_t transition) {
    m_PageId = pageId;
    m_Transition = transition;
    return 1;
}

VZCBool VZCChangePageAction::SetPageByCode(int32_t pageId, int32_t transitionCode) {
    m_PageId = pageId;
    // The stored index is whatever FindTransitionByCode answers for the code.
    m_Transition = FindTransitionByCode(transitionCode);
    return 1;
}

void VZCChangePageAction::CopyFrom(const VZCChangePageAction& source) {
    // m_PageChangeOwed is not copied; Invoke sets it on its copy.
    CopyHeader(source);
    m_PageId = source.m_PageId;
    m_Transition = source.m_Transition;
}

// ---- the shared steps ----

void VZCChangePageAction::ClosePanelChildWindows(VZCPage* page) {
    // Walks a snapshot of the panel list, and the closed flag is ignored.
    for (VZCPanel* panel : page->m_Panels.Snapshot()) {
        VZCBool closed = 0;
        panel->CloseChildWindows(&closed, 0);
    }
}

VZCWindowObject* VZCChangePageAction::FindTargetWindow(VZCPage* page) {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr || page == nullptr)
        return nullptr;
    // Windows are matched by the value of the page's type id.
    const int16_t type = page->GetTypeId().Value();
    auto shows = [type](VZCWindowObject* window) {
        return window != nullptr && window->GetPage() != nullptr && window->GetPage()->GetTypeId().Value() == type;
    };
    VZCWindowObject* only = nullptr;
    int32_t count = 0;
    VZCWindowList& windows = title->GetWindowList();
    // Counts every window that shows the type and remembers the last one.
    for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window))
        if (shows(window)) {
            only = window;
            ++count;
        }
    // Exactly one match wins outright. With none or several, only the focus window can be chosen.
    if (count == 1)
        return only;
    // Without a focus window the result is null and no message is reported.
    VZCWindowObject* focus = title->GetFocusWindow();
    if (focus == nullptr)
        return nullptr;
    if (shows(focus) && title->HasWindow(focus))
        return focus;
    // Reached when the focus window shows another type or is no longer in the title.
    OhNoItsAnError(kMessageNoTemplate, std::to_string(page->m_TemplateId).c_str());
    return nullptr;
}

VZCChangePageAction::PanelsBefore::PanelsBefore(VZCPage* page) : m_Page(page) {
    // A null page leaves m_Order empty, so Restore then rebuilds nothing.
    if (page != nullptr)
        m_Order = page->m_Panels.Snapshot();
}

VZCChangePageAction::PanelsBefore::~PanelsBefore() { Discard(); }

void VZCChangePageAction::PanelsBefore::Discard() {
    // Panels go through DeleteWhenSafe, not delete.
    for (VZCPanel* panel : m_SetAside)
        DeleteWhenSafe(panel);
    // Clearing the list lets the destructor call Discard again without deleting anything twice.
    m_SetAside.clear();
}

void VZCChangePageAction::PanelsBefore::SetAside(VZCPanel* panel) {
    VZCBool closed = 0;
    // The panel's child windows close before it leaves the old page's list and stops taking input.
    // It is kept so that Restore or Discard can deal with it later.
    panel->CloseChildWindows(&closed, 1);
    m_Page->m_Panels.Release(panel);
    panel->StopInput();
    m_SetAside.push_back(panel);
}

void VZCChangePageAction::PanelsBefore::Restore(PanelList& holder, const std::vector<VZCPanel*>& added) {
    for (VZCPanel* panel : added) {
        // Each added panel leaves the holder, stops input and is deleted when safe.
        holder.Release(panel);
        panel->StopInput();
        DeleteWhenSafe(panel);
    }
    // The remaining panels in the holder are old ones; they are released, not deleted, since
    // m_Order still names them.
    holder.ReleaseAll();
    if (m_Page != nullptr) {
        // The old page's list is rebuilt from m_Order, so kept and set-aside panels return in
        // their first order and take input again.
        m_Page->m_Panels.ReleaseAll();
        for (VZCPanel* panel : m_Order) {
            m_Page->m_Panels.Add(panel);
            panel->ResumeInput();
        }
    }
    // Cleared so the destructor's Discard does not delete the restored panels.
    m_SetAside.clear();
}

void VZCChangePageAction::MergePanels(VZCPage* newPage, PanelsBefore& oldPanels, PanelList& newPanels,
                                      const int32_t* scrollPanelId) {
    VZCTitlePages* title = GetTitlePages();
    // The old page must not be null: it is dereferenced without a check.
    VZCPage* oldPage = oldPanels.Page();
    // The new page's own panels take the place of the old ones of their id.
    for (VZCPanel* panel : newPage->m_Panels.Snapshot()) {
        // The emptiness test comes before Find.
        if (!oldPage->m_Panels.IsEmpty())
            if (VZCPanel* old = oldPage->m_Panels.Find(panel->PanelId())) {
                // Only the panel whose id equals the scroll panel id inherits the scroll position.
                if (scrollPanelId != nullptr && old->PanelId() == *scrollPanelId)
                    panel->m_Scroll = old->m_Scroll;
                oldPanels.SetAside(old);
            }
        // Every own panel of the new page goes to newPanels in its list order, whether or not it
        // replaced an old one.
        newPanels.Add(panel);
    }
    // With the same template, or no title, the remaining old panels stay on the old page for the
    // caller to move.
    if (newPage->m_TemplateId == oldPage->m_TemplateId || title == nullptr)
        return;
    PumpWaveDoneMessages();
    VZCTemplateSet* set = GetTitleTemplateSet();
    VZCTemplateDefinition* newTemplate = set != nullptr ? set->FindTemplate(newPage->m_TemplateId) : nullptr;
    if (newTemplate == nullptr)
        return;
    // Old panels the new template does not define go.
    for (VZCPanel* old : oldPage->m_Panels.Snapshot()) {
        // Stops once every old panel has been set aside.
        if (oldPage->m_Panels.IsEmpty())
            break;
        // An old panel whose id the new template lacks is set aside.
        if (newTemplate->FindPanel(old->PanelId()) == nullptr)
            oldPanels.SetAside(old);
    }
    // The template's panels that the new page does not carry.
    PanelDefinitionList& definitions = newTemplate->m_Panels;
    for (VZCPanelDefinition* definition = definitions.First(); definition != nullptr;
         definition = definitions.Next(definition)) {
        // Panels the new page carries itself were handled in the first loop.
        if (newPage->m_Panels.Find(definition->m_PanelId) != nullptr)
            continue;
        if (VZCPanel* old = oldPage->m_Panels.Find(definition->m_PanelId)) {
            // The old template's definition for the same id decides whether the old panel can
            // stay. set is not null here, since newTemplate was found in it.
            VZCPanelDefinition* before = set->FindPanelDefinition(oldPage->m_TemplateId, definition->m_PanelId, 1);
            if (before != nullptr && before->Equals(*definition))
                continue; // the old panel stays as it is
            oldPanels.SetAside(old);
        }
        // Reached both when an old panel was set aside and when no old panel had this id.
        // LoadPanel is handed newPanels.
        title->LoadPanel(newPage, definition, newPanels);
    }
}

// ---- the change ----

VZCPage* VZCChangePageAction::LoadPage(int32_t pageId) {
    // Allocation failure gives null instead of throwing.
    auto* page = new (std::nothrow) VZCPage;
    if (page == nullptr)
        return nullptr;
    VZCTemplateSet* set = GetTitleTemplateSet();
    // The page is freed when its record fails to load, there is no template set, or the set lacks
    // its template.
    if (!page->Load(pageId) || set == nullptr || set->FindTemplate(page->m_TemplateId) == nullptr) {
        delete page;
        return nullptr;
    }
    return page;
}

VZCBool VZCChangePageAction::InstallPanels(VZCWindowObject* window, VZCPage* page, PanelList& newPanels,
                                           std::vector<VZCPanel*>& installed) {
    // The panels are taken out of newPanels, which does not own them, so only the page's list
    // holds them.
    installed = newPanels.Snapshot();
    newPanels.RemoveAll();
    for (VZCPanel* panel : installed) {
        // Every panel gets its window and page and joins the page before any of them activates.
        panel->SetOwner(window, page);
        page->m_Panels.Add(panel);
    }
    bool activated = true;
    // Every panel is activated even after one fails, and installed lists them all, so Restore can
    // remove every one.
    for (VZCPanel* panel : installed)
        if (!panel->Activate())
            activated = false;
    return activated ? 1 : 0;
}

VZCBool VZCChangePageAction::Perform() {
    // Cleared first so the destructor does not end the page change again; from here Scope owns
    // that end.
    m_PageChangeOwed = 0;
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return 0;
    Scope scope;
    // The capture object is released, and the transition code taken, before any page work.
    title->ReleaseCaptureObject();
    PumpWaveDoneMessages();
    const int32_t code = TransitionCodeOf(m_Transition);
    scope.BeginBusy();

    VZCPage* page = LoadPage(m_PageId);
    // For an unreadable page, Scope ends the busy state and the page change when this returns.
    if (page == nullptr) {
        ReportPageNotShown(m_PageId);
        return 0;
    }
    PumpWaveDoneMessages();
    VZCWindowObject* window = FindTargetWindow(page);
    // No report is made here; FindTargetWindow may already have reported message 1013.
    if (window == nullptr) {
        delete page;
        return 0;
    }
    PumpWaveDoneMessages();
    // A base page fills the main window whatever its content measures; the
    // extent is not asked there, as asking it gives a single panel the size
    // of its objects.
    auto* basePage = dynamic_cast<VZCBasePageWnd*>(window);
    // For a base page the old extent stays (0,0) and is never compared.
    const VZCPoint oldExtent = basePage != nullptr ? VZCPoint() : window->GetPageExtent();
    VZCPage* oldPage = window->GetPage();

    // The same page id only closes the panels' child windows and drops the freshly loaded copy.
    if (oldPage != nullptr && oldPage->m_PageId == m_PageId) {
        ClosePanelChildWindows(oldPage);
        delete page;
        return 1;
    }

    page->m_PageId = m_PageId;
    // When Reserved30 answers true, the new page takes the window's current page position.
    if (window->Reserved30())
        page->m_Position = window->GetPagePosition();
    // Child windows of kind 1 close before the panels are merged.
    window->CloseChildrenOfKind(kClosedChildKind);

    PanelList newPanels;
    // newPanels does not own its panels, so destroying it at return deletes none.
    newPanels.SetOwnsElements(0);
    // Having no old page counts as a template change.
    const bool templateChanged = oldPage == nullptr || oldPage->m_TemplateId != page->m_TemplateId;
    PanelsBefore oldPanels(oldPage);
    if (oldPage != nullptr) {
        MergePanels(page, oldPanels, newPanels, nullptr);
    } else {
        // Without an old page, the new page's own panels are shown as they are.
        for (VZCPanel* panel : page->m_Panels.Snapshot())
            newPanels.Add(panel);
    }

    // The new page's list gives way to the kept panels, then to the new ones.
    page->m_Panels.ReleaseAll();
    // After the new page's list was released, the panels to show live only in newPanels.
    PumpWaveDoneMessages();
    if (oldPage != nullptr) {
        // Panels the merge left on the old page move to the new page ahead of the panels
        // InstallPanels adds.
        for (VZCPanel* kept : oldPage->m_Panels.Snapshot()) {
            oldPage->m_Panels.Release(kept);
            page->m_Panels.Add(kept);
        }
    }
    // The old page stays whole, if empty, until the new panels have shown.
    window->AttachPage(page);

    // AttachPage runs before installation, so the panels are installed into a window that already
    // shows the new page.
    PumpWaveDoneMessages();
    std::vector<VZCPanel*> shown;
    if (!InstallPanels(window, page, newPanels, shown)) {
        // The window goes back to the page it showed, with its own panels;
        // what the new panels drew meanwhile is painted over.
        oldPanels.Restore(page->m_Panels, shown);
        // The old page may be null, and then the window is given null back.
        window->AttachPage(oldPage);
        // The new page is emptied by Restore and deleted when safe.
        DeleteWhenSafe(page);
        // FALSE asks for a repaint without erasing the background.
        if (window->GetHwnd() != nullptr)
            InvalidateRect(window->GetHwnd(), nullptr, FALSE);
        ReportPageNotShown(m_PageId);
        return 0;
    }
    // The old page was emptied when its kept panels moved, so deleting it removes no shown panel.
    oldPanels.Discard();
    if (oldPage != nullptr)
        DeleteWhenSafe(oldPage);

    title->SetActiveWindow(window);
    // A base page is laid out again only when the template changed.
    if (basePage != nullptr) {
        if (templateChanged)
            basePage->Layout();
    } else {
        const VZCPoint newExtent = window->GetPageExtent();
        // Any other window is laid out again when the template or the content extent changed.
        if (templateChanged || newExtent.m_X != oldExtent.m_X || newExtent.m_Y != oldExtent.m_Y)
            Relayout(window, oldExtent, newExtent);
    }

    bool ok = true;
    for (VZCPanel* panel : shown) {
        // Every shown panel gets the transition and the first-render flag, and rendering stops at
        // the first failure.
        panel->SetTransition(code);
        panel->m_FirstRender = 1;
        if (!panel->Render(nullptr, nullptr, 1)) {
            ok = false;
            break;
        }
    }

    // Windows set aside come back under the base window; the listed page
    // windows follow a window that is not one of them.
    VZCWindowObject* base = title->GetFirstWindow();
    VZCWindowList& closed = title->GetClosedWindowList();
    while (VZCWindowObject* kept = closed.First()) {
        closed.Remove(kept);
        if (base != nullptr && kept != base)
            base->AppendChild(kept);
    }
    // When the target window is not listed, every other open window still in the title is moved
    // under it.
    if (!window->IsListed()) {
        for (VZCWindowObject* other : title->GetOpenList().Snapshot()) {
            if (other == window || !title->HasWindow(other))
                continue;
            closed.Remove(other);
            if (base != nullptr)
                base->RemoveChild(other);
            // The window leaves its former parent only while that parent is still in the title.
            VZCWindowObject* former = other->GetParent();
            if (former != nullptr && title->HasWindow(former))
                former->RemoveChild(other);
            other->SetParent(window);
            window->AppendChild(other);
            // A caption window is also pointed at the new parent.
            if (auto* caption = dynamic_cast<VZCCaptionWindow*>(other))
                caption->ReplaceWindow(window);
        }
    }

    PumpWaveDoneMessages();
    // Objects are queried only for panels still in the page's list. A render failure already set
    // ok to false.
    for (VZCPanel* panel : shown)
        if (page->m_Panels.FindNode(panel) != nullptr && !panel->QueryObjects())
            ok = false;

    if (!ok) {
        // On failure the window keeps the new page but loses its panels.
        window->DeletePanels();
        ReportPageNotShown(m_PageId);
    }
    // Disarmed because the busy state and the page change are ended right below, after the cursor
    // is restored and the capture panel released.
    scope.Ended();
    title->GetCursorList().RestoreCursor();
    window->ReleaseCapturePanel();
    title->EndBusy();
    title->RefreshCursor();
    title->EndPageChange();
    return ok ? 1 : 0;
}
