/*
 * Builds the Menus page, the submenu page of the topics, the submenu's template and all their
 * pictures. AddDemoMenus first adds a menu-page template sized to the submenu. It then writes the
 * Menus page: a bar controller followed by its four items, a page-menu button, and four picture
 * and roll-over pairs. Last it writes the submenu page, with its own controller and one item per
 * topic. AddDemoMenuPictures draws each entry in four looks under "m-NAME" with "-p", "-r" and
 * "-off", the same names Pictures gives the items.
 */
#include "tools/titlekit/DemoMenus.h"

#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/Picture.h"

#include <string>
#include <vector>

namespace titlekit {
namespace {

constexpr int16_t kZoom = 1;
constexpr int16_t kMenuPageType = 8;
constexpr int16_t kMenuTemplate = 40;
constexpr int16_t kBasePageType = 2;

// The bar's items and the submenu's: the controller puts them one below the other.
constexpr int16_t kItemWidth = 160, kItemHeight = 36, kItemSpacing = 6;
constexpr int16_t kBarLeft = 20, kBarTop = 70;
constexpr int16_t kSubItemHeight = 32, kSubSpacing = 2, kSubLeft = 5, kSubTop = 4;
// The submenu marker sits 4 pixels right of the items' 160-pixel width, at x offset 164.
constexpr int16_t kMarkerOffset = kItemWidth + 4;

// Parallel to kTopicLabels and indexed by topic 0 to 3. These give the pictures' names, and the
// labels give the drawn text.
const char* const kTopicNames[] = {"skeleton", "heart", "lungs", "brain"};
const char* const kTopicLabels[] = {"SKELETON", "HEART", "LUNGS", "BRAIN"};

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// The looks of an entry of the menus: light text on a dark blue bar; the
// pointer over it lightens the bar, a press darkens it, and disabled the text
// is faint.
enum class Look { Normal, Pressed, Rolled, Disabled };

// The bar colour depends on the look, and only Disabled changes the ink. The text starts at x 10
// and is centred assuming 14-pixel-tall letters at scale 2: height 36 gives y 11.
Picture Entry(int width, int height, const std::string& label, Look look) {
    const uint8_t bar = look == Look::Rolled ? C(51, 102, 204) : (look == Look::Pressed ? C(0, 0, 102) : C(0, 51, 153));
    const uint8_t ink = look == Look::Disabled ? C(102, 153, 204) : C(255, 255, 255);
    Picture p(width, height, bar);
    p.Text(10, (height - 14) / 2, label, 2, ink);
    p.Frame(0, 0, width, height, 1, C(0, 0, 51));
    return p;
}

// A plain button face with a label, raised, or sunken when pressed.
Picture Button(int width, int height, const std::string& label, bool pressed) {
    Picture p(width, height, pressed ? C(153, 153, 153) : C(204, 204, 204));
    // A pressed face moves its label 2 pixels right and down, so it appears to sink.
    const int shift = pressed ? 2 : 0;
    p.Text((width - Picture::TextWidth(label, 2)) / 2 + shift, (height - 14) / 2 + shift, label, 2, C(0, 0, 51));
    p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
    return p;
}

// The names of an entry's four pictures.
MenuItemFields Pictures(const std::string& name, int16_t controller, bool disabled) {
    // The disabled picture is named only when asked for; otherwise that field keeps its
    // MenuItemFields default.
    MenuItemFields f;
    f.controllerId = controller;
    f.normal = "m-" + name;
    f.pressed = "m-" + name + "-p";
    f.rollover = "m-" + name + "-r";
    if (disabled)
        f.disabled = "m-" + name + "-off";
    return f;
}

// In bar order, which Item(i) and the clicks in AddDemoMenus both index by.
const struct {
    const char* name;
    const char* label;
} kBarItems[MenuDemo::ItemCount] = {{"topics", "TOPICS"}, {"contents", "CONTENTS"}, {"menus", "MENUS"}, {"help", "HELP"}};

} // namespace

namespace MenuDemo {
DemoRect MenusButton() { return At(20, 340, 141, 56); }
// Rows step 42 pixels (36 plus 6 spacing): item 3 starts at y 70 + 126 = 196.
DemoRect Item(int i) {
    return At(kBarLeft, static_cast<int16_t>(kBarTop + i * (kItemHeight + kItemSpacing)), kItemWidth, kItemHeight);
}
// Rows step 34 pixels: topic 3 spans y 106 to 138, inside the submenu's height of 142.
DemoRect SubmenuItem(int topic) {
    return At(kSubLeft, static_cast<int16_t>(kSubTop + topic * (kSubItemHeight + kSubSpacing)), kItemWidth,
              kSubItemHeight);
}
// A 2 by 2 grid: topic % 2 picks the column and topic / 2 the row. Topic 3 lands at (420, 240).
DemoRect Roll(int topic) {
    return At(static_cast<int16_t>(250 + (topic % 2) * 170), static_cast<int16_t>(70 + (topic / 2) * 170), 150, 150);
}
// The button's right edge is at x 180 and its top at y 300, the same point PageMenuX and PageMenuY
// give for the popped-up menu.
DemoRect PageMenuButton() { return At(20, 300, 160, 40); }
} // namespace MenuDemo

std::vector<PanelObject> AddDemoMenus(TitleWriter& title, int16_t pageTemplate) {
    using namespace MenuDemo;
    // Menu pages: no caption, just the menu's panel.
    TemplateDefinition& menu = title.AddTemplate();
    // The page type and template id here are the ones the submenu's record names at the end.
    menu.pageType = kMenuPageType;
    menu.templateId = kMenuTemplate;
    menu.pageWidth = SubmenuWidth;
    menu.pageHeight = SubmenuHeight;
    PanelDefinition panel;
    panel.panelId = 1;
    panel.color = {0, 0, 51};
    panel.width = SubmenuWidth;
    panel.height = SubmenuHeight;
    menu.panels.push_back(panel);

    // The Menus page: its menu bar's controller comes before its items.
    constexpr int16_t kBar = 60;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 59, At(20, 10, 600, 44), "h-menus"));
    MenuControllerFields bar;
    bar.spacing = kItemSpacing;
    bar.markerOffset = kMarkerOffset;
    bar.marker = "m-marker";
    // The controller has zero size; its rectangle only places the point at the bar's first item.
    objects.push_back(MenuControllerObject(Common(kBar, At(kBarLeft, kBarTop, 0, 0)), bar));
    // Topics has no click because it opens the submenu. Help asks for help, and the other two
    // change page.
    const std::vector<Action> clicks[ItemCount] = {
        {}, {ChangePageAction(DemoPages::Contents, kZoom)}, {ChangePageAction(DemoPages::Menus, kZoom)}, {HelpAction()}};
    for (int i = 0; i < ItemCount; ++i) {
        // Only item 2, Menus, gets a disabled picture.
        MenuItemFields fields = Pictures(kBarItems[i].name, kBar, i == 2);
        if (i == 0)
            fields.submenu = DemoPages::TopicsMenu;
        objects.push_back(MenuItemObject(Common(static_cast<int16_t>(61 + i), Item(i), clicks[i]), fields));
    }
    objects.push_back(Pressable(title, 65, PageMenuButton(), "pagemenu", {PopupMenuAction(PageMenuX, PageMenuY)}));
    // Each topic's picture is added before its roll-over area, and both share the same rectangle.
    for (int i = 0; i < 4; ++i) {
        objects.push_back(Shown(title, static_cast<int16_t>(70 + i), Roll(i), std::string("d-") + kTopicNames[i]));
        objects.push_back(
            MenuRollObject(Common(static_cast<int16_t>(74 + i), Roll(i), {ChangePageAction(DemoPages::Topic(i), kZoom)})));
    }
    title.SetRecord(DemoPages::Menus, PageBytes(title, kBasePageType, pageTemplate, objects));

    // The submenu of the topics.
    constexpr int16_t kSubmenu = 80;
    std::vector<PanelObject> items;
    MenuControllerFields column;
    column.spacing = kSubSpacing;
    items.push_back(MenuControllerObject(Common(kSubmenu, At(kSubLeft, kSubTop, 0, 0)), column));
    for (int i = 0; i < 4; ++i)
        items.push_back(MenuItemObject(Common(static_cast<int16_t>(81 + i), SubmenuItem(i),
                                              {ChangePageAction(DemoPages::Topic(i), kZoom)}),
                                       Pictures(kTopicNames[i], kSubmenu, false)));
    title.SetRecord(DemoPages::TopicsMenu, PageBytes(title, kMenuPageType, kMenuTemplate, std::move(items)));
    // The page record is already written at this point, so objects added to the returned list do
    // not change it.
    return objects;
}

void AddDemoMenuPictures(std::map<std::string, std::string>& files) {
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const auto entry = [&](const std::string& name, const std::string& label, int width, int height) {
        add("m-" + name, Entry(width, height, label, Look::Normal));
        add("m-" + name + "-p", Entry(width, height, label, Look::Pressed));
        add("m-" + name + "-r", Entry(width, height, label, Look::Rolled));
        add("m-" + name + "-off", Entry(width, height, label, Look::Disabled));
    };
    for (const auto& item : kBarItems)
        entry(item.name, item.label, kItemWidth, kItemHeight);
    for (int i = 0; i < 4; ++i)
        entry(kTopicNames[i], kTopicLabels[i], kItemWidth, kSubItemHeight);
    // The marker beside an item with a submenu: a small arrow to the right.
    Picture marker(8, 12, C(0, 51, 102));
    // Column x fills rows x to 12 - x, so the white narrows from 12 rows at x 0 to 2 rows at x 5:
    // an arrow pointing right.
    for (int x = 0; x < 6; ++x)
        marker.Fill(x, x, x + 1, 12 - x, C(255, 255, 255));
    add("m-marker", marker);
    Picture heading(600, 44, C(0, 51, 153));
    // Letters are 7 pixels tall per scale step, so scale 4 is 28 pixels tall, centred at y (44 -
    // 28) / 2 = 8.
    heading.CentredText((44 - 28) / 2, "MENUS", 4, C(255, 255, 255));
    add("h-menus", heading);
    add("menus", Button(141, 56, "MENUS", false));
    add("menus-p", Button(141, 56, "MENUS", true));
    add("pagemenu", Button(160, 40, "PAGE MENU", false));
    add("pagemenu-p", Button(160, 40, "PAGE MENU", true));
}

} // namespace titlekit
