// The invisible video controller: it binds its two requests to its movie,
// plays it when its page shows (with AutoPlay), watches it once a second,
// opens its pop-up page when the movie stops short and closes its own page
// when the movie has played; its frame messages.
#include "media/VZCInvisibleVideoController.h"

#include "media/VZCQtMoviePlayer.h"
#include "pages/KeywordRegistry.h"
#include "tests/media/MovieFixture.h"
#include "tools/titlekit/MovieRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace movietesting;

class VZCInvisibleVideoControllerTest : public MovieFixture {
protected:
    // kController is the controller's object id. The message ids below are written into its
    // restart, poll and frame fields.
    static constexpr int16_t kController = 30;
    static constexpr int32_t kMoviePage = 2, kPopupPage = 3;
    static constexpr int16_t kRestart = 1, kPoll = 2, kNext = 3, kPrevious = 4, kRewind = 5;

    // The cover (page 1) holds the screen; the movie page (2), a pop-up page,
    // holds the controller over (10, 10)-(42, 34); the page it opens when the
    // movie stops short is page 3.
    void OpenMoviePage(const char* movie, bool autoPlay, bool open = true) {
        // Template 2 is 200 × 100 with a single panel 1, and serves both the movie page and the
        // pop-up page.
        titlekit::TemplateDefinition& popup = m_Writer.AddTemplate();
        popup.pageType = 1;
        popup.templateId = 2;
        popup.pageWidth = 200;
        popup.pageHeight = 100;
        titlekit::PanelDefinition panel;
        panel.panelId = 1;
        panel.width = 200;
        panel.height = 100;
        popup.panels.push_back(panel);
        titlekit::DisplayObjectRecord common;
        common.id = kController;
        // The style bit 0x20 carries AutoPlay.
        common.style = autoPlay ? 0x20 : 0;
        common.rect = {10, 10, 42, 34};
        titlekit::InvisibleVideoFields fields;
        // The movie name goes into the writer's string table; the field holds the reference
        // AddString returns.
        fields.movie = m_Writer.AddString(movie);
        fields.restart = kRestart;
        fields.poll = kPoll;
        fields.nextFrame = kNext;
        fields.previousFrame = kPrevious;
        fields.rewind = kRewind;
        fields.popupPage = kPopupPage;
        titlekit::PageRecord record;
        record.templateId = 2;
        record.pageType = 1;
        titlekit::PanelStream stream;
        stream.objects.push_back(titlekit::KindObject(titlekit::kInvisibleVideoControllerTypeId, common,
                                                      titlekit::InvisibleVideoBytes(fields)));
        record.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(kMoviePage, titlekit::PageRecordBytes(record));
        titlekit::PageRecord note;
        note.templateId = 2;
        note.pageType = 1;
        // The pop-up page has an empty panel stream; the tests only check whether its window
        // exists.
        note.panels.push_back({2, titlekit::PanelStreamBytes(titlekit::PanelStream{})});
        m_Writer.SetRecord(kPopupPage, titlekit::PageRecordBytes(note));
        OpenTitle();
        // With open false the test calls OpenPage itself, so it can check a refusal.
        if (!open)
            return;
        ASSERT_TRUE(m_Title->OpenPage(kMoviePage, 0, 0));
        Run(20);
    }
    VZCInvisibleVideoController* Controller() {
        // Any missing link (page not showing, no panel 1, no such object) gives null.
        VZCWindowObject* window = m_Title->FindWindowByPageId(kMoviePage);
        VZCPanel* panel = window != nullptr ? window->FindPanel(1) : nullptr;
        return panel != nullptr ? dynamic_cast<VZCInvisibleVideoController*>(panel->FindObject(kController)) : nullptr;
    }
    void Send(VZCInvisibleVideoController* controller, int32_t id) {
        VZCScriptMessage message;
        message.m_Message = id;
        // ReceiveMessage answers true even for a controller with no player, as the last test
        // relies on.
        EXPECT_TRUE(controller->ReceiveMessage(&message));
    }
    bool Shows(int32_t pageId) { return m_Title->FindWindowByPageId(pageId) != nullptr; }
};

TEST_F(VZCInvisibleVideoControllerTest, AutoPlayPlaysAtOnceAndTheEndClosesItsPage) {
    OpenMoviePage("quiet", true);
    VZCInvisibleVideoController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Player(), nullptr);
    // m_MovieLength counts frames, 5 here.
    EXPECT_EQ(controller->m_MovieLength, kFrames);
    EXPECT_TRUE(controller->IsWatching());
    EXPECT_TRUE(controller->Player()->IsPlaying());
    EXPECT_TRUE(m_Title->IsVideoPlaying());
    Run(900);
    EXPECT_TRUE(Shows(kMoviePage)) << "a tick while the movie plays does nothing";
    // The movie lasts kDuration, 300 units of a 600 time scale, half a second. By about 2.5 s a
    // once-a-second tick has found it played.
    Run(1600);
    EXPECT_FALSE(Shows(kMoviePage)) << "the movie played: its page closed";
    EXPECT_FALSE(Shows(kPopupPage));
}

TEST_F(VZCInvisibleVideoControllerTest, WithoutAutoPlayNothingPlaysUntilTheRequestIsPerformed) {
    OpenMoviePage("quiet", false);
    VZCInvisibleVideoController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsWatching());
    EXPECT_FALSE(controller->Player()->IsPlaying());
    Run(1500);
    EXPECT_TRUE(Shows(kMoviePage));
    ASSERT_TRUE(controller->PlayRequest().Execute());
    EXPECT_TRUE(controller->Player()->IsPlaying());
}

TEST_F(VZCInvisibleVideoControllerTest, AMovieStoppedShortOpensThePopupPage) {
    OpenMoviePage("quiet", true);
    VZCInvisibleVideoController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    Run(100);
    controller->Player()->Pause(); // the flag stays set, the movie no longer plays
    // A tick has run by now, found the video flag set but the movie not playing, and taken that as
    // stopping short.
    Run(1100);
    EXPECT_TRUE(Shows(kPopupPage));
    EXPECT_TRUE(Shows(kMoviePage));
    EXPECT_FALSE(controller->IsWatching());
    // Restart closes the pop-up page and watches again; the movie no longer
    // plays, so the next tick ends it all.
    Send(controller, kRestart);
    EXPECT_FALSE(Shows(kPopupPage));
    EXPECT_TRUE(controller->IsWatching());
    Run(1100);
    EXPECT_FALSE(Shows(kMoviePage));
}

TEST_F(VZCInvisibleVideoControllerTest, FrameMessagesStepAndRewindGoesBack) {
    OpenMoviePage("quiet", false);
    VZCInvisibleVideoController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    VZCQtMoviePlayer* player = controller->Player();
    Send(controller, kNext);
    // One step forward moves by one frame time, 60 units, from frame 0 to frame 1.
    EXPECT_EQ(player->GetCurrentFrame(), 1);
    EXPECT_EQ(player->GetStartTime(), kFrameTime);
    Send(controller, kNext);
    // Next to frame 2, then previous back to frame 1.
    Send(controller, kPrevious);
    EXPECT_EQ(player->GetCurrentFrame(), 1);
    Send(controller, kRewind);
    EXPECT_EQ(player->GetStartTime(), 0);
    EXPECT_EQ(player->GetCurrentFrame(), 1) << "rewound, it shows frame 1";
    EXPECT_TRUE(controller->IsWatching());
    // kPoll runs the watch at once. The movie never played, so the video flag is clear and the
    // page closes without waiting for a tick.
    Send(controller, kPoll);
    EXPECT_FALSE(Shows(kMoviePage)) << "polled with the video flag clear: the page closes";
}

TEST_F(VZCInvisibleVideoControllerTest, ADollarNameBindsTheStopRequestWithoutIt) {
    m_Setup->Program().Write("art/$quiet.mov", MovieFile(false));
    OpenMoviePage("$quiet", false);
    VZCInvisibleVideoController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The play request keeps the leading dollar, while the stop request binds the name without it.
    EXPECT_EQ(std::string(controller->PlayRequest().m_Name.Text()), "$quiet");
    EXPECT_EQ(std::string(controller->StopRequest().m_Name.Text()), "quiet");
}

TEST_F(VZCInvisibleVideoControllerTest, WithoutItsMovieItRefusesItsPageAndItsMessagesDoNothing) {
    // broken.mov is 400 'x' bytes, not a movie, so the controller cannot bind its player.
    OpenMoviePage("broken", true, false);
    EXPECT_FALSE(m_Title->OpenPage(kMoviePage, 0, 0)) << "the controller refuses its resources";
    EXPECT_NE(Log().find("[2805]"), std::string::npos);
    // One that never bound has no player: the messages and the watch do nothing.
    VZCInvisibleVideoController controller;
    controller.m_RestartMessage = kRestart;
    controller.m_PollMessage = kPoll;
    controller.m_NextFrameMessage = kNext;
    controller.m_PreviousFrameMessage = kPrevious;
    controller.m_RewindMessage = kRewind;
    for (int16_t id : {kNext, kPrevious, kRewind, kRestart})
        Send(&controller, id);
    // OnTimer runs the once-a-second watch directly.
    controller.OnTimer(0);
    EXPECT_EQ(controller.Player(), nullptr);
}

} // namespace
