/*
 * Reads the title's template set from a binary stream: the title header, the global scripts, the
 * start pages, and then each template record with its id lists, panel definitions and event table.
 * Before each loop, a count is checked against the bytes left using a smallest record size, so an
 * impossible count fails before anything is allocated. Most individual reads go unchecked, and a
 * single test of the stream after a group of reads catches a failure anywhere in that group.
 * Lookups by id are linear and return the first match. FindTemplate logs 1013 when no template
 * matches, and the wrappers built on it rely on that message.
 */
#include "pages/VZCTemplateSet.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageScriptServices.h"
#include "pages/VZCPage.h"
#include "shell/Settings.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleData.h"

#include <new>

namespace {

// The fewest bytes a template record and a panel definition take.
constexpr int64_t kTemplateRecordBytes = 50;
// These minimum sizes are used only to reject counts that cannot fit in the remaining bytes.
constexpr int64_t kPanelDefinitionBytes = 19;

// A 16-bit count and that many 16-bit values, widened.
bool ReadIdList(VZCBinaryStream& stream, VZCValueList32& list) {
    int32_t count = 0;
    // Each id takes 2 bytes, so the count is checked against that size.
    if (!ReadFittingCount(stream, 2, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!ReadInt16AsInt(stream, value))
            return false;
        // Each value is stored as its own heap cell. When that cell cannot be made or appended, it
        // is freed and the stream is marked failed so the caller's checks fail too.
        auto* cell = new (std::nothrow) int32_t(value);
        if (cell == nullptr || !list.Append(cell)) {
            delete cell;
            stream.Fail();
            return false;
        }
    }
    return true;
}

} // namespace

VZCBool VZCPanelDefinition::Read(VZCBinaryStream& stream) {
    // The results of these reads are not checked one by one; the stream test at the end reports a
    // failure anywhere in the record.
    ReadPanelTypeId(stream, m_PanelType);
    ReadInt16AsInt(stream, m_PanelId);
    int16_t separate = 0;
    ReadInt16BE(stream, separate);
    m_SeparateRecord = separate != 0 ? 1 : 0;
    // Without the flag, m_RecordIndex keeps the value it already had, which is 0 for a new
    // definition.
    if (m_SeparateRecord)
        ReadInt32BE(stream, m_RecordIndex);
    ReadColor(stream, m_Color);
    ReadPoint(stream, m_Size);
    ReadPoint(stream, m_Position);
    int16_t slate = 0;
    ReadInt16BE(stream, slate);
    m_SlateOption = slate != 0 ? 1 : 0;
    return stream ? 1 : 0;
}

VZCBool VZCPanelDefinition::Equals(const VZCPanelDefinition& other) const {
    // m_SeparateRecord and m_SlateOption are not compared.
    return m_PanelType == other.m_PanelType && m_RecordIndex == other.m_RecordIndex && m_PanelId == other.m_PanelId &&
           m_Color == other.m_Color && m_Position == other.m_Position && m_Size == other.m_Size;
}

VZCBool VZCTemplateDefinition::Read(VZCBinaryStream& stream) {
    int16_t flag = 0;
    ReadPageTypeId(stream, m_PageType);
    ReadInt16AsInt(stream, m_TemplateId);
    // Each flag is a 16-bit value, where nonzero means 1 and a failed read gives 0.
    m_HasHost = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    if (m_HasHost)
        ReadInt16AsInt(ReadInt16AsInt(stream, m_HostTemplateId), m_HostPanelId);
    m_Centred = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    ReadInt16BE(ReadInt16BE(stream, m_PageWidth), m_PageHeight);
    m_HasPosition = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    if (m_HasPosition)
        ReadPoint(stream, m_PagePosition);
    // The caption kind keeps the raw 16-bit value and is not reduced to 0 or 1.
    m_CaptionKind = ReadInt16BE(stream, flag) ? flag : 0;
    ReadInt16BE(stream, m_ShadowWidth);
    for (int16_t& option : m_WindowOptions)
        ReadInt16BE(stream, option);
    ReadInt16AsInt(stream, m_PlacementFlags);
    ReadInt16BE(stream, m_CaptionHeight);
    m_SingleInstance = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    m_HasAmbientSound = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    if (m_HasAmbientSound)
        ReadPooledString(stream, m_AmbientSound);
    m_CentreInNavigation = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    m_HasCentringRect = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    if (m_HasCentringRect)
        ReadRect(stream, m_CentringRect);
    // A failure in the fields above stops the read before the id lists are read.
    if (!stream || !ReadIdList(stream, m_RelatedPages) || !ReadIdList(stream, m_PrintedPanels))
        return 0;
    int32_t panels = 0;
    if (!ReadFittingCount(stream, kPanelDefinitionBytes, panels))
        return 0;
    for (int32_t i = 0; i < panels; ++i) {
        auto* definition = new (std::nothrow) VZCPanelDefinition;
        // When a panel fails, the panels read before it stay in m_Panels.
        if (definition == nullptr || !definition->Read(stream) || !m_Panels.Append(definition)) {
            delete definition;
            stream.Fail();
            return 0;
        }
    }
    // The event table comes last, and its result is the record's result.
    return GetPageScriptServices()->ReadEventTable(stream, m_Events, nullptr);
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

VZCTemplateSet::~VZCTemplateSet() {
    // Scripts are cleared only when Load got as far as reading them.
    if (!m_HoldsScriptData)
        return;
    GetPageScriptServices()->ClearGlobalScripts();
}

VZCBool VZCTemplateSet::Load(VZCBinaryStream& stream) {
    // The data root is the content path with its end trimmed by TrimPathEnd.
    VZCString root = *GetContentPath();
    TrimPathEnd(root);
    SetDataRoot(root);

    ReadPooledString(stream, m_FirstTitle);
    ReadInt16BE(ReadInt16BE(stream, m_PageWidth), m_PageHeight);
    ReadPooledString(stream, m_SecondTitle);
    ReadPooledString(stream, m_ThirdTitle);
    ReadColor(stream, m_Color);
    int16_t flag = 0;
    m_CloseWithoutZoom = ReadInt16BE(stream, flag) && flag != 0 ? 1 : 0;
    if (!stream)
        return 0;
    // The flag is set before the script read, so scripts that are only partly read are still
    // cleared by the destructor.
    m_HoldsScriptData = 1;
    if (!GetPageScriptServices()->ReadGlobalScripts(stream))
        return 0;
    ReadInt16BE(stream, m_DrawMode);

    uint32_t startPages = 0;
    // Each start page takes 4 bytes; for example, 3 pages need at least 12 bytes left.
    if (!ReadUInt32BE(stream, startPages) || int64_t(startPages) * 4 > stream.Remaining())
        return 0;
    for (uint32_t i = 0; i < startPages; ++i) {
        int32_t page = 0;
        ReadInt32BE(stream, page);
        auto* cell = new (std::nothrow) int32_t(page);
        if (cell == nullptr || !m_StartPages.Append(cell)) {
            delete cell;
            return 0;
        }
    }

    int32_t templates = 0;
    if (!ReadFittingCount(stream, kTemplateRecordBytes, templates))
        return 0;
    for (int32_t i = 0; i < templates; ++i) {
        auto* definition = new (std::nothrow) VZCTemplateDefinition;
        if (definition == nullptr)
            return 0;
        // On failure, the templates read before this one stay in m_Templates.
        if (!definition->Read(stream) || !m_Templates.Append(definition)) {
            delete definition;
            return 0;
        }
    }
    return GetPageScriptServices()->ReadEventTable(stream, m_TitleEvents, nullptr);
}

VZCTemplateDefinition* VZCTemplateSet::FindTemplate(int32_t templateId) {
    for (VZCListNode* node = m_Templates.Head(); node != nullptr; node = node->m_Next) {
        auto* definition = static_cast<VZCTemplateDefinition*>(node->m_Element);
        if (definition->m_TemplateId == templateId)
            return definition;
    }
    // PageTypeOf, FindPanelDefinition, TemplateEvents and PageHasPanel get this message through
    // FindTemplate.
    OhNoItsAnError(1013, "");
    return nullptr;
}

const int32_t* VZCTemplateSet::GetStartPage() {
    const int32_t count = m_StartPages.Count();
    if (count == 0)
        return nullptr;
    // The index is 1-based and stored back. Example: with 3 start pages, an index of 0 or 4
    // becomes 1, which gives the first page.
    if (m_StartIndex <= 0 || m_StartIndex > count)
        m_StartIndex = 1;
    return m_StartPages.GetAt(m_StartIndex - 1);
}

VZCPageTypeId VZCTemplateSet::PageTypeOf(int32_t templateId) {
    VZCTemplateDefinition* definition = FindTemplate(templateId);
    return definition != nullptr ? definition->m_PageType : PageTypeIds::NULL_PAGE;
}

VZCPanelDefinition* VZCTemplateSet::FindPanelDefinition(int32_t templateId, int32_t panelId, VZCBool report) {
    VZCTemplateDefinition* definition = FindTemplate(templateId);
    if (definition == nullptr)
        return nullptr;
    VZCPanelDefinition* panel = definition->FindPanel(panelId);
    // A missing template has already logged 1013; 1012 is logged only when the template exists,
    // the panel does not, and report is set.
    if (panel == nullptr && report)
        OhNoItsAnError(1012, "", "");
    return panel;
}

VZCObjectList* VZCTemplateSet::TemplateEvents(int32_t templateId) {
    VZCTemplateDefinition* definition = FindTemplate(templateId);
    return definition != nullptr ? &definition->m_Events : nullptr;
}

VZCBool PageHasPanel(VZCPage* page, int32_t panelId) {
    VZCTemplateSet* set = GetTitleTemplateSet();
    if (page == nullptr || set == nullptr)
        return 0;
    // A page whose template is missing logs 1013 and answers 0.
    VZCTemplateDefinition* definition = set->FindTemplate(page->m_TemplateId);
    return definition != nullptr && definition->FindPanel(panelId) != nullptr ? 1 : 0;
}
