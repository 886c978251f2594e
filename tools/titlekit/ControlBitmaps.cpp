/*
 * Draws the control-bar bitmaps and writes each one as a .bmp file in a folder. Face paints a grey
 * button face, a glyph centred on it and sized from its height, then a bevel; Bar paints a
 * bevelled background with the marker's track sunk into it; Marker is a solid block. Marker and
 * Bar take their colours from ControlBars so the marker and track stay as MarkerColour and
 * TrackColour give them. WriteControlBitmaps builds every picture in a table, then writes them in
 * order.
 */
#include "tools/titlekit/ControlBitmaps.h"

#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

#include <vector>

namespace titlekit {
namespace {

// Shorthand for the palette index closest to an RGB colour, as PaletteIndex picks it.
uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

enum class Glyph { Play, Pause, Stop, Back, Forward, Replay, Page, Film };

// A button face with its glyph; a dim glyph when the button has nothing to do.
Picture Face(int width, int height, Glyph glyph, bool dim) {
    Picture p(width, height, C(204, 204, 204));
    const uint8_t ink = dim ? C(153, 153, 153) : C(0, 0, 51);
    // The glyph is centred and r is a quarter of the height: a height of 16 gives r = 4, a glyph
    // about 9 pixels tall.
    const int cx = width / 2, cy = height / 2, r = height / 4;
    switch (glyph) {
    case Glyph::Play:
    case Glyph::Forward:
        // The triangle is drawn one column at a time and narrows by one row at each end every two
        // columns: with r = 4, column 0 is 9 rows tall and column 8 is 1 row at cy.
        for (int x = 0; x <= r * 2; ++x)
            p.Fill(cx - r + x, cy - r + x / 2, cx - r + x + 1, cy + r - x / 2 + 1, ink);
        if (glyph == Glyph::Forward)
            p.Fill(cx + r + 1, cy - r, cx + r + 3, cy + r + 1, ink);
        break;
    case Glyph::Back:
        // The same triangle mirrored to point left, with the bar on the left side.
        for (int x = 0; x <= r * 2; ++x)
            p.Fill(cx + r - x, cy - r + x / 2, cx + r - x + 1, cy + r - x / 2 + 1, ink);
        p.Fill(cx - r - 3, cy - r, cx - r - 1, cy + r + 1, ink);
        break;
    case Glyph::Pause:
        // Two bars with a gap between them around cx.
        p.Fill(cx - r, cy - r, cx - r / 3, cy + r + 1, ink);
        p.Fill(cx + r / 3 + 1, cy - r, cx + r + 1, cy + r + 1, ink);
        break;
    case Glyph::Stop:
        p.Fill(cx - r, cy - r, cx + r + 1, cy + r + 1, ink);
        break;
    case Glyph::Replay:
        p.Frame(cx - r, cy - r, cx + r + 1, cy + r + 1, 1, ink);
        // A 3 x 3 patch of the frame's top-right corner is painted back in face grey, then a 3 x 3
        // ink square is drawn one pixel up and left of it.
        p.Fill(cx + r - 1, cy - r - 1, cx + r + 2, cy - r + 2, C(204, 204, 204));
        p.Fill(cx + r - 2, cy - r - 2, cx + r + 1, cy - r + 1, ink);
        break;
    case Glyph::Page:
        // A white page with an ink border and one line across its middle.
        p.Fill(cx - r, cy - r - 1, cx + r, cy + r + 2, C(255, 255, 255));
        p.Frame(cx - r, cy - r - 1, cx + r, cy + r + 2, 1, ink);
        p.Line(cx - r + 2, cy, cx + r - 3, cy, 1, ink);
        break;
    case Glyph::Film:
        p.Fill(cx - r - 2, cy - r, cx + r + 2, cy + r + 1, ink);
        // White dots every 3 pixels along the strip's top and bottom rows.
        for (int x = cx - r - 1; x < cx + r + 1; x += 3) {
            p.Set(x, cy - r + 1, C(255, 255, 255));
            p.Set(x, cy + r - 1, C(255, 255, 255));
        }
        break;
    }
    // The bevel is drawn last so its light and dark edges lie over any glyph pixels near the
    // border.
    p.Bevel(false, C(255, 255, 255), C(102, 102, 102));
    return p;
}

// A bar's background: its face with the marker's track sunk into it.
Picture Bar(int width, int height, int trackX, int trackY, int trackWidth, int trackHeight) {
    Picture p(width, height, C(153, 153, 153));
    p.Bevel(false, C(204, 204, 204), C(51, 51, 51));
    // The track is filled in TrackColour, with the size passed in for it, the marker's size in
    // every call below.
    p.Fill(trackX, trackY, trackX + trackWidth, trackY + trackHeight, ControlBars::TrackColour());
    return p;
}

Picture Marker(int width, int height) { return Picture(width, height, ControlBars::MarkerColour()); }

} // namespace

namespace ControlBars {
uint8_t MarkerColour() { return C(0, 204, 0); }
uint8_t TrackColour() { return C(0, 51, 0); }
} // namespace ControlBars

bool WriteControlBitmaps(const std::string& folder) {
    using namespace ControlBars;
    // Short names for the button sizes in ControlBars.
    const int b = SmallButton, h = SmallButtonHeight, v = VideoButton;
    const struct {
        const char* file;
        Picture picture;
    } bitmaps[] = {
        {"115-stopstart", Face(b, h, Glyph::Stop, true)},
        {"116-play", Face(b, h, Glyph::Play, false)},
        {"117-stop", Face(b, h, Glyph::Stop, false)},
        {"118-marker", Marker(SmallMarkerWidth, SmallMarkerHeight)},
        {"119-pause", Face(b, h, Glyph::Pause, false)},
        {"120-playspare", Face(b, h, Glyph::Play, true)},
        {"215-bar", Bar(SmallWidth, SmallHeight, 4, 19, SmallMarkerWidth, SmallMarkerHeight)},
        {"2100-videobar", Bar(VideoWidth, VideoHeight, 0, 25, VideoMarkerWidth, VideoMarkerHeight)},
        {"2101-videomarker", Marker(VideoMarkerWidth, VideoMarkerHeight)},
        {"2102-videoplay", Face(v, v, Glyph::Play, false)},
        {"2103-videopause", Face(v, v, Glyph::Pause, false)},
        {"2104-videoplayspare", Face(v, v, Glyph::Play, true)},
        {"2105-videostop", Face(v, v, Glyph::Stop, false)},
        {"2106-videostopstart", Face(v, v, Glyph::Stop, true)},
        {"2107-film1", Face(v, v, Glyph::Film, false)},
        {"2108-film2", Face(v, v, Glyph::Film, false)},
        {"2109-film3", Face(v, v, Glyph::Film, false)},
        {"2110-button1", Face(v, v, Glyph::Replay, false)},
        {"2111-button2", Face(v, v, Glyph::Page, false)},
        {"2112-button3", Face(v, v, Glyph::Page, false)},
        {"2113-bigbar", Bar(VideoWidth, VideoHeight, 13, 8, VideoMarkerWidth, VideoMarkerHeight)},
        {"2114-back", Face(v, v, Glyph::Back, false)},
        {"2115-forward", Face(v, v, Glyph::Forward, false)},
        {"2116-bigstop", Face(v, v, Glyph::Stop, false)},
    };
    // Stops at the first file that cannot be written and returns false; files written before it
    // stay in place.
    for (const auto& bitmap : bitmaps)
        if (!WriteBytes(folder + "/" + bitmap.file + ".bmp", bitmap.picture.Bmp()))
            return false;
    return true;
}

} // namespace titlekit
