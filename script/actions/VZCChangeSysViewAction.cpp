#include "script/actions/VZCChangeSysViewAction.h"

#include "foundation/VZCBinaryStream.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"

VZCBool VZCChangeSysViewAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t pageId = 0;
    if (!ReadInt32BE(stream, pageId))
        return 0;
    return SetParams(pageId, owner);
}

VZCBool VZCChangeSysViewAction::SetParams(int32_t pageId, VZCComponent* owner) {
    m_PageId = pageId;
    m_Owner = owner;
    return 1;
}

// FIXME: the view's own moves (its node for the page, its layers) come with
// the system view; until one exists there is no view to move.
VZCBool VZCChangeSysViewAction::Perform() {
    VZCTitle* title = GetTitle();
    VZCUserState* user = title != nullptr ? title->GetUserState() : nullptr;
    if (user == nullptr || user->GetSystemView() == nullptr)
        return 1;
    return 1;
}

void VZCChangeSysViewAction::CopyFrom(const VZCChangeSysViewAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
}
