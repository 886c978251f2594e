/*
 * Draws the splash picture: the background, a border, the title line, a heart and a status line,
 * each colour taken as the palette index of its RGB.
 */
#include "tools/titlekit/Splash.h"

namespace titlekit {

Picture SplashPicture() {
    const uint8_t night = PaletteIndex(0, 0, 51), frame = PaletteIndex(153, 153, 204);
    const uint8_t red = PaletteIndex(204, 0, 0), light = PaletteIndex(255, 102, 102);
    const uint8_t white = PaletteIndex(255, 255, 255), grey = PaletteIndex(204, 204, 204);
    Picture p(kSplashWidth, kSplashHeight, night);
    p.Frame(0, 0, kSplashWidth, kSplashHeight, 3, frame);
    p.CentredText(24, "HUMAN ANATOMY", 4, white);
    // A heart: two lobes over rows that narrow to its point.
    const int middle = kSplashWidth / 2, top = 70;
    p.Ellipse(middle - 44, top, middle + 4, top + 48, red);
    p.Ellipse(middle - 4, top, middle + 44, top + 48, red);
    // Below the lobes' centres the rows narrow linearly: at y = top + 24 half is 44, the lobes'
    // outer edges, and at top + 90 it is 0, the heart's point.
    for (int y = top + 24; y <= top + 90; ++y) {
        const int half = 44 * (top + 90 - y) / 66;
        p.Fill(middle - half, y, middle + half, y + 1, red);
    }
    p.Ellipse(middle - 32, top + 10, middle - 18, top + 24, light);
    p.CentredText(172, "OPENING...", 2, grey);
    return p;
}

} // namespace titlekit
