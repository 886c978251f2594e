// Pictures as the engine hands them around: a small value naming an 8-bit (or
// 24-bit) DIB section, its pixel bits and its row order. Copying the value
// never copies pixels, and the value owns nothing: whoever made the bitmap
// deletes it. Beside it, the switch between the WinG and the plain GDI form of
// every pixel operation, image creation with the title palette's colours, and
// drawing an image onto a canvas.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCCanvas;

class VZCImage {
public:
    VZCImage() = default;
    VZCImage(const VZCImage&) = default;
    VZCImage& operator=(const VZCImage&) = default;

    void Clear() { Init(nullptr, nullptr, 0); }
    void Set(HBITMAP handle, void* bits) { Init(handle, bits, 0); }
    void Init(HBITMAP handle, void* bits, int16_t topDown) {
        m_Handle = handle;
        m_Bits = bits;
        m_TopDown = topDown;
    }

    HBITMAP GetHandle() const { return m_Handle; }
    void* GetBits() const { return m_Bits; }
    int16_t IsTopDown() const { return m_TopDown; }

private:
    HBITMAP m_Handle = nullptr;
    void* m_Bits = nullptr; // null for an image made from a bare handle
    int16_t m_TopDown = 0;
};

VZCBool IsEmptyHandle(const VZCImage& image);
// Deletes the image's bitmap, when it has one, and empties the value.
void DeleteImage(VZCImage& image);
// Callers pass null to ask whether there is an image at all.
VZCBool HandleDiffers(const VZCImage& image, HBITMAP handle);

// The bitmap's size; 0 for the empty image and for a handle that is not a bitmap.
int16_t ImageWidth(const VZCImage& image);
int16_t ImageHeight(const VZCImage& image);
void GetImageExtent(const VZCImage& image, VZCPoint& extent);

// Images are at most this many pixels a side and this many bytes of rows.
constexpr int32_t kMaxImageSide = 32767;
constexpr int64_t kMaxImageBytes = int64_t{64} << 20;
// Bytes in one stored row: rows are padded to 4 bytes.
int64_t ImageStride(int64_t width, int32_t bitsPerPixel);
// Whether a picture of that size may be made: width 1 to 32767, height (of
// either sign) 1 to 32767, and its rows within the size cap. Readers check the
// sizes a file gives before they make an image.
bool IsImageSizeAllowed(int64_t width, int64_t height, int32_t bitsPerPixel);

// The size of the header block that creation hands back: the header and 256
// colour-table entries.
constexpr size_t kImageHeaderBlockSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// Nonzero when pixel operations go through WinG: the operating-system version
// was read at start-up and the "TestSwitch" setting is 0.
VZCBool UseWinG();

// A new 8-bit image with the palette's colours; a negative height asks for
// top-down rows (under WinG a positive height takes the recommended order).
// On a display of 8 bits the system's static colours take the first and last
// entries of the colour table. outHeader, when given and the image is made,
// receives the moveable block holding the BITMAPINFO used; the caller frees it.
// Any failure gives the empty image.
VZCImage CreateImage8(HDC dc, HPALETTE palette, int16_t width, int16_t height, void** outBits, HGLOBAL* outHeader);
// A new 24-bit image; outHeader as above, with the 40-byte header only.
VZCImage CreateImage24(HDC dc, int16_t width, int16_t height, void** outBits, HGLOBAL* outHeader);
// The colour table that CreateImage8 gives an image made with the palette on a
// display of that many bits per pixel. Answers 0 when the palette cannot be read.
VZCBool BuildImageColorTable(HPALETTE palette, int32_t displayBits, RGBQUAD table[256]);

// Copies pixels between two DCs (WinGBitBlt, or BitBlt with SRCCOPY) and lets
// the drawing finish before the caller touches the bits.
BOOL BlitDC(HDC dstDC, int32_t x, int32_t y, int32_t cx, int32_t cy, HDC srcDC, int32_t sx, int32_t sy);
// The image's pixel bits. With info, its header is filled too, biHeight
// negative for a top-down image.
void* GetImageBits(const VZCImage& image, BITMAPINFO* info = nullptr);
// The colour table of the DIB section selected into the DC.
UINT GetImageColorTable(HDC dc, UINT first, UINT count, RGBQUAD* colours);
UINT SetImageColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* colours);
// Gives the 8-bit image selected into the DC the colour table that
// CreateImage8 gives an image made with the palette. 0 when it cannot.
VZCBool ResetImageColorTable(HDC dc, HPALETTE palette);

// Draws the image with the pixel at srcOrigin at dstRect's top-left, through
// a temporary off-screen canvas with the palette swapped in. 0 for the empty
// image or no canvas; 1 without drawing when the source rectangle is empty.
VZCBool DrawImageAt(VZCCanvas* canvas, const VZCRect& dstRect, const VZCImage& image, const VZCPoint& srcOrigin,
                    HPALETTE palette, VZCBool transparent);

// A new image for printing and the clipboard: the picture over a 40-pixel
// band with the credit line, at least as wide as the credit text. With
// deleteSource the source bitmap is deleted. The empty image on failure.
VZCImage AddCreditLine(const VZCImage& image, VZCBool deleteSource);
