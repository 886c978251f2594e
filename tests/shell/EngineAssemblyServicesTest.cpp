// Every binary of the engine has the services that earlier subsystems ask of
// later ones installed before main: without one, a dissolve, the slides' or a
// zoom's sound, the more-information object, the input-method switch or an
// animation hotspot's clip would silently do nothing.
#include "graphics/GraphicsMediaServices.h"
#include "graphics/GraphicsPageServices.h"
#include "graphics/GraphicsScriptServices.h"
#include "objects/ObjectsMediaServices.h"
#include "objects/ObjectsQuizServices.h"

#include <gtest/gtest.h>

TEST(EngineAssemblyServicesTest, EveryServiceIsInstalledBeforeMain) {
    const struct {
        const char* name;
        const void* services;
    } cases[] = {
        {"page engine for graphics", GetGraphicsPageServices()},
        {"media for graphics", GetGraphicsMediaServices()},
        {"actions for graphics", GetGraphicsScriptServices()},
        {"media for display objects", GetObjectsMediaServices()},
        {"quiz for display objects", GetObjectsQuizServices()},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.services, nullptr) << c.name;
}
