/*
 * Implements the shell's view of the page engine by forwarding to the keyword registry, the page,
 * panel and player factories, and the template set with its definitions. The id getters read the
 * registry's named constants at call time, so their answers mean something only after
 * NumberTypeIds has numbered them. Template sets and page-set histories made here go back through
 * the matching Delete calls. NewPage and NewTemplateSet use nothrow new and answer null when
 * allocation fails. Panel calls downcast the engine's base page and panel types to the concrete
 * ones.
 */
#include "pages/PageServicesForShell.h"

#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPage.h"
#include "pages/VZCPageSetHistory.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "pages/windows/VZCCaptionWindow.h"

#include <new>

void PageServicesForShell::NumberTypeIds() { ::NumberTypeIds(); }

void PageServicesForShell::FreeTypeTables() { ::FreeTypeTables(); }

// Each getter returns the constant's current value rather than a cached copy, so a renumbering
// shows up at once.
VZCEventId PageServicesForShell::OnCloseEvent() { return EventIds::on_close; }

VZCEventId PageServicesForShell::OnActivateAppEvent() { return EventIds::on_activateapp; }

VZCEventId PageServicesForShell::OnPreOpenEvent() { return EventIds::on_preopen; }

VZCEventId PageServicesForShell::OnOpenEvent() { return EventIds::on_open; }

VZCPageTypeId PageServicesForShell::BasePageType() { return PageTypeIds::BASE_PAGE; }

VZCActionTypeId PageServicesForShell::ChangePageAction() { return ActionIds::CHANGEPAGE; }

VZCActionTypeId PageServicesForShell::OpenPageAction() { return ActionIds::OPENPAGE; }

// Per the registry, an id outside the disabled table answers 0.
VZCBool PageServicesForShell::IsActionTypeDisabled(VZCActionTypeId id) { return ::IsActionTypeDisabled(id); }

// Callers must test for null, since nothrow new reports a failed allocation that way instead of
// throwing.
VZCPageBase* PageServicesForShell::NewPage() { return new (std::nothrow) VZCPage; }

VZCWindowObject* PageServicesForShell::CreatePage(VZCPageTypeId type) { return ::CreatePage(type); }

VZCPanel* PageServicesForShell::CreatePanel(VZCPanelTypeId type) { return ::CreatePanel(type); }

VZCMediaClipBase* PageServicesForShell::CreateMediaPlayer(VZCPlayerKindId kind) { return ::CreateMediaPlayer(kind); }

void PageServicesForShell::ReportPageNotShown(int32_t pageId) { ::ReportPageNotShown(pageId); }

VZCTemplateSet* PageServicesForShell::NewTemplateSet() { return new (std::nothrow) VZCTemplateSet; }

void PageServicesForShell::DeleteTemplateSet(VZCTemplateSet* set) { delete set; }

// The set must be non-null; the result is the set's own load result.
VZCBool PageServicesForShell::LoadTemplateSet(VZCTemplateSet* set, VZCBinaryStream& stream) {
    return set->Load(stream);
}

VZCString PageServicesForShell::DataRoot(VZCTemplateSet* set) { return set->DataRoot(); }

void PageServicesForShell::SetDataRoot(VZCTemplateSet* set, const VZCStringView& path) { set->SetDataRoot(path); }

// The width goes into x and the height into y.
VZCPoint PageServicesForShell::TitlePageSize(VZCTemplateSet* set) {
    return VZCPoint(set->m_PageWidth, set->m_PageHeight);
}

// Stored straight into the set with no range check here.
void PageServicesForShell::SetStartIndex(VZCTemplateSet* set, int32_t index) { set->m_StartIndex = index; }

const int32_t* PageServicesForShell::GetStartPage(VZCTemplateSet* set) { return set->GetStartPage(); }

int16_t PageServicesForShell::DrawMode(const VZCTemplateSet* set) { return set->m_DrawMode; }

VZCTemplateDefinition* PageServicesForShell::FindTemplate(VZCTemplateSet* set, int32_t templateId) {
    return set->FindTemplate(templateId);
}

VZCBool PageServicesForShell::IsSingleInstance(VZCTemplateDefinition* pageTemplate) {
    return pageTemplate->m_SingleInstance;
}

// The pointers are copied in First/Next order and still refer to the template's own definitions.
std::vector<VZCPanelDefinition*> PageServicesForShell::PanelDefinitions(VZCTemplateDefinition* pageTemplate) {
    std::vector<VZCPanelDefinition*> definitions;
    PanelDefinitionList& list = pageTemplate->m_Panels;
    for (VZCPanelDefinition* definition = list.First(); definition != nullptr; definition = list.Next(definition))
        definitions.push_back(definition);
    return definitions;
}

// Only the id, record placement and panel type are carried; position and size come through
// PrintedPanels.
VZCPanelRecord PageServicesForShell::PanelRecordOf(VZCPanelDefinition* definition) {
    VZCPanelRecord record;
    record.m_PanelId = definition->m_PanelId;
    record.m_SeparateRecord = definition->m_SeparateRecord;
    record.m_RecordIndex = definition->m_RecordIndex;
    record.m_PanelType = definition->m_PanelType;
    return record;
}

VZCPageTypeId PageServicesForShell::TemplateKind(VZCTemplateDefinition* pageTemplate) {
    return pageTemplate->m_PageType;
}

VZCPoint PageServicesForShell::PageSize(VZCTemplateDefinition* pageTemplate) {
    return VZCPoint(pageTemplate->m_PageWidth, pageTemplate->m_PageHeight);
}

int16_t PageServicesForShell::ShadowWidth(VZCTemplateDefinition* pageTemplate) {
    return pageTemplate->m_ShadowWidth;
}

// With a printed list, listed is 1 and only those ids are placed, in list order; an id with no
// definition answers 0 and keeps the places found before it. Without one, listed is 0 and every
// definition is placed. Example: printed ids 7 then 3 give two places, 7 first.
VZCBool PageServicesForShell::PrintedPanels(VZCTemplateDefinition* pageTemplate, std::vector<VZCPanelPlace>& places,
                                           VZCBool& listed) {
    const auto place = [&places](const VZCPanelDefinition& definition) {
        VZCPanelPlace where;
        where.m_PanelId = definition.m_PanelId;
        where.m_Position = definition.m_Position;
        where.m_Size = definition.m_Size;
        places.push_back(where);
    };
    // Cleared first so no entries from an earlier call remain.
    places.clear();
    const VZCValueList32& printed = pageTemplate->m_PrintedPanels;
    listed = printed.Count() != 0 ? 1 : 0;
    if (listed) {
        for (int32_t i = 0; i < printed.Count(); ++i) {
            const VZCPanelDefinition* definition = pageTemplate->FindPanel(*printed.GetAt(i));
            if (definition == nullptr)
                return 0;
            place(*definition);
        }
    } else {
        PanelDefinitionList& definitions = pageTemplate->m_Panels;
        for (VZCPanelDefinition* d = definitions.First(); d != nullptr; d = definitions.Next(d))
            place(*d);
    }
    return 1;
}

// The page must be a VZCPage, as NewPage makes, because the cast is not checked.
VZCBool PageServicesForShell::LoadPanelFromStream(VZCPanel* panel, VZCBinaryStream& stream, VZCPageBase* page) {
    return panel->LoadFromStream(stream, static_cast<VZCPage*>(page));
}

VZCBool PageServicesForShell::InitPanelFromDefinition(VZCPanel* panel, int32_t panelId, VZCPageBase* page) {
    return panel->InitFromDefinition(panelId, static_cast<VZCPage*>(page));
}

void PageServicesForShell::DeletePanel(VZCPanel* panel) { delete panel; }

// A null panel also fails the cast and does nothing.
void PageServicesForShell::RefreshNavigationHistory(VZCPanelBase* panel) {
    // A panel of another kind under the navigation panel's id has no history to step.
    if (auto* navigation = dynamic_cast<VZCNavigationPanel*>(panel))
        navigation->RefreshHistory();
}

// Only a caption window moves to the new parent; any other window, or null, is left alone.
void PageServicesForShell::ReplaceCaptionWindow(VZCWindowObject* window, VZCWindowObject* parent) {
    if (auto* caption = dynamic_cast<VZCCaptionWindow*>(window))
        caption->ReplaceWindow(parent);
}

// Plain new here reports a failed allocation by exception, not null; DeletePageSetHistory frees
// the result.
VZCPageSetHistory* PageServicesForShell::NewPageSetHistory() { return new VZCPageSetHistory; }

void PageServicesForShell::DeletePageSetHistory(VZCPageSetHistory* history) { delete history; }
