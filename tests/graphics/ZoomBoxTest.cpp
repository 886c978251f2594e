#include "graphics/ZoomBox.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCPlayWaveAction.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCTemplateSet.h"
#include "shell/Settings.h"
#include "shell/VZCUserState.h"
#include "platform/Screen.h"
#include "tests/platform/gdi/GdiFixtures.h"
#include "tests/shell/ShellWindowFixture.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sounds the zoom box's PLAYWAVE actions start, as their queue runs them.
std::vector<std::string> g_Sounds;
void NoteSound(VZCSubscription*, intptr_t sender) {
    if (auto* sound = dynamic_cast<VZCPlayWaveAction*>(reinterpret_cast<VZCAction*>(sender)))
        g_Sounds.emplace_back(sound->m_WaveName.Text());
}

std::vector<uint8_t> Screen() {
    const uint8_t* pixels = platform::screen::Pixels();
    return std::vector<uint8_t>(pixels, pixels + platform::screen::Stride() * 484);
}

// Paints the main window with a pattern the outlines would spoil, once the
// windows have painted what they had to.
void PatternScreen() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    HDC dc = GetDC(GetMainWindow());
    for (int y = 0; y < 484; y += 4) {
        HBRUSH brush = CreateSolidBrush(PALETTEINDEX(20 + y % 200));
        const RECT band{0, y, 644, y + 4};
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    ReleaseDC(GetMainWindow(), dc);
}

class ZoomBoxTest : public shelltesting::ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        g_Sounds.clear();
        ASSERT_TRUE(m_Title->MakeActionQueue()); // the sounds' actions are queued
        m_Main = MakeMain();
        ASSERT_NE(m_Main, nullptr);
        m_Title->SetLastMousePoint(VZCPoint(30, 40));
    }
    void TearDown() override {
        if (m_Listener != nullptr)
            UnsubscribeRecord(m_Listener);
        ShellWindowFixture::TearDown();
    }

    // Reads a small title so that the template set gives the data root (the
    // program's folder, C:).
    VZCSubscription* m_Listener = nullptr;

    // Runs what the zoom queued.
    void RunQueue() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    void OpenTitle() {
        NumberTypeIds();
        if (m_Listener == nullptr)
            m_Listener = SubscribeCallbackToActionStart(NoteSound, ActionIds::PLAYWAVE, 0, nullptr);
        m_Typed = true;
        GetContentPath()->Assign("C:\\");
        titlekit::TitleWriter title;
        title.AddString("Title");
        titlekit::TemplateDefinition& main = title.AddTemplate();
        main.pageType = 2;
        main.templateId = 3;
        title.AddStartPage(7);
        m_Setup->Program().Write("vesk2.png", title.Build().bytes);
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        ASSERT_TRUE(m_Title->LoadTitleData());
        ASSERT_NE(m_Title->GetTemplateSet(), nullptr);
    }
    ~ZoomBoxTest() override {
        if (m_Typed)
            FreeTypeTables();
    }

    VZCPoint MainOrigin() {
        POINT origin{0, 0};
        ClientToScreen(GetMainWindow(), &origin);
        return VZCPoint(static_cast<int16_t>(30 + origin.x), static_cast<int16_t>(40 + origin.y));
    }

    shelltesting::RecordingWindow* m_Main = nullptr;
    bool m_Typed = false;
};

TEST(ZoomEffectTest, LookUp) {
    const struct {
        int32_t index;
        int32_t kind;
        const char* prefix;
    } cases[] = {{-4, 0, ""}, {0, 0, ""}, {1, 1, "zm"}, {2, 1, "muttley"}, {3, 0, ""}, {1000, 0, ""}};
    for (const auto& c : cases) {
        int32_t kind = -1;
        const char* prefix = nullptr;
        LookupZoomEffect(c.index, &kind, &prefix);
        EXPECT_EQ(kind, c.kind) << c.index;
        EXPECT_STREQ(prefix, c.prefix) << c.index;
    }
    LookupZoomEffect(1, nullptr, nullptr);
}

// Drawn inverted, every outline is drawn twice: the screen ends as it began,
// in 12 ticks of 50 ms, whichever way the zoom goes.
TEST_F(ZoomBoxTest, TheAnimationLeavesTheScreenAsItFoundIt) {
    for (VZCBool in : {1, 0}) {
        PatternScreen();
        const std::vector<uint8_t> before = Screen();
        const DWORD start = timeGetTime();
        AnimateZoomRect(VZCRect(100, 100, 100, 100), VZCRect(20, 30, 600, 450), in);
        EXPECT_EQ(timeGetTime() - start, 11 * 50u);
        EXPECT_TRUE(Screen() == before) << "zoom in " << in;
    }
}

// A message that posts itself again at once keeps the queue busy for ever;
// the animation still ends after its ticks, and other messages reach their
// windows meanwhile, but not mouse or key messages.
TEST_F(ZoomBoxTest, AMessageStormDoesNotHoldTheAnimation) {
    static int storms = 0;
    static HWND target = nullptr;
    storms = 0;
    target = gditest::MakeWindow("ZoomStorm", 0, 0, 1, 1, nullptr, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 7) {
            ++storms;
            PostMessageA(h, WM_USER + 7, 0, 0);
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    });
    PatternScreen();
    const std::vector<uint8_t> before = Screen();
    PostMessageA(target, WM_USER + 7, 0, 0);
    // A wave-out completion with a click behind it, which the main window
    // would serve with the completion.
    PostMessageA(GetMainWindow(), MM_WOM_DONE, 0, 0);
    PostMessageA(GetMainWindow(), WM_LBUTTONDOWN, 0, 0);
    PostMessageA(GetMainWindow(), WM_KEYDOWN, 'A', 0);
    AnimateZoomRect(VZCRect(10, 10, 10, 10), VZCRect(50, 50, 300, 300), 1);
    EXPECT_GT(storms, 12);
    EXPECT_TRUE(Screen() == before);
    EXPECT_TRUE(m_Main->m_Events.empty());
    EXPECT_TRUE(m_Main->m_Keys.empty());
    DestroyWindow(target);
}

// A quit message ends the animation at once, is put back, and the outlines
// drawn so far are erased.
TEST_F(ZoomBoxTest, AQuitMessageEndsTheAnimationAndStays) {
    PatternScreen();
    const std::vector<uint8_t> before = Screen();
    m_Setup->Backend().QueueCallAt(timeGetTime() + 120, [] { PostQuitMessage(5); });
    const DWORD start = timeGetTime();
    AnimateZoomRect(VZCRect(10, 10, 10, 10), VZCRect(50, 50, 300, 300), 1);
    EXPECT_LT(timeGetTime() - start, 550u);
    EXPECT_TRUE(Screen() == before);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(ZoomBoxTest, ZoomingInAndOutOpensAndClosesTheWindow) {
    OpenTitle();
    m_Setup->Program().Write("nav/zm.wav", "RIFF");
    m_Setup->Program().Write("nav/rzm.wav", "RIFF");
    const struct {
        int32_t index;
        uint32_t time;
        std::vector<std::string> sounds;
    } cases[] = {
        {0, 0, {}},
        {1, 550, {"nav\\zm", "nav\\rzm"}},
        {2, 550, {}}, // no "muttley" files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        g_Sounds.clear();
        VZCPoint point(-1, -1);
        DWORD start = timeGetTime();
        HWND hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), c.index, &point, WS_POPUP);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(timeGetTime() - start, c.time);
        RECT r{};
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.left, 100);
        EXPECT_EQ(r.bottom, 270);
        if (c.index != 0) {
            EXPECT_EQ(point, MainOrigin());
        }
        EXPECT_FALSE(m_Title->IsBusy());
        start = timeGetTime();
        EXPECT_EQ(ZoomBox::ZoomOut(hwnd, c.index, &point), 1);
        EXPECT_EQ(timeGetTime() - start, c.time);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_FALSE(m_Title->IsBusy());
        RunQueue();
        EXPECT_EQ(g_Sounds, c.sounds);
    }
}

TEST_F(ZoomBoxTest, SoundsOffOrMissingFilesKeepQuiet) {
    OpenTitle();
    VZCPoint point;
    HWND hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), 1, &point, WS_POPUP);
    ZoomBox::ZoomOut(hwnd, 1, &point);
    RunQueue();
    EXPECT_TRUE(g_Sounds.empty());
    m_Setup->Program().Write("nav/zm.wav", "RIFF");
    m_Title->SetSoundOff();
    hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), 1, &point, WS_POPUP);
    ZoomBox::ZoomOut(hwnd, 1, &point);
    RunQueue();
    EXPECT_TRUE(g_Sounds.empty());
}

// With effects off the window still opens and closes, silently, at once, and
// the origin is still stored.
TEST_F(ZoomBoxTest, EffectsOffOpenAndCloseAtOnce) {
    OpenTitle();
    m_Setup->Program().Write("nav/zm.wav", "RIFF");
    m_Title->SuppressEffects();
    VZCPoint point;
    const DWORD start = timeGetTime();
    HWND hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), 1, &point, WS_POPUP);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(point, MainOrigin());
    EXPECT_EQ(ZoomBox::ZoomOut(hwnd, 1, &point), 1);
    EXPECT_EQ(timeGetTime() - start, 0u);
    RunQueue();
    EXPECT_TRUE(g_Sounds.empty());
}

TEST_F(ZoomBoxTest, BusyStateIsLeftAsFound) {
    m_Title->BeginBusy();
    VZCPoint point;
    HWND hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), 1, &point, WS_POPUP);
    EXPECT_TRUE(m_Title->IsBusy());
    ZoomBox::ZoomOut(hwnd, 1, &point);
    EXPECT_TRUE(m_Title->IsBusy());
    m_Title->EndBusy();
}

TEST_F(ZoomBoxTest, ClosingAWindowThatIsGoneDrawsNothing) {
    VZCPoint point;
    HWND hwnd = ZoomBox::ZoomIn("", 100, 120, 200, 150, GetMainWindow(), 0, &point, WS_POPUP);
    DestroyWindow(hwnd);
    PatternScreen();
    const std::vector<uint8_t> before = Screen();
    const DWORD start = timeGetTime();
    EXPECT_EQ(ZoomBox::ZoomOut(hwnd, 1, &point), 0);
    EXPECT_EQ(ZoomBox::ZoomOut(nullptr, 1, &point), 0);
    EXPECT_EQ(timeGetTime() - start, 0u);
    EXPECT_TRUE(Screen() == before);
    EXPECT_FALSE(m_Title->IsBusy());
}

// The parent closes while the outline grows: no window is made over it.
TEST_F(ZoomBoxTest, NoWindowOverAParentThatWentAway) {
    HWND parent = CreateObjectWindow("VZOrvik", [] {
        VZCWindowParams p;
        p.m_Width = 50;
        p.m_Height = 50;
        p.m_Style = WS_POPUP;
        return p;
    }());
    ASSERT_NE(parent, nullptr);
    m_Setup->Backend().QueueCallAt(timeGetTime() + 100, [parent] { DestroyWindow(parent); });
    VZCPoint point;
    EXPECT_EQ(ZoomBox::ZoomIn("", 100, 120, 200, 150, parent, 1, &point, WS_POPUP), nullptr);
    EXPECT_FALSE(m_Title->IsBusy());
}

} // namespace
