/*
 * A single file-local pointer, null at start, holds the installed services; Set replaces it and
 * Get returns it.
 */
#include "script/ActionObjectServices.h"

namespace {

ActionObjectServices* g_Services = nullptr;

} // namespace

ActionObjectServices* GetActionObjectServices() { return g_Services; }

void SetActionObjectServices(ActionObjectServices* services) { g_Services = services; }
