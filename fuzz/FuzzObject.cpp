// Display-object records as a panel's stream holds them: the object type id,
// then the common record and the kind's own bytes, read into the plain panel
// of a page of the demo title's topic template.
#include "TitleSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCDisplayObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::StartWithDemoTitle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCObjectTypeId type;
    if (!ReadObjectTypeId(stream, type))
        return 0;
    VZCPage* page = titlesetup::TopicPage();
    VZCPanel* panel = titlesetup::PlainPanel(page);
    if (panel == nullptr) {
        delete page;
        return 0;
    }
    // As the panel's own reader does with each object.
    if (VZCDisplayObjectBase* object = panel->CreateObjectByType(type)) {
        if (!object->LoadFromDefinition(stream, panel, type) || !panel->AddObject(object)) {
            object->DetachOwner();
            delete object;
        }
    }
    delete page;
    fuzzsetup::ForgetBoxes();
    return 0;
}
