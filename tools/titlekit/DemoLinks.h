// The demo's web links and options: a Links page reached from the cover's
// bar, whose buttons open pages of the data folder in the web browser (the
// address goes to the clipboard too), and an Options pop-up page, opened from
// the cover's bar, whose buttons switch sound, screen effects, narration,
// question videos and ambient sound, print or copy what lies under it,
// choose the browser again, and keep (OK) or undo (Cancel) the changes.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoPages {
constexpr int32_t Links = 56;
constexpr int32_t Options = 57;
} // namespace DemoPages

namespace LinkDemo {
// The cover bar's buttons, in the bar's coordinates.
DemoRect LinksButton();
DemoRect OptionsButton();
// The Links page's buttons of its two links (the atlas and the heart pages),
// and its Back button.
DemoRect LinkButton(int i);
constexpr int LinkCount = 2;
// The data folder's pages they open, and the online service's link file.
constexpr const char* LinkPage(int i) { return i == 0 ? "atlas.htm" : "heart.htm"; }
constexpr const char* OnlineLinkFile = "atlas.url";
constexpr const char* OnlineAddress = "http://www.example.org/anatomy/atlas";

// The options, in their order on the page: sound, effects, narration,
// question videos, ambient sound; each toggle's button (its object id) and
// option number.
constexpr int OptionCount = 5;
struct OptionToggle {
    int16_t objectId;
    int16_t option;
    const char* label;
};
const OptionToggle& Option(int i);
// The buttons of the Options page, in its client coordinates (below the caption).
DemoRect OptionButton(int i);
DemoRect PrintButton();
DemoRect CopyButton();
DemoRect BrowserButton();
DemoRect OkButton();
DemoRect CancelButton();
} // namespace LinkDemo

// NetLink (id 30) of a link text and the online service's link; VeskOption
// (id 33) of an option number (16 takes an extra value).
Action NetLinkAction(const std::string& link, const std::string& onlineLink);
Action VeskOptionAction(int16_t option, int16_t extra = 0);
// A link file of the online service that leads to the address.
std::string OnlineLinkFileText(const std::string& address);

// The cover bar's two buttons, added to its objects.
void AddDemoLinkButtons(TitleWriter& title, std::vector<PanelObject>& bar);
// The Links page (on the template given) and the Options page (a pop-up page
// of the template given), and the toggles of the options the title lacks.
void AddDemoLinks(TitleWriter& title, int16_t pageTemplate, int16_t popupTemplate);
// Their pictures and the data folder's pages and link file.
void AddDemoLinkFiles(std::map<std::string, std::string>& files);

} // namespace titlekit
