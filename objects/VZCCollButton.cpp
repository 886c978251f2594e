/*
 * Extends the normal button with a shown flag and a value, both read after the base record. A
 * button that is not shown draws nothing. A release inside the button raises on_click and runs the
 * linked collage item's command with the value. The item sets the link through SetCollageLink and
 * is told when the button is destroyed.
 */
#include "objects/VZCCollButton.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"

VZCCollButton::~VZCCollButton() {
    VZCCollageLink* link = m_CollageLink;
    // The link is cleared before the notice, so an item that calls back into the button sees no
    // link.
    m_CollageLink = nullptr;
    if (link != nullptr)
        link->NotifyLink(kLinkButtonGone, this);
}

VZCBool VZCCollButton::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCButtonNormal::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadInt16BE(stream, m_Shown);
    ReadInt32BE(stream, m_Value);
    // Both reads are checked once, through the stream's state.
    return stream ? 1 : 0;
}

VZCBool VZCCollButton::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!m_Shown)
        return 1;
    return VZCButtonNormal::Draw(canvas, update);
}

VZCBool VZCCollButton::RedrawRect() {
    if (m_Owner == nullptr)
        return 0;
    const VZCRect rect = GetRect();
    return m_Owner->Render(nullptr, &rect, 1);
}

VZCBool VZCCollButton::OnMouseUp(const VZCPoint& point, VZCBool) {
    if (!IsActive())
        return 1;
    EnsureImages();
    // The selected state is cleared on every active release, even when the button is disabled or
    // the release is outside it.
    ClearState(kStateSelected);
    if (IsDisabled())
        return 1;
    // The click counts only when the panel's redraw succeeds and the release lies inside the
    // rectangle.
    if (!RedrawRect() || !GetRect().Contains(point))
        return 1;
    FireEvent(EventIds::on_click, m_TypeId.Value());
    if (m_CollageLink != nullptr)
        m_CollageLink->RunCommand(m_Value);
    return 1;
}

void VZCCollButton::SetShown(VZCBool shown) {
    if (m_Shown == shown)
        return;
    m_Shown = shown;
    Invalidate();
}

VZCCollageLink* VZCCollButton::SetCollageLink(VZCCollageLink* link) {
    VZCCollageLink* previous = m_CollageLink;
    m_CollageLink = link;
    return previous;
}

void VZCCollButton::TakeItemText() { m_ItemText = m_CollageLink != nullptr ? m_CollageLink->ItemText() : nullptr; }
