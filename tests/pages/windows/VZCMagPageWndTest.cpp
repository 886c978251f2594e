// The magnifier window where its parts are missing: no scrolled panel below
// it, no scrolling bitmap in its own page and no system view. It still opens
// and closes as a window, a picture named to it does nothing, its layout and
// its drag do nothing, and the user state follows it.
//
// Dragged over the overview's big panel: held at its limits past the
// panel's edges while the panel scrolls by the rest, a content smaller than
// the panel, and the drag's pump, which may close the magnifier or enter the
// drag again. Its opening events come once it is made.
#include "pages/windows/VZCMagPageWnd.h"

#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCSubscription.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/objects/OverviewFixture.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tools/titlekit/OverviewRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pagewindowtesting;

constexpr int32_t kLensPage = 3, kPopupPage = 4;

class VZCMagPageWndTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        titlekit::TitleWriter title = titlekit::OnePageTitle();
        titlekit::TemplateDefinition& lens =
            AddSizedPage(title, kLensPage, titlekit::kMagPageType, 120, 90, 12);
        lens.panels.front().panelType = titlekit::kScrollPanelType;
        AddSizedPage(title, kPopupPage, 1, 100, 50, 12);
        ASSERT_TRUE(Open(title));
    }
    // The magnifier opened; null when it did not open.
    VZCMagPageWnd* OpenLens() {
        if (!m_Title->OpenPage(kLensPage, 0, 0))
            return nullptr;
        return dynamic_cast<VZCMagPageWnd*>(m_Title->FindWindowByPageId(kLensPage));
    }
};

TEST_F(VZCMagPageWndTest, WithoutItsPartsItStillOpensAndCloses) {
    ASSERT_EQ(m_Title->GetUserState()->GetSystemView(), nullptr);
    VZCMagPageWnd* lens = OpenLens();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetMagnifier(), lens);
    EXPECT_EQ(lens->ScrolledPanel(), nullptr);
    EXPECT_NE(lens->OwnPanel(), nullptr);
    EXPECT_EQ(lens->Target(), nullptr);
    // Naming a picture does nothing, and the message still answers 1.
    EXPECT_FALSE(lens->FindTargetObject("bones", 1));
    VZCScriptMessage message;
    message.m_Text = "bones";
    EXPECT_TRUE(lens->ReceiveMessage(&message));
    lens->LayoutView(1);

    RunActions({titlekit::ClosePageAction(kLensPage)});
    EXPECT_EQ(m_Title->FindWindowByPageId(kLensPage), nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetMagnifier(), nullptr);
}

TEST_F(VZCMagPageWndTest, WithoutItsPartsADragMovesNothing) {
    VZCMagPageWnd* lens = OpenLens();
    ASSERT_NE(lens, nullptr);
    RECT before{};
    GetWindowRect(lens->GetHwnd(), &before);
    lens->OnButtonDown(VZCPoint(30, 30));
    EXPECT_TRUE(lens->IsDragging());
    POINT cursor{70, 50};
    ClientToScreen(lens->GetHwnd(), &cursor);
    PointerTo(cursor);
    lens->OnMouseMove(VZCPoint(70, 50));
    RECT after{};
    GetWindowRect(lens->GetHwnd(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    lens->OnButtonUp(VZCPoint(70, 50));
    EXPECT_FALSE(lens->IsDragging());
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
}

// A press on the lens, or on its caption, starts a drag that holds the
// mouse while the magnifier is the topmost window; under another window
// neither press drags it.
TEST_F(VZCMagPageWndTest, APressOnTheLensOrItsCaptionDragsItOnTopOnly) {
    VZCMagPageWnd* lens = OpenLens();
    ASSERT_NE(lens, nullptr);
    RECT frame{};
    GetWindowRect(lens->GetHwnd(), &frame);
    const struct {
        const char* what;
        std::function<void()> press;
    } presses[] = {
        {"the lens", [&] { lens->OnButtonDown(VZCPoint(40, 40)); }},
        {"the caption",
         [&] {
             PointerTo(POINT{frame.left + 60, frame.top + 4});
             lens->OnCaptionClick();
         }},
    };
    for (bool onTop : {true, false}) {
        if (!onTop) {
            ASSERT_TRUE(m_Title->OpenPage(kPopupPage, 0, 0));
        }
        for (const auto& press : presses) {
            SCOPED_TRACE(std::string(press.what) + (onTop ? " on top" : " under another window"));
            press.press();
            EXPECT_EQ(lens->IsDragging(), onTop);
            EXPECT_EQ(m_Title->GetCaptureObject() == lens, onTop);
            EXPECT_EQ(GetCapture() == lens->GetHwnd(), onTop);
            if (onTop) {
                lens->OnButtonUp(VZCPoint(40, 40));
                EXPECT_FALSE(lens->IsDragging());
                EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
            }
        }
    }
}

// ---- dragged over the overview's big panel ----

constexpr int16_t kLensWidth = 120, kLensHeight = 90, kLensCaption = 12;

class MagnifierDragTest : public objecttesting::OverviewFixture {
protected:
    // The overview's page with the lens opened over it, its top-left at
    // (20, 20) of the main window's client area; the big panel lies at (0,
    // 0), 300 x 200.
    void OpenLens() {
        titlekit::TemplateDefinition& lens =
            AddSizedPage(m_Writer, kLensPage, titlekit::kMagPageType, kLensWidth, kLensHeight, kLensCaption);
        lens.panels.front().panelType = titlekit::kScrollPanelType;
        lens.centred = 0;
        lens.position = std::pair<int16_t, int16_t>{20, 20};
        ASSERT_TRUE(OpenOverview());
        ASSERT_TRUE(m_Title->OpenPage(kLensPage, 0, 0));
        m_Lens = dynamic_cast<VZCMagPageWnd*>(m_Title->FindWindowByPageId(kLensPage));
        ASSERT_NE(m_Lens, nullptr);
        ASSERT_EQ(m_Lens->ScrolledPanel(), m_Scrolled);
        ASSERT_EQ(LensAt().x, 20);
        ASSERT_EQ(LensAt().y, 20);
    }
    // A press on the lens at its client point starts the drag there.
    void Press(int x, int y) {
        m_Lens->OnButtonDown(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
        ASSERT_TRUE(m_Lens->IsDragging());
        m_Start = POINT{x, y};
    }
    // The lens's top-left in the main window's client area.
    POINT LensAt() const {
        RECT frame{};
        GetWindowRect(m_Lens->GetHwnd(), &frame);
        POINT at{frame.left, frame.top};
        ScreenToClient(GetMainWindow(), &at);
        return at;
    }
    // The pointer moves to where the drag takes the lens's top-left to (x,
    // y) of the main window's client area, and the messages are handled.
    void DragTo(int x, int y) {
        const POINT at = LensAt();
        POINT cursor{m_Start.x + x - at.x, m_Start.y + y - at.y};
        ClientToScreen(m_Lens->GetHwnd(), &cursor);
        PointerTo(cursor);
    }

    VZCMagPageWnd* m_Lens = nullptr;
    POINT m_Start{};
};

// The lens's edges may pass the big panel's by 13 (left, right), 40 (top)
// and 18 (bottom); pushed further it stops there and the panel scrolls by
// the rest, never below its origin nor past its content.
TEST_F(MagnifierDragTest, PushedPastThePanelsEdgesItStopsAndThePanelScrolls) {
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    m_Scrolled->SetScroll(VZCPoint(15, 100));
    ASSERT_NO_FATAL_FAILURE(Press(100, 60));
    const struct {
        const char* why;
        int x, y;       // where the drag would take the lens
        POINT at;       // where it goes
        VZCPoint origin; // the big panel's scroll origin then
    } cases[] = {
        {"within the limits", 40, 30, {40, 30}, {15, 100}},
        {"20 past the left limit: the panel goes back to its origin, not below", -33, 30, {-13, 30}, {0, 100}},
        {"10 past the top limit", -13, -50, {-13, -40}, {0, 90}},
        {"5 past the right limit", 198, -40, {193, -40}, {5, 90}},
        {"30 past the bottom limit", 193, 146, {193, 116}, {5, 120}},
        {"back within the limits", 100, 50, {100, 50}, {5, 120}},
        {"past the left and the top at once", -23, -45, {-13, -40}, {0, 115}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DragTo(c.x, c.y);
        const POINT at = LensAt();
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
        EXPECT_EQ(m_Scrolled->GetOrigin(), c.origin);
    }
    m_Lens->OnButtonUp(VZCPoint(static_cast<int16_t>(m_Start.x), static_cast<int16_t>(m_Start.y)));
    EXPECT_FALSE(m_Lens->IsDragging());
}

// Each tick of the lens's timer starts the next: one timer at a time.
TEST_F(MagnifierDragTest, TheLensKeepsOneTimerFromTickToTick) {
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    EXPECT_EQ(TimersOf(m_Lens), 1);
    Run(350);
    EXPECT_EQ(TimersOf(m_Lens), 1);
    ASSERT_NO_FATAL_FAILURE(Press(100, 60));
    Run(350);
    EXPECT_EQ(TimersOf(m_Lens), 1);
    m_Lens->OnButtonUp(VZCPoint(static_cast<int16_t>(m_Start.x), static_cast<int16_t>(m_Start.y)));
}

// Notes each opening event with how many timers tick for its sender then.
class OpeningListener : public VZCEntity {
public:
    struct Heard {
        std::string event;
        const void* sender;
        int timers;
        bool operator==(const Heard&) const = default;
        friend void PrintTo(const Heard& heard, std::ostream* out) {
            *out << heard.event << " (" << heard.timers << " timers)";
        }
    };
    OpeningListener() {
        for (const auto& [id, name] : Names())
            SubscribeToEvent1(this, id, 0, nullptr);
    }
    ~OpeningListener() override { RemoveSubscriber(this); }
    void OnNotify(VZCSubscription* record, intptr_t sender) override {
        int timers = 0;
        for (int32_t id = 0; id < VZCTitle::kTimerCount; ++id)
            timers += static_cast<const void*>(GetTitle()->GetTimerTarget(id)) == reinterpret_cast<const void*>(sender);
        for (const auto& [id, name] : Names())
            if (id.Value() == record->m_Id)
                m_Heard.push_back({name, reinterpret_cast<const void*>(sender), timers});
    }
    std::vector<Heard> m_Heard;

private:
    static std::vector<std::pair<VZCEventId, std::string>> Names() {
        return {{EventIds::on_load, "load"}, {EventIds::on_preopen, "preopen"}, {EventIds::on_open, "open"}};
    }
};

// The lens is made whole (its timer running) before on_preopen and on_open,
// which come after on_load.
TEST_F(MagnifierDragTest, TheLensIsMadeBeforeItsOpeningEvents) {
    OpeningListener listener;
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    std::vector<OpeningListener::Heard> fromLens;
    for (const OpeningListener::Heard& heard : listener.m_Heard)
        if (heard.sender == m_Lens)
            fromLens.push_back(heard);
    const std::vector<OpeningListener::Heard> expected = {
        {"load", m_Lens, 0}, {"preopen", m_Lens, 1}, {"open", m_Lens, 1}};
    EXPECT_EQ(fromLens, expected);
}

// Content smaller than the big panel: every step sets the panel's offset to
// the content's size less the panel's, which is negative.
TEST_F(MagnifierDragTest, OverContentSmallerThanThePanelEveryStepSetsANegativeOffset) {
    m_Body = PictureFile("small", 100, 80, imagewriters::Bytes(100 * 80, 50));
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    ASSERT_NO_FATAL_FAILURE(Press(100, 60));
    for (const POINT to : {POINT{40, 30}, POINT{60, 40}}) {
        SCOPED_TRACE(to.x);
        m_Scrolled->SetScroll(VZCPoint(0, 0));
        DragTo(to.x, to.y);
        EXPECT_EQ(LensAt().x, to.x);
        EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(100 - 300, 80 - 200));
    }
}

// A message the drag's pump handles closes the lens: the drag ends there,
// with nothing of the lens left behind (no capture, no user-state pointer).
TEST_F(MagnifierDragTest, ClosedByAMessageItsPumpHandlesTheDragEnds) {
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    ASSERT_NO_FATAL_FAILURE(Press(100, 60));
    ASSERT_EQ(m_Title->GetCaptureObject(), m_Lens);
    VZCActionList list;
    ASSERT_TRUE(ReadActions(list, {titlekit::ClosePageAction(kLensPage)}, m_Title->GetFirstWindow()));
    ASSERT_TRUE(list.GetAt(0)->Invoke()); // queued: the pump runs it
    ASSERT_NE(m_Title->FindWindowByPageId(kLensPage), nullptr);
    VZCMagPageWnd* lens = m_Lens;
    m_Lens = nullptr;
    lens->OnMouseMove(VZCPoint(110, 70));
    EXPECT_EQ(m_Title->FindWindowByPageId(kLensPage), nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetMagnifier(), nullptr);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The title goes on: a tick and a move reach no lens.
    Run(250);
    Move(50, 50);
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(0, 0));
}

// Each message the drag's pump handles may step the drag again from inside
// itself; ten steps deep, a further one is refused and reported, and once
// they have all returned a step moves the lens again.
HWND g_Reentry = nullptr;
VZCMagPageWnd* g_ReenteredLens = nullptr;
constexpr UINT kStepAgain = WM_USER + 0x77;

LRESULT CALLBACK StepAgain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStepAgain && g_ReenteredLens != nullptr) {
        g_ReenteredLens->OnMouseMove(VZCPoint(0, 0));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(MagnifierDragTest, TheDragStepsTenDeepAtMost) {
    ASSERT_NO_FATAL_FAILURE(OpenLens());
    ASSERT_NO_FATAL_FAILURE(Press(100, 60));
    WNDCLASSA wc{};
    wc.lpfnWndProc = StepAgain;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StepAgain";
    ASSERT_NE(RegisterClassA(&wc), 0);
    g_Reentry = CreateWindowExA(0, "StepAgain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(g_Reentry, nullptr);
    g_ReenteredLens = m_Lens;
    for (int i = 0; i < 14; ++i)
        PostMessageA(g_Reentry, kStepAgain, 0, 0);
    m_Lens->OnMouseMove(VZCPoint(0, 0));
    g_ReenteredLens = nullptr;
    const std::string log = Log();
    EXPECT_NE(log.find("went too deep"), std::string::npos) << log;
    MSG left{};
    EXPECT_FALSE(PeekMessageA(&left, g_Reentry, 0, 0, PM_NOREMOVE)) << "every message was handled";
    DestroyWindow(g_Reentry);
    UnregisterClassA("StepAgain", wc.hInstance);
    // Every step has returned: the next one moves the lens.
    DragTo(60, 40);
    EXPECT_EQ(LensAt().x, 60);
    EXPECT_EQ(LensAt().y, 40);
}

} // namespace
