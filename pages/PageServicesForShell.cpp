#include "pages/PageServicesForShell.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPageSetHistory.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "pages/windows/VZCCaptionWindow.h"

#include <new>

void PageServicesForShell::NumberTypeIds() { ::NumberTypeIds(); }

void PageServicesForShell::FreeTypeTables() { ::FreeTypeTables(); }

VZCEventId PageServicesForShell::OnCloseEvent() { return EventIds::on_close; }

VZCEventId PageServicesForShell::OnActivateAppEvent() { return EventIds::on_activateapp; }

VZCEventId PageServicesForShell::OnPreOpenEvent() { return EventIds::on_preopen; }

VZCEventId PageServicesForShell::OnOpenEvent() { return EventIds::on_open; }

VZCPageTypeId PageServicesForShell::BasePageType() { return PageTypeIds::BASE_PAGE; }

VZCActionTypeId PageServicesForShell::ChangePageAction() { return ActionIds::CHANGEPAGE; }

VZCActionTypeId PageServicesForShell::OpenPageAction() { return ActionIds::OPENPAGE; }

VZCBool PageServicesForShell::IsActionTypeDisabled(VZCActionTypeId id) { return ::IsActionTypeDisabled(id); }

VZCTemplateSet* PageServicesForShell::NewTemplateSet() { return new (std::nothrow) VZCTemplateSet; }

void PageServicesForShell::DeleteTemplateSet(VZCTemplateSet* set) { delete set; }

VZCBool PageServicesForShell::LoadTemplateSet(VZCTemplateSet* set, VZCBinaryStream& stream) {
    return set->Load(stream);
}

VZCString PageServicesForShell::DataRoot(VZCTemplateSet* set) { return set->DataRoot(); }

void PageServicesForShell::SetDataRoot(VZCTemplateSet* set, const VZCStringView& path) { set->SetDataRoot(path); }

VZCTemplateDefinition* PageServicesForShell::FindTemplate(VZCTemplateSet* set, int32_t templateId) {
    return set->FindTemplate(templateId);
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

void PageServicesForShell::RefreshNavigationHistory(VZCPanelBase* panel) {
    // A panel of another kind under the navigation panel's id has no history to step.
    if (auto* navigation = dynamic_cast<VZCNavigationPanel*>(panel))
        navigation->RefreshHistory();
}

void PageServicesForShell::ReplaceCaptionWindow(VZCWindowObject* window, VZCWindowObject* parent) {
    if (auto* caption = dynamic_cast<VZCCaptionWindow*>(window))
        caption->ReplaceWindow(parent);
}

VZCPageSetHistory* PageServicesForShell::NewPageSetHistory() { return new VZCPageSetHistory; }

void PageServicesForShell::DeletePageSetHistory(VZCPageSetHistory* history) { delete history; }
