/*
 * Builds a hotspot that draws nothing and answers a click by firing on_click; a click is either a
 * mouse release inside it or any script message. With a highlight mode, Click highlights the part
 * of the panel's first Bitmap under the hotspot and starts a title timer. OnTimer waits until the
 * on_click actions are idle, then stops the timer and redraws that part unhighlighted. The mode
 * comes from the record and can be read and set as an integer property.
 */
#include "objects/VZCHotspot.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/EventRouting.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleTimers.h"

namespace {
constexpr int32_t kPropertyIdHighlightMode = kPropertyIdHighlight;
// Valid modes run from 0 (no highlight) to this value.
constexpr int32_t kHighlightModes = 4;
} // namespace

VZCHotspot::~VZCHotspot() {
    if (VZCTitleTimers* title = GetTitleTimers())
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
    // StopAllMedia runs only with ResetResources set, and its answer decides whether the click
    // ends here.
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
    HighlightPicture(nullptr, 1);
    FireEvent(EventIds::on_click, m_TypeId.Value());
    // A timer starts only when the one in m_TimerId does not already target this hotspot, so
    // repeated clicks share a single timer.
    if (m_HighlightMode != 0)
        if (VZCTitleTimers* title = GetTitleTimers(); title != nullptr && title->GetTimerTarget(m_TimerId) != this)
            title->StartTimer(this, &m_TimerId, 0);
}

void VZCHotspot::OnTimer(int32_t) {
    // Each tick returns early while on_click actions still run, so the highlight stays until they
    // finish.
    if (!AreEventActionsIdle(this, EventIds::on_click))
        return;
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
    m_TimerId = -1;
    HighlightPicture(nullptr, 0);
}

const uint16_t* VZCHotspot::HighlightTable(int32_t mode) {
    return GetTitleHighlightTable(mode);
}

VZCBool VZCHotspot::HighlightPicture(VZCCanvas*, VZCBool on) {
    if (m_HighlightMode == 0 || m_Owner == nullptr)
        return 1;
    VZCDisplayObjectBase* picture = nullptr;
    for (VZCDisplayObjectBase* object = m_Owner->m_Objects.First(); object != nullptr;
         object = m_Owner->m_Objects.Next(object))
        if (object->GetTypeId() == ObjectTypeIds::Bitmap) {
            picture = object;
            break;
        }
    const VZCRect r = GetRect();
    if (picture == nullptr || r.IsEmpty())
        return 1;
    const uint16_t* table = HighlightTable(m_HighlightMode);
    if (table == nullptr)
        return 1;
    // The offscreen part has the hotspot's size and is offset to its panel position, so the
    // picture draws into it in panel coordinates with r as the update area.
    VZCOffscreenCanvas part(static_cast<int16_t>(r.Width()), static_cast<int16_t>(r.Height()));
    if (!part.IsValid())
        return 1;
    // Both the offscreen canvas and the panel canvas draw with the current palette and get their
    // previous palettes back afterwards.
    const HPALETTE partPalette = part.SwapPalette(GetCurrentPalette(), 0);
    part.Offset(r.m_Left, r.m_Top);
    picture->Draw(&part, &r);
    if (on)
        part.RemapColors(r, table);
    if (VZCCanvas* slate = m_Owner->GetCanvas()) {
        const HPALETTE old = slate->SwapPalette(GetCurrentPalette(), 0);
        slate->Blit(&part, &r, &r, 0);
        slate->SwapPalette(old, 0);
        m_Owner->ReleaseCanvas(slate);
    }
    part.SwapPalette(partPalette, 0);
    return 1;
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
    // Values outside 0 to 4 answer kPropertyInvalidParameter and leave the mode unchanged.
    if (value < 0 || value > kHighlightModes)
        return kPropertyInvalidParameter;
    m_HighlightMode = value;
    return kPropertyOk;
}

int32_t VZCHotspot::DescribeProperty(int32_t id, int32_t* nameId) {
    if (id != kPropertyIdOnClick)
        return VZCDisplayObject::DescribeProperty(id, nameId);
    if (nameId != nullptr)
        *nameId = 1324;
    return kPropertyTypeOperation;
}

VZCBool VZCHotspotObject::Highlight() {
    FireEvent(EventIds::on_rollover, m_TypeId.Value());
    return 1;
}

VZCBool VZCHotspotObject::Unhighlight() {
    FireEvent(EventIds::on_rolloff, m_TypeId.Value());
    return 1;
}
