// Search lists as a page's panel holds them: the panel type id and the
// panel's stream (edit boxes, list boxes with their companions, scroll bars,
// scroll bitmaps and group collections among its objects), read for a page
// of the demo title's topic template, then made ready as a page window makes
// its panels ready (resources acquired, objects queried), and used: the
// bytes after the stream are typed into every edit box, and the list keys
// reach every group collection.
#include "TitleSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCEditBox.h"
#include "objects/VZCGroupColl.h"
#include "objects/VZCScrollbar.h"
#include "shell/VZCKeyMessage.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::StartWithDemoTitle();
    return 0;
}

namespace {

VZCKeyMessage Key(uint32_t message, uint16_t code) {
    VZCKeyMessage key;
    key.m_Message = message;
    key.m_Code = code;
    key.m_KeyDown = message == WM_KEYDOWN ? 1 : 0;
    return key;
}

void Use(VZCPanel* panel, const uint8_t* typed, size_t count) {
    std::vector<VZCDisplayObjectBase*> objects;
    VZCDisplayObjectList& list = panel->Objects();
    for (VZCDisplayObjectBase* object = list.First(); object != nullptr; object = list.Next(object))
        objects.push_back(object);
    for (VZCDisplayObjectBase* object : objects) {
        if (auto* box = dynamic_cast<VZCEditBox*>(object)) {
            for (size_t i = 0; i < count; ++i) {
                // Bytes below 0x30 stand for keys, the others for characters.
                const uint8_t b = typed[i];
                box->OnKey(b < 0x30 ? Key(WM_KEYDOWN, b) : Key(b % 3 == 0 ? WM_INTERIM : WM_CHAR, b));
            }
        } else if (auto* group = dynamic_cast<VZCGroupColl*>(object)) {
            for (uint16_t vk : {VK_DOWN, VK_NEXT, VK_END, VK_PRIOR, VK_UP, VK_HOME})
                group->OnKey(Key(WM_KEYDOWN, vk));
            group->OnMouseDown(object->GetRect().TopLeft());
            group->OnMouseUp(object->GetRect().TopLeft());
        } else if (auto* bar = dynamic_cast<VZCScrollbar*>(object)) {
            bar->LineDown();
            bar->PageDown();
            bar->SetValue(bar->m_Max);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCPage* page = titlesetup::TopicPage();
    VZCPanel* panel = titlesetup::LoadPanelInto(stream, page);
    if (panel != nullptr && panel->Activate() && panel->QueryObjects()) {
        const size_t used = stream.Tell() > 0 ? static_cast<size_t>(stream.Tell()) : size;
        Use(panel, data + (used < size ? used : size), used < size ? size - used : 0);
    }
    delete page;
    titlesetup::Pump();
    fuzzsetup::ForgetBoxes();
    return 0;
}
