// The demo title, made entirely here: a small anatomy title of a cover with
// its credits, a contents page, four topic pages and a pop-up page of details
// for each topic, with pictures drawn by code, and a navigation panel with a
// back button below the pages after the cover. And the smallest title the program opens, which
// the tests build on.
#pragma once

#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit {

class Picture;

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
// The page of scripts, reached from the cover.
constexpr int32_t Scripts = CreditsNote + 1;
} // namespace DemoPages

// The demo's page templates: the contents page's (the navigation's home),
// the pop-up pages', and the topic pages' (the same but for its id).
namespace DemoTemplates {
constexpr int16_t Contents = 1;
constexpr int16_t Popup = 2;
constexpr int16_t Topic = 3;
// The cover's, with a bar of its own in the navigation panel's place; the
// credits' pop-up page's and the note's over it.
constexpr int16_t Cover = 4;
constexpr int16_t Credits = 5;
constexpr int16_t Note = 6;
} // namespace DemoTemplates

// Where the demo's buttons lie, in client coordinates of the page they are
// on (a pop-up page's below its caption): left, top, right, bottom.
using DemoRect = std::array<int16_t, 4>;
namespace DemoLayout {
// The cover's Enter button.
DemoRect EnterButton();
// The cover's button to the page of scripts.
DemoRect ScriptsButton();
// The contents page's button of a topic.
DemoRect TopicButton(int i);
// The buttons of a topic page.
DemoRect DetailsButton();
DemoRect PreviousButton();
DemoRect NextButton();
DemoRect ContentsButton();
DemoRect BackButton();
// The navigation panel below the pages' own panel, and its back button and
// its button to the cover in the navigation panel's coordinates.
constexpr int16_t NavigationTop = 420;
DemoRect NavigationBackButton();
DemoRect NavigationCoverButton();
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

// Draws a topic's drawing (0 skeleton, 1 heart, 2 lungs, 3 brain), as the
// demo's pictures show it, into a box of the picture.
void DrawTopicDrawing(int topic, Picture& picture, int left, int top, int width, int height);

// The demo's title data file.
TitleWriter DemoTitle();
// A strip of text on a colour.
Picture DemoStrip(int width, int height, std::string_view text, int scale, Rgb back, Rgb ink);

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
