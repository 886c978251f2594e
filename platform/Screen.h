// The emulated 256-colour screen every window is composited into. Internal.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform::screen {

uint8_t* Pixels();
int Width();
int Height();
int Stride();
// The system palette: 256 entries of r, g, b; 0-9 and 246-255 are the static colours.
uint8_t* SystemPalette();

void FillRect(const RECT& rect, uint8_t index);
// Something changed on the screen (anywhere, or in an area); the next present shows it.
void MarkDirty();
void MarkDirty(const RECT& area);
// Drawing reached the screen: marks it dirty and presents when a frame's time
// has passed since the last present and the clock moved since the drawing
// began, so that drawing loops that handle no messages (transitions, fades)
// are seen as they run while a frame drawn at one moment shows whole.
void NoteDrawn(const RECT& area);
// Draws the frames and captions that changed and shows the screen through the
// backend when anything changed since the last present.
void PresentIfDirty();
// Restores the start state (tests).
void ResetForTesting();

} // namespace platform::screen
