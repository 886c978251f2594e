/*
 * Keeps the installed script services in one file-local pointer, stored without taking ownership.
 */
#include "graphics/GraphicsScriptServices.h"

namespace {

GraphicsScriptServices* g_Services = nullptr;

} // namespace

GraphicsScriptServices* GetGraphicsScriptServices() { return g_Services; }

void SetGraphicsScriptServices(GraphicsScriptServices* services) { g_Services = services; }
