/*
 * Default list data with no items: loading and preparing succeed, there is no text and no found
 * item (-1), and drawing succeeds without drawing anything.
 */
#include "objects/VZCListData.h"

#include "foundation/VZCLanguage.h"
#include "shell/VZCTitleBusy.h"

VZCBool VZCListData::Load(VZCBinaryStream&, VZCCollage*) { return 1; }
VZCBool VZCListData::Prepare(VZCCollage*) { return 1; }
const char* VZCListData::ItemText(int32_t) { return nullptr; }
int32_t VZCListData::FindItem(const char*) { return -1; }
VZCBool VZCListData::DrawItem(VZCCanvas*, int32_t, const VZCRect&, VZCBool) { return 1; }
// Activation does nothing and answers 0.
VZCBool VZCListData::ActivateItem(int32_t, int32_t) { return 0; }

void VZCListData::SetItemCursor(int32_t) {
    // Does nothing without a busy title.
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SelectDefaultCursor();
}
