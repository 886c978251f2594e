/*
 * Draws into the screen's pixel buffer with palette indices, keeping every write inside the
 * painter's clip region. Fill splits a rectangle over the clip's rectangles and Pixel checks each
 * point against the screen and the clip; Bevel, Image and DottedFrame are built from those two.
 * The painter holds only a reference to the clip, so the RectList must outlive it.
 */
#include "platform/user/Painter.h"

#include "platform/Screen.h"

namespace platform {

void ClippedPainter::Fill(const RECT& r, uint8_t color) const {
    for (const RECT& c : m_Clip.Rects()) {
        const RECT hit = Intersection(r, c);
        if (!IsEmpty(hit))
            screen::FillRect(hit, color);
    }
}

void ClippedPainter::Pixel(int x, int y, uint8_t color) const {
    // Outside the screen or the clip nothing is written; the buffer is indexed as row times stride
    // plus column.
    if (x >= 0 && y >= 0 && x < screen::Width() && y < screen::Height() && m_Clip.Contains(POINT{x, y})) {
        screen::Pixels()[static_cast<size_t>(y) * screen::Stride() + x] = color;
        screen::MarkDirty();
    }
}

void ClippedPainter::Bevel(const RECT& r, bool pressed) const {
    using namespace colors;
    Fill(r, kFace);
    const uint8_t light = pressed ? kBlack : kWhite, dark = pressed ? kWhite : kBlack;
    Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
    // The inner grey shadow needs a box more than two pixels each way.
    if (!pressed && r.right - r.left > 2 && r.bottom - r.top > 2) {
        Fill(RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, kGrey);
        Fill(RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, kGrey);
    }
}

void ClippedPainter::Image(const ResourceImage& image, int x, int y, int step) const {
    if (step < 1)
        step = 1;
    for (int iy = 0; iy * step < image.height; ++iy)
        for (int ix = 0; ix * step < image.width; ++ix) {
            const size_t i = static_cast<size_t>(iy * step) * image.width + static_cast<size_t>(ix * step);
            // Only pixels whose mask is 1 are drawn; the others leave the screen as it was.
            if (image.mask[i] == 1)
                Pixel(x + ix, y + iy, image.colors[i]);
        }
}

void ClippedPainter::DottedFrame(const RECT& r, uint8_t color) const {
    for (int x = r.left; x < r.right; x += 2) {
        Pixel(x, r.top, color);
        Pixel(x, r.bottom - 1, color);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        Pixel(r.left, y, color);
        Pixel(r.right - 1, y, color);
    }
}

} // namespace platform
