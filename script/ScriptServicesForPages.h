// The scripting's side of what the pages, panels and template set ask of it.
#pragma once

#include "pages/PageScriptServices.h"

class ScriptServicesForPages : public PageScriptServices {
public:
    VZCBool ReadEventTable(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) override;
    VZCBool ReadGlobalScripts(VZCBinaryStream& stream) override;
    void ClearGlobalScripts() override;
    VZCBool ClosePage(int32_t pageId) override;
    VZCBool OpenPage(int32_t pageId) override;
    VZCBool ChangePage(int32_t pageId, VZCComponent* owner) override;
};
