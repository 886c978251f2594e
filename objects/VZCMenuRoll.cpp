/*
 * A hotspot whose Highlight and Unhighlight fire the roll events, set the rolled-over flag and
 * refresh the owner panel, so that Draw, which frames the rectangle only while the flag is set,
 * paints or clears the frame.
 */
#include "objects/VZCMenuRoll.h"

#include "foundation/VZCColor.h"
#include "graphics/VZCCanvas.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"

namespace {
// The frame's colour: preset 6, (0, 0, 212).
constexpr int32_t kFrameColour = 6;
} // namespace

VZCBool VZCMenuRoll::Highlight() {
    FireEvent(EventIds::on_rollover, m_TypeId.Value());
    SetRolledOver(1);
    return 1;
}

VZCBool VZCMenuRoll::Unhighlight() {
    FireEvent(EventIds::on_rolloff, m_TypeId.Value());
    SetRolledOver(0);
    return 1;
}

void VZCMenuRoll::SetRolledOver(int16_t on) {
    m_RolledOver = on;
    if (m_Owner != nullptr)
        m_Owner->Refresh();
}

VZCBool VZCMenuRoll::Draw(VZCCanvas* canvas, const VZCRect*) {
    // A null canvas draws nothing.
    if (m_RolledOver && canvas != nullptr)
        canvas->FrameRect(m_Rect, VZCColor::FromPreset(kFrameColour));
    return 1;
}
