// The page engine's answers to what the shell asks of it.
#pragma once

#include "shell/ShellPageServices.h"

class PageServicesForShell : public ShellPageServices {
public:
    void NumberTypeIds() override;
    void FreeTypeTables() override;
    VZCEventId OnCloseEvent() override;
    VZCEventId OnActivateAppEvent() override;
    VZCEventId OnPreOpenEvent() override;
    VZCEventId OnOpenEvent() override;
    VZCPageTypeId BasePageType() override;
    VZCActionTypeId ChangePageAction() override;
    VZCActionTypeId OpenPageAction() override;
    VZCBool IsActionTypeDisabled(VZCActionTypeId id) override;

    VZCTemplateSet* NewTemplateSet() override;
    void DeleteTemplateSet(VZCTemplateSet* set) override;
    VZCBool LoadTemplateSet(VZCTemplateSet* set, VZCBinaryStream& stream) override;
    VZCString DataRoot(VZCTemplateSet* set) override;
    void SetDataRoot(VZCTemplateSet* set, const VZCStringView& path) override;
    VZCTemplateDefinition* FindTemplate(VZCTemplateSet* set, int32_t templateId) override;
    VZCPageTypeId TemplateKind(VZCTemplateDefinition* pageTemplate) override;
    VZCPoint PageSize(VZCTemplateDefinition* pageTemplate) override;
    int16_t ShadowWidth(VZCTemplateDefinition* pageTemplate) override;

    void RefreshNavigationHistory(VZCPanelBase* panel) override;
    void ReplaceCaptionWindow(VZCWindowObject* window, VZCWindowObject* parent) override;

    VZCPageSetHistory* NewPageSetHistory() override;
    void DeletePageSetHistory(VZCPageSetHistory* history) override;
};
