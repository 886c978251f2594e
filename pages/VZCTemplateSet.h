// Page templates and their panel definitions, read once from the title data
// file's directory block, with the title-wide header, the script data of
// the two global scopes and the start pages.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"

#include <cstdint>

class VZCBinaryStream;
class VZCPage;

class VZCPanelDefinition : public VZCObject {
public:
    // Reads the definition record; 0 when the stream fails.
    VZCBool Read(VZCBinaryStream& stream);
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
    // Reads the template record; 0 when the stream fails, a count does not
    // fit in what is left, or a panel definition or event-table entry fails.
    VZCBool Read(VZCBinaryStream& stream);
    // The definition with the panel id, or null.
    VZCPanelDefinition* FindPanel(int32_t panelId);

    VZCPageTypeId m_PageType;
    int32_t m_TemplateId = 0;
    VZCBool m_HasHost = 0;
    int32_t m_HostTemplateId = 0;
    int32_t m_HostPanelId = 0;
    VZCBool m_Centred = 0;
    int16_t m_PageWidth = 0;
    int16_t m_PageHeight = 0;
    VZCBool m_HasPosition = 0;
    VZCPoint m_PagePosition;
    VZCBool m_CaptionKind = 0;
    int16_t m_ShadowWidth = 0;
    int16_t m_WindowOptions[6] = {};
    int32_t m_PlacementFlags = 0;
    int16_t m_CaptionHeight = 0;
    VZCBool m_SingleInstance = 0;
    VZCBool m_HasAmbientSound = 0;
    VZCString m_AmbientSound;
    VZCBool m_CentreInNavigation = 0;
    VZCBool m_HasCentringRect = 0;
    VZCRect m_CentringRect;
    // Pages the navigation panel offers (16-bit ids in the file).
    VZCValueList32 m_RelatedPages;
    // The panels that are printed (16-bit ids in the file).
    VZCValueList32 m_PrintedPanels;
    PanelDefinitionList m_Panels;
    // VZCEventHandler entries, in file order.
    VZCObjectList m_Events;
};

class VZCTemplateSet : public VZCObject {
public:
    VZCTemplateSet();
    // Empties the global scopes and the built-in table that Load filled.
    ~VZCTemplateSet() override;
    VZCTemplateSet(const VZCTemplateSet&) = delete;
    VZCTemplateSet& operator=(const VZCTemplateSet&) = delete;

    // Reads the set from the title data file's directory block, the data root
    // taken from the data path first; 0 on failure, with the templates read
    // before it kept.
    VZCBool Load(VZCBinaryStream& stream);
    // The first template with the id, or null (message 1013 logged).
    VZCTemplateDefinition* FindTemplate(int32_t templateId);
    // The template's page type; NULL_PAGE without such a template (1013 logged).
    VZCPageTypeId PageTypeOf(int32_t templateId);
    // The template's definition of the panel id, or null: 1013 logged for a
    // template that does not exist, 1012 for a panel it does not define when
    // asked to report.
    VZCPanelDefinition* FindPanelDefinition(int32_t templateId, int32_t panelId, VZCBool report);
    // The template's event table, or null (1013 logged).
    VZCObjectList* TemplateEvents(int32_t templateId);
    // The title-wide event table, run after the page template's.
    VZCObjectList* TitleEvents() { return &m_TitleEvents; }
    // The start page (a 32-bit page id): the start index is reset to 1 when
    // it is outside 1 to the number of start pages. Null without start pages.
    const int32_t* GetStartPage();

    VZCString DataRoot() const { return m_DataRoot; }
    void SetDataRoot(const VZCStringView& path) { m_DataRoot.Assign(path); }

    VZCString m_FirstTitle;
    // The size of the title's pages in pixels (the header's extent).
    int16_t m_PageWidth = 0;
    int16_t m_PageHeight = 0;
    VZCString m_SecondTitle;
    VZCString m_ThirdTitle;
    VZCColor m_Color;
    VZCBool m_CloseWithoutZoom = 0;
    // The header value whose low byte is the transparent palette index.
    int16_t m_DrawMode = 255;
    int32_t m_StartIndex = 0;
    VZCValueList32 m_StartPages;
    VZCListOf<VZCTemplateDefinition> m_Templates;
    // VZCEventHandler entries, in file order.
    VZCObjectList m_TitleEvents;

private:
    VZCString m_DataRoot;
    VZCBool m_HoldsScriptData = 0;
};

// Whether the page's template defines a panel with the id (0 without a
// title, template set or template).
VZCBool PageHasPanel(VZCPage* page, int32_t panelId);
