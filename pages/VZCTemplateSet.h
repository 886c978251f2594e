// Page templates and their panel definitions, read once from the title data
// file.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"

#include <cstdint>

class VZCBinaryStream;

class VZCPanelDefinition : public VZCObject {
public:
    // Equal in panel type, record index, panel id, colour, position and size.
    VZCBool Equals(const VZCPanelDefinition& other) const;

    VZCPanelTypeId m_PanelType;
    int32_t m_PanelId = 0;
    VZCBool m_SeparateRecord = 0;
    int32_t m_RecordIndex = 0;
    VZCColor m_Color;
    VZCPoint m_Size;
    VZCPoint m_Position;
    VZCBool m_SlateOption = 0;
};

class PanelDefinitionList : public VZCListOf<VZCPanelDefinition> {};

class VZCTemplateDefinition : public VZCObject {
public:
    // The definition with the panel id, or null.
    VZCPanelDefinition* FindPanel(int32_t panelId);

    VZCPageTypeId m_PageType;
    int32_t m_TemplateId = 0;
    VZCBool m_CaptionKind = 0;
    int16_t m_PageWidth = 0;
    int16_t m_PageHeight = 0;
    int16_t m_ShadowWidth = 0;
    VZCBool m_SingleInstance = 0;
    PanelDefinitionList m_Panels;
    // The panels that are printed (16-bit ids in the file).
    VZCValueList32 m_PrintedPanels;
};

class VZCTemplateSet : public VZCObject {
public:
    VZCTemplateSet();

    // Reads the set from the title data file's directory block; 0 on failure.
    VZCBool Load(VZCBinaryStream& stream);
    // The first template with the id, or null.
    VZCTemplateDefinition* FindTemplate(int32_t templateId);
    // The start page (a 32-bit page id): the start index is reset to 1 when
    // it is outside 1 to the number of start pages. Null without start pages.
    const int32_t* GetStartPage();

    VZCString DataRoot() const { return m_DataRoot; }
    void SetDataRoot(const VZCStringView& path) { m_DataRoot.Assign(path); }

    int16_t m_PageWidth = 0;
    int16_t m_PageHeight = 0;
    int32_t m_StartIndex = 0;
    VZCValueList32 m_StartPages;
    VZCListOf<VZCTemplateDefinition> m_Templates;

private:
    VZCString m_DataRoot;
};
