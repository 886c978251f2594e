// Drawing of the layer's own parts (frames, captions, dialogs and controls)
// straight into the screen, within a clip region. Internal to platform/.
#pragma once

#include "platform/resources.h"
#include "platform/user/RectList.h"

#include <cstdint>

namespace platform {

// Static colours of the system palette.
namespace colors {
constexpr uint8_t kBlack = 0;
constexpr uint8_t kNavy = 4;
constexpr uint8_t kFace = 7;   // light grey: button faces, frames, dialogs
constexpr uint8_t kGrey = 248; // shadows and inactive captions
constexpr uint8_t kWhite = 255;
} // namespace colors

class ClippedPainter {
public:
    explicit ClippedPainter(const RectList& clip) : m_Clip(clip) {}
    void Fill(const RECT& r, uint8_t color) const;
    void Pixel(int x, int y, uint8_t color) const;
    // A raised box (sunken when pressed) with a face and light and dark edges.
    void Bevel(const RECT& r, bool pressed) const;
    // An icon or cursor picture with its top-left corner at (x, y), every step-th
    // pixel taken (a step of 2 halves it).
    void Image(const ResourceImage& image, int x, int y, int step = 1) const;
    // A dotted frame (the focus mark).
    void DottedFrame(const RECT& r, uint8_t color) const;

private:
    const RectList& m_Clip;
};

} // namespace platform
