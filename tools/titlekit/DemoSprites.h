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
constexpr int32_t Sprites = 52;
} // namespace DemoPages

namespace SpriteDemo {
// The cover bar's button to the Sprites page (in the bar's coordinates).
DemoRect SpritesButton();
// On the Sprites page (main window client coordinates).
DemoRect Field();        // where the balls and the cell move
DemoRect Figure();       // the figure under the hotspots
DemoRect Head();         // a hotspot: highlight mode 1
DemoRect Chest();        // a hotspot: highlight mode 2
DemoRect DropIns();      // the clip rectangle
DemoRect CoverButton();  // back to the cover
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

// The object of the cover's bar that leads to the Sprites page.
PanelObject DemoSpritesEntry(TitleWriter& title);
// Adds the Sprites page (on the template given) and the title's sprite set.
void AddDemoSprites(TitleWriter& title, int16_t pageTemplate);
// The page's pictures and the Sprites' frames ("NAME.dib" to BMP bytes).
void AddDemoSpritePictures(std::map<std::string, std::string>& files);

} // namespace titlekit
