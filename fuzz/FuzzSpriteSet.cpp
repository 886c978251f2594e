// The title's sprite set as the end of the user-state record holds it: the
// folder, then the Sprites, each a type id and a Sprite's record. The
// Sprites read are then placed on a panel of the demo title's topic
// template, found, and let go with the set.
#include "TitleSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCSprite.h"
#include "objects/VZCSpriteSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::StartWithDemoTitle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCPage* page = titlesetup::TopicPage();
    VZCPanel* panel = titlesetup::PlainPanel(page);
    if (panel == nullptr) {
        delete page;
        return 0;
    }
    {
        VZCSpriteSet set;
        set.Read(stream);
        VZCDisplayObject target;
        target.m_Owner = panel;
        target.m_Rect = VZCRect(20, 20, 300, 200);
        for (VZCSprite* sprite = set.Sprites().First(); sprite != nullptr; sprite = set.Sprites().Next(sprite)) {
            set.PlaceSprite(sprite->GetId(), &target, VZCPoint(5, 5));
            set.FindSprite(sprite->GetId(), nullptr);
        }
        // The panel goes first, as the title's windows do: the placed
        // Sprites forget it.
        for (VZCSprite* sprite = set.Sprites().First(); sprite != nullptr; sprite = set.Sprites().Next(sprite))
            sprite->DetachFromPanel();
        target.DetachOwner();
    }
    delete page;
    fuzzsetup::ForgetBoxes();
    return 0;
}
