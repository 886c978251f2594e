// GIF pictures into 8-bit DIB sections: the first image of the file, its
// pixel values taken as indices of the current palette (GIF content is
// authored in the title palette; the file's colour tables are read past).
// Rows land from the top; an interlaced image's passes are put back in order.
//
// The decoder reads through a byte source, so a file held in memory, a file
// stream and a data-store member all serve. One decode runs at a time.
#pragma once

#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "platform/types.h"

#include <cstdint>

class VZCByteSource;
class VZCStoreStream;

// GifReadImage's status.
constexpr int16_t kGifOk = 0;
constexpr int16_t kGifReadError = 1;   // a part shorter than it must be
constexpr int16_t kGifNotGif = 2;      // the first three bytes are not "GIF"
constexpr int16_t kGifOutOfMemory = 3; // no memory or DC for the image or the decoder's tables

// GifDecodeLzw's answers besides 0 and a failed read of the root size.
constexpr int32_t kGifBadRootSize = -20;
// The code stream breaks the format (a string longer than the table, a loop
// of prefixes): the image is not used.
constexpr int32_t kGifBadCodes = -21;
// No memory for the decoder's tables (reported, 1002).
constexpr int32_t kGifNoMemory = -22;

// The image of an open GIF file. Mode 0 reads the whole file into memory
// first and falls back to mode 1 when it cannot; mode 1 reads the named file
// through a file stream.
VZCImage LoadGifFile(HFILE file, const char* fileName, int16_t* status, int32_t mode);
// The same over a data-store member.
VZCImage LoadGifStoreImage(VZCStoreStream& stream, int32_t mode);
// Decodes the first image the source holds, and destroys the source on every
// way out. The empty image, with *status saying why, when there is none;
// a picture whose codes end early keeps the rows decoded so far.
VZCImage GifReadImage(VZCByteSource* source, int16_t* status);
