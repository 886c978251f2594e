// The demo title's animations, made by titlekit's own code: on the heart's
// page of details, a beating heart drawn over the heart's picture (a file in
// the data folder, in overlay mode), and an ECG trace sweeping over the facts
// (a "WINPICS" resource of the resource library). Each plays on a button.
#pragma once

#include "tools/titlekit/Animations.h"
#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoAnimations {
// The topic whose page of details has the animations: the heart.
constexpr int Topic = 1;
// The animations' names as the buttons' actions give them.
constexpr const char* Heart = "heart";
constexpr const char* Ecg = "@ECG";
// Where they lie in the page of details.
constexpr int16_t HeartX = 10, HeartY = 46;
constexpr int16_t EcgX = 168, EcgY = 46;
// Their frames: twelve each, and the pre-roll slices of sound before them.
constexpr int FrameCount = 12;
constexpr uint16_t HeartPreroll = 2;
constexpr uint16_t EcgPreroll = 2;
// The transparent pixel of the heart's frames (the title's draw mode).
constexpr uint8_t Transparent = 255;
} // namespace DemoAnimations

// A button of the page of details that plays an animation.
struct DemoAnimationButton {
    int16_t id;
    const char* picture; // its faces, NAME and NAME-p
    const char* label;
    DemoRect rect;
    const char* animation;
    int16_t x, y;
    int16_t overlay;
};
const std::vector<DemoAnimationButton>& DemoAnimationButtons();

PicsAnimation HeartAnimation();
PicsAnimation EcgAnimation();
// The animation files of the data folder ("heart.ani").
std::map<std::string, std::string> DemoAnimationFiles();
// The resource library's animations, one file a name ("ECG.ani") in the folder.
bool WriteLibraryAnimations(const std::string& folder);

} // namespace titlekit
