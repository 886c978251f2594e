/*
 * Closes the window that shows a page: ReadParams and SetPage store the page id, Invoke queues a
 * copy, and Perform finds the window by that id and takes it out of the title's window lists.
 */
#include "script/actions/VZCClosePageAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCString.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

VZCBool VZCClosePageAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    int32_t pageId = 0;
    // The read's own answer is not tested; the stream's state after the read decides.
    ReadInt32BE(stream, pageId);
    if (!stream)
        return 0;
    return SetPage(pageId);
}

VZCBool VZCClosePageAction::Perform() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* window = title != nullptr ? title->FindWindowByPageId(m_PageId) : nullptr;
    if (window == nullptr)
        return 0;
    if (window == title->GetFirstWindow())
        return 1;
    window->DeletePanels();
    // The parent is taken before the mark is cleared, and it becomes active only while the title
    // still holds it; otherwise the first window becomes active.
    VZCWindowObject* parent = window->GetParent();
    window->ClearMark();
    title->GetClosedWindowList().Remove(window);
    if (parent != nullptr && title->HasWindow(parent)) {
        parent->RemoveChild(window);
        title->SetActiveWindow(parent);
    } else {
        title->SetActiveWindow(title->GetFirstWindow());
    }
    // Perform answers with whether the window list held the window it removes.
    return title->GetWindowList().Remove(window);
}

VZCBool VZCClosePageAction::Invoke() {
    auto* action = dynamic_cast<VZCClosePageAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->SetPage(m_PageId);
    return QueueCopy(action);
}

VZCBool VZCClosePageAction::DescribeParams(VZCString& text) {
    text = "m_PageName";
    return 1;
}

VZCBool VZCClosePageAction::SetPage(int32_t pageId) {
    m_PageId = pageId;
    return 1;
}

void VZCClosePageAction::CopyFrom(const VZCClosePageAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
    m_Second = source.m_Second;
}
