// Host input turned into the program's messages. Internal to platform/.
#pragma once

#include "platform/user.h"

namespace platform::input {

// Takes the next host input event, if one is due, and turns it into messages
// (sending what goes with it: hit tests, activation, the cursor). False when
// there was none.
bool TranslateNext();
// A message left the queue: the key state that GetKeyState answers follows it.
void OnMessageRemoved(const MSG& msg);
void OnWindowDestroyed(HWND hwnd);
void ResetForTesting();

} // namespace platform::input
