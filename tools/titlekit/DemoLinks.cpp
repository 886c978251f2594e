/*
 * Builds the demo's Links page and Options pop-up and every file they need. The LinkDemo functions
 * place each button. AddDemoLinkButtons puts the two entry buttons on the cover's bar.
 * AddDemoLinks writes the Links page, adds the option toggles the user state lacks, and writes the
 * Options page with its open event and the title's close event. AddDemoLinkFiles draws the
 * pictures those records name: a plain face and a "-p" face for each pressable, and "o-LABEL" with
 * "o-LABEL-off" for each toggle. It also writes the HTML pages and the shortcut file that the link
 * actions point at.
 */
#include "tools/titlekit/DemoLinks.h"

#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/Picture.h"

#include <algorithm>
#include <array>

namespace titlekit {
namespace {

constexpr int16_t kPopupPageType = 1, kBasePageType = 2;
constexpr int16_t kOnOpen = 5, kOnClose = 6;
constexpr int16_t kZoom = 1;
constexpr int16_t kNetLinkId = 30, kVeskOptionId = 33;
// VeskOption's commands.
constexpr int16_t kCopyUnder = 1, kPrintUnder = 3, kKeep = 5, kUndo = 6, kOpen = 7, kClosed = 8, kBrowser = 15;

// Maps a red, green and blue triple to its index in the title's palette, the form every Picture
// colour takes here.
uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// Kept in page order, so the object ids do not ascend (91, 92, 94, 95, 93) while the option
// numbers run 9 to 13. Each label names both the button's pictures and the text drawn on them.
const std::array<LinkDemo::OptionToggle, LinkDemo::OptionCount> kOptions = {{
    {91, 9, "SOUND"},
    {92, 10, "EFFECTS"},
    {94, 11, "NARRATION"},
    {95, 12, "VIDEOS"},
    {93, 13, "MUSIC"},
}};

// Parallel to kLinkNames and indexed by link number; these are drawn on the faces, while
// kLinkNames name the pictures.
const char* const kLinkLabels[LinkDemo::LinkCount] = {"ATLAS PAGE", "HEART PAGE"};
const char* const kLinkNames[LinkDemo::LinkCount] = {"l-atlas", "l-heart"};

// A pressed face gets the darker grey; the label ink stays the same in both looks.
Picture Face(int width, int height, std::string_view label, bool pressed, int scale = 0) {
    return ButtonFace(width, height, label, pressed ? C(153, 153, 153) : C(204, 204, 204), pressed, C(0, 0, 51),
                      scale);
}

// Centres the text on the assumption that letters are 7 pixels tall per scale step: height 44 at
// scale 4 gives a top of (44 - 28) / 2 = 8.
Picture Strip(int width, int height, std::string_view text, int scale, uint8_t back, uint8_t ink) {
    Picture p(width, height, back);
    p.CentredText((height - 7 * scale) / 2, text, scale, ink);
    return p;
}

// A page of the data folder that a link opens.
std::string LinkPageText(const char* heading, const char* text) {
    // The heading fills both the window title and the h1, and the text fills one paragraph.
    return std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + heading +
           "</title></head>\n<body><h1>" + heading + "</h1>\n<p>" + text + "</p></body></html>\n";
}

} // namespace

namespace LinkDemo {

DemoRect LinksButton() { return At(20, 6, 140, 28); }
DemoRect OptionsButton() { return At(170, 6, 140, 28); }
// The links sit side by side, 300 apart: link 0 spans x 30 to 310 and link 1 spans x 330 to 610.
DemoRect LinkButton(int i) { return At(static_cast<int16_t>(30 + i * 300), 100, 280, 56); }
const OptionToggle& Option(int i) { return kOptions[static_cast<size_t>(i)]; }
// Each option takes a row 30 apart. Option 4 starts at y 166 and ends at 192, above OK and Cancel
// at y 200.
DemoRect OptionButton(int i) { return At(10, static_cast<int16_t>(46 + i * 30), 170, 26); }
// Print, Copy and Browser form a second column at x 190, level with the first three options' rows
// (46, 76, 106).
DemoRect PrintButton() { return At(190, 46, 160, 26); }
DemoRect CopyButton() { return At(190, 76, 160, 26); }
DemoRect BrowserButton() { return At(190, 106, 160, 26); }
DemoRect OkButton() { return At(10, 200, 110, 30); }
DemoRect CancelButton() { return At(130, 200, 110, 30); }

} // namespace LinkDemo

// Both strings are written in order, link first; an empty onlineLink is still written.
Action NetLinkAction(const std::string& link, const std::string& onlineLink) {
    ByteWriter params;
    params.String(link).String(onlineLink);
    return {kNetLinkId, params.Take()};
}

Action VeskOptionAction(int16_t option, int16_t extra) {
    ByteWriter params;
    params.S16(option);
    // Only option 16 carries the extra value; for every other option, extra is dropped.
    if (option == 16)
        params.S16(extra);
    return {kVeskOptionId, params.Take()};
}

std::string OnlineLinkFileText(const std::string& address) {
    // Builds an internet shortcut file in INI form with CRLF line ends.
    return "[InternetShortcut]\r\nURL=" + address + "\r\nModified=0\r\n";
}

void AddDemoLinkButtons(TitleWriter& title, std::vector<PanelObject>& bar) {
    // Links replaces the current page, while Options (below) opens over it as a pop-up.
    bar.push_back(Pressable(title, 16, LinkDemo::LinksButton(), "links", {ChangePageAction(DemoPages::Links, kZoom)}));
    bar.push_back(
        Pressable(title, 17, LinkDemo::OptionsButton(), "options", {OpenPageAction(DemoPages::Options, kZoom)}));
}

void AddDemoLinks(TitleWriter& title, int16_t pageTemplate, int16_t popupTemplate) {
    using namespace LinkDemo;
    std::vector<PanelObject> links;
    links.push_back(Shown(title, 20, At(20, 10, 600, 44), "h-links"));
    for (int i = 0; i < LinkCount; ++i)
        links.push_back(Pressable(title, static_cast<int16_t>(21 + i), LinkButton(i), kLinkNames[i],
                                  {NetLinkAction(LinkPage(i), i == 0 ? OnlineLinkFile : "")}));
    // The cover stands before the page history, so that a step back from
    // the first page of it finds nothing: the button goes to the cover by name.
    links.push_back(
        Pressable(title, 26, DemoLayout::BackButton(), "back", {ChangePageAction(DemoPages::Cover, kZoom)}));
    // The Links page is written as a base page on the caller's template.
    title.SetRecord(DemoPages::Links, PageBytes(title, kBasePageType, pageTemplate, links));

    // The options the title has no toggle for yet, on at first.
    std::vector<Toggle>& toggles = title.UserState().toggles;
    // Only toggles missing by object id are added. One already in the user state keeps its stored
    // state, so this can run again without making duplicates or resetting a choice.
    for (const OptionToggle& o : kOptions) {
        bool known = false;
        for (const Toggle& t : toggles)
            known |= t.objectId == o.objectId;
        if (!known)
            toggles.push_back(Toggle{o.objectId, 1, o.option});
    }

    std::vector<PanelObject> options;
    options.push_back(Shown(title, 30, At(10, 8, 340, 30), "c-options"));
    for (int i = 0; i < OptionCount; ++i) {
        // The button flips its toggle; its click applies the option.
        ButtonPictures pictures;
        // Both picture names are added as title strings. The "-off" look is the pressed one, which
        // AddDemoLinkFiles draws with OFF.
        pictures.normal = title.AddString(std::string("o-") + kOptions[static_cast<size_t>(i)].label);
        pictures.pressed = title.AddString(std::string("o-") + kOptions[static_cast<size_t>(i)].label + "-off");
        // The option's click applies its number through VeskOption, while the button itself holds
        // the on/off toggle.
        options.push_back(OpTogButObject(
            Common(Option(i).objectId, OptionButton(i), {VeskOptionAction(Option(i).option)}), pictures));
    }
    // The other buttons each send a single VeskOption command, with no extra value.
    options.push_back(Pressable(title, 40, PrintButton(), "print", {VeskOptionAction(kPrintUnder)}));
    options.push_back(Pressable(title, 41, CopyButton(), "copy", {VeskOptionAction(kCopyUnder)}));
    options.push_back(Pressable(title, 42, BrowserButton(), "browser", {VeskOptionAction(kBrowser)}));
    options.push_back(Pressable(title, 43, OkButton(), "ok", {VeskOptionAction(kKeep)}));
    options.push_back(Pressable(title, 44, CancelButton(), "cancel", {VeskOptionAction(kUndo)}));
    // Opening the pop-up sends the kOpen command. The matching kClosed goes on the title's events,
    // not the page's.
    title.SetRecord(DemoPages::Options,
                    PageBytes(title, kPopupPageType, popupTemplate, options,
                              {{kOnOpen, {VeskOptionAction(kOpen)}}}));
    // A pop-up page's closing is raised on the title, which lets go of the
    // picture of what lay under the options.
    title.Header().titleEvents.push_back({kOnClose, {VeskOptionAction(kClosed)}});
}

void AddDemoLinkFiles(std::map<std::string, std::string>& files) {
    // Each picture is stored under "NAME.dib" as BMP bytes; a repeated name would overwrite the
    // earlier file.
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const auto addFace = [&](const std::string& name, int width, int height, std::string_view label,
                             int scale = 0) {
        add(name, Face(width, height, label, false, scale));
        add(name + "-p", Face(width, height, label, true, scale));
    };
    addFace("links", 140, 28, "LINKS");
    addFace("options", 140, 28, "OPTIONS");
    add("h-links", Strip(600, 44, "WEB LINKS", 4, C(0, 102, 51), C(255, 255, 255)));
    for (int i = 0; i < LinkDemo::LinkCount; ++i)
        addFace(kLinkNames[i], 280, 56, kLinkLabels[i]);
    add("c-options", Strip(340, 30, "OPTIONS", 3, C(0, 51, 102), C(255, 255, 255)));
    // One size of letters down the column of options, the size at which
    // the longest of them fits.
    const DemoRect first = LinkDemo::OptionButton(0);
    // The options' faces take the first option button's size, 170 by 26, which every row shares.
    const int width = first[2] - first[0], height = first[3] - first[1];
    // Starts at scale 3 and keeps the smallest scale at which any option's ON or OFF label fits,
    // so all rows use one letter size.
    int scale = 3;
    for (const LinkDemo::OptionToggle& o : kOptions)
        scale = std::min(scale, LabelScale(width, {std::string(o.label) + " ON", std::string(o.label) + " OFF"}));
    for (const LinkDemo::OptionToggle& o : kOptions) {
        // The normal look shows the option on, the pressed look off.
        add(std::string("o-") + o.label, Face(width, height, std::string(o.label) + " ON", false, scale));
        add(std::string("o-") + o.label + "-off", Face(width, height, std::string(o.label) + " OFF", true, scale));
    }
    addFace("print", 160, 26, "PRINT");
    addFace("copy", 160, 26, "COPY");
    addFace("browser", 160, 26, "BROWSER");
    // OK and Cancel side by side, in one size of letters.
    const int answerScale = LabelScale(110, {"OK", "CANCEL"});
    addFace("ok", 110, 30, "OK", answerScale);
    addFace("cancel", 110, 30, "CANCEL", answerScale);
    // These pages and the shortcut use the exact names the link actions carry, with no ".dib"
    // suffix.
    files[LinkDemo::LinkPage(0)] = LinkPageText("The atlas", "The atlas of the human body, page by page.");
    files[LinkDemo::LinkPage(1)] = LinkPageText("The heart", "Four chambers, four valves.");
    files[LinkDemo::OnlineLinkFile] = OnlineLinkFileText(LinkDemo::OnlineAddress);
}

} // namespace titlekit
