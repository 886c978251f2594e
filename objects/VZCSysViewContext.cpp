#include "objects/VZCSysViewContext.h"

#include "objects/VZCMultiBitmap.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"

#include <algorithm>
#include <string_view>

namespace {

VZCUserState* UserState() {
    VZCTitle* title = GetTitle();
    return title != nullptr ? title->GetUserState() : nullptr;
}

} // namespace

VZCSysViewContext::VZCSysViewContext() {
    if (VZCUserState* user = UserState())
        user->SetSystemView(this);
}

VZCSysViewContext::~VZCSysViewContext() {
    if (VZCUserState* user = UserState(); user != nullptr && user->GetSystemView() == this)
        user->SetSystemView(nullptr);
}

void VZCSysViewContext::Bind(Binding slot, VZCDisplayObject* object) {
    if (slot >= 0 && slot < kBindingCount)
        m_Bound[slot] = object;
}

void VZCSysViewContext::Unbind(const VZCDisplayObject* object) {
    for (VZCDisplayObject*& bound : m_Bound)
        if (bound == object)
            bound = nullptr;
}

int32_t VZCSysViewContext::FindNodePage(int32_t layerPageId) const {
    const auto it = std::find(m_LayerPages.begin(), m_LayerPages.end(), layerPageId);
    return it == m_LayerPages.end() ? 0 : GetNthNode(static_cast<int32_t>(it - m_LayerPages.begin()));
}

const VZCString* VZCSysViewContext::LayerItemLabel() const {
    if (m_Layer < 0 || static_cast<size_t>(m_Layer) >= m_LayerItemLabels.size())
        return nullptr;
    const std::vector<VZCString>& labels = m_LayerItemLabels[static_cast<size_t>(m_Layer)];
    return m_Item >= 0 && static_cast<size_t>(m_Item) < labels.size() ? &labels[static_cast<size_t>(m_Item)] : nullptr;
}

int32_t VZCSysViewContext::ItemHasNext(int32_t n) const {
    const int32_t flag = At(m_ItemFlags, n);
    const VZCString* label = LayerItemLabel();
    if (flag == 0 || label == nullptr || label->IsEmpty() || std::string_view(label->Text()) == " ")
        return 0;
    return flag;
}

void VZCSysViewContext::Show(Binding slot, bool show, VZCBool redraw) {
    VZCDisplayObject* object = m_Bound[slot];
    if (object == nullptr)
        return;
    object->m_Visible = show ? 1 : 0;
    if (show)
        object->ClearState(kStateDisabled);
    else
        object->SetState(kStateDisabled);
    if (redraw)
        object->Invalidate();
}

// FIXME: a button forced off this way keeps a forced state of its own once
// buttons have one; here it is disabled where it is.
void VZCSysViewContext::Enable(Binding slot, bool enable, VZCBool redraw) {
    VZCDisplayObject* object = m_Bound[slot];
    if (object == nullptr)
        return;
    if (enable)
        object->ClearState(kStateDisabled);
    else
        object->SetState(kStateDisabled);
    if (redraw)
        object->Invalidate();
}

void VZCSysViewContext::SelectPicture(Binding slot, int32_t index, VZCBool redraw) {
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
        // FIXME: the magnifier shows the item's label once it exists.
        Show(m_Mode == 1 ? kStepButtonA : kStepButtonB, !noNext, b);
        Show(m_Mode == 1 ? kStepButtonB : kStepButtonA, false, b);
        Show(kButtonA, false, a);
        Show(kButtonB, true, a);
        Show(kButtonE, false, a);
        Show(kButtonC, false, a);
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
    // FIXME: the overview map shows the layer's picture once it exists.
    return 1;
}
