// The demo title, made entirely here: a small anatomy title of a cover with
// its credits, a contents page, four topic pages and a pop-up page of details
// for each topic, with pictures drawn by code, and a navigation panel with a
// back button below the pages after the cover. And the smallest title the program opens, which
// the tests build on.
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <map>
#include <string>

namespace titlekit {

// One page template with one panel, one start page (page 1, record 1) and an
// empty user state.
TitleWriter OnePageTitle();

// The demo's pages: page ids are record numbers.
namespace DemoPages {
// The start page: the title's cover, whose Enter button leads to the contents.
constexpr int32_t Cover = 1;
constexpr int32_t Contents = 2;
// The topic pages in order, and the pop-up page of each.
constexpr int32_t FirstTopic = 3;
constexpr int TopicCount = 4; // skeleton, heart, lungs, brain
constexpr int32_t FirstDetails = FirstTopic + TopicCount;
constexpr int32_t Topic(int i) { return FirstTopic + i; }
constexpr int32_t Details(int i) { return FirstDetails + i; }
// The cover's pop-up page of credits, and the note that its panel opens
// over it as it opens (placed in the credits' note panel).
constexpr int32_t Credits = FirstDetails + TopicCount;
constexpr int32_t CreditsNote = Credits + 1;
} // namespace DemoPages

// Where the demo's buttons lie, in client coordinates of the page they are
// on (a pop-up page's below its caption): left, top, right, bottom.
using DemoRect = std::array<int16_t, 4>;
namespace DemoLayout {
// The cover's Enter button.
DemoRect EnterButton();
// The contents page's button of a topic.
DemoRect TopicButton(int i);
// The buttons of a topic page.
DemoRect DetailsButton();
DemoRect PreviousButton();
DemoRect NextButton();
DemoRect ContentsButton();
DemoRect BackButton();
// The navigation panel below the pages' own panel, and its back button in
// the navigation panel's coordinates.
constexpr int16_t NavigationTop = 420;
DemoRect NavigationBackButton();
// The close button of a pop-up page, and the pop-up page's size.
DemoRect CloseButton();
constexpr int16_t PopupWidth = 360;
constexpr int16_t PopupHeight = 240;
constexpr int16_t PopupCaption = 20;
// The cover's credits button, in the coordinates of the cover's bar (where
// the navigation panel is on the other pages); the panel of the credits page
// that the note is centred in (its id and rectangle), and the note's size
// and caption.
DemoRect CreditsButton();
constexpr int16_t CreditsNotePanel = 2;
DemoRect CreditsNoteArea();
constexpr int16_t NoteWidth = 200;
constexpr int16_t NoteHeight = 40;
constexpr int16_t NoteCaption = 12;
} // namespace DemoLayout

// The demo's title data file.
TitleWriter DemoTitle();
// The demo's pictures: file name ("NAME.dib") to the BMP file's bytes.
std::map<std::string, std::string> DemoPictures();
// Writes the title data file "vesk2.png" into the folder and the pictures
// into the data folder; false when one cannot be written.
bool WriteDemoTitle(const std::string& folder, const std::string& dataFolder);

// The name of each demo page in the offsets table of the page-visit tables
// (record number to name), and that table, "Offsets.DBF", written into the folder.
std::map<int32_t, std::string> DemoPageNames();
bool WriteDemoOffsets(const std::string& folder);

} // namespace titlekit
