// The demo's body map pages, reached from the Menus page: a large body
// picture in a scrolled panel with its overview map, a system view whose two
// layers (the skin and the bones) are switched by buttons, a magnifier that
// shows the bones under it as it is dragged over the skin, and a navigation
// page with a caption and a dotted shadow.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace titlekit {

namespace DemoPages {
constexpr int32_t BodySkin = 14;
constexpr int32_t BodyBones = 15;
constexpr int32_t Magnifier = 16;
constexpr int32_t Guide = 17;
} // namespace DemoPages

namespace OverviewDemo {
// The body picture's size and the scrolled panel's rectangle (main window
// client coordinates); the overview map's place and size.
constexpr int16_t BodyWidth = 960, BodyHeight = 720;
DemoRect BodyPanel();
DemoRect Map();
// The buttons: on the Menus page, and on the body pages.
DemoRect EntryButton();
DemoRect SkinButton();
DemoRect BonesButton();
DemoRect MagnifyButton();
DemoRect GuideButton();
DemoRect MenusButton();
// The guide's close button (in the guide's client area, below its caption).
DemoRect GuideCloseButton();
// Where the magnifier opens, from the main window's client origin.
std::pair<int16_t, int16_t> LensPosition();
constexpr int16_t GuideWidth = 240, GuideHeight = 120, GuideShadow = 6;
// The magnifier's size.
constexpr int16_t LensWidth = 120, LensHeight = 90;
// Object ids.
constexpr int16_t MapId = 120, ViewId = 121, LayerLabelId = 122, LensId = 123;
// The body pictures' palette index at a point of the content.
uint8_t SkinAt(int x, int y);
uint8_t BonesAt(int x, int y);
} // namespace OverviewDemo

// The Menus page's button that leads to the body map.
PanelObject DemoOverviewEntry(TitleWriter& title);
void AddDemoOverview(TitleWriter& title);
void AddDemoOverviewPictures(std::map<std::string, std::string>& files);

} // namespace titlekit
