// The demo's menus: a Menus page reached from the cover, with a menu bar down
// its left side (Topics opens a submenu of the four topics beside it,
// Contents goes to the contents page, Menus is the page shown and so
// disabled, Help asks for the help file), a button that pops up the page's
// menu (print, copy, printer set-up), and the four topics' pictures, each
// under a roll-over area that frames it and opens its topic.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoPages {
// The Menus page and the submenu of the topics (a menu page).
constexpr int32_t Menus = 40;
constexpr int32_t TopicsMenu = 41;
} // namespace DemoPages

namespace MenuDemo {
// The cover's button to the Menus page.
DemoRect MenusButton();
// The menu bar's items in their order (Topics, Contents, Menus, Help), as its
// controller lays them out on the Menus page.
constexpr int ItemCount = 4;
DemoRect Item(int i);
// The submenu's items (the topics), in the menu page's client coordinates.
DemoRect SubmenuItem(int topic);
// The submenu's size.
constexpr int16_t SubmenuWidth = 170;
constexpr int16_t SubmenuHeight = 142;
// The topics' pictures, each under its roll-over area.
DemoRect Roll(int topic);
// The button that pops up the page's menu, and the point of the main
// window's client area the menu opens at.
DemoRect PageMenuButton();
constexpr int16_t PageMenuX = 180;
constexpr int16_t PageMenuY = 300;
} // namespace MenuDemo

// Adds the menu page's template and the records of the Menus page (on the
// template given: the topics') and of the submenu to the title. Answers the
// Menus page's objects, for pages built later to add their own entry to.
std::vector<PanelObject> AddDemoMenus(TitleWriter& title, int16_t pageTemplate);
// The Menus page's pictures, added to the demo's ("NAME.dib" to BMP bytes),
// the cover's Menus button among them ("menus" and "menus-p").
void AddDemoMenuPictures(std::map<std::string, std::string>& files);

} // namespace titlekit
