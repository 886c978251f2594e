#include "objects/VZCHotspot.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/EventRouting.h"
#include "shell/VZCTitle.h"

namespace {
constexpr int32_t kPropertyIdHighlightMode = kPropertyIdHighlight;
constexpr int32_t kHighlightModes = 4;
} // namespace

VZCHotspot::~VZCHotspot() {
    if (VZCTitle* title = GetTitle())
        title->StopTimer(this, -1);
}

VZCBool VZCHotspot::ResetFlags() {
    VZCDisplayObject::ResetFlags();
    SetCursorName("hand");
    m_Style |= kStyleResetResources;
    m_HighlightMode = 0;
    return 1;
}

VZCBool VZCHotspot::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t mode = 0, extra = 0;
    if (!ReadInt16BEToLong(stream, mode) || !ReadInt16BEToLong(stream, extra))
        return 0;
    m_HighlightMode = mode;
    m_ExtraValue = extra;
    return 1;
}

VZCBool VZCHotspot::Draw(VZCCanvas*, const VZCRect*) { return 1; }
VZCBool VZCHotspot::OnMouseDown(const VZCPoint&) { return 1; }

VZCBool VZCHotspot::OnMouseUp(const VZCPoint& point, VZCBool) {
    if ((m_Style & kStyleResetResources) != 0 && StopAllMedia(0) && (m_Style & kStyleAlwaysActive) == 0)
        return 1;
    if (!GetRect().Contains(point))
        return 1;
    Click();
    return 1;
}

VZCBool VZCHotspot::ReceiveMessage(const VZCScriptMessage*) {
    Click();
    return 1;
}

void VZCHotspot::Click() {
    FireEvent(EventIds::on_click, m_TypeId.Value());
    if (m_HighlightMode != 0)
        if (VZCTitle* title = GetTitle())
            title->StartTimer(this, nullptr, 0);
}

void VZCHotspot::OnTimer(int32_t) {
    if (!AreEventActionsIdle(this, EventIds::on_click))
        return;
    if (VZCTitle* title = GetTitle())
        title->StopTimer(this, -1);
}

int32_t VZCHotspot::GetIntProperty(int32_t id, int32_t* out) {
    if (id != kPropertyIdHighlightMode)
        return VZCDisplayObject::GetIntProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = m_HighlightMode;
    return kPropertyOk;
}

int32_t VZCHotspot::SetIntProperty(int32_t id, int32_t value) {
    if (id != kPropertyIdHighlightMode)
        return VZCDisplayObject::SetIntProperty(id, value);
    if (value < 0 || value > kHighlightModes)
        return kPropertyInvalidParameter;
    m_HighlightMode = value;
    return kPropertyOk;
}

VZCBool VZCHotspotObject::Highlight() {
    FireEvent(EventIds::on_rollover, m_TypeId.Value());
    return 1;
}

VZCBool VZCHotspotObject::Unhighlight() {
    FireEvent(EventIds::on_rolloff, m_TypeId.Value());
    return 1;
}
