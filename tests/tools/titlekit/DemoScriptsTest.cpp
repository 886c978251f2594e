// The demo's page of scripts, reached from the cover by mouse: the title's
// global script data, the page's own variables and procedure, and the click
// scripts of its Sprites, which count clicks and change what is shown.
#include "tools/titlekit/DemoScripts.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using titlekit::DemoRect;
namespace Pages = titlekit::DemoPages;
namespace Demo = titlekit::ScriptDemo;

class DemoScriptsTest : public demotesting::DemoFixture {
protected:
    VZCDisplayObjectBase* Object(int16_t id) {
        VZCPanel* panel = GetTitle()->GetFirstWindow()->FindPanel(1);
        return panel != nullptr ? panel->FindObject(id) : nullptr;
    }
    // A click on the Sprite: its script calls the procedure of its scope.
    void ClickScripted(int16_t id, const DemoRect& rect) {
        ASSERT_NE(Object(id), nullptr);
        ASSERT_NE(Object(id)->GetScope(), nullptr);
        Click(rect);
    }
    std::string Shown(int16_t id) {
        VZCString name;
        EXPECT_EQ(Object(id)->GetStringProperty(24, &name), kPropertyOk);
        return name.Text();
    }
    // The digit the counter shows: its frame, the first for 0.
    int32_t Digit() {
        int32_t frame = 0;
        EXPECT_EQ(Object(Demo::Counter)->GetIntProperty(61, &frame), kPropertyOk);
        return frame - 1;
    }
    int32_t Global(int32_t id) {
        const VZCVariable* v = VZCScopeList::FindVariable(id, -1, -1);
        return v != nullptr ? v->GetNumber(0) : -1;
    }
    // The palette index the screen shows at a client point of the main window.
    uint8_t PixelAt(int x, int y) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        return Backend().FramePixels()[static_cast<size_t>(point.y * Backend().FrameWidth() + point.x)];
    }
};

TEST_F(DemoScriptsTest, ClicksOnTheHeartCountAndChangeThePicturesShown) {
    Click(titlekit::DemoLayout::ScriptsButton());
    ASSERT_EQ(GetTitle()->GetFirstWindow()->GetPageId(), Pages::Scripts);
    // The title's global data was read: the count (variable 1) starts at 0.
    EXPECT_EQ(Global(1), 0);
    EXPECT_EQ(Digit(), 0);
    const DemoRect counter = Demo::CounterPicture();
    const uint8_t zeroPixel = PixelAt(counter[0] + 75, counter[1] + 75);
    for (int click = 1; click <= 3; ++click)
        ClickScripted(Demo::Heart, Demo::HeartPicture());
    EXPECT_EQ(Global(1), 3);
    EXPECT_EQ(Digit(), 3);
    EXPECT_EQ(Shown(Demo::Caption), "say-odd");
    // The picture on the screen changed with it.
    EXPECT_NE(PixelAt(counter[0] + 75, counter[1] + 75), zeroPixel);
    ClickScripted(Demo::Heart, Demo::HeartPicture());
    EXPECT_EQ(Shown(Demo::Caption), "say-even");
    // The counter sets the count back.
    ClickScripted(Demo::Counter, Demo::CounterPicture());
    EXPECT_EQ(Global(1), 0);
    EXPECT_EQ(Digit(), 0);
    EXPECT_EQ(PixelAt(counter[0] + 75, counter[1] + 75), zeroPixel);
}

TEST_F(DemoScriptsTest, ThePagesVariablesLiveWithThePageAndTheTitlesWithTheTitle) {
    Click(titlekit::DemoLayout::ScriptsButton());
    ClickScripted(Demo::Heart, Demo::HeartPicture());
    ClickScripted(Demo::Heart, Demo::HeartPicture());
    VZCWindowObject* window = GetTitle()->GetFirstWindow();
    ASSERT_NE(window->GetPage()->GetScope(), nullptr);
    const int32_t before = VZCScopeList::List().Count();
    // Back to the cover: the page and its pictures go, and their scopes with them.
    Click(titlekit::DemoLayout::BackButton());
    EXPECT_EQ(GetTitle()->GetFirstWindow()->GetPageId(), Pages::Cover);
    EXPECT_EQ(VZCScopeList::List().Count(), before - 3);
    EXPECT_EQ(Global(1), 2);
    // A new visit starts the page's own count again; the title's goes on.
    Click(titlekit::DemoLayout::ScriptsButton());
    ClickScripted(Demo::Heart, Demo::HeartPicture());
    EXPECT_EQ(Global(1), 3);
    EXPECT_EQ(Digit(), 3);
    const VZCVariable* pageClicks = nullptr;
    for (VZCListNode* node = GetTitle()->GetFirstWindow()->GetPage()->GetScope()->Variables().Head(); node != nullptr;
         node = node->m_Next)
        pageClicks = static_cast<const VZCVariable*>(node->m_Element);
    ASSERT_NE(pageClicks, nullptr);
    EXPECT_EQ(pageClicks->GetNumber(0), 1);
}

} // namespace
