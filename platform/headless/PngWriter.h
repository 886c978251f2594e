// Writes 8-bit indexed pictures as PNG files (screenshots of headless runs).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// pixels: height rows of width indices, stride bytes apart; palette: 256 r, g, b.
bool WritePng8(const std::string& path, const uint8_t* pixels, int width, int height, int stride,
               const uint8_t* palette);

} // namespace platform
