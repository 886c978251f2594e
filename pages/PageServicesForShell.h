// The page engine's answers to what the shell asks of it.
#pragma once

#include "shell/ShellPageServices.h"

// Declares the page engine's overrides of ShellPageServices, the calls through which the shell
// reaches pages, panels and templates without knowing their classes. They give the event and
// action ids the shell needs, make pages, panels and media players by type id, and read template
// sets and their template and panel definitions. They also load and free panels and make and free
// template sets and page-set histories. The shell calls them through its own interface, and
// PagesInstallation hands it a single static instance of this class.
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

    VZCPageBase* NewPage() override;
    VZCWindowObject* CreatePage(VZCPageTypeId type) override;
    VZCPanel* CreatePanel(VZCPanelTypeId type) override;
    VZCMediaClipBase* CreateMediaPlayer(VZCPlayerKindId kind) override;
    void ReportPageNotShown(int32_t pageId) override;

    VZCTemplateSet* NewTemplateSet() override;
    void DeleteTemplateSet(VZCTemplateSet* set) override;
    VZCBool LoadTemplateSet(VZCTemplateSet* set, VZCBinaryStream& stream) override;
    VZCString DataRoot(VZCTemplateSet* set) override;
    void SetDataRoot(VZCTemplateSet* set, const VZCStringView& path) override;
    VZCPoint TitlePageSize(VZCTemplateSet* set) override;
    void SetStartIndex(VZCTemplateSet* set, int32_t index) override;
    const int32_t* GetStartPage(VZCTemplateSet* set) override;
    int16_t DrawMode(const VZCTemplateSet* set) override;
    VZCTemplateDefinition* FindTemplate(VZCTemplateSet* set, int32_t templateId) override;
    VZCBool IsSingleInstance(VZCTemplateDefinition* pageTemplate) override;
    std::vector<VZCPanelDefinition*> PanelDefinitions(VZCTemplateDefinition* pageTemplate) override;
    VZCPanelRecord PanelRecordOf(VZCPanelDefinition* definition) override;
    VZCPageTypeId TemplateKind(VZCTemplateDefinition* pageTemplate) override;
    VZCPoint PageSize(VZCTemplateDefinition* pageTemplate) override;
    int16_t ShadowWidth(VZCTemplateDefinition* pageTemplate) override;
    VZCBool PrintedPanels(VZCTemplateDefinition* pageTemplate, std::vector<VZCPanelPlace>& places,
                          VZCBool& listed) override;

    VZCBool LoadPanelFromStream(VZCPanel* panel, VZCBinaryStream& stream, VZCPageBase* page) override;
    VZCBool InitPanelFromDefinition(VZCPanel* panel, int32_t panelId, VZCPageBase* page) override;
    void DeletePanel(VZCPanel* panel) override;
    void RefreshNavigationHistory(VZCPanelBase* panel) override;
    void ReplaceCaptionWindow(VZCWindowObject* window, VZCWindowObject* parent) override;

    VZCPageSetHistory* NewPageSetHistory() override;
    void DeletePageSetHistory(VZCPageSetHistory* history) override;
};
