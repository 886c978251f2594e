/*
 * Tests how a window object routes mouse, key and focus input to the panels of its attached page,
 * and how the title keeps window lists and a busy count. The fixture attaches one page with two
 * recording panels to a window whose caption is 20 high. Each panel appends a word for every
 * handler call, so each test compares the event list to what it expects. m_Title and Backend()
 * come from ShellWindowFixture.
 */
#include "objects/VZCDisplayObject.h"
#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace shelltesting;

// A window object with a caption strip above its panels.
class CaptionedWindow : public VZCWindowObject {
public:
    // A caption height of 20 shifts every window point up by 20 before panel hit tests, so window
    // (50, 30) becomes panel point (50, 10).
    int32_t GetCaptionHeight() override { return 20; }
};

// A panel that notes what it gets.
class NotingPanel : public VZCPanel {
public:
    VZCBool OnMouseDown(const VZCPoint&) override { return Note("down"); }
    VZCBool OnMouseUp(const VZCPoint&) override { return Note("up"); }
    VZCBool OnMouseMove(const VZCPoint&) override { return Note("move"); }
    VZCBool OnMouseEnter() override { return Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnKey(const VZCKeyMessage&) override { Note("key"); }
    // Every handler returns 1 through here, so each recorded event also reports itself as handled.
    VZCBool Note(const char* what) {
        m_Events.push_back(what);
        return 1;
    }
    std::vector<std::string> m_Events;
};

class VZCWindowObjectTest : public ShellWindowFixture {
protected:
    // Two panels side by side: (0,0)-(100,100) and (100,0)-(200,100).
    void SetUp() override {
        ShellWindowFixture::SetUp();
        auto* page = new VZCPage();
        m_Left = new NotingPanel();
        m_Left->m_Rect.Set(0, 0, 100, 100);
        m_Right = new NotingPanel();
        m_Right->m_Rect.Set(100, 0, 200, 100);
        page->m_Panels.Add(m_Left);
        page->m_Panels.Add(m_Right);
        // The panels now belong to the page, so m_Left and m_Right are pointers the fixture never
        // deletes; only the pointer AttachPage returns is deleted.
        delete m_Window.AttachPage(page);
    }

    CaptionedWindow m_Window;
    NotingPanel* m_Left = nullptr;
    NotingPanel* m_Right = nullptr;
};

TEST_F(VZCWindowObjectTest, PointsOnTheCaptionStripReachNoPanel) {
    m_Window.OnButtonDown(VZCPoint(50, 10)); // y 10 - 20 is above every panel
    m_Window.OnButtonDown(VZCPoint(50, 30)); // panel point (50, 10)
    // x 150 falls in the right panel's 100 to 200 span, and y 99 is still inside its 100-high
    // rectangle.
    m_Window.OnButtonUp(VZCPoint(150, 119)); // panel point (150, 99)
    EXPECT_EQ(m_Left->m_Events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(m_Right->m_Events, (std::vector<std::string>{"up"}));
    // Attaching the page is what gives each panel its owner window.
    EXPECT_EQ(m_Left->OwnerWindow(), &m_Window);
}

TEST_F(VZCWindowObjectTest, MovingBetweenPanelsGivesOneLeaveAndOneEnter) {
    m_Window.OnMouseMove(VZCPoint(10, 30));
    m_Window.OnMouseMove(VZCPoint(20, 30));
    m_Window.OnMouseMove(VZCPoint(110, 30));
    // Window (500, 30) hits no panel, so no panel gets an event here.
    m_Window.OnMouseMove(VZCPoint(500, 30)); // off every panel: the hover panel stays
    EXPECT_EQ(m_Window.GetHoverPanel(), m_Right);
    // The window's own leave is passed on as "leave" to the panel under the mouse and then clears
    // the hover panel.
    m_Window.OnMouseLeave();
    EXPECT_EQ(m_Window.GetHoverPanel(), nullptr);
    EXPECT_EQ(m_Left->m_Events, (std::vector<std::string>{"enter", "move", "move", "leave"}));
    EXPECT_EQ(m_Right->m_Events, (std::vector<std::string>{"enter", "move", "leave"}));
}

TEST_F(VZCWindowObjectTest, ACapturePanelGetsEveryButtonAndMoveWherever) {
    // Setting a capture panel also makes the window the title's capture object.
    m_Window.SetCapturePanel(m_Left);
    EXPECT_EQ(m_Title->GetCaptureObject(), &m_Window);
    m_Window.OnButtonDown(VZCPoint(150, 30));
    m_Window.OnMouseMove(VZCPoint(900, 900));
    m_Window.OnButtonUp(VZCPoint(150, 30));
    EXPECT_EQ(m_Left->m_Events, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_TRUE(m_Right->m_Events.empty());
    // Releasing capture at the title also clears the window's capture panel.
    m_Title->ReleaseCaptureObject();
    EXPECT_EQ(m_Window.GetCapturePanel(), nullptr);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
}

// A display object that can hold the keyboard focus.
class Focusable : public VZCDisplayObject {
public:
    VZCBool CanHoldFocus() override { return 1; }
    void OnFocusLost() override { ++m_Lost; }
    VZCBool OnKey(const VZCKeyMessage&) override {
        ++m_Keys;
        return 1;
    }
    int m_Lost = 0;
    int m_Keys = 0;
};

TEST_F(VZCWindowObjectTest, KeysGoToTheFocusObjectAndAGoneObjectLeavesTheFocus) {
    VZCKeyMessage key;
    // With no focus object, a key goes to every panel of the page.
    m_Window.OnKey(key);
    EXPECT_EQ(m_Left->m_Events, (std::vector<std::string>{"key"}));
    EXPECT_EQ(m_Right->m_Events, (std::vector<std::string>{"key"}));

    Focusable first;
    auto* second = new Focusable();
    m_Window.SetFocusObject(&first);
    m_Window.OnKey(key);
    EXPECT_EQ(first.m_Keys, 1);
    m_Window.SetFocusObject(second);
    EXPECT_EQ(first.m_Lost, 1);
    EXPECT_EQ(m_Window.GetFocusObject(), second);
    // Deleting the focused object clears the window's focus, so no pointer to it is left.
    delete second;
    EXPECT_EQ(m_Window.GetFocusObject(), nullptr);
    m_Window.OnKey(key); // back to the panels, nothing dangling
    EXPECT_EQ(m_Left->m_Events.size(), 2u);
}

TEST_F(VZCWindowObjectTest, ClosingChildrenKeepsChildWindowsInTheClosedList) {
    auto* parent = new VZCWindowObject();
    auto* kept = new VZCWindowObject();
    auto* closed = new VZCWindowObject();
    VZCWindowList& windows = m_Title->GetWindowList();
    windows.Append(parent);
    windows.Append(kept);
    windows.Append(closed);
    kept->SetParent(parent);
    closed->SetParent(parent);
    parent->AppendChild(kept);
    parent->AppendChild(closed);
    kept->SetChildWindowMark(1);
    // Only the child marked with 1 survives: it goes to the closed list and stays a known window,
    // while the other child is removed and deleted.
    parent->CloseChildren(1);
    EXPECT_TRUE(m_Title->GetClosedWindowList().Contains(kept));
    EXPECT_TRUE(m_Title->HasWindow(kept));
    EXPECT_FALSE(m_Title->HasWindow(closed)); // removed and deleted
    EXPECT_FALSE(parent->HasChild(kept));
    // Removing the parent leaves no link to it behind.
    windows.Remove(parent);
    EXPECT_EQ(kept->GetParent(), nullptr);
    // Only kept is left, because parent was removed and closed was deleted.
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(VZCWindowObjectTest, TheBusyStateIsCountedAndStampedOnlyAtItsEdges) {
    platform::HeadlessBackend& backend = Backend();
    backend.SetNow(100);
    m_Title->BeginBusy();
    backend.SetNow(200);
    // The push at tick 200 comes while the title is already busy, so the start tick stays at 100.
    EXPECT_EQ(m_Title->PushBusy(), 3);
    m_Title->EndBusy();
    EXPECT_TRUE(m_Title->IsBusy());
    EXPECT_EQ(m_Title->GetBusyStartTick(), 100u);
    backend.SetNow(300);
    // This pop takes the count to 0, and only that edge stamps the end tick.
    EXPECT_EQ(m_Title->PopBusy(), 0);
    EXPECT_EQ(m_Title->GetBusyEndTick(), 300u);
    EXPECT_EQ(m_Title->PopBusy(), 0); // never below 0
}

} // namespace
