/*
 * Centres a target object in the scroll panel of the first title window. The panel id comes from
 * the user state; the object id comes from SetTarget, since ReadParams reads nothing. The scroll
 * offset is clamped to the panel's extent and set, then the panel is redrawn.
 */
#include "script/actions/VZCPreScrollAction.h"

#include "foundation/VZCString.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <algorithm>
#include <cstdio>

VZCPreScrollAction::VZCPreScrollAction() { m_TypeId = ActionIds::PRESCROLL; }

VZCBool VZCPreScrollAction::ReadParams(VZCBinaryStream&, VZCComponent* owner) {
    m_Owner = owner;
    return 1;
}

VZCBool VZCPreScrollAction::Perform() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    VZCUserState* user = GetTitleUserState();
    if (first == nullptr || user == nullptr)
        return 0;
    VZCPanel* panel = first->FindPanel(user->GetScrollPanelId());
    VZCDisplayObjectBase* object = panel != nullptr ? panel->FindObject(m_TargetId) : nullptr;
    if (object == nullptr)
        return 0;
    const VZCRect rect = object->GetRect();
    const VZCRect view = panel->GetRect();
    const VZCPoint extent = panel->GetExtent();
    // The offset puts the object's centre at the view's centre. For example, an object at left 300
    // and 100 wide in a view 200 wide gives x = 300 + 50 - 100 = 250.
    int32_t x = rect.m_Left + rect.Width() / 2 - view.Width() / 2;
    int32_t y = rect.m_Top + rect.Height() / 2 - view.Height() / 2;
    // The far edge first, then 0: content smaller than the panel stays at its origin.
    x = std::max(0, std::min(x, extent.m_X - view.Width()));
    y = std::max(0, std::min(y, extent.m_Y - view.Height()));
    panel->SetScroll(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    panel->Render(nullptr, nullptr, 1);
    return 1;
}

VZCBool VZCPreScrollAction::DescribeParams(VZCString& text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", m_TargetId);
    text = buffer;
    return 1;
}

void VZCPreScrollAction::CopyFrom(const VZCPreScrollAction& source) {
    CopyHeader(source);
    m_TargetId = source.m_TargetId;
}
