// The engine's assembly installs, before main, every service that the
// shell asks of the later subsystems: a missing one would only show as a
// crash the first time the shell reaches for it.
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellQuizServices.h"
#include "shell/ShellScriptServices.h"

#include <gtest/gtest.h>

namespace {

struct InstalledService {
    const char* name;
    const void* (*get)();
};

const InstalledService kShellServices[] = {
    {"graphics", [] { return static_cast<const void*>(GetShellGraphicsServices()); }},
    {"media", [] { return static_cast<const void*>(GetShellMediaServices()); }},
    {"display objects", [] { return static_cast<const void*>(GetShellObjectsServices()); }},
    {"quiz", [] { return static_cast<const void*>(GetShellQuizServices()); }},
    {"scripts", [] { return static_cast<const void*>(GetShellScriptServices()); }},
};

TEST(ShellServicesTest, EveryServiceTheShellAsksForIsInstalledBeforeMain) {
    for (const InstalledService& service : kShellServices)
        EXPECT_NE(service.get(), nullptr) << service.name;
}

} // namespace
