// Windows bitmaps into images: the kind of an image file from its first bytes,
// BMP files and data-store members read into packed DIBs in global memory,
// bitmap resources of the program and of the resource library, and the
// conversion of a packed DIB (uncompressed 8-bit or BI_RLE8) into an 8-bit
// DIB section with the current palette's colours.
//
// Packed DIBs come from a disc we do not control: every header is checked
// against the block that holds it (ValidatePackedDib) before a pixel is read
// or an image is made, and the row copy and the run-length decoder write only
// inside the destination's rows.
#pragma once

#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "platform/gdi.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>

class VZCStoreStream;

// Image-kind codes of SniffImageFile and SniffImageStream.
constexpr int32_t kImageKindUnknown = -1;
constexpr int32_t kImageKindBmp = 0;
constexpr int32_t kImageKindGif = 1;
constexpr int32_t kImageKindPng = 2;

// Why a picture file gave no image, which decides what the user is told.
enum class PictureFault : int16_t {
    None,       // a picture came
    NotOpened,  // the file did not open; the open has asked the user
    Unreadable, // the bytes are no picture the readers take (damaged, cut,
                // of another kind): message 1003 with the name is logged
    NoMemory,   // no memory or drawing resources for it: the user has been
                // told (message 1094, or the low-memory box)
};

// ReadBmpFile's statuses besides 0.
constexpr int16_t kBmpUnreadable = 2; // message 1003 logged with the name
constexpr int16_t kBmpNoMemory = 3;   // message 1094 shown with the name (or 1002)

// The largest bitmap file or member read: the largest image allowed, its
// headers and a colour table.
constexpr int64_t kMaxBitmapFileSize = kMaxImageBytes + 4096;

// The kind of the data from its first bytes ("BM", "GIF", the PNG signature);
// only the count bytes given are compared.
int32_t ImageKindOf(const uint8_t* bytes, size_t count);
// Opens the file (with the user's retry), reads 8 bytes, seeks back to 0 and
// leaves it open in *file: the kind, or -1 with *file -1 when it cannot be opened.
int32_t SniffImageFile(const char* fileName, HFILE* file);
// The kind of a member: -1 when fewer than 8 bytes can be read. Seeks back to 0.
int32_t SniffImageStream(VZCStoreStream& stream);

// Whether the packed DIB (blockSize bytes from the header's start) is one that
// DibToDibSection converts: biSize 40 or more, 8 bits per pixel, BI_RGB or
// BI_RLE8 (bottom-up only), at most 256 colours, a size images may have, and
// its colour table and (uncompressed) rows inside the block.
bool ValidatePackedDib(const BITMAPINFOHEADER* header, size_t blockSize);
// The same for a header and colour table of headerSize bytes whose rows, of
// bitsSize bytes, lie elsewhere.
bool ValidateDibHeader(const BITMAPINFOHEADER* header, size_t headerSize, size_t bitsSize);

// The packed DIB of an open BMP file in an unlocked moveable block (the
// caller frees it), or null with *status saying why: kBmpUnreadable after
// message 1003 with the name, kBmpNoMemory when the file is too large for
// memory (message 1094 shown).
HGLOBAL ReadBmpFile(HFILE file, const char* fileName, int16_t* status);
// The same for a data-store member, without message 1003.
HGLOBAL ReadBmpStream(VZCStoreStream& stream);

// The image of a packed DIB in a block (1002 when it cannot be locked).
VZCImage DibToImage(HGLOBAL block, HPALETTE palette);
// The image of a locked packed DIB of blockSize bytes, with the palette
// realised in the main window's DC.
VZCImage DibToImageWithPalette(BITMAPINFOHEADER* header, HPALETTE palette, size_t blockSize);
// Makes the 8-bit DIB section and fills it from the packed DIB. bits, when
// given, replace the rows that follow the colour table: bitsSize bytes, and
// blockSize then covers the header and colour table only. The empty image for
// a DIB that ValidateDibHeader refuses.
VZCImage DibToDibSection(BITMAPINFOHEADER* header, HPALETTE palette, size_t blockSize, const uint8_t* bits = nullptr,
                         size_t bitsSize = 0);

// Copies the pixels of srcRect into dstRect, upright whatever the two row
// orders; a negative left or top of dstRect moves srcRect on by as much.
// Nothing outside either image is read or written. 1, or 0 for a null pointer.
VZCBool CopyDibPixels(void* dstBits, const BITMAPINFOHEADER* dstHeader, const VZCRect& dstRect, const void* srcBits,
                      const BITMAPINFOHEADER* srcHeader, const VZCRect& srcRect);
// Decodes srcSize bytes of BI_RLE8 data into the 8-bit rows of dst (size
// bytes, rows of (biWidth + 3) & ~3 bytes), picture rows from the bottom up
// whatever the destination's order. Stops at the end marker or at the end of
// the data; runs that reach past a row's width or the last row are cut.
void DecodeRle8(const BITMAPINFOHEADER* header, uint8_t* dst, const uint8_t* src, size_t srcSize, size_t size,
                int16_t topDown);
// Copies rows of n bytes; with reverse, the destination rows are written last
// row first.
void CopyRows(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, int32_t n, int32_t rows,
              int16_t reverse);
// The same, leaving destination bytes alone where the source byte is the key.
void CopyRowsTransparent(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, int32_t n,
                         int32_t rows, int16_t reverse, uint8_t key);

// A BMP member of the title's data store as an image; the empty image for a
// missing member, a member of another kind, or one that does not convert.
VZCImage LoadStoreImage(const char* name);

// Bitmap resources, converted with the current palette. Not quiet: a missing
// or unconvertible bitmap reports message 1045.
VZCImage LoadBitmapResourceById(uint16_t id);
VZCImage LoadBitmapResourceEx(uint16_t id, VZCBool quiet);
// By name: the program's resources first, then the resource library.
VZCImage LoadBitmapResourceByName(const char* name);
VZCImage LoadBitmapResourceNamed(const char* name, VZCBool quiet);
// The bitmap of a found resource; id is what message 1045 shows.
VZCImage LoadBitmapResource(HMODULE module, HRSRC resource, int16_t quiet, int32_t id = 0);

// The name of the resource library whose named bitmaps stand in for missing
// ones of the program.
constexpr const char* kResourceLibraryName = "gfxlib32.dll";
