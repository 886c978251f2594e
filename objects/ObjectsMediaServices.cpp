/*
 * Holds the one installed media-services pointer, null until set, without owning it.
 */
#include "objects/ObjectsMediaServices.h"

namespace {

ObjectsMediaServices* g_Services = nullptr;

} // namespace

ObjectsMediaServices* GetObjectsMediaServices() { return g_Services; }

void SetObjectsMediaServices(ObjectsMediaServices* services) { g_Services = services; }
