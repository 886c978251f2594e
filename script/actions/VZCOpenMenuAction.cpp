/*
 * Reads, copies and queues OPENMENU actions, and performs them by opening a menu page beside the
 * owner. Perform moves the title's shared page position next to the owner's rectangle for the one
 * OpenPage call, then puts the old position back.
 */
#include "script/actions/VZCOpenMenuAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCErrorList.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitlePages.h"

VZCBool VZCOpenMenuAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    // Both values are read into locals first, so a stream that runs short leaves the action
    // unchanged.
    int32_t pageId = 0;
    int16_t mode = 0;
    ReadInt32BE(stream, pageId);
    ReadInt16BE(stream, mode);
    if (!stream)
        return 0;
    m_PageId = pageId;
    m_Mode = mode;
    m_Owner = owner;
    return 1;
}

VZCBool VZCOpenMenuAction::Set(VZCComponent* owner, int32_t pageId, int32_t mode) {
    if (owner == nullptr)
        return 0;
    m_Owner = owner;
    m_PageId = pageId;
    m_Mode = mode;
    return 1;
}

VZCBool VZCOpenMenuAction::Invoke() {
    auto* action = dynamic_cast<VZCOpenMenuAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->m_PageId = m_PageId;
    action->m_Mode = m_Mode;
    action->m_Owner = m_Owner;
    return QueueCopy(action);
}

VZCBool VZCOpenMenuAction::Perform() {
    VZCTitleBusy* title = GetTitleBusy();
    VZCTitlePages* pages = GetTitlePages();
    if (title == nullptr || pages == nullptr)
        return 0;
    title->BeginBusy();
    const VZCPoint saved = title->GetPagePosition();
    VZCPoint page;
    if (VZCWindowObject* active = title->GetActiveWindow())
        page = active->GetPagePosition();
    // An owner that is not a display object (or none) has no rectangle to
    // open beside: the page opens from the window's page position.
    VZCRect owner;
    if (auto* object = dynamic_cast<VZCDisplayObjectBase*>(m_Owner))
        owner = object->GetRect();
    // The sums are taken in 64 bits before Clamped makes a point of them. Example: owner right 100
    // and top 50, with window page position (10, 20), gives (133, 60).
    title->SetPagePosition(VZCPoint::Clamped(int64_t{owner.m_Right} + page.m_X + 23, int64_t{owner.m_Top} + page.m_Y - 10));
    const VZCBool opened = pages->OpenPage(m_PageId, m_Mode, 1);
    // Restored whether or not the page opened, so later pages open from the position as it was.
    title->SetPagePosition(saved);
    if (!opened) {
        ClearErrorList();
        return 1;
    }
    return opened;
}

void VZCOpenMenuAction::CopyFrom(const VZCOpenMenuAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
    m_Mode = source.m_Mode;
}
