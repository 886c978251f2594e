// PNG pictures into DIB sections through libpng: 8-bit with the current
// palette's colours on displays of up to 256 colours (paletted pictures keep
// their indices, colour pictures are matched to the palette), 24-bit on
// true-colour displays. The file is read from an open handle that the caller
// sniffed and closes; libpng's failures come back as codes, never as jumps
// into the caller.
#pragma once

#include "graphics/VZCImage.h"
#include "platform/types.h"

#include <cstdint>

// LoadPngFile's answers.
constexpr int32_t kPngOk = 0;
constexpr int32_t kPngNoResources = 1; // no memory, DC, image or bits
constexpr int32_t kPngBadSignature = 2;
constexpr int32_t kPngCorrupt = 3;     // libpng found the data broken or cut
constexpr int32_t kPngUnsupported = 4; // a size or row layout the images cannot take

// Reads the open file from its current position into a new top-down image,
// stored into image (cleared first) when the answer is 0. The caller owns it.
int32_t LoadPngFile(HFILE file, const char* fileName, VZCImage& image);
