#include "tools/titlekit/Demo.h"

namespace titlekit {

TitleWriter DemoTitle() {
    TitleWriter title;
    TemplateSetHeader& header = title.Header();
    header.firstTitle = title.AddString("Orvik demo");
    header.pageWidth = 640;
    header.pageHeight = 480;
    header.color = {192, 192, 192};

    TemplateDefinition& page = title.AddTemplate();
    page.pageType = 2; // BASE_PAGE
    page.templateId = 1;
    PanelDefinition panel;
    panel.panelType = 2; // "Norm"
    panel.panelId = 1;
    panel.color = {0, 64, 128};
    panel.width = 640;
    panel.height = 460;
    page.panels.push_back(panel);

    title.AddStartPage(1);
    PageRecord start;
    start.templateId = 1;
    start.name = title.AddString("Start");
    title.SetRecord(1, PageRecordBytes(start));
    return title;
}

bool WriteDemoTitle(const std::string& folder) { return DemoTitle().WriteFile(folder + "/vesk2.png"); }

} // namespace titlekit
