// The demo title, started as the program starts it and walked by mouse
// through every page and back: after each click the page shown (and the
// pop-up page open) is checked, and a few screens against checksums.
#include "tools/titlekit/Demo.h"

#include "graphics/VZCPalette.h"
#include "pages/VZCPageSetHistory.h"
#include "shell/VZCUserState.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace demotesting;

using DemoTest = DemoFixture;

// One step of a walk: what is clicked, and what is shown then.
enum class Target { Main, Navigation, Popup, CloseBox };
struct Step {
    const char* what;
    Target target;
    DemoRect rect;
    int32_t page;
    int32_t popup;
};

// The screens checked, by the step after which they show (FNV-1a of the main
// window's client area, Screen()). A change of the demo's pictures or layout,
// or of the drawing, changes them: the failure prints the value found, which
// takes the old one's place once the screen was looked at (the program's
// --script with "screenshot FILE" shows it).
const struct {
    const char* after;
    uint32_t checksum;
} kScreens[] = {
    {"start", 0x22aa5257},   // the cover
    {"enter", 0x96711e79},   // the contents
    {"a topic", 0x2ef3dd23}, // the skeleton
    {"details", 0x0881d556}, // the skeleton's details over it
};

TEST_F(DemoTest, EveryPageIsReachedByMouseAndLeftAgain) {
    ExpectShown(Pages::Cover, 0);
    std::vector<std::pair<std::string, uint32_t>> screens{{"start", Screen()}};
    std::vector<bool> backEnabled;
    const DemoRect none{};
    std::vector<Step> steps;
    steps.push_back({"enter", Target::Main, Layout::EnterButton(), Pages::Contents, 0});
    // The history holds the contents alone: its back button is disabled.
    steps.push_back({"the navigation's back button", Target::Navigation, Layout::NavigationBackButton(),
                     Pages::Contents, 0});
    // Each topic from the contents page, and back again.
    for (int i = 0; i < Pages::TopicCount; ++i) {
        steps.push_back({"a topic", Target::Main, Layout::TopicButton(i), Pages::Topic(i), 0});
        steps.push_back({"back", Target::Main, Layout::BackButton(), Pages::Contents, 0});
    }
    // From the first topic on by Next: each topic's details, closed by the
    // close button and by the caption's close box in turn.
    steps.push_back({"the first topic", Target::Main, Layout::TopicButton(0), Pages::Topic(0), 0});
    for (int i = 0; i < Pages::TopicCount; ++i) {
        steps.push_back({"details", Target::Main, Layout::DetailsButton(), Pages::Topic(i), Pages::Details(i)});
        if (i % 2 == 0)
            steps.push_back({"the close button", Target::Popup, Layout::CloseButton(), Pages::Topic(i), 0});
        else
            steps.push_back({"the close box", Target::CloseBox, none, Pages::Topic(i), 0});
        const int next = (i + 1) % Pages::TopicCount;
        steps.push_back({"next", Target::Main, Layout::NextButton(), Pages::Topic(next), 0});
    }
    // Previous goes round the other way; back returns to where Previous was
    // pressed; the contents button goes home, and the navigation's back
    // button returns from there.
    const int last = Pages::TopicCount - 1;
    steps.push_back({"previous", Target::Main, Layout::PreviousButton(), Pages::Topic(last), 0});
    steps.push_back({"back", Target::Main, Layout::BackButton(), Pages::Topic(0), 0});
    steps.push_back({"contents", Target::Main, Layout::ContentsButton(), Pages::Contents, 0});
    steps.push_back({"the navigation's back button", Target::Navigation, Layout::NavigationBackButton(),
                     Pages::Topic(0), 0});

    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.what) + " to page " + std::to_string(step.page));
        switch (step.target) {
        case Target::Main: Click(step.rect); break;
        case Target::Navigation: {
            DemoRect r = step.rect;
            r[1] = static_cast<int16_t>(r[1] + Layout::NavigationTop);
            r[3] = static_cast<int16_t>(r[3] + Layout::NavigationTop);
            Click(r);
            break;
        }
        case Target::Popup: ClickPopup(&step.rect); break;
        case Target::CloseBox: ClickPopup(nullptr); break;
        }
        ExpectShown(step.page, step.popup);
        screens.emplace_back(step.what, Screen());
        backEnabled.push_back(GetTitle()->GetUserState()->GetPageSetHistory().Count() >= 2);
    }

    // Every return to a page shows it as it was first shown (with the
    // navigation's back button as enabled as it was).
    std::map<std::tuple<int32_t, int32_t, bool>, uint32_t> seen;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto [it, first] =
            seen.emplace(std::make_tuple(steps[i].page, steps[i].popup, backEnabled[i]), screens[i + 1].second);
        if (!first) {
            EXPECT_EQ(screens[i + 1].second, it->second) << steps[i].what << " to page " << steps[i].page;
        }
    }
    for (const auto& expected : kScreens) {
        const auto it = std::find_if(screens.begin(), screens.end(),
                                     [&](const auto& s) { return s.first == expected.after; });
        ASSERT_NE(it, screens.end());
        char found[16];
        std::snprintf(found, sizeof found, "0x%08x", it->second);
        EXPECT_EQ(it->second, expected.checksum) << "the screen after " << expected.after << " is now " << found;
    }
}

TEST_F(DemoTest, AButtonShowsItsPressedFaceWhileHeldAndAReleaseOutsideDoesNothing) {
    const DemoRect enter = Layout::EnterButton();
    POINT inside{enter[0] + 6, enter[1] + 6};
    ClientToScreen(GetMainWindow(), &inside);
    const auto grey = [](const titlekit::Rgb& c) { return c.red == c.green && c.green == c.blue ? c.red : -1; };
    EXPECT_EQ(grey(ColourAt(enter[0] + 6, enter[1] + 6)), 204);
    Input("down " + std::to_string(inside.x) + " " + std::to_string(inside.y) + "\n");
    EXPECT_EQ(grey(ColourAt(enter[0] + 6, enter[1] + 6)), 153);
    // Dragged off the button it rests again, and a release there changes nothing.
    Input("move 5 5\nup 5 5\n");
    EXPECT_EQ(grey(ColourAt(enter[0] + 6, enter[1] + 6)), 204);
    ExpectShown(Pages::Cover, 0);
}

TEST(DemoPaletteTest, TheProgramsPaletteIsTheOneThePicturesAreDrawnIn) {
    EngineSetup engine;
    HPALETTE palette = LoadResourcePalette(1907);
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(PaletteEntryCount(palette), 256);
    PALETTEENTRY entries[256] = {};
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
    // The twenty fixed colours may stand for the display's own; the rest are the title's.
    const auto& expected = titlekit::TitlePalette();
    for (int i = 10; i < 246; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].peRed, expected[static_cast<size_t>(i)].red);
        EXPECT_EQ(entries[i].peGreen, expected[static_cast<size_t>(i)].green);
        EXPECT_EQ(entries[i].peBlue, expected[static_cast<size_t>(i)].blue);
    }
    DeleteObject(palette);
    EXPECT_EQ(titlekit::PaletteIndex(0, 51, 102), 10 + 0 * 36 + 1 * 6 + 2);
    EXPECT_EQ(titlekit::PaletteIndex(255, 255, 255), 10 + 5 * 36 + 5 * 6 + 5); // the cube's white comes first
}

} // namespace
