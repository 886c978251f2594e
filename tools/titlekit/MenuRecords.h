// Writers for the menus' records and actions: the menu controller, menu
// items, the menus' roll-over areas and hotspots (each the common record with
// the kind's own bytes after it), and the menu, help and context actions.
//
//   MenuController   orientation, spacing, marker offset, marker name
//   MenuItem (and XRayMenuItem)
//                    controller id, normal, pressed, roll-over and disabled
//                    names, submenu page id (32-bit; 0 for none)
//   Hotspot, MenuRoll highlight mode, a second value
//
// The names of the menus' pictures are written as a 16-bit length and the
// bytes, not pooled. A controller lays out the items that follow it in its
// panel: put it first.
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <string>

namespace titlekit {

// Object type ids of the kinds.
namespace MenuTypes {
constexpr int16_t Hotspot = 6;
constexpr int16_t MenuRoll = 18;
constexpr int16_t MenuController = 24;
constexpr int16_t MenuItem = 25;
constexpr int16_t XRayMenuItem = 41;
} // namespace MenuTypes

struct MenuControllerFields {
    int16_t orientation = 1; // 1 a column, 2 a row
    int16_t spacing = 0;
    int16_t markerOffset = 0;
    std::string marker; // the picture beside an item with a submenu
};
struct MenuItemFields {
    int16_t controllerId = 0;
    std::string normal, pressed, rollover, disabled;
    int32_t submenu = 0;
};

std::string MenuControllerBytes(const MenuControllerFields& fields);
std::string MenuItemBytes(const MenuItemFields& fields);
std::string HotspotBytes(int16_t highlightMode, int16_t second = 0);

// The rectangle's right and bottom do not matter for a controller or an
// item: the items take their pictures' size and the controller places them.
PanelObject MenuControllerObject(DisplayObjectRecord common, const MenuControllerFields& fields);
PanelObject MenuItemObject(DisplayObjectRecord common, const MenuItemFields& fields,
                           int16_t typeId = MenuTypes::MenuItem);
PanelObject MenuRollObject(DisplayObjectRecord common, int16_t highlightMode = 0);
PanelObject HotspotObject(DisplayObjectRecord common, int16_t highlightMode = 0);

// POPUPMENU (id 12) at a point of the main window's client area.
Action PopupMenuAction(int16_t x, int16_t y);
// HELP (id 13).
Action HelpAction();
// OPENMENU (id 17) of a menu page, with a mode.
Action OpenMenuAction(int32_t pageId, int16_t mode = 0);
// DoContext (id 27) with a context code.
Action DoContextAction(int16_t code);
// GoToQuestionHelp (id 29) of a help page.
Action GoToQuestionHelpAction(int32_t pageId);

} // namespace titlekit
