// The movie header of a QuickTime file: the 'mvhd' atom inside the top-level
// 'moov' atom, whose time scale, duration and preferred rate every movie time
// of the title is counted in. Internal to platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::movie {

struct MovieHeader {
    int32_t timeScale = 0;     // units per second, never 0
    int64_t duration = 0;      // in timeScale units
    int32_t preferredRate = 0; // 16.16
};

// Walks the file's atoms, every size checked against what holds it; nothing
// when there is no well-formed movie header or its time scale is 0.
std::optional<MovieHeader> ReadMovieHeader(const uint8_t* bytes, size_t size);

} // namespace platform::movie
