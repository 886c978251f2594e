// The movie player's hooks for the rest of the layer: playing movies advance
// from the message pump, as they did under the platform's movie library.
// Internal to platform/.
#pragma once

#include "platform/quicktime.h"

#include <cstdint>
#include <optional>

namespace platform::movie {

// Moves every playing movie on to the clock's time: the frame that is due is
// drawn, a play that has reached its end stops (or loops).
void TaskAll();
// When the message queue's wait must end for the next frame or the end of a
// play; nothing while no movie plays or waits to be drawn.
std::optional<uint32_t> NextDue();
// Disposes of every movie, controller, file, region and port (tests).
void ResetForTesting();
// How many movies are open (tests).
int OpenMovieCount();
// Frames of the movie's sound that the wave-out mixer has played since its
// sound last started; nothing while no sound plays (tests).
std::optional<uint64_t> SoundFramesPlayed(Movie movie);

} // namespace platform::movie
