// What the actions need of the display objects beyond what the pages' object
// services give (the system view of the user state): the objects of the
// open pages that script messages go to, and the overview map that lives
// now. The display objects install it at start-up; without it no object is
// open and there is no map.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCComponent;
class VZCDisplayObject;
class VZCEntity;

class ActionObjectServices {
public:
    virtual ~ActionObjectServices() = default;

    // The display object with the id in the open pages, or null.
    virtual VZCEntity* FindOpenObject(int32_t id) = 0;
    // The home page of the overview map that lives now, when it is a map
    // that has one; 0 else.
    virtual VZCBool GetMapHomePage(int32_t& pageId) = 0;
    // The map that lives now, when there is one, moves its box to where its
    // panel is scrolled.
    virtual void SyncMapToPanel() = 0;
    // The component when it is a display object, else null.
    virtual VZCDisplayObject* AsDisplayObject(VZCComponent* component) = 0;
};

// The display-object services of the actions, or null while none are installed.
ActionObjectServices* GetActionObjectServices();
// Installs the services (null removes them); the caller keeps them alive
// until it removes them.
void SetActionObjectServices(ActionObjectServices* services);
