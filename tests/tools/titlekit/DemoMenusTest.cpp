// The demo's Menus page, started as the program starts it and walked by
// mouse and keys: its menu bar, the submenu of the topics that opens beside
// it, the roll-over areas of the topics' pictures and the page's pop-up menu.
#include "tools/titlekit/DemoMenus.h"

#include "objects/VZCMenuItem.h"
#include "pages/VZCPanel.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using titlekit::DemoRect;
namespace Pages = titlekit::DemoPages;
namespace Menus = titlekit::MenuDemo;

class DemoMenusTest : public demotesting::DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(Menus::MenusButton());
    }

    // The screen point of a client point of a window.
    static POINT ScreenPoint(int x, int y, HWND window = GetMainWindow()) {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }
    // A line of an input script at the middle of a rectangle of a window's client area.
    static std::string At(const char* command, const DemoRect& r, HWND window) {
        const POINT p = ScreenPoint((r[0] + r[2]) / 2, (r[1] + r[3]) / 2, window);
        return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    static std::string ClickAt(const DemoRect& r, HWND window = GetMainWindow()) { return At("click", r, window); }
    static std::string MoveTo(const DemoRect& r, HWND window = GetMainWindow()) { return At("move", r, window); }
    static VZCWindowObject* Submenu() { return GetTitle()->FindWindowByPageId(Pages::TopicsMenu); }
    static int32_t PageShown() { return GetTitle()->GetFirstWindow()->GetPageId(); }
    static VZCMenuItem* BarItem(int i) {
        VZCPanel* panel = GetTitle()->GetFirstWindow()->FindPanel(1);
        return panel != nullptr ? dynamic_cast<VZCMenuItem*>(panel->FindObject(61 + i)) : nullptr;
    }
};

bool operator==(const titlekit::Rgb& a, const titlekit::Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The roll-over's frame: (0, 0, 212) as the 256-colour screen shows it.
struct FrameBlue {};
bool operator==(const titlekit::Rgb& a, FrameBlue) { return a.red == 0 && a.green == 0 && a.blue >= 192; }

const titlekit::Rgb kBar{0, 51, 153}, kRolled{51, 102, 204}, kWhite{255, 255, 255};
const FrameBlue kFrame;

TEST_F(DemoMenusTest, TheBarLaysOutItsItemsAndTheItemOfThePageShownIsDisabled) {
    ASSERT_EQ(PageShown(), Pages::Menus);
    for (int i = 0; i < Menus::ItemCount; ++i) {
        SCOPED_TRACE(i);
        VZCMenuItem* item = BarItem(i);
        ASSERT_NE(item, nullptr);
        const DemoRect r = Menus::Item(i);
        EXPECT_EQ(item->GetRect(), VZCRect(r[0], r[1], r[2], r[3]));
        EXPECT_EQ(item->m_Enabled, i == 2 ? 0 : 1) << "Menus leads to the page shown";
        EXPECT_EQ(item->m_HasSubmenu, i == 0 ? 1 : 0);
    }
    // The marker beside Topics: its arrow's white edge, on the panel's blue.
    const DemoRect topics = Menus::Item(0);
    EXPECT_TRUE(ColourAt(ScreenPoint(topics[2] + 4, (topics[1] + topics[3]) / 2)) == kWhite);
    EXPECT_FALSE(ColourAt(ScreenPoint(topics[2] + 4, (topics[1] + topics[3]) / 2 + 20 + 21)) == kWhite)
        << "no marker beside Contents";

    // The disabled item ignores the mouse: it neither lights up nor goes anywhere.
    const DemoRect menus = Menus::Item(2);
    Input(MoveTo(menus), 300);
    EXPECT_TRUE(ColourAt(ScreenPoint(menus[0] + 3, menus[1] + 3)) == kBar);
    Input(ClickAt(menus), 2000);
    EXPECT_EQ(PageShown(), Pages::Menus);
    EXPECT_EQ(BarItem(2)->m_Pressed, 0);
}

TEST_F(DemoMenusTest, RestingOnTopicsOpensItsSubmenuBesideItAndATopicIsChosenThere) {
    const DemoRect topics = Menus::Item(0);
    // Less than a second on it and away: no submenu.
    Input(MoveTo(topics), 600);
    EXPECT_TRUE(ColourAt(ScreenPoint(topics[0] + 3, topics[1] + 3)) == kRolled);
    Input(MoveTo(Menus::Item(3)), 1500);
    EXPECT_EQ(Submenu(), nullptr);
    EXPECT_TRUE(ColourAt(ScreenPoint(topics[0] + 3, topics[1] + 3)) == kBar);

    // A second and it opens, 23 pixels right of the item and 10 above it.
    Input(MoveTo(topics), 1500);
    VZCWindowObject* submenu = Submenu();
    ASSERT_NE(submenu, nullptr);
    RECT frame{};
    GetWindowRect(submenu->GetHwnd(), &frame);
    const POINT expected = ScreenPoint(topics[2] + 23, topics[1] - 10);
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
    EXPECT_EQ(frame.right - frame.left, Menus::SubmenuWidth);

    // Onto another item of the bar: the submenu closes.
    Input(MoveTo(Menus::Item(1)), 500);
    EXPECT_EQ(Submenu(), nullptr);

    // A click on Topics opens it at once; a topic there goes to its page.
    Input(ClickAt(topics), 300);
    submenu = Submenu();
    ASSERT_NE(submenu, nullptr);
    const DemoRect heart = Menus::SubmenuItem(1);
    Input(MoveTo(heart, submenu->GetHwnd()), 300);
    POINT lit = ScreenPoint(heart[0] + 3, heart[1] + 3, submenu->GetHwnd());
    EXPECT_TRUE(ColourAt(lit) == kRolled);
    Input(ClickAt(heart, submenu->GetHwnd()), 2500);
    EXPECT_EQ(PageShown(), Pages::Topic(1));
    EXPECT_EQ(Submenu(), nullptr);
    EXPECT_EQ(GetTitle()->GetWindowCount(), 1);
}

TEST_F(DemoMenusTest, TheBarsItemsGoToTheirPagesAndHelpSaysItCannotOpen) {
    Input(ClickAt(Menus::Item(3)), 500);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find("vesk.hlp"), std::string::npos);
    m_Boxes.clear();
    EXPECT_EQ(PageShown(), Pages::Menus);
    Input(ClickAt(Menus::Item(1)), 2500);
    EXPECT_EQ(PageShown(), Pages::Contents);
}

TEST_F(DemoMenusTest, ARollOverFramesItsPictureAndOpensItsTopic) {
    const DemoRect roll = Menus::Roll(2);
    const POINT edge = ScreenPoint(roll[0], (roll[1] + roll[3]) / 2);
    EXPECT_FALSE(ColourAt(edge) == kFrame);
    Input(MoveTo(roll), 300);
    EXPECT_TRUE(ColourAt(edge) == kFrame);
    Input(MoveTo(Menus::Roll(3)), 300);
    EXPECT_FALSE(ColourAt(edge) == kFrame);
    EXPECT_TRUE(ColourAt(ScreenPoint(Menus::Roll(3)[0], (roll[1] + roll[3]) / 2)) == kFrame);
    Input(ClickAt(roll), 2500);
    EXPECT_EQ(PageShown(), Pages::Topic(2));
}

TEST_F(DemoMenusTest, ThePageMenuPopsUpAtItsPointAndAnswersTheKeys) {
    HWND shown = nullptr;
    RECT frame{};
    Backend().QueueCallAt(Backend().Now() + 500, [&] {
        shown = FindWindowA("#32768", nullptr);
        GetWindowRect(shown, &frame);
    });
    Input(ClickAt(Menus::PageMenuButton()) + "wait 600\nkey DOWN\nkey DOWN\nkey RETURN\n", 1000);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(IsWindow(shown));
    RECT window{};
    GetWindowRect(GetMainWindow(), &window);
    EXPECT_EQ(frame.left, window.left + Menus::PageMenuX + 1);
    EXPECT_EQ(frame.top, window.top + Menus::PageMenuY + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(PageShown(), Pages::Menus);
}

} // namespace
