#include "objects/ObjectServicesForPages.h"

#include "objects/VZCCaret.h"
#include "objects/VZCScrollingBitmap.h"
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"

VZCBool ObjectServicesForPages::HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) {
    return caret->HideForPaint(window, area);
}

void ObjectServicesForPages::RestoreCaretAfterPaint(VZCCaret* caret) { caret->RestoreAfterPaint(); }

SysViewControl* ObjectServicesForPages::GetSystemView() {
    VZCTitle* title = GetTitle();
    VZCUserState* user = title != nullptr ? title->GetUserState() : nullptr;
    return user != nullptr ? user->GetSystemView() : nullptr;
}

void ObjectServicesForPages::SyncMapPanelToBox() {
    if (VZCScrollingDude* map = GetCurrentMap())
        map->SyncPanelToBox();
}

const VZCString* ObjectServicesForPages::CurrentMapLabel() {
    auto* map = dynamic_cast<VZCXScrollingDude*>(GetCurrentMap());
    return map != nullptr ? &map->CurrentLabel() : nullptr;
}

VZCDisplayObjectBase* ObjectServicesForPages::AsScrollingBitmap(VZCDisplayObjectBase* object) {
    return dynamic_cast<VZCScrollingBitmap*>(object);
}

void ObjectServicesForPages::SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) {
    if (auto* bitmap = dynamic_cast<VZCScrollingBitmap*>(scrollingBitmap))
        bitmap->m_ScrollOffset = offset;
}
