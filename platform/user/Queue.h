// The message queue's hooks for the rest of the layer. Internal to platform/.
#pragma once

#include "platform/user.h"

#include <functional>

namespace platform::queue {

// Drops the window's posted messages, timers and capture.
void OnWindowDestroyed(HWND hwnd);
// Called when the pump has nothing to take and nothing can ever arrive
// (headless runs whose script is over). The default posts WM_QUIT with 0.
void SetStarvationHandler(std::function<void()> handler);
// Empties the queue, the timers and the quit flag (tests).
void ResetForTesting();
// Posts from any thread; the same as PostMessageA.
bool PostFromAnyThread(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues an input message, stamped with the time and the cursor position.
void PushInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The mouse position on the screen.
POINT CursorPosition();
void SetCursorPosition(POINT p);

} // namespace platform::queue
