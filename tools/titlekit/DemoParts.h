// What the demo's pages are made of: rectangles, the common record of an
// object that answers a click, pictures and buttons shown on a page, the
// page record itself, and the faces of its buttons.
#pragma once

#include "tools/titlekit/Demo.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit {

// The rectangle of the size at the point.
DemoRect At(int16_t x, int16_t y, int16_t width, int16_t height);
// A common record with the id and rectangle whose on_click runs the actions.
DisplayObjectRecord Common(int16_t id, DemoRect rect, std::vector<Action> onClick = {});
// A picture shown on the page ("NAME.dib" in the data folder).
PanelObject Shown(TitleWriter& title, int16_t id, DemoRect rect, const std::string& name);
// A button of the pictures NAME and NAME-p (pressed) whose click runs the actions.
PanelObject Pressable(TitleWriter& title, int16_t id, DemoRect rect, const std::string& name,
                      std::vector<Action> onClick);
// A page record of one panel (id 1, "Norm") with the objects. Every page
// finds its pictures in the data folder's root: its name is "\".
// The panel's event table is given, and its type may be another.
std::string PageBytes(TitleWriter& title, int16_t pageType, int16_t templateId, std::vector<PanelObject> objects,
                      EventTable events = {}, int16_t panelType = 2);
// A button face: a label in the ink on a face of the colour with a raised
// edge; pressed, the edge sinks and the label moves down and right. The
// label is drawn at the scale given, or (0) at LabelScale's.
Picture ButtonFace(int width, int height, std::string_view label, uint8_t face, bool pressed, uint8_t ink,
                   int scale = 0);
// The largest scale of the picture font, 3 at most, at which each of the
// labels stays clear of the edge of a face of the width, in both looks; 1
// when none does.
int LabelScale(int width, std::initializer_list<std::string_view> labels);

} // namespace titlekit
