/*
 * Answers the action engine's object queries from the objects of the open pages and from the
 * current map.
 */
#include "objects/ObjectServicesForActions.h"

#include "objects/OpenPageObjects.h"
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

VZCEntity* ObjectServicesForActions::FindOpenObject(int32_t id) { return ::FindOpenObject(id); }

VZCBool ObjectServicesForActions::GetMapHomePage(int32_t& pageId) {
    // Only the X variant of the map has a home page; with any other map, or none, pageId is left
    // untouched and 0 is answered.
    auto* map = dynamic_cast<VZCXScrollingDude*>(GetCurrentMap());
    if (map == nullptr)
        return 0;
    pageId = map->HomePageId();
    return 1;
}

void ObjectServicesForActions::SyncMapToPanel() {
    if (VZCScrollingDude* map = GetCurrentMap())
        map->SyncPanelToBox();
}

VZCDisplayObject* ObjectServicesForActions::AsDisplayObject(VZCComponent* component) {
    // Null when the component is not a display object.
    return dynamic_cast<VZCDisplayObject*>(component);
}

