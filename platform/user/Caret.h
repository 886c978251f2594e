// The caret's hooks for the rest of the layer. Internal to platform/.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform::caret {

// The caret goes with its window.
void OnWindowDestroyed(HWND hwnd);
// Blinks the caret when its time has come; the queue calls it as it looks for messages.
void Tick(uint32_t now);
// BeginPaint and EndPaint of the window hide the caret around the painting.
void HideForPaint(HWND hwnd);
void ShowAfterPaint(HWND hwnd);
// Whether the caret's pixels are inverted on the screen now (tests).
bool IsDrawn();
void ResetForTesting();

} // namespace platform::caret
