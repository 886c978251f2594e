/*
 * Tests of the title object: its timer slots, the idle pass, the nested busy state and its cursor,
 * placing page windows in the window list, failed page and panel loads, its flags and counters,
 * the palette shadow table, the order of teardown, and the shared media players. Each test runs on
 * ShellWindowFixture, which supplies m_Title and a headless backend whose virtual clock moves only
 * when the test sets or advances it; Pump then delivers whatever has come due. Client entities
 * record the ticks and idle calls the title sends them, and ShownWindow decides whether placing a
 * page window succeeds.
 */
#include "shell/VZCTitle.h"
#include "script/actions/VZCDisableAction.h"

#include "foundation/ErrorReporter.h"
#include "graphics/VZCDCPool.h"
#include "media/VZCMediaClip.h"
#include "objects/VZCCaret.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCTemplateSet.h"
#include "shell/RunLoop.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCUserState.h"
#include "tests/shell/ShellWindowFixture.h"
#include "tests/shell/TitleOpenFixture.h"
#include "tools/titlekit/Demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Reaches the part of ShowPage that links a made page window, while no page
// window class exists to make one.
class VZCTitleTestAccess {
public:
    // Returns whatever PlacePageWindow answers; each test hands it a fresh page and window and
    // then checks where the title put them or whether it deleted them.
    static VZCBool Place(VZCTitle& title, VZCPage* page, VZCWindowObject* window) {
        return title.PlacePageWindow(page, window);
    }
};

namespace {

using namespace shelltesting;
using K = platform::InputEvent::Kind;

// Counts the ticks and idle calls it gets, noting the order among several.
class Client : public VZCEntity {
public:
    // With no order vector, Idle records nothing about its place among the clients.
    explicit Client(std::vector<std::string>* order = nullptr, std::string name = "") :
        m_Order(order), m_Name(std::move(name)) {}
    // Timer ticks and wave-done notices both arrive here; the tests compare m_WParam with the slot
    // id that StartTimer gave out, so the id travels in it.
    void HandleMessage(VZCMessageRecord* message) override {
        ++m_Ticks;
        m_LastId = message->m_WParam;
    }
    // The title's OnIdle answers true when any client returns nonzero here.
    VZCBool Idle(int32_t count) override {
        ++m_IdleCalls;
        m_LastCount = count;
        // The name is recorded before m_OnIdle runs, so a client that removes itself during its
        // own call still shows in the order.
        if (m_Order != nullptr)
            m_Order->push_back(m_Name);
        if (m_OnIdle)
            m_OnIdle();
        return m_WantsMore;
    }

    platform::HeadlessBackend* m_Backend = nullptr;
    std::vector<std::string>* m_Order;
    std::string m_Name;
    int m_Ticks = 0;
    int m_LastId = -1;
    int m_IdleCalls = 0;
    int32_t m_LastCount = -1;
    // Zero by default, so a client asks for no further idle pass unless a test sets this.
    VZCBool m_WantsMore = 0;
    // Lets a test advance the clock or change the idle list from inside a pass.
    std::function<void()> m_OnIdle;
};

// A page window whose showing succeeds or fails as told.
class ShownWindow : public RecordingWindow {
public:
    // shows is what Activate returns, listed goes to SetListed and takesFocus to CanTakeFocus; by
    // default the window shows, takes focus and is unlisted.
    explicit ShownWindow(VZCBool shows = 1, VZCBool listed = 0, VZCBool takesFocus = 1) :
        m_Shows(shows), m_TakesFocus(takesFocus) {
        SetListed(listed);
    }
    // When this returns 0, PlacePageWindow removes the window together with its page.
    VZCBool Activate() override { return m_Shows; }
    VZCBool CanTakeFocus() override { return m_TakesFocus; }
    VZCBool m_Shows;
    VZCBool m_TakesFocus;
};

class VZCTitleTest : public ShellWindowFixture {
protected:
    // An ASSERT inside SetUp ends the test before its body runs if no main window could be made.
    void SetUp() override {
        ShellWindowFixture::SetUp();
        m_Main = MakeMain();
        ASSERT_NE(m_Main, nullptr);
    }
    // The unique_ptrs keep each client at a fixed address while the vector grows, and they live to
    // the end of the test, after the title's references to them.
    Client* NewClient(std::vector<std::string>* order = nullptr, const std::string& name = "") {
        m_Clients.push_back(std::make_unique<Client>(order, name));
        m_Clients.back()->m_Backend = &Backend();
        return m_Clients.back().get();
    }
    // Lets the virtual clock run for the time, dispatching what comes due.
    void RunFor(uint32_t ms) {
        // Advancing alone dispatches nothing; the Pump that follows delivers the timer messages
        // that have come due.
        Backend().Advance(ms);
        Pump();
    }

    RecordingWindow* m_Main = nullptr;
    std::vector<std::unique_ptr<Client>> m_Clients;
};

// ---- timers ----

TEST_F(VZCTitleTest, FifteenTimersTakeTheLowestFreeIdsAndTheSixteenthIsRefused) {
    // Ids come out as 0, 1, 2 and so on up to kTimerCount minus one; a refused start leaves the
    // caller's id untouched (77 here) and shows no message box.
    Client* client = NewClient();
    for (int32_t expected = 0; expected < VZCTitle::kTimerCount; ++expected) {
        int32_t id = -1;
        ASSERT_TRUE(m_Title->StartTimer(client, &id, 1000));
        EXPECT_EQ(id, expected);
    }
    int32_t id = 77;
    EXPECT_FALSE(m_Title->StartTimer(client, &id, 1000));
    EXPECT_EQ(id, 77);
    EXPECT_TRUE(Backend().ShownBoxes().empty());

    // A stopped id is the next one given out.
    EXPECT_TRUE(m_Title->StopTimer(client, 6));
    EXPECT_EQ(m_Title->GetTimerTarget(6), nullptr);
    ASSERT_TRUE(m_Title->StartTimer(client, &id, 1000));
    EXPECT_EQ(id, 6);
    // An id of -1 frees every slot this client holds, so afterwards no slot has any target.
    EXPECT_TRUE(m_Title->StopTimer(client, -1));
    for (int32_t n = 0; n < VZCTitle::kTimerCount; ++n)
        EXPECT_EQ(m_Title->GetTimerTarget(n), nullptr) << n;
}

// A period of 0 is run as 100 ms: nothing at 99 ms, one tick at 100. Four more runs of 100 ms
// bring the clock to 500, giving five ticks for the first client and, with a period of 200, two
// for the second (at 200 and 400).
TEST_F(VZCTitleTest, APeriodOfZeroTicksEveryHundredMillisecondsToItsOwnClient) {
    Client* first = NewClient();
    Client* second = NewClient();
    int32_t firstId = -1, secondId = -1;
    ASSERT_TRUE(m_Title->StartTimer(first, &firstId, 0));
    ASSERT_TRUE(m_Title->StartTimer(second, &secondId, 200));
    RunFor(99);
    EXPECT_EQ(first->m_Ticks, 0);
    RunFor(1);
    EXPECT_EQ(first->m_Ticks, 1);
    EXPECT_EQ(first->m_LastId, firstId);
    for (int i = 0; i < 4; ++i)
        RunFor(100);
    EXPECT_EQ(first->m_Ticks, 5);
    EXPECT_EQ(second->m_Ticks, 2);
    EXPECT_EQ(second->m_LastId, secondId);

    // Out of range or free slots reach nobody.
    for (uint16_t id : {uint16_t(15), uint16_t(1000), uint16_t(7)}) {
        VZCMessageRecord record(id, 0);
        m_Title->OnTimer(&record);
    }
    EXPECT_EQ(first->m_Ticks + second->m_Ticks, 7);
    m_Title->StopTimer(first, -1);
    m_Title->StopTimer(second, -1);
}

// Client a takes slots 0, 2 and 3 and b takes slot 1; the fourth start passes a null id pointer,
// which is allowed and still takes slot 3.
TEST_F(VZCTitleTest, StoppingTakesTheTargetsOwnTimersOnly) {
    Client* a = NewClient();
    Client* b = NewClient();
    int32_t ids[4];
    ASSERT_TRUE(m_Title->StartTimer(a, &ids[0], 100));
    ASSERT_TRUE(m_Title->StartTimer(b, &ids[1], 100));
    ASSERT_TRUE(m_Title->StartTimer(a, &ids[2], 100));
    ASSERT_TRUE(m_Title->StartTimer(a, nullptr, 100));
    // A stop fails when the slot belongs to another target, is free, or lies past the table.
    EXPECT_FALSE(m_Title->StopTimer(b, ids[0])) << "another target's timer";
    EXPECT_FALSE(m_Title->StopTimer(a, 14)) << "a free slot";
    EXPECT_FALSE(m_Title->StopTimer(a, 15)) << "no such slot";
    // -1 stops every slot of the target, as the media and control destructors need.
    EXPECT_TRUE(m_Title->StopTimer(a, -1));
    EXPECT_EQ(m_Title->GetTimerTarget(0), nullptr);
    EXPECT_EQ(m_Title->GetTimerTarget(2), nullptr);
    EXPECT_EQ(m_Title->GetTimerTarget(3), nullptr);
    EXPECT_EQ(m_Title->GetTimerTarget(1), b);
    // A second stop-all finds no slot left for a and answers false.
    EXPECT_FALSE(m_Title->StopTimer(a, -1));
    // After 100 ms only b's surviving timer ticks.
    RunFor(100);
    EXPECT_EQ(a->m_Ticks, 0);
    EXPECT_EQ(b->m_Ticks, 1);
    m_Title->StopTimer(b, -1);
}

// ForgetEntity clears both of the client's timer slots, its idle entry and the wave notify target,
// while the other client keeps its idle entry.
TEST_F(VZCTitleTest, AnObjectThatGoesLeavesItsTimersIdleEntryAndWaveNotification) {
    Client* client = NewClient();
    Client* other = NewClient();
    ASSERT_TRUE(m_Title->StartTimer(client, nullptr, 100));
    ASSERT_TRUE(m_Title->StartTimer(client, nullptr, 100));
    m_Title->AddIdleClient(client);
    m_Title->AddIdleClient(other);
    m_Title->SetWaveNotifyTarget(client);
    m_Title->ForgetEntity(client);
    EXPECT_EQ(m_Title->GetTimerTarget(0), nullptr);
    EXPECT_EQ(m_Title->GetTimerTarget(1), nullptr);
    EXPECT_FALSE(m_Title->HasIdleClient(client));
    EXPECT_TRUE(m_Title->HasIdleClient(other));
    RunFor(100);
    VZCMessageRecord done(0, 0);
    // With the target gone, this wave-done notice reaches nobody and the client's tick count stays
    // 0.
    m_Title->OnWaveDone(&done);
    EXPECT_EQ(client->m_Ticks, 0);
}

// Clearing with a different entity fails and leaves a in place, so the first notice still reaches
// a; clearing with null drops whichever target is set, here b.
TEST_F(VZCTitleTest, TheWaveNotifyTargetIsClearedOnlyByItselfOrByNull) {
    Client* a = NewClient();
    Client* b = NewClient();
    EXPECT_TRUE(m_Title->SetWaveNotifyTarget(a));
    EXPECT_FALSE(m_Title->ClearWaveNotifyTarget(b));
    VZCMessageRecord done(0, 0);
    m_Title->OnWaveDone(&done);
    EXPECT_EQ(a->m_Ticks, 1);
    EXPECT_TRUE(m_Title->ClearWaveNotifyTarget(a));
    m_Title->SetWaveNotifyTarget(b);
    EXPECT_TRUE(m_Title->ClearWaveNotifyTarget(nullptr));
    m_Title->OnWaveDone(&done);
    EXPECT_EQ(b->m_Ticks, 0);
}

// ---- the idle pass ----

TEST_F(VZCTitleTest, TheIdlePassCallsEveryClientInOrderAndAnswersWhetherOneWantsMore) {
    // Clients are called in the order they were added, each with the count passed to OnIdle; the
    // answer is false while none wants more.
    std::vector<std::string> order;
    Client* a = NewClient(&order, "a");
    Client* b = NewClient(&order, "b");
    m_Title->AddIdleClient(a);
    m_Title->AddIdleClient(b);
    EXPECT_FALSE(m_Title->OnIdle(3));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->m_LastCount, 3);
    EXPECT_EQ(b->m_LastCount, 3);
    b->m_WantsMore = 1;
    EXPECT_TRUE(m_Title->OnIdle(4));

    // While the main window is disabled (a modal dialog) nobody is called.
    EnableWindow(GetMainWindow(), FALSE);
    EXPECT_FALSE(m_Title->OnIdle(5));
    EXPECT_EQ(a->m_IdleCalls, 2);
    EnableWindow(GetMainWindow(), TRUE);

    m_Title->RemoveIdleClient(a);
    order.clear();
    m_Title->OnIdle(6);
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
}

// The budget is checked after each client: a client that advances the clock by 600 ms leaves the
// next client uncalled, while an advance of exactly 500 does not exceed the budget and both
// clients run.
TEST_F(VZCTitleTest, TheIdlePassStopsOnceItsBudgetOfFiveHundredMillisecondsIsSpent) {
    std::vector<std::string> order;
    Client* slow = NewClient(&order, "slow");
    Client* next = NewClient(&order, "next");
    m_Title->AddIdleClient(slow);
    m_Title->AddIdleClient(next);
    slow->m_OnIdle = [&] { Backend().Advance(600); };
    m_Title->OnIdle(0);
    EXPECT_EQ(order, (std::vector<std::string>{"slow"}));
    slow->m_OnIdle = [&] { Backend().Advance(500); };
    order.clear();
    m_Title->OnIdle(0);
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "next"})) << "500 ms is within the budget";
}

// Client a removes both itself and b during its own call; the pass goes on safely to c and never
// calls b.
TEST_F(VZCTitleTest, AnIdleClientMayLeaveTheListOrRemoveTheNextOneDuringThePass) {
    std::vector<std::string> order;
    Client* a = NewClient(&order, "a");
    Client* b = NewClient(&order, "b");
    Client* c = NewClient(&order, "c");
    m_Title->AddIdleClient(a);
    m_Title->AddIdleClient(b);
    m_Title->AddIdleClient(c);
    a->m_OnIdle = [&] {
        m_Title->RemoveIdleClient(a);
        m_Title->RemoveIdleClient(b);
    };
    m_Title->OnIdle(0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
}

TEST_F(VZCTitleTest, AnIdleClientThatAlwaysWantsMoreDoesNotSpinThePump) {
    // The program's own application runs the title's idle pass.
    Client* greedy = NewClient();
    greedy->m_WantsMore = 1;
    Client* ticker = NewClient();
    m_Title->AddIdleClient(greedy);
    Pump();
    ASSERT_TRUE(m_Title->StartTimer(ticker, nullptr, 100));
    // The loop gives up after 1000 ms by the tick count, so a pump that never got to the timer
    // fails the tick check instead of hanging.
    const uint32_t start = GetTickCount();
    while (ticker->m_Ticks == 0 && GetTickCount() - start < 1000)
        ASSERT_TRUE(PumpOneMessage());
    EXPECT_EQ(ticker->m_Ticks, 1);
    // The pump waits between passes: about one pass per 10 ms, not thousands.
    EXPECT_GE(greedy->m_IdleCalls, 2);
    EXPECT_LE(greedy->m_IdleCalls, 12);
    m_Title->StopTimer(ticker, -1);
}

// ---- busy state and cursors ----

HCURSOR Wait() { return LoadCursorA(nullptr, IDC_WAIT); }

TEST_F(VZCTitleTest, NestedBusyStatesHoldTheWaitCursorUntilTheLastEnds) {
    // Loads the named cursors so that SetCursorByName has something to find.
    LoadCursorTable(m_Title->GetCursorList());
    Backend().SetNow(1000);
    // The start tick is stamped at 1000. PushBusy at 1100 returns 3 and keeps that start tick, and
    // EndBusy then leaves the count at 2.
    m_Title->BeginBusy();
    EXPECT_EQ(GetCursor(), Wait());
    Backend().SetNow(1100);
    EXPECT_EQ(m_Title->PushBusy(), 3);
    m_Title->EndBusy();
    EXPECT_EQ(m_Title->GetBusyCount(), 2);
    EXPECT_TRUE(m_Title->IsBusy());
    m_Title->SetCursorByName("Hand");
    // While busy, a named cursor is ignored and the end tick stays 0.
    EXPECT_EQ(GetCursor(), Wait()) << "no named cursor while busy";
    EXPECT_EQ(m_Title->GetBusyEndTick(), 0u);
    Backend().SetNow(1300);
    // PopBusy brings the count to 0, ends the busy state and stamps 1300 as the end tick; after
    // that the named cursor is shown.
    EXPECT_EQ(m_Title->PopBusy(), 0);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(m_Title->GetBusyStartTick(), 1000u);
    EXPECT_EQ(m_Title->GetBusyEndTick(), 1300u);
    m_Title->SetCursorByName("Hand");
    EXPECT_NE(GetCursor(), Wait());
    EXPECT_EQ(GetCursor(), m_Title->GetCursorList().Find("Hand")->m_Cursor);
}

TEST_F(VZCTitleTest, ABusyStartKeepsTheFirstStartTickAndEveryEndStampsTheEndTick) {
    // Each case runs its steps at 1000, 1100, 1200 and so on; for example begin, set4, set0 stamps
    // the start at 1000 and the end when the count is set to 0 at 1200.
    const struct {
        const char* why;
        std::vector<std::string> steps; // at 100 ms apart, from 1000
        uint32_t start, end;
    } cases[] = {
        {"begin inside a push", {"push", "begin", "end", "pop"}, 1000, 1300},
        {"push inside a begin", {"begin", "push", "pop", "end"}, 1000, 1300},
        {"count set inside a begin", {"begin", "set4", "set0"}, 1000, 1200},
        {"a pop of the simple state ends it", {"begin", "pop"}, 1000, 1100},
        {"ending when idle stamps nothing", {"end", "pop", "set0"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The count and both ticks are reset before each case so that one case cannot leak into
        // the next.
        m_Title->SetBusyCount(0);
        m_Title->SetBusyStartTick(0);
        m_Title->SetBusyEndTick(0);
        uint32_t now = 1000;
        for (const std::string& step : c.steps) {
            Backend().SetNow(now);
            if (step == "push")
                m_Title->PushBusy();
            else if (step == "pop")
                m_Title->PopBusy();
            else if (step == "begin")
                m_Title->BeginBusy();
            else if (step == "end")
                m_Title->EndBusy();
            else if (step == "set4")
                m_Title->SetBusyCount(4);
            else
                m_Title->SetBusyCount(0);
            now += 100;
        }
        EXPECT_FALSE(m_Title->IsBusy());
        EXPECT_EQ(m_Title->GetBusyStartTick(), c.start);
        EXPECT_EQ(m_Title->GetBusyEndTick(), c.end);
    }
}

TEST_F(VZCTitleTest, AClickMadeDuringANestedBusyPeriodIsDropped) {
    // The click lands 20 pixels inside the page's client area, found by converting its client
    // origin to screen coordinates.
    RecordingWindow* page = MakePage(100, 100, 240, 180);
    ASSERT_NE(page, nullptr);
    POINT origin{0, 0};
    ClientToScreen(page->GetHwnd(), &origin);
    const struct {
        const char* why;
        uint32_t clickAt;
        bool served;
    } cases[] = {
        {"between the first start and a nested begin", 1020, false},
        {"after the nested end", 1080, true},
    };
    SetActiveWindow(page->GetHwnd());
    // The click reaches the queue when it is made, and is read after the busy period.
    auto click = [&](uint32_t at) {
        // A down and an up at the same instant make one click, counted below as a single "down" on
        // the page.
        Backend().SetNow(at);
        platform::InputEvent e;
        e.x = origin.x + 20;
        e.y = origin.y + 20;
        e.kind = K::MouseDown;
        Backend().QueueInputAt(at, e);
        e.kind = K::MouseUp;
        Backend().QueueInputAt(at, e);
        MSG peeked{};
        // PM_NOREMOVE leaves the queue as it is.
        PeekMessageA(&peeked, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE);
    };
    uint32_t base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts 10000 ms after the last, so the virtual clock only moves forward.
        base += 10000;
        page->m_Events.clear();
        // Push at 1000, a nested begin and end at 1050, pop at 1060: a click at 1020 falls inside
        // the busy period and is dropped, while one at 1080 comes after it and reaches the page.
        Backend().SetNow(base + 1000);
        m_Title->PushBusy();
        if (!c.served)
            click(base + c.clickAt);
        Backend().SetNow(base + 1050);
        m_Title->BeginBusy();
        m_Title->EndBusy();
        Backend().SetNow(base + 1060);
        m_Title->PopBusy();
        if (c.served)
            click(base + c.clickAt);
        Backend().SetNow(base + 2000);
        Pump();
        const auto downs = std::count(page->m_Events.begin(), page->m_Events.end(), "down");
        EXPECT_EQ(downs, c.served ? 1 : 0);
    }
}

TEST_F(VZCTitleTest, AtMostOneRefreshWaitsAndAnOlderOneIsCarriedOutFirst) {
    // Empties the queue first so that the peeks below see only the refresh messages.
    Pump();
    m_Title->PostRefresh(1);
    m_Title->BeginBusy();
    // Posting refresh 2 carries out the waiting refresh 1 first, which ends the busy state begun
    // just before; only refresh 2 stays queued, as WM_USER + 1 to the main window with lParam 2.
    m_Title->PostRefresh(2);
    EXPECT_FALSE(m_Title->IsBusy()) << "the first refresh ran and ended the busy state";
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.lParam, 2);
    EXPECT_EQ(msg.hwnd, GetMainWindow());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
}

// ---- the window list ----

TEST_F(VZCTitleTest, ShownPageWindowsBecomeActiveFocusedAndOwnedAsTheyComeAndGo) {
    // The main window of the fixture stands in the list as its first window.
    m_Title->SetActiveWindow(nullptr);
    // With no active or focus window to begin with, the first window placed becomes the active
    // one.
    m_Title->SetFocusWindow(nullptr);
    // Listed, shown, but refusing focus: it becomes active, goes into the open list, and focus
    // stays null.
    auto* first = new ShownWindow(1, 1, 0);
    ASSERT_TRUE(VZCTitleTestAccess::Place(*m_Title, new VZCPage, first));
    EXPECT_EQ(m_Title->GetActiveWindow(), first);
    EXPECT_EQ(m_Title->GetFocusWindow(), nullptr) << "it takes no focus";
    EXPECT_TRUE(m_Title->GetOpenList().Contains(first));

    // Unlisted and taking focus by default: it gets the focus, is made a child of the active
    // window, and stays out of the open list.
    auto* second = new ShownWindow();
    ASSERT_TRUE(VZCTitleTestAccess::Place(*m_Title, new VZCPage, second));
    EXPECT_EQ(m_Title->GetActiveWindow(), first);
    EXPECT_EQ(m_Title->GetFocusWindow(), second);
    EXPECT_EQ(second->GetParent(), first);
    EXPECT_TRUE(first->HasChild(second));
    EXPECT_FALSE(m_Title->GetOpenList().Contains(second));

    // With a child window active, a new window goes to that child's owner.
    second->SetChildWindowMark(1);
    // Marked as a child window and made active, second hands the new window on to its owner,
    // first, which becomes active again; the count of 4 is the main window plus three page
    // windows.
    m_Title->SetActiveWindow(second);
    auto* third = new ShownWindow();
    ASSERT_TRUE(VZCTitleTestAccess::Place(*m_Title, new VZCPage, third));
    EXPECT_EQ(third->GetParent(), first);
    EXPECT_EQ(m_Title->GetActiveWindow(), first);
    EXPECT_EQ(m_Title->GetWindowCount(), 4);

    // The capture and focus leave with their windows.
    m_Title->SetCaptureObject(third);
    // Removing a window from the list clears the capture if it held it, clears the focus if it had
    // it, detaches it from its parent, and takes it off the open list.
    m_Title->GetWindowList().Remove(third);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    m_Title->GetWindowList().Remove(second);
    EXPECT_EQ(m_Title->GetFocusWindow(), nullptr);
    EXPECT_FALSE(first->HasChild(second));
    m_Title->GetWindowList().Remove(first);
    EXPECT_FALSE(m_Title->GetOpenList().Contains(first));
    EXPECT_NE(m_Title->GetActiveWindow(), first);
    // Only the fixture's main window is left.
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(VZCTitleTest, AWindowThatCannotBeShownIsRemovedWithItsPageAndTheActiveWindowStays) {
    // The active window is the main window and nothing has focus, inside a busy state, before the
    // failed placement.
    m_Title->SetActiveWindow(m_Main);
    m_Title->SetFocusWindow(nullptr);
    m_Title->BeginBusy();
    Backend().QueueMessageBoxAnswer(IDOK); // the low-memory report
    auto* failing = new ShownWindow(0);
    EXPECT_FALSE(VZCTitleTestAccess::Place(*m_Title, new VZCPage, failing));
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(m_Title->GetActiveWindow(), m_Main);
    // After the failure, focus goes to the active main window, the busy state ends and exactly one
    // message box was shown.
    EXPECT_EQ(m_Title->GetFocusWindow(), m_Main);
    EXPECT_FALSE(m_Main->HasChild(failing));
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(Backend().ShownBoxes().size(), 1u);
}

TEST_F(VZCTitleTest, PagesThatCannotLoadOrShowAreDeletedAndEndTheBusyState) {
    // No page record loads and page type 77 has no window class: every way
    // fails, deleting what it made. The page that does not open is named.
    m_Title->BeginBusy();
    // The failing OpenPage ends the busy state and shows one box naming page 7.
    Backend().QueueMessageBoxAnswer(kAnswerOk);
    EXPECT_FALSE(m_Title->OpenPage(7, 0, 0));
    EXPECT_FALSE(m_Title->IsBusy());
    ASSERT_EQ(Backend().ShownBoxes().size(), 1u);
    EXPECT_EQ(Backend().ShownBoxes()[0].text, "[1039]: No data is available for change page 7");
    auto* unknown = new VZCPage;
    unknown->m_PageType = VZCPageTypeId(77);
    // An unknown page type and a null page both fail to show, and no window is added.
    EXPECT_FALSE(m_Title->ShowPage(unknown));
    EXPECT_FALSE(m_Title->ShowPage(nullptr));
    EXPECT_EQ(m_Title->GetWindowCount(), 1);

    // With reuse, a page already shown counts as opened.
    VZCPage* shown = new VZCPage;
    shown->m_PageId = 12;
    // AttachPage hands back the page it replaces, which the test deletes.
    delete m_Main->AttachPage(shown);
    m_Title->BeginBusy();
    // With the reuse flag set, page 12 already shown in the main window counts as opened: no
    // window is added and the busy state still ends.
    EXPECT_TRUE(m_Title->OpenPage(12, 0, 1));
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(VZCTitleTest, APanelStoredInTheDataAreaNeedsThePoolAndAClass) {
    VZCPage page;
    VZCPanelDefinition definition;
    definition.m_SeparateRecord = 1;
    definition.m_RecordIndex = 1;
    // With pooled strings off, a panel in a separate record is passed over: success, with nothing
    // added.
    m_Title->SetPooledStrings(0);
    EXPECT_TRUE(m_Title->LoadPanel(&page, &definition, page.m_Panels));
    EXPECT_TRUE(page.m_Panels.IsEmpty());
    m_Title->SetPooledStrings(1);
    // With the pool on, the separate record is looked for and fails here, as the message says.
    EXPECT_FALSE(m_Title->LoadPanel(&page, &definition, page.m_Panels)) << "no data file";
    definition.m_SeparateRecord = 0;
    definition.m_PanelType = VZCPanelTypeId(77);
    EXPECT_FALSE(m_Title->LoadPanel(&page, &definition, page.m_Panels)) << "no panel class";
    // A null definition also fails, and none of these cases adds a panel.
    EXPECT_FALSE(m_Title->LoadPanel(&page, nullptr, page.m_Panels));
    EXPECT_TRUE(page.m_Panels.IsEmpty());
}

TEST_F(VZCTitleTest, TheTitlesFlagsAndCounters) {
    // IsZoomed follows SetSoundOff and ClearSoundOff here.
    EXPECT_FALSE(m_Title->IsZoomed());
    m_Title->SetSoundOff();
    EXPECT_TRUE(m_Title->IsZoomed());
    m_Title->ClearSoundOff();
    EXPECT_FALSE(m_Title->IsZoomed());
    m_Title->SuppressEffects();
    // TransitionRunning reports true while effects are suppressed and false for a null title.
    EXPECT_TRUE(TransitionRunning(m_Title));
    m_Title->AllowEffects();
    EXPECT_FALSE(TransitionRunning(m_Title));
    EXPECT_FALSE(TransitionRunning(nullptr));
    // Three decrements from 2 stop at 0 rather than going negative; the close count likewise stays
    // at 0 after two lowerings from 1.
    m_Title->SetPageSetCount(2);
    m_Title->DecrementPageSetCount();
    m_Title->DecrementPageSetCount();
    m_Title->DecrementPageSetCount();
    EXPECT_EQ(m_Title->GetPageSetCount(), 0);
    m_Title->RaiseCloseCount();
    m_Title->LowerCloseCount();
    m_Title->LowerCloseCount();
    EXPECT_EQ(m_Title->GetCloseCount(), 0);
    LoadCursorTable(m_Title->GetCursorList());
    // A page change shows the wait cursor until EndPageChange.
    m_Title->BeginPageChange();
    EXPECT_TRUE(m_Title->IsPageChanging());
    EXPECT_EQ(GetCursor(), Wait());
    m_Title->EndPageChange();
    EXPECT_FALSE(m_Title->IsPageChanging());
}

TEST_F(VZCTitleTest, ThePaletteRemapIsBuiltFromTheCurrentPaletteWhenThereIsOne) {
    HPALETTE before = GetCurrentPalette();
    // With no current palette, no remap is built and the shadow table stays null.
    SetCurrentPalette(nullptr, 0);
    EXPECT_FALSE(m_Title->BuildPaletteRemap());
    EXPECT_EQ(m_Title->GetShadowTable(), nullptr);
    // Greys 0 to 255: each entry dims to the grey of three quarters of it, at most 170.
    HPALETTE palette = GreyPalette(1907);
    SetCurrentPalette(palette, 0);
    EXPECT_TRUE(m_Title->BuildPaletteRemap());
    const uint16_t* table = m_Title->GetShadowTable();
    ASSERT_NE(table, nullptr);
    // Traced: 0 gives 0, 100 gives 75, 200 gives 150, and 255 gives 191, which is capped at 170.
    for (int i : {0, 100, 200, 255}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i], std::min(i * 3 / 4, 170));
    }
    // Restores the palette that was current before and deletes the one the test made.
    SetCurrentPalette(before, 0);
    DeleteObject(palette);
}

// A window whose destructor needs the title's user state and caret, as the
// real windows' destructors do when they flush the queue and raise "on_close".
class NeedyWindow : public VZCWindowObject {
public:
    explicit NeedyWindow(int* seen) : m_Seen(seen) {}
    // Counts only when the title, its user state and its caret are all still present during
    // destruction.
    ~NeedyWindow() override {
        VZCTitle* title = GetTitle();
        if (title != nullptr && title->GetUserState() != nullptr && title->GetCaret() != nullptr)
            ++*m_Seen;
    }
    int* m_Seen;
};

TEST_F(VZCTitleTest, TheTitlesWindowsGoWhileItsUserStateAndCaretStillExist) {
    int seen = 0;
    m_Title->SetUserState(new VZCUserState);
    m_Title->SetCaret(new VZCCaret);
    m_Title->GetWindowList().Append(new NeedyWindow(&seen));
    m_Title->GetWindowList().Append(new NeedyWindow(&seen));
    // Deleting the title destroys both appended windows, and each still finds the user state and
    // caret, so seen reaches 2.
    delete m_Title;
    // Both references to the deleted title are cleared so nothing later reaches it.
    m_Title = nullptr;
    SetTitle(nullptr);
    EXPECT_EQ(seen, 2);
}

// ---- the shared media players ----

class TestClip : public VZCMediaClip {
public:
    // Each destruction adds one to the shared counter, so a test can see how many times a clip was
    // deleted.
    explicit TestClip(int16_t kind, int* deleted) : VZCMediaClip(kind), m_Deleted(deleted) {}
    ~TestClip() override { ++*m_Deleted; }
    // Counts loads and marks the clip loaded, so a test can tell whether the player list loaded it
    // again.
    VZCBool Load(VZCAction*) override {
        ++m_Loads;
        m_Loaded = 1;
        return 1;
    }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 0; }
    VZCBool IsLoaded() override { return m_Loaded; }
    VZCBool IsPlaying() override { return m_Playing; }
    VZCBool Stop() override {
        m_Playing = 0;
        ++m_Stops;
        return 1;
    }
    VZCBool Rewind(int16_t) override {
        ++m_Rewinds;
        return 1;
    }
    VZCBool IsAtStart() override { return m_AtStart; }

    int* m_Deleted;
    int m_Loads = 0, m_Stops = 0, m_Rewinds = 0;
    VZCBool m_Loaded = 0, m_Playing = 0, m_AtStart = 1;
};

// Actions that stand for the players' users.
VZCAction* Owner(int n) {
    // Eight static actions give stable addresses across tests; n % 8 wraps any n onto them.
    static VZCDisableAction owners[8];
    return &owners[n % 8];
}

TEST_F(VZCTitleTest, ASharedPlayerIsFoundByKindAndNameAndDeletedOnceByItsList) {
    // Must run before PlayerKinds is compared with the clip kinds below.
    NumberTypeIds(); // the player kinds as the program numbers them
    int deleted = 0;
    auto* clip = new TestClip(VZCMediaClip::kKindWave, &deleted);
    ASSERT_TRUE(clip->Init(VZCString("Sounds\\Heart.wav"), 0));
    ASSERT_TRUE(GetMediaPlayerList().Append(clip));

    // The request names the file in other letter case than the clip was given, and still finds it.
    VZCMediaRequest request{PlayerKinds::PLAYER_WAVE, VZCString("sounds\\HEART.WAV"), 0};
    EXPECT_EQ(AcquireMediaPlayer(request, Owner(1)), clip);
    EXPECT_EQ(clip->m_Loads, 1) << "loaded for its first user";
    // A second user gets the same player without another load.
    EXPECT_EQ(AcquireMediaPlayer(request, Owner(2)), clip);
    EXPECT_EQ(clip->m_Loads, 1);

    // Another kind with the same name is not this player: a player of that
    // kind is made for it, and goes with its only user.
    VZCMediaRequest pics{PlayerKinds::PLAYER_PICS, VZCString("sounds\\heart.wav"), 0};
    VZCMediaClipBase* animation = AcquireMediaPlayer(pics, Owner(3));
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation, clip);
    EXPECT_EQ(animation->GetKind().Value(), PlayerKinds::PLAYER_PICS.Value());
    EXPECT_EQ(GetMediaPlayerList().Count(), 2);
    // Releasing the last user of the made player answers true and takes it out of the list.
    EXPECT_TRUE(ReleaseMediaPlayer(animation, Owner(3)));

    // Releasing one of the clip's two users answers false and keeps it; releasing null fails as
    // well.
    EXPECT_FALSE(ReleaseMediaPlayer(clip, Owner(1)));
    EXPECT_EQ(GetMediaPlayerList().Count(), 1);
    EXPECT_FALSE(ReleaseMediaPlayer(nullptr, Owner(2)));
    // Releasing the last user deletes the clip once and empties the list, so the later
    // DeleteMediaPlayers deletes nothing more.
    EXPECT_TRUE(ReleaseMediaPlayer(clip, Owner(2)));
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(GetMediaPlayerList().IsEmpty());
    DeleteMediaPlayers();
    EXPECT_EQ(deleted, 1);
}

TEST_F(VZCTitleTest, StoppingAllMediaStopsWhatPlaysAndEndsTheBusyState) {
    int deleted = 0;
    auto* playing = new TestClip(VZCMediaClip::kKindWave, &deleted);
    auto* halfway = new TestClip(VZCMediaClip::kKindWave, &deleted);
    // Three loaded clips: one playing with a user, one stopped partway through, and one at its
    // start.
    auto* atStart = new TestClip(VZCMediaClip::kKindWave, &deleted);
    for (TestClip* clip : {playing, halfway, atStart}) {
        ASSERT_TRUE(clip->Init(VZCString("x"), 0));
        clip->m_Loaded = 1;
        GetMediaPlayerList().Append(clip);
    }
    playing->AddUser(Owner(1));
    playing->m_Playing = 1;
    halfway->m_AtStart = 0;
    EXPECT_TRUE(IsAnyMediaPlaying());
    m_Title->BeginBusy();
    // Stops the playing clip and rewinds each clip not at its start, skipping the one at its
    // start, and ends the busy state.
    EXPECT_TRUE(StopAllMedia(0));
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(playing->m_Stops, 1);
    EXPECT_EQ(playing->m_Rewinds, 1);
    EXPECT_EQ(halfway->m_Rewinds, 1);
    EXPECT_EQ(atStart->m_Rewinds, 0);
    EXPECT_FALSE(IsAnyMediaPlaying());
    // With nothing left playing, this call answers false; the forced mode also rewinds the clip
    // already at its start.
    EXPECT_FALSE(StopAllMedia(1));
    EXPECT_EQ(atStart->m_Rewinds, 1) << "forced";
    // All three clips are still in the list and are deleted here.
    DeleteMediaPlayers();
    EXPECT_EQ(deleted, 3);
}

} // namespace
