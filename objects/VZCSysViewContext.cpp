/*
 * Keeps the node, layer and item tables of a map view read from the title definition, and drives
 * the display objects bound to its slots. The constructor registers this object as the user
 * state's system view, and the destructor unregisters it only if it is still the registered one.
 * Bind fills the slots before Update shows, enables and selects pictures on them from m_Mode,
 * m_SubMode, m_Layer and m_Item. ShowNode subscribes to the end of the page change it starts, and
 * OnNotifyLate clears the magnifier's mark, repaints it and drops the subscription.
 */
#include "objects/VZCSysViewContext.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "objects/VZCButton.h"
#include "objects/VZCMultiBitmap.h"
#include "objects/VZCScrollingDude.h"
#include "pages/KeywordRegistry.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "platform/win.h"
#include "script/VZCSubscription.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitlePages.h"
#include "shell/VZCUserState.h"

#include <algorithm>
#include <string_view>

namespace {

VZCUserState* UserState() {
    return GetTitleUserState();
}

// Out-of-range lookups return this shared empty string, so callers can always hold a reference.
const VZCString kNoText;

// The element size picks the read: 16-bit elements use ReadInt16BE and the others ReadInt32BE.
template <class T>
bool ReadList(VZCBinaryStream& stream, std::vector<T>& list) {
    int32_t count = 0;
    if (!ReadFittingCount(stream, sizeof(T), count))
        return false;
    list.assign(static_cast<size_t>(count), T{});
    for (T& element : list) {
        if constexpr (sizeof(T) == 2) {
            if (!ReadInt16BE(stream, element))
                return false;
        } else if (!ReadInt32BE(stream, element)) {
            return false;
        }
    }
    return true;
}

bool ReadStrings(VZCBinaryStream& stream, std::vector<VZCString>& list) {
    int32_t count = 0;
    // Each string is counted as taking at least 2 bytes.
    if (!ReadFittingCount(stream, 2, count))
        return false;
    list.assign(static_cast<size_t>(count), VZCString());
    for (VZCString& text : list)
        if (!ReadString(stream, text))
            return false;
    return true;
}

template <class T>
const VZCString& TextAt(const std::vector<T>& list, int32_t n) {
    return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : kNoText;
}

} // namespace

VZCSysViewContext::VZCSysViewContext() {
    if (VZCUserState* user = UserState())
        user->SetSystemView(this);
}

VZCSysViewContext::~VZCSysViewContext() {
    DropSubscription();
    // If another view has registered since, it is left registered.
    if (VZCUserState* user = UserState(); user != nullptr && user->GetSystemView() == this)
        user->SetSystemView(nullptr);
}

void VZCSysViewContext::Bind(Binding slot, VZCDisplayObject* object) {
    // Slots outside 0 to kBindingCount - 1 are ignored.
    if (slot >= 0 && slot < kBindingCount)
        m_Bound[slot] = object;
}

// Every slot holding the object is cleared, so an object bound twice loses both bindings.
void VZCSysViewContext::Unbind(const VZCDisplayObject* object) {
    for (VZCDisplayObject*& bound : m_Bound)
        if (bound == object)
            bound = nullptr;
}

VZCBool VZCSysViewContext::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // The lists are read in this fixed order, and the first failure stops the load.
    if (!ReadList(stream, m_Redirects) || !ReadList(stream, m_LayerKinds) || !ReadList(stream, m_ItemFlags) ||
        !ReadList(stream, m_LayerFlags) || !ReadList(stream, m_Values) || !ReadList(stream, m_SubModes) ||
        !ReadList(stream, m_NodePages) || !ReadList(stream, m_LayerPages) || !ReadList(stream, m_ItemValues) ||
        !ReadList(stream, m_LayerValues) || !ReadStrings(stream, m_MapPictures) || !ReadStrings(stream, m_ItemLabels))
        return 0;
    int32_t layers = 0;
    if (!ReadFittingCount(stream, 2, layers))
        return 0;
    // One label list is read for each layer, and each list has its own count.
    m_LayerItemLabels.assign(static_cast<size_t>(layers), {});
    for (std::vector<VZCString>& labels : m_LayerItemLabels)
        if (!ReadStrings(stream, labels))
            return 0;
    return 1;
}

int32_t VZCSysViewContext::FindLayerPage(int32_t nodePageId) const {
    const auto it = std::find(m_NodePages.begin(), m_NodePages.end(), nodePageId);
    // The node's position in m_NodePages indexes m_LayerPages in parallel: a node at index 3 gives
    // At(m_LayerPages, 3). An unknown node gives 0.
    return it == m_NodePages.end() ? 0 : At(m_LayerPages, static_cast<int32_t>(it - m_NodePages.begin()));
}

int32_t VZCSysViewContext::IndexOfNode(int32_t nodePageId) const {
    const auto it = std::find(m_NodePages.begin(), m_NodePages.end(), nodePageId);
    // 65535 is the answer for a node page that is not listed.
    return it == m_NodePages.end() ? 65535 : static_cast<int32_t>(it - m_NodePages.begin());
}

const VZCString& VZCSysViewContext::MapPicture() const { return TextAt(m_MapPictures, m_Layer); }
const VZCString& VZCSysViewContext::ItemLabel() const { return TextAt(m_ItemLabels, m_Item); }

int32_t VZCSysViewContext::FindNodePage(int32_t layerPageId) const {
    const auto it = std::find(m_LayerPages.begin(), m_LayerPages.end(), layerPageId);
    return it == m_LayerPages.end() ? 0 : GetNthNode(static_cast<int32_t>(it - m_LayerPages.begin()));
}

const VZCString* VZCSysViewContext::LayerItemLabel() const {
    // Null when either the layer or the item falls outside the nested lists.
    if (m_Layer < 0 || static_cast<size_t>(m_Layer) >= m_LayerItemLabels.size())
        return nullptr;
    const std::vector<VZCString>& labels = m_LayerItemLabels[static_cast<size_t>(m_Layer)];
    return m_Item >= 0 && static_cast<size_t>(m_Item) < labels.size() ? &labels[static_cast<size_t>(m_Item)] : nullptr;
}

int32_t VZCSysViewContext::ItemHasNext(int32_t n) const {
    const int32_t flag = At(m_ItemFlags, n);
    const VZCString* label = LayerItemLabel();
    // A missing or empty label, or a label of one space, counts as no next item, whatever the flag
    // says.
    if (flag == 0 || label == nullptr || label->IsEmpty() || std::string_view(label->Text()) == " ")
        return 0;
    return flag;
}

void VZCSysViewContext::Show(Binding slot, bool show, VZCBool redraw) {
    VZCDisplayObject* object = m_Bound[slot];
    if (object == nullptr)
        return;
    // Hiding also disables the object, and showing enables it.
    object->m_Visible = show ? 1 : 0;
    if (show)
        object->ClearState(kStateDisabled);
    else
        object->SetState(kStateDisabled);
    if (redraw)
        object->Invalidate();
}

VZCBool VZCSysViewContext::ShowNode(int32_t pageId) {
    if (m_Magnifier != nullptr)
        m_Magnifier->SetChildWindowMark(1);
    DropSubscription();
    // The subscription is made before the page opens, so the end of the change reaches
    // OnNotifyLate.
    m_Subscription = SubscribeToActionEnd(this, ActionIds::CHANGEPAGE, 0, nullptr);
    m_Waiting = 1;
    VZCTitlePages* title = GetTitlePages();
    // The page change may take this view along: it goes once this is done.
    VZCDispatchGuard guard;
    // On success the view keeps waiting, and OnNotifyLate finishes the work.
    if (title != nullptr && title->OpenPageInPlace(pageId, 0))
        return 1;
    // On failure the subscription, the magnifier mark and the waiting flag are all undone here.
    DropSubscription();
    if (m_Magnifier != nullptr)
        m_Magnifier->ClearMark();
    m_Waiting = 0;
    return 0;
}

void VZCSysViewContext::OnNotifyLate(VZCSubscription* record, intptr_t) {
    // Only this view's own CHANGEPAGE action record is handled, and event records are skipped.
    if (record == nullptr || record != m_Subscription || record->m_IsEventRecord ||
        record->m_Id != ActionIds::CHANGEPAGE.Value())
        return;
    if (m_Magnifier != nullptr) {
        m_Magnifier->ClearMark();
        // The whole client area is invalidated and then painted at once, rather than waiting for
        // the next paint message.
        if (HWND hwnd = m_Magnifier->GetHwnd()) {
            RECT client{};
            GetClientRect(hwnd, &client);
            InvalidateRect(hwnd, &client, TRUE);
        }
        m_Magnifier->PaintNow();
    }
    m_Waiting = 0;
    DropSubscription();
}

void VZCSysViewContext::DropSubscription() {
    if (m_Subscription != nullptr)
        UnsubscribeRecord(m_Subscription);
    m_Subscription = nullptr;
}

void VZCSysViewContext::Enable(Binding slot, bool enable, VZCBool redraw) {
    VZCDisplayObject* object = m_Bound[slot];
    if (object == nullptr)
        return;
    // Buttons switch through ForceEnable and ForceDisable and return early. Other objects toggle
    // kStateDisabled and redraw on request.
    if (auto* button = dynamic_cast<VZCButton*>(object)) {
        if (enable)
            button->ForceEnable(redraw);
        else
            button->ForceDisable(redraw);
        return;
    }
    if (enable)
        object->ClearState(kStateDisabled);
    else
        object->SetState(kStateDisabled);
    if (redraw)
        object->Invalidate();
}

void VZCSysViewContext::SelectPicture(Binding slot, int32_t index, VZCBool redraw) {
    // The call does nothing unless the slot holds a VZCMultiBitmap.
    if (auto* pictures = dynamic_cast<VZCMultiBitmap*>(m_Bound[slot]))
        pictures->SelectPicture(index, redraw);
}

VZCBool VZCSysViewContext::Update(VZCBool viewRedraw, VZCBool buttonRedraw) {
    const VZCBool a = viewRedraw, b = buttonRedraw;
    // The item's direction buttons.
    if (m_LayerKind != 0) {
        Show(kTurnButtonA, false, b);
        Show(kTurnButtonB, false, b);
        const int32_t kind = LayerKindAt(m_Item);
        if (kind != 0 && kind != m_LayerKind)
            m_Item = static_cast<int16_t>(RedirectAt(m_Item));
        // Kinds 1 and 2 each show one alt button; other kinds leave both as they were.
        if (m_LayerKind == 1 || m_LayerKind == 2) {
            Show(kAltButtonB, m_LayerKind == 1, b);
            Show(kAltButtonA, m_LayerKind == 2, b);
        }
    } else {
        Show(kAltButtonA, false, b);
        Show(kAltButtonB, false, b);
        const int32_t kind = LayerKindAt(m_Item);
        Show(kTurnButtonB, kind == 1, b);
        Show(kTurnButtonA, kind == 2, b);
    }
    // The side buttons.
    if (m_Mode == 1 || m_Mode == 2) {
        Show(kSideButtonA, false, 1);
        Show(kSideButtonB, false, 1);
    } else {
        Show(kSideButtonB, m_SubMode == 1, b);
        Show(kSideButtonA, m_SubMode == 2, b);
    }
    // Mode 2 drops back to 1 when the item is the layer itself or has no next item. An example is
    // m_Item equal to m_Layer.
    if (m_Mode == 2 && (m_Item == m_Layer || ItemHasNext(m_Item) == 0))
        m_Mode = 1;
    const bool noNext = m_Item == m_Layer || ItemHasNext(m_Item) == 0;
    switch (m_Mode) {
    case 0:
        Show(kButtonC, LayerFlagAt(m_Layer) != 0, a);
        if (m_SubMode == 2) {
            Enable(kButtonA, false, a);
        } else {
            Enable(kButtonA, true, 0);
            Show(kButtonA, true, a);
        }
        Show(kButtonB, false, a);
        Show(kButtonD, false, a);
        Show(kButtonE, true, a);
        break;
    case 1:
    case 2:
        // Mode 1 uses step button A and mode 2 uses B. The step button is shown only when a next
        // item exists, and the other is hidden.
        Show(m_Mode == 1 ? kStepButtonA : kStepButtonB, !noNext, b);
        Show(m_Mode == 1 ? kStepButtonB : kStepButtonA, false, b);
        Show(kButtonA, false, a);
        Show(kButtonB, true, a);
        Show(kButtonE, false, a);
        Show(kButtonC, false, a);
        if (m_Magnifier != nullptr) {
            // Mode 1 finds the magnifier target by the item's label, and mode 2 by the layer's
            // item label. A missing label passes "".
            const VZCString* label = m_Mode == 1 ? &ItemLabel() : LayerItemLabel();
            m_Magnifier->FindTargetObject(label != nullptr ? label->Text() : "", b);
        }
        SelectPicture(kItemPicture, m_Item, b);
        break;
    case 3:
        Show(kButtonC, false, a);
        Show(kButtonD, true, a);
        Enable(kButtonA, false, a);
        Show(kButtonB, false, a);
        Show(kButtonE, false, a);
        break;
    default: break;
    }
    SelectPicture(kLayerPicture, m_Layer, a);
    // The map is reset with 1 only in mode 3. It is invalidated when it already shows the layer's
    // picture and viewRedraw is set.
    if (auto* map = dynamic_cast<VZCScrollingDude*>(m_Bound[kMap])) {
        map->ShowPicture(MapPicture().Text(), a);
        map->ResetBox(m_Mode == 3 ? 1 : 0);
        if (map->ImageName() == MapPicture() && a)
            map->Invalidate();
    }
    return 1;
}
