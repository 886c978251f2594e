/*
 * Implements the page engine's object services by casting its base pointers down to the concrete
 * display classes. Each scroll-bar, bitmap and scrolling-bitmap call checks its cast first, and on
 * another kind of object it does nothing or answers 0 or null. The file also wraps a
 * ScrollBarClient that is not a display object, so it can sit in a scroll bar's listener slot, and
 * it builds a panel's timed sprite lists.
 */
#include "objects/ObjectServicesForPages.h"

#include "objects/TimedPanelSpriteLists.h"
#include "objects/VZCBitmap.h"
#include "objects/VZCCaret.h"
#include "objects/VZCScrollbar.h"
#include "objects/VZCScrollingBitmap.h"
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

VZCBool ObjectServicesForPages::HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) {
    // The caret is used unchecked, so the caller must pass one.
    return caret->HideForPaint(window, area);
}

void ObjectServicesForPages::RestoreCaretAfterPaint(VZCCaret* caret) { caret->RestoreAfterPaint(); }

namespace {

// Hears a scroll bar for a client that is not a display object.
class ScrollBarListener : public VZCDisplayObject {
public:
    // The client is kept as a plain pointer and is not deleted here.
    explicit ScrollBarListener(ScrollBarClient* client) : m_Client(client) {}
    VZCBool Notify(int32_t code, const char*, int32_t, int32_t) override {
        // Only the going and value notifications reach the client; every other code is ignored,
        // and the answer is 0 in every case.
        if (code == VZCScrollbar::kNotifyGoing)
            m_Client->OnBarGoing();
        else if (code == VZCScrollbar::kNotifyValue)
            m_Client->OnBarValue();
        return 0;
    }

private:
    ScrollBarClient* m_Client;
};

} // namespace

std::unique_ptr<VZCDisplayObjectBase> ObjectServicesForPages::NewScrollBarListener(ScrollBarClient* client) {
    return std::make_unique<ScrollBarListener>(client);
}

VZCBool ObjectServicesForPages::IsScrollBar(VZCDisplayObjectBase* object) {
    return dynamic_cast<VZCScrollbar*>(object) != nullptr ? 1 : 0;
}

VZCBool ObjectServicesForPages::IsFreeScrollBar(VZCDisplayObjectBase* object) {
    auto* bar = dynamic_cast<VZCScrollbar*>(object);
    return bar != nullptr && bar->GetListener() == nullptr && bar->GetTarget() == nullptr &&
                   bar->GetController() == nullptr
               ? 1
               : 0;
}

VZCDisplayObjectBase* ObjectServicesForPages::GetScrollBarListener(VZCDisplayObjectBase* bar) {
    auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar);
    return scrollbar != nullptr ? scrollbar->GetListener() : nullptr;
}

void ObjectServicesForPages::SetScrollBarListener(VZCDisplayObjectBase* bar, VZCDisplayObjectBase* listener) {
    // A listener that is not a VZCDisplayObject casts to null, so the bar is left with no
    // listener.
    if (auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar))
        scrollbar->SetListener(dynamic_cast<VZCDisplayObject*>(listener));
}

void ObjectServicesForPages::EnableScrollBar(VZCDisplayObjectBase* bar, VZCBool enabled) {
    auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar);
    if (scrollbar == nullptr)
        return;
    if (enabled)
        scrollbar->Enable();
    else
        scrollbar->Disable();
}

void ObjectServicesForPages::SetScrollBarPosition(VZCDisplayObjectBase* bar, int32_t maximum, int32_t pageStep,
                                                  int32_t value) {
    auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar);
    if (scrollbar == nullptr)
        return;
    // The range always starts at 0, e.g. maximum 200, page step 50, value 120.
    scrollbar->SetRange(0, maximum);
    scrollbar->SetPageStep(pageStep);
    if (scrollbar->GetValue() != value)
        scrollbar->SetValue(value);
}

VZCBool ObjectServicesForPages::GetScrollBarValue(VZCDisplayObjectBase* bar, int32_t& value) {
    auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar);
    if (scrollbar == nullptr)
        return 0;
    // value is left untouched when the object is not a scroll bar.
    value = scrollbar->GetValue();
    return 1;
}

SysViewControl* ObjectServicesForPages::GetSystemView() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? user->GetSystemView() : nullptr;
}

void ObjectServicesForPages::SyncMapPanelToBox() {
    if (VZCScrollingDude* map = GetCurrentMap())
        map->SyncPanelToBox();
}

const VZCString* ObjectServicesForPages::CurrentMapLabel() {
    auto* map = dynamic_cast<VZCXScrollingDude*>(GetCurrentMap());
    // The label is the map's own, not a copy.
    return map != nullptr ? &map->CurrentLabel() : nullptr;
}

VZCBool ObjectServicesForPages::BitmapCoversOpaquely(VZCDisplayObjectBase* object, const VZCRect& area) {
    auto* bitmap = dynamic_cast<VZCBitmap*>(object);
    // Every condition must hold, including that area.IsInside accepts the bitmap's rectangle.
    return bitmap != nullptr && bitmap->IsActive() && !bitmap->GetTransparent() && bitmap->m_Entry != nullptr &&
                   area.IsInside(bitmap->GetRect())
               ? 1
               : 0;
}

VZCDisplayObjectBase* ObjectServicesForPages::AsScrollingBitmap(VZCDisplayObjectBase* object) {
    return dynamic_cast<VZCScrollingBitmap*>(object);
}

void ObjectServicesForPages::SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) {
    // Only the offset field is written here.
    if (auto* bitmap = dynamic_cast<VZCScrollingBitmap*>(scrollingBitmap))
        bitmap->m_ScrollOffset = offset;
}

std::unique_ptr<TimedPanelSprites> ObjectServicesForPages::NewTimedPanelSprites(VZCPanel* panel) {
    return std::make_unique<TimedPanelSpriteLists>(panel);
}
