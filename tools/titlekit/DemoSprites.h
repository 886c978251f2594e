// The demo's Sprites page, reached from the cover's bar: balls that move
// and bounce off each other and the edges of their field (their scripts
// flash them when they collide), a cell that can be dragged and thrown,
// hotspots over a figure that highlight its parts when clicked, and a clip
// rectangle that shows Sprites of the title's sprite set at random, each
// for one play of its frames.
#pragma once

#include "tools/titlekit/Demo.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace titlekit {

namespace DemoPages {
// Below the cover bar's record, which stays the last of the file.
constexpr int32_t Sprites = 54;
// The scrolled page, reached from the Sprites page.
constexpr int32_t Scrolled = 55;
} // namespace DemoPages

namespace SpriteDemo {
// The cover's button to the Sprites page.
DemoRect SpritesButton();
// On the Sprites page (main window client coordinates).
DemoRect Field();        // where the balls and the cell move
DemoRect Figure();       // the figure under the hotspots
DemoRect Head();         // a hotspot: highlight mode 1
DemoRect Chest();        // a hotspot: highlight mode 2
DemoRect DropIns();      // the clip rectangle
DemoRect CoverButton();  // back to the cover
DemoRect ScrollButton(); // to the scrolled page
// The balls' object ids, their start and velocity.
constexpr int BallCount = 4;
constexpr int16_t FirstBall = 60;
constexpr int16_t BallSize = 24;
std::array<int16_t, 4> Ball(int i); // x, y, vx, vy
// The cell that is dragged and thrown.
constexpr int16_t Cell = 70;
constexpr int16_t CellSize = 32;
std::array<int16_t, 2> CellStart();
// The title's sprite set: the ids the clip rectangle shows.
constexpr int16_t FirstDropIn = 200;
constexpr int DropInCount = 3;
// The palette index of a ball's own colour, and of its flash.
uint8_t BallColour(int i);
uint8_t FlashColour();
} // namespace SpriteDemo

// The scrolled page: a scroll panel onto a tall picture of the spine, and
// beside it a panel with the scroll bar that moves it and a button back to
// the Sprites page (main window client coordinates).
namespace ScrolledDemo {
constexpr int16_t Template = 52;
constexpr int16_t ViewWidth = 500, ViewHeight = 460; // the scroll panel, at 0, 0
constexpr int16_t ContentHeight = 1200;               // the spine's picture, as wide as the view
constexpr int16_t SidePanel = 2;                      // the bar's panel, right of the view
constexpr int16_t BarId = 90;
DemoRect Bar();         // the scroll bar: arrows 20 x 20, thumb 20 x 40
DemoRect BackButton();  // back to the Sprites page
constexpr int16_t LineStep = 16;
// The palette index of the spine's background.
uint8_t Backdrop();
} // namespace ScrolledDemo

// The object of the cover that leads to the Sprites page.
PanelObject DemoSpritesEntry(TitleWriter& title);
// Adds the Sprites page (on the template given), the scrolled page with its
// template, and the title's sprite set.
void AddDemoSprites(TitleWriter& title, int16_t pageTemplate);
// The page's pictures and the Sprites' frames ("NAME.dib" to BMP bytes).
void AddDemoSpritePictures(std::map<std::string, std::string>& files);

} // namespace titlekit
