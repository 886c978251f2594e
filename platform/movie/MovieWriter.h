// Writes QuickTime movies with the period's codecs (Cinepak, Animation, Video
// or 8-bit Graphics pictures; 16-bit or IMA ADPCM sound) through libavformat and
// libavcodec, from pictures and sound the caller made. Titlekit writes the
// demo's movies with it. The movie's time scale is 600.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::movie {

struct MovieSpec {
    enum class Video { Cinepak, Animation, RoadPizza, Graphics };
    enum class Sound { None, Pcm16, ImaAdpcm };
    int width = 0;
    int height = 0;
    int framesPerSecond = 10; // a divisor of 600
    Video video = Video::Cinepak;
    int keyInterval = 12;     // pictures between key pictures
    Sound sound = Sound::None;
    int soundRate = 22050;    // mono
    // Graphics pictures are 8-bit: their colours are those of this palette
    // (256 entries of red, green, blue), each pixel the nearest entry.
    std::vector<uint8_t> palette;
};

// The movie file's bytes; empty, with the reason in `error`, when it cannot
// be written. Each picture is width × height × 3 bytes of red, green, blue,
// rows from the top.
std::vector<uint8_t> WriteMovie(const MovieSpec& spec, const std::vector<std::vector<uint8_t>>& pictures,
                                const std::vector<int16_t>& sound, std::string& error);

} // namespace platform::movie
