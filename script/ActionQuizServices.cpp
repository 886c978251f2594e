/*
 * A single file-local pointer, null at start, holds the installed services; Set replaces it and
 * Get returns it.
 */
#include "script/ActionQuizServices.h"

namespace {

ActionQuizServices* g_Services = nullptr;

} // namespace

ActionQuizServices* GetActionQuizServices() { return g_Services; }

void SetActionQuizServices(ActionQuizServices* services) { g_Services = services; }
