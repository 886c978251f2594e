/*
 * A single file-local pointer, null at start, holds the installed services; Set replaces it and
 * Get returns it.
 */
#include "script/ActionMediaServices.h"

namespace {

ActionMediaServices* g_Services = nullptr;

} // namespace

ActionMediaServices* GetActionMediaServices() { return g_Services; }

void SetActionMediaServices(ActionMediaServices* services) { g_Services = services; }
