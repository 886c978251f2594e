#include "pages/VZCTemplateSet.h"

VZCBool VZCPanelDefinition::Equals(const VZCPanelDefinition& other) const {
    return m_PanelType == other.m_PanelType && m_RecordIndex == other.m_RecordIndex && m_PanelId == other.m_PanelId &&
           m_Color == other.m_Color && m_Position == other.m_Position && m_Size == other.m_Size;
}

VZCPanelDefinition* VZCTemplateDefinition::FindPanel(int32_t panelId) {
    for (VZCListNode* node = m_Panels.Head(); node != nullptr; node = node->m_Next) {
        auto* definition = static_cast<VZCPanelDefinition*>(node->m_Element);
        if (definition->m_PanelId == panelId)
            return definition;
    }
    return nullptr;
}

VZCTemplateSet::VZCTemplateSet() = default;

// FIXME: the template-set reader comes with the page templates; until then
// there is nothing to read a set with.
VZCBool VZCTemplateSet::Load(VZCBinaryStream&) { return 0; }

VZCTemplateDefinition* VZCTemplateSet::FindTemplate(int32_t templateId) {
    for (VZCListNode* node = m_Templates.Head(); node != nullptr; node = node->m_Next) {
        auto* definition = static_cast<VZCTemplateDefinition*>(node->m_Element);
        if (definition->m_TemplateId == templateId)
            return definition;
    }
    // FIXME: message 1013 through OhNoItsAnError once the error reporter exists.
    return nullptr;
}

const int32_t* VZCTemplateSet::GetStartPage() {
    const int32_t count = m_StartPages.Count();
    if (count == 0)
        return nullptr;
    if (m_StartIndex <= 0 || m_StartIndex > count)
        m_StartIndex = 1;
    return m_StartPages.GetAt(m_StartIndex - 1);
}
