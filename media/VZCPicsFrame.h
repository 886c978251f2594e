// The pictures of PICS animations: how a frame's stored runs become the rows
// of an 8-bit picture, and the frame that an animation holds decoded one
// ahead of the frame on the screen.
//
// A frame is width by height pixels. Its stored rows hold the width rounded
// up to an even number of pixels, top row first, as one stream of runs: a
// control byte c of 128 or more is followed by c - 128 literal pixels; a
// smaller one by one pixel value repeated c times. Decoded rows are 4-byte
// aligned: when the even row length is not a multiple of 4, two bytes of
// padding follow every decoded row.
#pragma once

#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class VZCCanvas;

// Where a frame's runs land in its decoded picture.
struct PicsFrameLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t rowLength = 0; // pixels of a stored row: the width rounded up to even
    uint32_t stride = 0;    // bytes of a decoded row: rowLength, and 2 more when padded
    bool padded = false;
};

// The layout of a frame of that size; false when a side lies outside 1..32767.
[[nodiscard]] bool PicsLayoutOf(int32_t width, int32_t height, PicsFrameLayout& layout);

// Decodes the stored runs into the picture's rows until exactly decodedSize
// bytes of it (padding included) are done; a run that reaches past them is
// cut there, and padding bytes are left as they are. With a key of 0 to 255
// (overlay), a literal pixel of that value leaves its pixel as it is, and so
// does a repeat run of it. The caller keeps decodedSize within stride x
// height. False when the stored bytes run out first.
[[nodiscard]] bool DecodePicsRuns(const uint8_t* stored, size_t storedSize, uint8_t* pixels, uint32_t decodedSize,
                                  const PicsFrameLayout& layout, int32_t key);

// What lies under an animation drawn in overlay mode: it draws the area, in
// the coordinates of the canvas the animation draws on, into a canvas whose
// logical origin was moved there.
class VZCPicsTarget {
public:
    virtual ~VZCPicsTarget() = default;
    virtual VZCBool DrawUnder(VZCCanvas* canvas, const VZCRect& area) = 0;
};

// Copies the image's source rectangle to the destination rectangle of the
// canvas with the palette selected into both; false for an empty image.
VZCBool DrawPicsFrame(VZCCanvas* canvas, const VZCImage& image, const VZCRect& source, const VZCRect& destination,
                      HPALETTE palette);

// The frame decoded ahead: its picture, or the first frame's stored bytes
// kept until it is drawn, with the rectangles of the record it came from.
class VZCPicsFrame {
public:
    VZCPicsFrame() = default;
    // Deletes the picture.
    ~VZCPicsFrame();
    VZCPicsFrame(const VZCPicsFrame&) = delete;
    VZCPicsFrame& operator=(const VZCPicsFrame&) = delete;

    // A new record takes the place of the pending frame: its stored bytes
    // go, and its picture waits to be decoded into again.
    void Forget();
    void DropImage();
    // Sets the rectangles of a record (left, top, right, bottom), moved by
    // the animation's position.
    void Place(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y);
    // Decodes the stored bytes into the picture (made on the canvas, or on
    // the window's display without one, unless the last frame's is of the
    // same size). Overlay mode first fills it with what
    // lies under the frame: the target draws itself into it, or, without a
    // target, the frame's rectangle is copied from the canvas; then pixels
    // of the key leave it as it is. 0, 5 for a picture that does not hold
    // together, 6 without memory.
    int32_t Decode(const uint8_t* stored, size_t storedSize, VZCCanvas* canvas, HWND window, VZCPicsTarget* target,
                   VZCBool overlay, int32_t key);
    // Decodes the kept stored bytes of the first frame (then freed); 0
    // without any.
    int32_t DecodeKept(VZCCanvas* canvas, HWND window, VZCPicsTarget* target, VZCBool overlay, int32_t key);
    // Draws the pending picture at the destination, once; whether one was
    // drawn. A frame that did not decode has no picture to draw.
    VZCBool DrawPending(VZCCanvas* canvas);

    VZCImage m_Image;
    std::unique_ptr<uint8_t[]> m_Kept; // the first frame's stored bytes
    uint32_t m_KeptSize = 0;
    int32_t m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0; // the frame's rectangle
    int32_t m_Depth = 0;
    HPALETTE m_Palette = nullptr;
    uint32_t m_DecodedSize = 0; // of the pending frame: 0 is nothing to draw
    int32_t m_DestX = 0, m_DestY = 0, m_DestWidth = 0, m_DestHeight = 0;
};
