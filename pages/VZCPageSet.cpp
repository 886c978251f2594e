#include "pages/VZCPageSet.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageScriptServices.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPage.h"
#include "pages/VZCPageSetHistory.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"


namespace {

int32_t PageIdOf(VZCWindowObject* window) {
    return window != nullptr && window->GetPage() != nullptr ? window->GetPage()->m_PageId : -1;
}

// Runs a CLOSEPAGE of the page at once; 0 when it cannot be made or fails.
VZCBool ClosePage(int32_t pageId) { return GetPageScriptServices()->ClosePage(pageId); }

// Runs an OPENPAGE of the page at once; 0 when it cannot be made or the page
// is not open afterwards (the action itself answers 1 for a page that does
// not load).
VZCBool OpenPage(VZCTitleBusy* title, int32_t pageId) {
    if (!GetPageScriptServices()->OpenPage(pageId))
        return 0;
    return title->FindWindowByPageId(pageId) != nullptr ? 1 : 0;
}

// The navigation panel's back button, switched without a redraw.
void SetCurrentButtonDisabled(VZCBool disabled) {
    VZCNavigationPanel* panel = VZCNavigationPanel::Find();
    if (panel == nullptr)
        return;
    if (disabled)
        panel->DisableBackButton(0);
    else
        panel->EnableBackButton(0);
}

// The restore stopped: nothing of its waiting state may stay behind, or the
// back button, PLAYWAVE and the cursor would stay switched off for good.
VZCBool Stop(VZCTitleBusy* title, VZCPageSetHistory* history) {
    if (history != nullptr && history->Pending() != nullptr)
        history->ClearPending();
    title->GetCursorList().RestoreCursor();
    SetCurrentButtonDisabled(0);
    EnableActionType(ActionIds::PLAYWAVE);
    title->SetPageSetCount(0);
    if (VZCNavigationPanel* panel = VZCNavigationPanel::Find())
        panel->SetCurrentPage(-1);
    title->EndBusy();
    return 0;
}

// Before more than one page opens the title is told how many, so that the
// navigation panel keeps PLAYWAVE quiet until the last has opened.
void AnnounceOpenings(VZCTitleBusy* title, int32_t opening, VZCBool quiet) {
    if (quiet)
        DisableActionType(ActionIds::PLAYWAVE);
    title->SetPageSetCount(opening);
}

void ApplyValue(int32_t value) {
    if (VZCNavigationPanel* panel = VZCNavigationPanel::Find())
        panel->ApplyNavigationValue(value);
}

} // namespace

VZCBool VZCPageSet::Capture() {
    m_Valid = 0;
    m_Count = 0;
    m_NavigationValue = -1;
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    if (first == nullptr || first->GetPage() == nullptr)
        return 0;
    m_BasePageId = first->GetPage()->m_PageId;
    VZCWindowList& windows = title->GetWindowList();
    for (VZCWindowObject* window = windows.First(); window != nullptr && m_Count < kMaxPages;
         window = windows.Next(window)) {
        VZCPage* page = window->GetPage();
        if (page == nullptr || page->m_PageId == m_BasePageId || page->GetTypeId() == PageTypeIds::CHILD_PAGE)
            continue;
        m_PageIds[m_Count++] = page->m_PageId;
    }
    VZCNavigationPanel* panel = VZCNavigationPanel::Find();
    if (panel == nullptr)
        return 0;
    m_NavigationValue = panel->GetNavigationValue();
    m_Valid = 1;
    return 1;
}

VZCBool VZCPageSet::Equals(const VZCPageSet& other) const {
    if (!m_Valid || !other.m_Valid || m_BasePageId != other.m_BasePageId || m_Count != other.m_Count)
        return 0;
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_PageIds[i] != other.m_PageIds[i])
            return 0;
    return 1;
}

VZCBool VZCPageSet::Read(VZCBinaryStream& stream) {
    m_Valid = 0;
    m_Count = 0;
    int16_t valid = 0;
    if (!ReadInt16BE(stream, valid))
        return 0;
    if (valid == 0)
        return 1;
    int32_t base = 0;
    int32_t value = 0;
    ReadInt32BE(stream, base);
    ReadInt16AsInt(stream, value);
    int32_t count = 0;
    if (!stream || !ReadFittingCount(stream, 4, count))
        return 0;
    // A snapshot holds five pages; the rest of a longer record is read past
    // so that whatever follows it is read in place.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t page = 0;
        if (!ReadInt32BE(stream, page))
            return 0;
        if (kept < kMaxPages)
            m_PageIds[kept++] = page;
    }
    m_BasePageId = base;
    m_ReadValue = value;
    m_Count = kept;
    m_Valid = valid;
    return 1;
}

VZCBool VZCPageSet::Restore() {
    VZCPageSet current;
    current.Capture();
    return RestoreFrom(current, *this, nullptr);
}

VZCBool VZCPageSet::AddPage(int32_t pageId) {
    if (m_Count >= kMaxPages)
        return 0;
    m_PageIds[m_Count++] = pageId;
    return 1;
}

VZCBool VZCPageSet::RestoreFrom(const VZCPageSet& current, const VZCPageSet& target, VZCPageSetHistory* history) {
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return 0;
    if (!target.m_Valid)
        return 1;
    // The target may be the pending snapshot, which the openings below can
    // end (and delete): work from copies.
    const VZCPageSet a = current;
    const VZCPageSet b = target;
    title->GetCursorList().SetWaitCursor();
    if (history != nullptr)
        history->SetPending(const_cast<VZCPageSet*>(&target), 0);
    if (!a.m_Valid)
        return Stop(title, history);

    if (a.m_BasePageId == b.m_BasePageId) {
        int32_t common = 0;
        while (common < a.m_Count && common < b.m_Count && a.m_PageIds[common] == b.m_PageIds[common])
            ++common;
        if (b.m_Count > common) {
            AnnounceOpenings(title, b.m_Count - common, b.m_Count - common > 1 ? 1 : 0);
            SetCurrentButtonDisabled(1);
        }
        for (int32_t i = a.m_Count - 1; i >= common; --i)
            if (title->FindWindowByPageId(a.m_PageIds[i]) != nullptr && !ClosePage(a.m_PageIds[i]))
                return Stop(title, history);
        VZCWindowObject* active = title->FindWindowByPageId(common > 0 ? b.m_PageIds[common - 1] : b.m_BasePageId);
        if (active == nullptr)
            return Stop(title, history);
        title->SetActiveWindow(active);
        for (int32_t i = common; i < b.m_Count; ++i)
            if (title->FindWindowByPageId(b.m_PageIds[i]) == nullptr && !OpenPage(title, b.m_PageIds[i]))
                return Stop(title, history);
    } else {
        if (b.m_Count > 0)
            AnnounceOpenings(title, b.m_Count, 1);
        if (VZCNavigationPanel* panel = VZCNavigationPanel::Find()) {
            VZCBool closed = 0;
            panel->CloseChildWindows(&closed, 1);
        }
        if (!ChangeBasePage(b.m_BasePageId, nullptr) || PageIdOf(title->GetFirstWindow()) != b.m_BasePageId)
            return Stop(title, history);
        title->SetActiveWindow(title->GetFirstWindow());
        for (int32_t i = 0; i < b.m_Count; ++i)
            if (title->FindWindowByPageId(b.m_PageIds[i]) == nullptr && !OpenPage(title, b.m_PageIds[i]))
                return Stop(title, history);
    }
    // The pages open at once, so by now the last one shows: the navigation
    // panel has nothing left to wait for, and the set shown is the newest of
    // the history again.
    if (VZCNavigationPanel* panel = VZCNavigationPanel::Find())
        panel->SetCurrentPage(-1);
    ApplyValue(b.m_NavigationValue);
    if (history != nullptr && history->Pending() != nullptr)
        history->ClearPending();
    title->GetCursorList().RestoreCursor();
    if (title->GetPageSetCount() != 0) {
        title->SetPageSetCount(0);
        EnableActionType(ActionIds::PLAYWAVE);
    }
    if (history != nullptr)
        history->PushOpenPages();
    SetCurrentButtonDisabled(0);
    return 1;
}
