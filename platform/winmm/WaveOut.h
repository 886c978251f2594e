// The wave-out devices' hooks for the rest of the layer. Internal to platform/.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::wave {

// Opens the output once, at start-up: the backend's audio when the host has
// it, else the clock.
void OpenOutput();
// When the message queue's wait must end for the next buffer to finish on a
// device that plays on the clock; nothing when none will.
std::optional<uint32_t> NextCompletionDue();
// Marks the buffers finished by now done and posts their MM_WOM_DONE, in order.
void PostDueCompletions();
// The backend is about to be replaced: its audio output stops, and open
// devices play on the clock until a device opens on the next backend.
void DetachAudio();
// Frames of the device's own rate that it has played since it was opened or
// last reset; nothing for a handle that is not open.
std::optional<uint64_t> PlayedFrames(uintptr_t device);
// Closes every device without a message; the volume is full again (tests).
void ResetForTesting();

} // namespace platform::wave
