// The player bar of the media controls: its record, the start, pause,
// resume and stop logic against a request, the ticker, the marker's width,
// and the request's clean-up when the object goes.
#include "objects/VZCImageObject.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "script/VZCAction.h"
#include "script/VZCDeferredActionQueue.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/objects/MainWindow.h"
#include "tests/pages/PageFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A media request whose state the test sets.
class Request : public VZCAction {
public:
    // The name prefixes each log line, so one log tells the bar's media request apart from its
    // pause and stop actions. The request is made a non-blocking PLAYWAVE action.
    explicit Request(std::vector<std::string>* log, std::string name = "request") :
        m_Log(log), m_Name(std::move(name)) {
        SetTypeId(ActionIds::PLAYWAVE);
        MakeNonBlocking();
    }
    // Sets the flag a test hands it, so the test can tell when the bar deleted its request.
    ~Request() override {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    // Goes on playing after it started, until the test says otherwise.
    VZCBool Perform() override {
        m_Log->push_back(m_Name + ":perform");
        m_Running = true;
        return 1;
    }
    // While the flag is set the request counts as running. Once a test clears it the base class
    // decides, which lets the bar see the clip end.
    VZCBool IsRunning() override { return m_Running ? 1 : VZCAction::IsRunning(); }
    VZCBool IsPaused() override { return m_Paused ? 1 : 0; }
    int32_t GetPosition() override { return m_Pos; }
    int32_t GetLength() override { return m_Len; }
    // Resume only logs; the tests change m_Paused and m_Running by hand afterwards.
    VZCBool Resume() override {
        m_Log->push_back(m_Name + ":resume");
        return 1;
    }
    // Logs each call; TheTickerEndsWithTheRequest expects a "tick" entry after each OnTimer call
    // of the playing bar.
    VZCBool Hook30(int32_t) override {
        m_Log->push_back(m_Name + ":tick");
        return 1;
    }

    std::vector<std::string>* m_Log;
    std::string m_Name;
    bool m_Running = false;
    bool m_Paused = false;
    int32_t m_Pos = 0;
    int32_t m_Len = 0;
    // Null when no test watches for the deletion.
    bool* m_Deleted = nullptr;
};

// Hears the request finish and notes what listened to it then.
class Witness : public VZCEntity {
public:
    // Records how many start and completion listeners the request still has when it reports being
    // finished, so a test can check the order of the clean-up.
    void OnNotifyLate(VZCSubscription*, intptr_t) override {
        ++heard;
        startListeners = request->StartListenerCount();
        endListeners = request->CompletionListenerCount();
    }
    Request* request = nullptr;
    // heard counts completion notices, and the -1 values mark counts not yet taken.
    int heard = 0;
    int startListeners = -1;
    int endListeners = -1;
};

// A bar of plain pictures: background 40 by 12 (20), start buttons 8 by 8 at
// (15, 0) (41 to 46), stop buttons at (0, 0) (51 to 54), marker 10 by 4 (30) at (20, 4).
class Bar : public VZCImageObject {
public:
    // Fills every picture with one value so a drawn pixel shows which picture it came from. The
    // request and the pause and stop actions are made here and belong to the bar.
    Bar(HPALETTE palette, std::vector<std::string>* log) {
        m_BackgroundImage = Make(palette, 40, 12, 20);
        for (int i = 0; i < kPlayImageCount; ++i)
            m_PlayImages[i] = Make(palette, 8, 8, static_cast<uint8_t>(41 + i));
        for (int i = 0; i < kStopImageCount; ++i)
            m_StopImages[i] = Make(palette, 8, 8, static_cast<uint8_t>(51 + i));
        m_MarkerImage = Make(palette, 10, 4, 30);
        // These rects are relative to the bar, whose own rect puts its top left at (10, 20) of the
        // panel.
        m_PlayRect = VZCRect(15, 0, 23, 8);
        m_StopRect = VZCRect(0, 0, 8, 8);
        m_MarkerPoint = VZCPoint(20, 4);
        m_Rect = VZCRect(10, 20, 50, 32);
        m_Request = new Request(log);
        m_PauseAction = new Request(log, "pause");
        m_StopAction = new Request(log, "stop");
    }
    // Answers success at once, so the bar keeps the pictures made by the constructor.
    VZCBool AcquireResources() override { return 1; }
    // The cast holds because the constructor stores a Request in m_Request.
    Request* request() const { return static_cast<Request*>(m_Request); }

    static VZCImage Make(HPALETTE palette, int16_t w, int16_t h, uint8_t value) {
        // A memory DC is needed only to create the 8-bit image with the palette, and it is deleted
        // right away.
        HDC dc = CreateCompatibleDC(nullptr);
        VZCImage image = CreateImage8(dc, palette, w, h, nullptr, nullptr);
        DeleteDC(dc);
        gfxtest::ImageView(image).Fill(value);
        return image;
    }
};

class VZCImageObjectTest : public pagetesting::PageFixture {
protected:
    // The palette is made current and a pool of four DCs is created for every test; the destructor
    // undoes both in reverse order.
    VZCImageObjectTest() {
        m_Palette = gfxtest::MakeTitlePalette();
        SetCurrentPalette(m_Palette, 1);
        GetDCPool().Create(4);
    }
    ~VZCImageObjectTest() override {
        GetDCPool().Destroy();
        SetCurrentPalette(nullptr, 1);
        DeleteObject(m_Palette);
    }
    void SetUp() override {
        PageFixture::SetUp();
        // The main window and the action queue must exist before the bar is added, since a click
        // queues the request and playing starts a timer.
        m_Main = std::make_unique<objecttesting::MainWindow>();
        ASSERT_NE(m_Main->Get(), nullptr);
        ASSERT_TRUE(m_Title->MakeActionQueue());
        m_Bar = new Bar(m_Palette, &m_Log);
        m_Panel->AddObject(m_Bar);
        m_Bar->m_Owner = m_Panel;
        // Refresh must leave the bar ready, and every test relies on that.
        m_Bar->Refresh();
        ASSERT_EQ(m_Bar->m_Ready, 1);
    }
    void TearDown() override {
        // The bar goes before the main window that holds its timers.
        if (m_Bar != nullptr)
            m_Panel->Objects().Remove(m_Bar);
        m_Bar = nullptr;
        m_Title->DeleteActionQueue();
        m_Main.reset();
    }
    std::unique_ptr<objecttesting::MainWindow> m_Main;

    // Points of the panel on the start and stop buttons and beside them.
    static VZCPoint Play() { return VZCPoint(10 + 18, 20 + 3); }
    // Play above is (18, 3) in the bar, inside the start rect 15 to 23 by 0 to 8; Stop is (2, 3),
    // inside the stop rect.
    static VZCPoint Stop() { return VZCPoint(10 + 2, 20 + 3); }
    // (35, 10) in the bar lies outside both button rects.
    static VZCPoint Beside() { return VZCPoint(10 + 35, 20 + 10); }
    // Down and up at one point make a complete click on whatever button lies there.
    void Click(const VZCPoint& at) {
        m_Bar->OnMouseDown(at);
        m_Bar->OnMouseUp(at);
    }
    bool Ticking() const {
        // Looks through the title's first 15 timer slots for one aimed at the bar.
        for (int32_t id = 0; id < 15; ++id)
            if (m_Title->GetTimerTarget(id) == m_Bar)
                return true;
        return false;
    }
    VZCDeferredActionQueue& Queue() { return *m_Title->GetActionQueue(); }

    HPALETTE m_Palette = nullptr;
    std::vector<std::string> m_Log;
    Bar* m_Bar = nullptr;
};

TEST_F(VZCImageObjectTest, ReadsTheBarAfterTheCommonRecord) {
    titlekit::DisplayObjectRecord record;
    record.rect = {1, 2, 3, 4};
    titlekit::ImageObjectBar bar;
    bar.style = kStyleAutoPlay;
    bar.rect = {10, 20, 50, 32};
    bar.mediaName = 1; // "Title", the pool's first string
    bar.autoStart = 1;
    bar.stopBoth = 1;
    bar.playPoint = {15, 0};
    bar.stopPoint = {0, 1};
    bar.markerPoint = {4, 19};
    record.kindBytes = titlekit::ImageObjectBytes(bar);
    const std::string bytes = titlekit::DisplayObjectRecordBytes(record);

    Bar loaded(m_Palette, &m_Log);
    VZCBinaryStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded.LoadFromDefinition(in, m_Panel, ObjectTypeIds::Button));
    EXPECT_EQ(loaded.GetStyle(), uint32_t{kStyleAutoPlay});
    EXPECT_EQ(loaded.GetRect(), VZCRect(10, 20, 50, 32));
    EXPECT_EQ(loaded.m_MediaName, "Title");
    EXPECT_TRUE(loaded.GetCursorName().IsEmpty());
    EXPECT_EQ(loaded.m_AutoStart, 1);
    EXPECT_EQ(loaded.m_StopBoth, 1);
    EXPECT_EQ(loaded.m_PlayPoint, VZCPoint(15, 0));
    EXPECT_EQ(loaded.m_StopPoint, VZCPoint(0, 1));
    EXPECT_EQ(loaded.m_MarkerPoint, VZCPoint(4, 19));

    // Cutting one byte or twelve bytes off the end must make the load fail.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 12}) {
        SCOPED_TRACE(cut);
        Bar truncated(m_Palette, &m_Log);
        VZCBinaryStream part(bytes.data(), cut);
        EXPECT_FALSE(truncated.LoadFromDefinition(part, m_Panel, ObjectTypeIds::Button));
    }
    // Cleared before the local bar is destroyed at the end of the test.
    loaded.m_Owner = nullptr;
}

TEST_F(VZCImageObjectTest, TheRequestLeavesTheQueueAndItsListenersBeforeItIsDeleted) {
    Request* request = m_Bar->request();
    bool deleted = false;
    request->m_Deleted = &deleted;
    request->m_Len = 100;
    Witness witness;
    witness.request = request;
    // The witness listens before the click, so it is among the completion listeners counted below.
    request->AddCompletionListener(&witness);

    Click(Play());
    ASSERT_EQ(Queue().CountPending(), 1) << "the request waits in the queue";
    // The bar now listens for the request's start, and the completion count includes the witness
    // added above.
    EXPECT_EQ(request->StartListenerCount(), 1);
    EXPECT_EQ(request->CompletionListenerCount(), 2);
    // Running the queue performs the request, after which the bar plays and holds a timer slot.
    Queue().Run();
    EXPECT_EQ(m_Bar->m_Playing, 1);
    EXPECT_TRUE(Ticking());

    // The panel lets the object go while its request plays.
    m_Panel->Objects().Remove(m_Bar);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(witness.heard, 1) << "the request was finished once";
    EXPECT_EQ(witness.startListeners, 0) << "the object no longer listened";
    EXPECT_EQ(witness.endListeners, 2) << "the witness and the queue";
    EXPECT_EQ(Queue().CountPending(), 0);
    for (int32_t id = 0; id < 15; ++id)
        EXPECT_EQ(m_Title->GetTimerTarget(id), nullptr);
    // Runs with nothing pending and must not reach the deleted bar.
    Queue().Run(); // nothing of the object is touched any more
    m_Bar = nullptr;
}

TEST_F(VZCImageObjectTest, AQueuedRequestThatNeverRanIsTakenOutToo) {
    Request* request = m_Bar->request();
    bool deleted = false;
    request->m_Deleted = &deleted;
    Click(Play());
    ASSERT_EQ(Queue().CountPending(), 1);
    // The bar goes before the queue ran, so the pending request is taken out and deleted without
    // Perform.
    m_Panel->Objects().Remove(m_Bar);
    m_Bar = nullptr;
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Queue().CountPending(), 0);
    Queue().Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{}) << "nothing ran";
}

TEST_F(VZCImageObjectTest, StartPauseResumeAndStop) {
    Request* request = m_Bar->request();
    request->m_Len = 50;

    // At the very end of the clip the start button starts nothing.
    request->m_Pos = 50;
    Click(Play());
    EXPECT_EQ(Queue().CountPending(), 0);

    request->m_Pos = 10;
    Click(Play());
    EXPECT_EQ(Queue().CountPending(), 1);
    Queue().Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{"request:perform"});
    EXPECT_TRUE(Ticking());

    // Playing: the start button pauses.
    Click(Play());
    EXPECT_EQ(m_Log.back(), "pause:perform");
    EXPECT_FALSE(Ticking());
    // These lines play the request's part: paused, and no longer running.
    request->m_Running = false;
    request->m_Paused = true;

    // Paused: it resumes, and the ticker runs again.
    Click(Play());
    EXPECT_EQ(m_Log.back(), "request:resume");
    EXPECT_TRUE(Ticking());
    request->m_Paused = false;
    request->m_Running = true;

    // The stop button finishes the request and performs the stop action.
    Click(Stop());
    EXPECT_EQ(m_Log.back(), "stop:perform");
    EXPECT_TRUE(request->IsFinished());
    EXPECT_FALSE(Ticking());
    EXPECT_EQ(m_Bar->m_Playing, 0);

    // Beside the buttons nothing happens; the flags are cleared in every case.
    const size_t before = m_Log.size();
    // A click away from both buttons performs nothing but still clears the pressed flags.
    Click(Beside());
    EXPECT_EQ(m_Log.size(), before);
    EXPECT_EQ(m_Bar->m_Pressed, 0);
    EXPECT_EQ(m_Bar->m_PlayDown, 0);
    EXPECT_EQ(m_Bar->m_StopDown, 0);
}

TEST_F(VZCImageObjectTest, TheTickerEndsWithTheRequest) {
    Request* request = m_Bar->request();
    // With m_StopBoth set, ending the clip performs both the pause and the stop actions, as the
    // tail below expects.
    m_Bar->m_StopBoth = 1;
    request->m_Len = 50;
    Click(Play());
    Queue().Run();
    // While the request runs, each timer call forwards a tick and keeps the ticker.
    m_Bar->OnTimer(1000);
    EXPECT_EQ(m_Log.back(), "request:tick");
    EXPECT_TRUE(Ticking());
    EXPECT_EQ(m_Bar->m_Playing, 1);

    request->m_Running = false;
    // Once the request no longer runs, the next timer call still ticks, then finishes the request,
    // performs pause and stop, and ends the ticker.
    m_Bar->OnTimer(1100);
    EXPECT_FALSE(Ticking());
    EXPECT_EQ(m_Bar->m_Playing, 0);
    EXPECT_TRUE(request->IsFinished());
    const std::vector<std::string> tail(m_Log.end() - 3, m_Log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"request:tick", "pause:perform", "stop:perform"}));
}

TEST_F(VZCImageObjectTest, TheMarkerFollowsThePositionWithinTheClip) {
    Request* request = m_Bar->request();
    VZCOffscreenCanvas* canvas = VZCOffscreenCanvas::Create(80, 60, 0);
    ASSERT_NE(canvas, nullptr);
    gfxtest::ImageView view(canvas->GetImage());
    // The marker row of the bar: y = 20 + 4, columns 10 + 20 onwards.
    auto markerColumns = [&] {
        view.Fill(0);
        EXPECT_TRUE(m_Bar->Draw(canvas, nullptr));
        int n = 0;
        for (int x = 30; x < 50; ++x)
            n += view.At(x, 24) == 30 ? 1 : 0;
        return n;
    };
    const struct {
        int32_t position, length;
        int columns;
    } cases[] = {
        {0, 100, 0},          {50, 100, 5},     {100, 100, 10}, {1000, 100, 10},
        {INT32_MAX, 100, 10}, {-5, 100, 0},     {7, 0, 0},      {INT32_MAX, INT32_MAX, 10},
        {INT32_MAX / 2, INT32_MAX, 4},
    };
    // The marker is 10 pixels wide and shows position / length of them, so 50 of 100 gives 5. A
    // position at or past the end gives all 10, and a negative one or a length of 0 gives none.
    // INT32_MAX / 2 is 1073741823, just under half of 2147483647, so the share is 4.99… and the
    // count is 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.length));
        request->m_Pos = c.position;
        request->m_Len = c.length;
        EXPECT_EQ(markerColumns(), c.columns);
    }
    // The bar shows its pictures: the background, the stop button at the
    // start (position 0 above: 53) and the start button (41).
    request->m_Pos = 0;
    markerColumns();
    // (40, 30) is (30, 10) in the bar, below the marker and beside the buttons, so the
    // background's 20 shows.
    EXPECT_EQ(view.At(10 + 30, 20 + 10), 20);
    // (12, 22) lies in the stop rect and (26, 22) in the start rect.
    EXPECT_EQ(view.At(10 + 2, 20 + 2), 53);
    EXPECT_EQ(view.At(10 + 16, 20 + 2), 41);
    delete canvas;

    // Without a background there is no bar to compose.
    DeleteObject(m_Bar->m_BackgroundImage.GetHandle());
    m_Bar->m_BackgroundImage.Clear();
    EXPECT_FALSE(m_Bar->Draw(nullptr, nullptr));
}

} // namespace
