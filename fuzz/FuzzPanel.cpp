// Panel records as a page's record holds them: the panel type id, then the
// panel's stream (its id, its objects, its event table and script scope),
// read for a page of the demo title's topic template.
#include "TitleSetup.h"
#include "foundation/VZCBinaryStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::StartWithDemoTitle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCPanelTypeId type;
    if (!ReadPanelTypeId(stream, type))
        return 0;
    VZCPage* page = titlesetup::TopicPage();
    if (VZCPanel* panel = GetTitle()->MakePanel(type)) {
        if (!panel->LoadFromStream(stream, page) || !page->m_Panels.Add(panel))
            delete panel;
    }
    delete page;
    fuzzsetup::ForgetBoxes();
    return 0;
}
