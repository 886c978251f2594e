// Runs the started program's message loop for a while of the headless
// backend's virtual time, as a person's run lets the time pass.
#pragma once

#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"

#include <cstdint>
#include <memory>

// False when the program ended meanwhile.
inline bool RunProgramFor(platform::HeadlessBackend& backend, uint32_t milliseconds) {
    auto done = std::make_shared<bool>(false);
    backend.QueueCallAt(backend.Now() + milliseconds, [done] {
        *done = true;
        PostMessageA(GetMainWindow(), WM_NULL, 0, 0);
    });
    while (!*done)
        if (!GetApp()->Run())
            return false;
    return true;
}
