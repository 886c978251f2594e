/*
 * Keeps the quiz's installed services in one file-local pointer, which stays null until they are
 * set.
 */
#include "objects/ObjectsQuizServices.h"

namespace {

ObjectsQuizServices* g_Services = nullptr;

} // namespace

ObjectsQuizServices* GetObjectsQuizServices() { return g_Services; }

void SetObjectsQuizServices(ObjectsQuizServices* services) { g_Services = services; }
