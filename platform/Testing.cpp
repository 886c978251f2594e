#include "platform/testing.h"

#include "platform/Screen.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Queue.h"
#include "platform/user/Window.h"

namespace platform {

HeadlessBackend& ResetForTesting() {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    windows::ResetForTesting();
    queue::ResetForTesting();
    input::ResetForTesting();
    cursors::ResetForTesting();
    screen::ResetForTesting();
    return ref;
}

} // namespace platform
