// The demo's index page: a search list of the demo's subjects in Greek (an
// edit box to type in, a list box of the entries, a scroll bar and the group
// collection that ties them together), reached from the cover. Each entry
// holds the page set it opens: its topic page, with the topic's details over
// it for some.
#pragma once

#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoIndex {
constexpr int32_t Page = 46;
// The entry list (of the user state's navigation lists) and the text style
// the entries and the typed text are drawn in.
constexpr int16_t ListId = 1;
constexpr int16_t StyleId = 1;
// The index page's objects.
constexpr int16_t EditBoxId = 61, ListBoxId = 62, ScrollbarId = 63, GroupId = 64;

// The cover's button to the index, in the coordinates of the cover's bar
// (where the other pages have the navigation panel), and the index page's
// objects, in client coordinates of the main window.
DemoRect Button();
DemoRect EditBox();
DemoRect List();
DemoRect Scrollbar();
DemoRect Group();

struct Entry {
    const char* name; // UTF-8
    int topic;        // 0 to 3: skeleton, heart, lungs, brain
    bool details;     // the topic's details open over it
};
// In the order of the title's language (Greek).
const std::vector<Entry>& Entries();
} // namespace DemoIndex

// The index page, its entries and its text style, added to the demo title.
void AddDemoIndex(TitleWriter& title);
// The cover's button that leads to the index.
PanelObject DemoIndexButton(TitleWriter& title);
// The index page's pictures ("NAME.dib" to the file's bytes).
void AddDemoIndexPictures(std::map<std::string, std::string>& files);

} // namespace titlekit
