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
    VZCPage* page = titlesetup::TopicPage();
    titlesetup::LoadPanelInto(stream, page);
    delete page;
    fuzzsetup::ForgetBoxes();
    return 0;
}
