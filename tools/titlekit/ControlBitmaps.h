// The program's bitmaps of the media controls' player bars: the small bar
// of the sound and animation controls (115 to 120 and 215) and the video
// controls' bars and buttons (2100 to 2116), drawn here.
#pragma once

#include <cstdint>
#include <string>

namespace titlekit {

namespace ControlBars {
// The small bar: its size, its buttons' size and the marker's.
constexpr int SmallWidth = 104, SmallHeight = 24;
constexpr int SmallButton = 14, SmallButtonHeight = 16;
constexpr int SmallMarkerWidth = 96, SmallMarkerHeight = 4;
// The video bars (both 284 by 32), their buttons (18 by 18) and marker.
constexpr int VideoWidth = 284, VideoHeight = 32;
constexpr int VideoButton = 18;
constexpr int VideoMarkerWidth = 110, VideoMarkerHeight = 5;
// The palette index of the markers' fill and of the bars' tracks.
uint8_t MarkerColour();
uint8_t TrackColour();
} // namespace ControlBars

// Writes DIR/115-stopstart.bmp ... DIR/2116-bigstop.bmp; false when one
// cannot be written.
bool WriteControlBitmaps(const std::string& folder);

} // namespace titlekit
