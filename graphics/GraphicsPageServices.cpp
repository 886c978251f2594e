/*
 * Keeps the installed page services in one file-local pointer, stored without taking ownership.
 */
#include "graphics/GraphicsPageServices.h"

namespace {

GraphicsPageServices* g_Services = nullptr;

} // namespace

GraphicsPageServices* GetGraphicsPageServices() { return g_Services; }

void SetGraphicsPageServices(GraphicsPageServices* services) { g_Services = services; }
