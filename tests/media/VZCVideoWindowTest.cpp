// The video window: its own record, the queued movie action that holds it
// while its movie plays and lets it go at the end, and a window that goes
// first.
#include "media/VZCVideoWindow.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCMediaClip.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "tests/objects/ControlsPageFixture.h"
#include "tools/titlekit/ControlRecords.h"
#include "tools/titlekit/DemoControls.h"
#include "tools/titlekit/DemoMovies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The object id that the window record and the queued action share.
constexpr int16_t kWindowId = 120;

// Each test starts with a video window read from its own record and added to the panel; tests that
// queue a movie keep the action in m_Action, which TearDown deletes, and it is still null when no
// movie was queued.
class VZCVideoWindowTest : public controlstesting::ControlsPageFixture {
protected:
    void SetUp() override {
        ControlsPageFixture::SetUp();
        const std::string bytes = titlekit::PanelObjectRecordBytes(titlekit::VideoWindowObject(kWindowId, kArea));
        m_Window = new VZCVideoWindow;
        VZCBinaryStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(m_Window->LoadFromDefinition(in, m_Panel, ObjectTypeIds::VideoWindow));
        ASSERT_TRUE(m_Panel->AddObject(m_Window));
    }
    void TearDown() override {
        delete m_Action;
        ControlsPageFixture::TearDown();
    }
    // The heartbeat queued for the window.
    void Queue() {
        m_Action = new VZCPlayQueueQtVideoAction;
        // The heartbeat demo movie is set up against kWindowId, so the action finds the window by
        // its id; 300 ms of settling gets it playing.
        ASSERT_TRUE(m_Action->Setup(titlekit::DemoMovies::Heartbeat, -1, -1, 1, 1, 0, m_Panel, 1, kWindowId, 0, 0));
        ASSERT_TRUE(m_Action->Invoke());
        Settle(300);
    }
    // Left, top, right and bottom: the window spans (300, 50) to (620, 290).
    static constexpr std::array<int16_t, 4> kArea{300, 50, 620, 290};
    VZCVideoWindow* m_Window = nullptr;
    VZCPlayQueueQtVideoAction* m_Action = nullptr;
};

TEST_F(VZCVideoWindowTest, ReadsItsIdAndRectangleInPlaceOfTheCommonRecord) {
    EXPECT_EQ(m_Window->GetId(), kWindowId);
    EXPECT_EQ(m_Window->GetRect(), VZCRect(300, 50, 620, 290));
    const std::string bytes = titlekit::PanelObjectRecordBytes(titlekit::VideoWindowObject(kWindowId, kArea));
    // The full record is cut by 1, 4, 7 and so on bytes, up to one short of its length, and every
    // shorter read must fail.
    for (size_t cut = 1; cut < bytes.size(); cut += 3) {
        VZCVideoWindow cutShort;
        VZCBinaryStream in(bytes.data(), bytes.size() - cut);
        EXPECT_FALSE(cutShort.LoadFromDefinition(in, m_Panel, ObjectTypeIds::VideoWindow)) << "cut by " << cut;
        cutShort.DetachOwner();
    }
}

TEST_F(VZCVideoWindowTest, TheQueuedMovieHoldsTheWindowUntilItHasPlayed) {
    Queue();
    // While the movie plays, the window and the action point at each other.
    EXPECT_EQ(m_Window->GetQueuedAction(), m_Action);
    EXPECT_EQ(m_Action->m_Target, m_Window);
    ASSERT_NE(m_Action->GetMediaClip(), nullptr);
    EXPECT_TRUE(m_Action->GetMediaClip()->IsPlaying());
    // 3.5 s is past the heartbeat's end: the window's hold and the action's window pointer are
    // cleared, and the queue is empty.
    Settle(3500);
    EXPECT_EQ(m_Window->GetQueuedAction(), nullptr) << "the movie has played";
    EXPECT_TRUE(m_Action->IsFinished());
    EXPECT_EQ(m_Action->m_Window, nullptr);
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
}

TEST_F(VZCVideoWindowTest, AWindowThatGoesFirstIsForgottenByItsAction) {
    Queue();
    ASSERT_EQ(m_Window->GetQueuedAction(), m_Action);
    // Removing the window from the panel's objects clears both of the action's pointers to it
    // before the movie ends.
    m_Panel->Objects().Remove(m_Window);
    m_Window = nullptr;
    EXPECT_EQ(m_Action->m_Target, nullptr);
    EXPECT_EQ(m_Action->m_Window, nullptr);
    Settle(3500); // the movie plays on, with nothing left to tell
    EXPECT_FALSE(m_Action->GetMediaClip()->IsPlaying());
}

TEST_F(VZCVideoWindowTest, AClickStopsEveryMedium) {
    Queue();
    ASSERT_TRUE(m_Action->GetMediaClip()->IsPlaying());
    // (310, 60) lies inside the window's area; press and release are both handled, the movie stops
    // and the title is no longer busy.
    EXPECT_TRUE(m_Window->OnMouseDown(VZCPoint(310, 60)));
    EXPECT_TRUE(m_Window->OnMouseUp(VZCPoint(310, 60)));
    EXPECT_FALSE(m_Action->GetMediaClip()->IsPlaying());
    EXPECT_FALSE(GetTitle()->IsBusy());
}

} // namespace
