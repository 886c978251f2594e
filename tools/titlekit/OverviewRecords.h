// Writers for the records of the overview map (ScrollingDude), the x-ray map
// (XScrollingDude) and the system view (SysViewContext), and for the actions
// that send objects messages, scroll and update the view.
//
//   titlekit::PanelStream stream;
//   stream.objects.push_back(titlekit::KindObject(titlekit::kScrollingDudeTypeId, 20, {400, 10, 0, 0},
//                                                 titlekit::ScrollingDudeBytes("map", 1)));
//
// A map's picture lies in the folder "navpan\scroll\" under the page's data
// folder; an x-ray record's picture is named from the page's data folder.
#pragma once

#include "tools/titlekit/SpriteRecords.h"
#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

// Object type ids of the kinds and page type ids of the windows.
constexpr int16_t kXScrollingDudeTypeId = 3;
constexpr int16_t kScrollingDudeTypeId = 10;
constexpr int16_t kSysViewContextTypeId = 33;
constexpr int16_t kMagPageType = 3;
constexpr int16_t kXMagPageType = 4;
constexpr int16_t kNavigationPageType = 6;
// Panel types of the scrolled panels (the Scroll panel's, kScrollPanelType,
// is SpriteRecords.h's).
constexpr int16_t kScrlDudePanelType = 6;
constexpr int16_t kViewerPanelType = 8;

// The map's picture name (without its folder) and the id of the panel it scrolls.
std::string ScrollingDudeBytes(const std::string& picture, int16_t targetPanelId);

struct XRayRecord {
    int32_t pageId = 0;
    std::string label;
    std::string picture;
};
struct XScrollingDudeFields {
    std::string picture;
    int16_t targetPanelId = 1;
    // Step forward, step back, stop, image tables 0, 3, 0 and 1, label tables 0 and 1.
    std::array<int16_t, 9> messages{};
    int32_t homePageId = 0;
    // Tables 0, 1 and 3 in that order.
    std::array<std::vector<XRayRecord>, 3> tables;
};
std::string XScrollingDudeBytes(const XScrollingDudeFields& fields);

// The thirteen lists of the system view, by their numbers.
struct SysViewFields {
    std::vector<int16_t> redirects, layerKinds, itemFlags, layerFlags, values, subModes; // 1 to 6
    std::vector<int32_t> nodePages, layerPages, itemValues, layerValues;                  // 7 to 10
    std::vector<std::string> mapPictures, itemLabels;                                     // 11, 12
    std::vector<std::vector<std::string>> layerItemLabels;                                // 13
};
std::string SysViewContextBytes(const SysViewFields& fields);

// SHOUTAT (id 7): the target's id and the message text.
Action ShoutAtAction(int16_t targetId, const std::string& message);
// UpdateSysView (id 32): no parameters.
Action UpdateSysViewAction();
// ChangeSysView (id 31) to a page.
Action ChangeSysViewAction(int32_t pageId);
// OpenBigVideoPage (id 34): OPENPAGE's parameters.
Action OpenBigVideoPageAction(int32_t pageId, int16_t zoom = 0);

} // namespace titlekit
