// Writers for the records of the media controls and the animation hotspot:
// the sound control (object type id 8), the animation control (7), the
// video controls (37 and 38), the video window (26) and the animation
// hotspot (12).
//
//   titlekit::ImageObjectBar bar;
//   bar.rect = {10, 10, 114, 34};
//   bar.mediaName = title.AddString("chord");
//   stream.objects.push_back(titlekit::SoundControlObject(common, bar, 0));
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <string>

namespace titlekit {

constexpr int16_t kAnimationControlTypeId = 7;
constexpr int16_t kSoundControlTypeId = 8;
constexpr int16_t kAnimHotspotTypeId = 12;
constexpr int16_t kVideoWindowTypeId = 26;
constexpr int16_t kVideoControlTypeId = 37;
constexpr int16_t kBigVideoControlTypeId = 38;

// The bar's record and the message id that presses its start button.
PanelObject SoundControlObject(DisplayObjectRecord common, const ImageObjectBar& bar, int16_t message);
PanelObject AnimationControlObject(DisplayObjectRecord common, const ImageObjectBar& bar, int16_t message);

// A further button of a VideoControl: kind 0 replays the movie, 1 is a
// picture, 2 opens the page, 3 is absent; its top-left in the control.
struct VideoButton {
    int16_t kind = 3;
    int32_t page = 0;
    std::array<int16_t, 2> point{};
};
struct VideoControlFields {
    int16_t keptValue = 0;
    int16_t notifyValue = 0;
    int16_t replayValue = 1;
    std::array<VideoButton, 3> buttons{};
};
std::string VideoControlBytes(const ImageObjectBar& bar, const VideoControlFields& fields);
// A VideoControl, or (big) a BigVideoControl.
PanelObject VideoControlObject(DisplayObjectRecord common, const ImageObjectBar& bar,
                               const VideoControlFields& fields, bool big = false);
// The video window's own record: its id and rectangle.
PanelObject VideoWindowObject(int16_t id, std::array<int16_t, 4> rect);

// What the animation hotspot adds to the common record.
struct AnimHotspotFields {
    uint16_t animation = 0; // pooled
    int16_t hostPanel = 0;
    std::array<int16_t, 2> position{};
    int16_t mode = 0; // -2 loops
    int16_t transparent = 0;
    int16_t busy = 0;
    int16_t message = 0;
};
std::string AnimHotspotBytes(const AnimHotspotFields& fields);
PanelObject AnimHotspotObject(DisplayObjectRecord common, const AnimHotspotFields& fields);

} // namespace titlekit
