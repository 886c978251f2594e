// The demo's Controls page, reached from the Movies page: a sound control
// that plays the chord, an animation control that plays the beating heart
// in the page's corner, an animation hotspot over a monitor that plays the
// ECG trace, and a video control over the heartbeat movie with a replay
// button, a film picture and a button that opens the breathing movie's page,
// a pop-up page with a big video control that steps through its frames.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>

namespace titlekit {

namespace DemoControls {
// Pages.
constexpr int32_t ControlsPage = 42;
constexpr int32_t BigVideoPage = 43;
// Object ids on the Controls page and on the pop-up page.
constexpr int16_t EntryButton = 67; // on the Movies page
constexpr int16_t SoundControlId = 101, AnimationControlId = 102, HotspotId = 103, VideoControlId = 104,
                  BackButtonId = 105;
constexpr int16_t BigVideoControlId = 111;
// The messages that press the controls' start buttons.
constexpr int16_t SoundMessage = 911, AnimationMessage = 912;
// What they play.
constexpr const char* Animation = "heart";
constexpr const char* Ecg = "@ECG";
} // namespace DemoControls

namespace DemoControlsLayout {
// The Movies page's button to the Controls page.
DemoRect ControlsButton();
// On the Controls page (main window client coordinates).
DemoRect Stage(); // where the animation control's heart plays
DemoRect AnimationBar();
DemoRect SoundBar();
DemoRect Monitor(); // the animation hotspot, and where its ECG plays
DemoRect VideoControl(); // the movie's picture at its top-left, its bar below
DemoRect BackButton();
// The video control's further buttons, in the control: replay, a picture,
// and the button that opens the big video page.
constexpr std::array<int16_t, 2> ReplayPoint{263, 240}, PicturePoint{301, 240}, OpenPoint{282, 240};
// The big video control on its pop-up page (below the caption).
DemoRect BigVideoControl();
} // namespace DemoControlsLayout

// The Movies page's button to the Controls page.
PanelObject DemoControlsEntry(TitleWriter& title);
// The Controls page and the big video page.
void AddDemoControls(TitleWriter& title, int16_t baseTemplate, int16_t popupTemplate);
// Their pictures ("NAME.dib" to BMP bytes).
void AddDemoControlPictures(std::map<std::string, std::string>& files);

} // namespace titlekit
