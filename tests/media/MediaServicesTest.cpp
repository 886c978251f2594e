/*
 * Tests the media services at the platform's edge. The wave-done pump must dispatch only
 * MM_WOM_DONE messages and leave the rest of the queue in order. An allocation failure must free
 * the emergency reserve and ask through a retry/cancel box, both when called directly and when
 * reached from operator new. A media clip keeps a counted list of users, and a PICS player with no
 * animation rests at its end. The recording window procedure notes messages into whatever vector
 * g_Dispatched points at.
 */
#include "media/MediaServices.h"

#include "foundation/ErrorReporter.h"
#include "media/VZCMediaClip.h"
#include "media/VZCPicsPlayer.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

// Set only while the pump test runs, so messages to other windows go unrecorded.
std::vector<UINT>* g_Dispatched = nullptr;

LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The threshold WM_USER - 0x100 lets both MM_WOM_DONE and WM_USER through. WM_USER's absence
    // from the record therefore shows the pump skipped it rather than dispatching it.
    if (g_Dispatched != nullptr && msg >= WM_USER - 0x100)
        g_Dispatched->push_back(msg);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(MediaServicesTest, OnlyWaveCompletionsArePumped) {
    platform::ResetForTesting();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recording;
    wc.lpszClassName = "WaveTest";
    ASSERT_TRUE(RegisterClassA(&wc));
    const HWND w = CreateWindowExA(0, "WaveTest", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::vector<UINT> dispatched;
    g_Dispatched = &dispatched;
    // A WM_USER sits between two completions and a quit is posted last, so the test can check both
    // what was dispatched and what stayed queued.
    PostMessageA(w, MM_WOM_DONE, 1, 0);
    PostMessageA(w, WM_USER, 0, 0);
    PostMessageA(w, MM_WOM_DONE, 2, 0);
    PostQuitMessage(0);
    PumpWaveDoneMessages();
    EXPECT_EQ(dispatched, (std::vector<UINT>{MM_WOM_DONE, MM_WOM_DONE}));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER)); // the rest waits in order
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // WM_QUIT comes back only after the posted messages, so the pump left the quit flag in place.
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    g_Dispatched = nullptr;
}

TEST(MediaServicesTest, AFailedAllocationFreesTheReserveAndAsks) {
    EngineSetup engine;
    // The reserve is made first, so the first failure has something to free before it asks.
    ReserveEmergencyMemory();
    EXPECT_TRUE(HasEmergencyMemory());
    engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
    // A cancel answer gives 0, and the reserve is already gone.
    EXPECT_EQ(OnAllocationFailure(64), 0);
    EXPECT_FALSE(HasEmergencyMemory());
    engine.Backend().QueueMessageBoxAnswer(kAnswerRetry);
    // A retry answer gives 1; both calls showed a box.
    EXPECT_EQ(OnAllocationFailure(64), 1);
    ASSERT_EQ(engine.Backend().ShownBoxes().size(), 2u);
    EXPECT_EQ(engine.Backend().ShownBoxes()[0].buttons, platform::MessageBoxButtons::RetryCancel);
    // rfind at position 0 checks that the text begins with the code prefix.
    EXPECT_EQ(engine.Backend().ShownBoxes()[0].text.rfind("[1063]: ", 0), 0u);
    // Clears the global new handler so the next test starts without one.
    std::set_new_handler(nullptr);
}

TEST(MediaServicesTest, TheAllocatorAsksBeforeAnAllocationFails) {
    if (kUnderSanitizers)
        GTEST_SKIP() << "the sanitizers' allocator stops the program on an impossible size";
    EngineSetup engine;
    ReserveEmergencyMemory();
    engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
    // 2^62 bytes cannot be had, so operator new turns to the handler. The handler shows one box,
    // and the cancel answer makes the nothrow form return null.
    char* huge = new (std::nothrow) char[size_t(1) << 62];
    EXPECT_EQ(huge, nullptr);
    EXPECT_EQ(engine.Backend().ShownBoxes().size(), 1u);
    std::set_new_handler(nullptr);
}

// A wave clip whose Load and OnWaveDone succeed, so the base class's user list is tested alone.
class Clip : public VZCMediaClip {
public:
    Clip() : VZCMediaClip(kKindWave) {}
    VZCBool Load(VZCAction*) override { return 1; }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 1; }
};

TEST(VZCMediaClipTest, UsersComeAndGoOneAcquisitionAtATime) {
    Clip clip;
    // The two addresses stand for two users; the test only compares them.
    auto* a = reinterpret_cast<VZCAction*>(0x1000);
    auto* b = reinterpret_cast<VZCAction*>(0x2000);
    EXPECT_EQ(clip.HasUsers(), 0);
    EXPECT_EQ(clip.AddUser(a), 0); // no list before Init
    ASSERT_EQ(clip.Init("nav\\trns1", -1), 1);
    EXPECT_STREQ(clip.GetName().Text(), "nav\\trns1");
    EXPECT_EQ(clip.GetOwnerValue(), -1);
    clip.AddUser(a);
    clip.AddUser(b);
    // a is acquired twice, so it takes two removals before it leaves.
    clip.AddUser(a);
    clip.SetCurrentUser(a);
    // Removing the current user hands that role to the first user left, here b.
    clip.RemoveUser(a);
    EXPECT_EQ(clip.GetCurrentUser(), b); // the first one left
    EXPECT_EQ(clip.HasUsers(), 1);
    clip.RemoveUser(b);
    clip.RemoveUser(a);
    EXPECT_EQ(clip.HasUsers(), 0);
    EXPECT_EQ(clip.GetCurrentUser(), nullptr);
}

TEST(VZCMediaClipTest, APicsClipWithoutAnimationIsAtItsEnd) {
    VZCPicsPlayer pics;
    // A player that holds no animation reports its kind as PICS, is at its end and not loaded, and
    // answers 0 to Pause.
    EXPECT_EQ(pics.GetKind().Value(), VZCMediaClip::kKindPics);
    EXPECT_EQ(pics.IsAtEnd(), 1);
    EXPECT_EQ(pics.IsLoaded(), 0);
    EXPECT_EQ(pics.Pause(), 0);
}

} // namespace
