/*
 * Keeps the installed media services in one file-local pointer, stored without taking ownership.
 */
#include "graphics/GraphicsMediaServices.h"

namespace {

GraphicsMediaServices* g_Services = nullptr;

} // namespace

GraphicsMediaServices* GetGraphicsMediaServices() { return g_Services; }

void SetGraphicsMediaServices(GraphicsMediaServices* services) { g_Services = services; }
