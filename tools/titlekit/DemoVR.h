// The demo's VR page: an eyeball seen from twelve sides at three heights (a
// VR object movie of twelve columns by three rows, drawn and encoded here),
// which turns while the pointer rests on an edge of it and names the part
// of the eye under the pointer. Arrow buttons beside it turn it too, and
// stop it. The Movies page's VR button leads there.
#pragma once

#include "tools/titlekit/Demo.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoVR {
constexpr int32_t VRPage = 44;
// The movie ("eye.mov"), its grid and frame size, and the index map's tiles.
constexpr const char* Movie = "eye.mov";
constexpr const char* IndexMap = "eye-map.dib";
constexpr int Columns = 12, Rows = 3;
constexpr int Width = 192, Height = 144;
constexpr int TileWidth = 48, TileHeight = 36;
// Degrees between columns and between rows (row 0 is level, the next ones
// look from higher up).
constexpr int PanStep = 30, TiltStep = 30;
// Objects of the VR page.
constexpr int16_t Scene = 80;
constexpr int16_t Heading = 81;
constexpr int16_t NorthButton = 82, EastButton = 83, SouthButton = 84, WestButton = 85, StopButton = 86;
constexpr int16_t MoviesButton = 87;
constexpr int16_t Label = 90;
// The edges that turn the scene while the pointer is on them: west, east, north, south.
constexpr int16_t FirstEdge = 91;
// The scene's messages: north, south, east, west, the four diagonals, stop,
// movie B and movie A.
constexpr int16_t FirstMessage = 801;
constexpr int16_t NorthMessage = 801, SouthMessage = 802, EastMessage = 803, WestMessage = 804, StopMessage = 809;
// The parts of the eye: their index in the index map, and the label's
// picture that names each (picture 0 asks the reader to point).
enum Part : uint8_t { Iris, OpticNerve, LateralMuscle, SuperiorMuscle, PartCount };
constexpr uint8_t NoPart = 255;
} // namespace DemoVR

namespace DemoVRLayout {
// On the Movies page.
DemoRect VRButton();
// On the VR page.
DemoRect SceneRect();
DemoRect ArrowButton(int16_t id);
DemoRect StopButton();
DemoRect MoviesButton();
DemoRect LabelRect();
// The edge areas over the scene, by their order from FirstEdge.
DemoRect Edge(int i);
} // namespace DemoVRLayout

// The view of the eye in the cell, in the title's palette.
Picture EyeView(int row, int column);
// The part of the eye that the view shows at a point (NoPart for none).
uint8_t EyePartAt(int row, int column, int x, int y);
// The index map: a tile of a quarter of the frame's size per cell, columns
// side by side and rows one under the other.
Picture EyeIndexMap();
// The movie file: the 36 views in row order, 8-bit Graphics pictures in
// the title's palette, each a key picture. Empty when the encoder fails.
std::string EyeMovieFile();

// The Movies page's button to the VR page.
PanelObject DemoVREntry(TitleWriter& title);
// The VR page.
void AddDemoVR(TitleWriter& title, int16_t baseTemplate);
// Its pictures, index map and movie (names to bytes).
void AddDemoVRFiles(std::map<std::string, std::string>& files);

} // namespace titlekit
