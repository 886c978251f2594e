#include "pages/VZCPanel.h"

// FIXME: the panel base's reading, rendering and routing; until it exists a
// panel has no objects, so nothing is hit and nothing refuses.
VZCBool VZCPanel::InitFromDefinition(int32_t panelId, VZCPage* page) {
    m_PanelId = panelId;
    m_Page = page;
    m_FirstRender = 1;
    return 1;
}

VZCBool VZCPanel::LoadFromStream(VZCBinaryStream&, VZCPage*) { return 0; }

VZCBool VZCPanel::CloseChildWindows(VZCBool* closed, VZCBool) {
    if (closed != nullptr)
        *closed = 0;
    return 1;
}

VZCBool VZCPanel::Render(VZCCanvas*, const VZCRect*, VZCBool) { return 1; }
VZCBool VZCPanel::OnMouseDown(const VZCPoint&) { return 0; }
VZCBool VZCPanel::OnMouseUp(const VZCPoint&) { return 1; }
VZCBool VZCPanel::OnDoubleClick(const VZCPoint&) { return 0; }
VZCBool VZCPanel::OnMouseMove(const VZCPoint&) { return 0; }
VZCBool VZCPanel::QueryObjects() { return 1; }
void VZCPanel::OnKey(const VZCKeyMessage&) {}
void VZCPanel::OnMouseLeave() { m_Hover = nullptr; }
// FIXME: invalidates the panel's rectangle in its window once window objects exist.
void VZCPanel::Refresh() {}

VZCBool VZCPanel::PanelAt(const VZCPoint& windowPoint) const { return m_Rect.Contains(windowPoint); }

VZCDisplayObject* VZCPanel::FindObject(int32_t) { return nullptr; }
