// Event tables as page, panel and object records hold them: a count, then
// per entry its event id and its action list (a count, then per action its
// type id and the parameters its class reads), read for a page of the demo.
#include "TitleSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "script/VZCEventHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::StartWithDemoTitle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCPage* page = titlesetup::TopicPage();
    VZCEventTable::Read(stream, page->Events(), page);
    delete page;
    fuzzsetup::ForgetBoxes();
    return 0;
}
