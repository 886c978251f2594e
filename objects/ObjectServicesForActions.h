// The display objects' side of what the actions need of them: the objects
// of the open pages and the overview map.
#pragma once

#include "script/ActionObjectServices.h"

class ObjectServicesForActions : public ActionObjectServices {
public:
    VZCEntity* FindOpenObject(int32_t id) override;
    VZCBool GetMapHomePage(int32_t& pageId) override;
    void SyncMapToPanel() override;
    VZCDisplayObject* AsDisplayObject(VZCComponent* component) override;
};
