// Writes 8-bit indexed pictures as PNG files (screenshots of headless runs),
// and true-colour pictures as PNG in memory (pictures offered to the host's
// clipboard).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// pixels: height rows of width indices, stride bytes apart; palette: 256 r, g, b.
bool WritePng8(const std::string& path, const uint8_t* pixels, int width, int height, int stride,
               const uint8_t* palette);

// rgb: height rows of width pixels of 3 bytes, top row first. Empty on failure.
std::vector<uint8_t> EncodePng24(const uint8_t* rgb, int width, int height);

} // namespace platform
