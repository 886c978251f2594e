/*
 * Changes a window's page without replacing its page object: the shown page takes the new page's
 * id, scroll value, template and name. The merged panels are then installed under it with no
 * transition effect. It uses the shared steps of VZCChangePageAction, and its Scope ends the busy
 * state and the page change on early returns. A failed install puts the page's fields and its own
 * panels back.
 */
#include "script/actions/VZCChangeScrollPageAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "script/actions/VZCChangePageAction.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"

#include <new>
#include <vector>

namespace {

// The same child-window kind that closes on an ordinary page change.
constexpr int32_t kClosedChildKind = 1;

// Every window of the title's list whose window is a child of the target's
// leaves the list; the list is walked as it was before the first went.
void CloseChildWindowsOf(VZCTitleWindows& title, VZCWindowObject* target) {
    // A target without a handle closes nothing.
    HWND parent = target->GetHwnd();
    if (parent == nullptr)
        return;
    VZCWindowList& windows = title.GetWindowList();
    // The snapshot lets windows be removed while walking.
    for (VZCWindowObject* window : windows.Snapshot()) {
        // The target, the first window and windows no longer in the title are skipped.
        if (window == target || window == title.GetFirstWindow() || !title.HasWindow(window))
            continue;
        HWND hwnd = window->GetHwnd();
        // IsChild also matches descendants deeper than one level.
        if (hwnd != nullptr && hwnd != parent && IsChild(parent, hwnd))
            windows.Remove(window);
    }
}

} // namespace

VZCBool VZCChangeScrollPageAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    int32_t pageId = 0;
    int16_t panelId = 0;
    int16_t value = 0;
    // All three fields are big-endian. The 16-bit panel id and value widen with their sign.
    ReadInt32BE(stream, pageId);
    ReadInt16BE(stream, panelId);
    ReadInt16BE(stream, value);
    if (!stream)
        return 0;
    return SetPage(pageId, panelId, value);
}

VZCBool VZCChangeScrollPageAction::Invoke() {
    // The queued action is made fresh by type id and gets only the three parameters; no header is
    // copied and no page change is begun here.
    auto* action = dynamic_cast<VZCChangeScrollPageAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->SetPage(m_PageId, m_ScrollPanelId, m_ScrollValue);
    return QueueCopy(action);
}

VZCBool VZCChangeScrollPageAction::SetPage(int32_t pageId, int32_t scrollPanelId, int32_t scrollValue) {
    m_PageId = pageId;
    m_ScrollPanelId = scrollPanelId;
    m_ScrollValue = scrollValue;
    return 1;
}

void VZCChangeScrollPageAction::CopyFrom(const VZCChangeScrollPageAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
    m_ScrollPanelId = source.m_ScrollPanelId;
    m_ScrollValue = source.m_ScrollValue;
}

VZCBool VZCChangeScrollPageAction::Perform() {
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return 0;
    // The wait cursor goes up before anything else.
    title->GetCursorList().SetWaitCursor();
    VZCChangePageAction::Scope scope;
    title->ReleaseCaptureObject();
    scope.BeginBusy();

    VZCPage* page = VZCChangePageAction::LoadPage(m_PageId);
    if (page == nullptr) {
        ReportPageNotShown(m_PageId);
        return 0;
    }
    VZCWindowObject* window = VZCChangePageAction::FindTargetWindow(page);
    VZCPage* shown = window != nullptr ? window->GetPage() : nullptr;
    // No target window, or a window showing no page, frees the loaded page and fails.
    if (shown == nullptr) {
        delete page;
        return 0;
    }

    // The same page id only closes child windows, as in VZCChangePageAction.
    if (shown->m_PageId == m_PageId) {
        VZCChangePageAction::ClosePanelChildWindows(shown);
        delete page;
        return 1;
    }

    window->CloseChildrenOfKind(kClosedChildKind);
    // Windows whose handles lie inside the target also leave the title's window list.
    CloseChildWindowsOf(*title, window);

    PanelList newPanels;
    newPanels.SetOwnsElements(0);
    VZCChangePageAction::PanelsBefore oldPanels(shown);
    // The scroll panel id lets the new panel of that id keep the old one's scroll position.
    VZCChangePageAction::MergePanels(page, oldPanels, newPanels, &m_ScrollPanelId);
    // After this the panels to show live only in newPanels.
    page->m_Panels.ReleaseAll();

    // The window keeps its page object, which becomes the new page.
    const int32_t oldPageId = shown->m_PageId;
    const int32_t oldValue = shown->m_SecondValue;
    const int32_t oldTemplateId = shown->m_TemplateId;
    const VZCString oldName = shown->m_PageName;
    // The saved fields let a failed install put them back.
    shown->m_PageId = m_PageId;
    shown->m_SecondValue = m_ScrollValue;
    shown->m_TemplateId = page->m_TemplateId;
    shown->m_PageName = page->m_PageName;
    // The loaded page object is no longer needed once its fields are copied and its panels moved.
    DeleteWhenSafe(page);

    std::vector<VZCPanel*> added;
    // The panels are installed on the window's existing page object.
    if (!VZCChangePageAction::InstallPanels(window, shown, newPanels, added)) {
        // The page goes back to what it was, with its own panels.
        oldPanels.Restore(shown->m_Panels, added);
        shown->m_PageId = oldPageId;
        shown->m_SecondValue = oldValue;
        shown->m_TemplateId = oldTemplateId;
        shown->m_PageName = oldName;
        // Repaints without erasing the background.
        if (window->GetHwnd() != nullptr)
            InvalidateRect(window->GetHwnd(), nullptr, FALSE);
        ReportPageNotShown(m_PageId);
        return 0;
    }
    oldPanels.Discard();

    title->SetActiveWindow(window);
    bool ok = true;
    for (VZCPanel* panel : added) {
        // Panels no longer in the page's list are skipped.
        if (shown->m_Panels.FindNode(panel) == nullptr)
            continue;
        // No transition effect is used.
        panel->SetTransition(0);
        // Each panel renders and then queries its objects, and the first failure stops the loop.
        if (!panel->Render(nullptr, nullptr, 1) || !panel->QueryObjects()) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        // On failure the panels are deleted while the page keeps its new fields.
        window->DeletePanels();
        ReportPageNotShown(m_PageId);
    }
    // Here the page change ends before the cursor refresh, the reverse of VZCChangePageAction's
    // order.
    scope.Ended();
    title->GetCursorList().RestoreCursor();
    title->EndBusy();
    title->EndPageChange();
    title->RefreshCursor();
    return ok ? 1 : 0;
}
