/*
 * Runs a page's movie with no picture of its own. LoadFromDefinition reads the movie name, five
 * message ids and a pop-up page. AcquireResources binds the play and stop requests and finds the
 * movie player. Refresh may start playback and a once-a-second timer, the watch. ReceiveMessage
 * and OnTimer then step, rewind or watch the movie through m_Player, and open or close pages
 * through the title's window and page services. m_Watching ties StartWatch and StopWatch together
 * so that one timer at most runs.
 */
#include "media/VZCInvisibleVideoController.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCQtMoviePlayer.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/actions/VZCClosePageAction.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitlePages.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>

namespace {

// Where the pop-up page opens: above the mouse by the first window's
// caption and a little more, kept off the right and bottom edges.
constexpr int32_t kPopupRise = 19;
constexpr int32_t kPopupRightEdge = 520;
constexpr int32_t kPopupLeftShift = 120;
constexpr int32_t kPopupBottomEdge = 445;
constexpr int32_t kPopupUpShift = 35;

} // namespace

// The watch stops before the listeners go, so no timer step reaches a half-destroyed object.
VZCInvisibleVideoController::~VZCInvisibleVideoController() {
    StopWatch();
    m_PlayAction.RemoveStartListener(this);
    m_PlayAction.RemoveCompletionListener(this);
}

// The fields are read in a fixed order after the common record, and the stream state is tested
// once at the end.
VZCBool VZCInvisibleVideoController::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner,
                                                       VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_MovieName);
    ReadInt16AsInt(stream, m_RestartMessage);
    ReadInt16AsInt(stream, m_PollMessage);
    ReadInt16AsInt(stream, m_NextFrameMessage);
    ReadInt16AsInt(stream, m_PreviousFrameMessage);
    ReadInt16AsInt(stream, m_RewindMessage);
    ReadInt32BE(stream, m_PopupPage);
    return stream ? 1 : 0;
}

VZCBool VZCInvisibleVideoController::AcquireResources() {
    // The player is cleared first, so a failed acquire leaves it null and the message handlers
    // skip their player steps.
    m_Player = nullptr;
    // The whole movie, bound now, played once and left where it ended, over
    // this object of this panel.
    const int32_t panelId = m_Owner != nullptr ? m_Owner->PanelId() : -1;
    if (!m_PlayAction.Setup(m_MovieName, -1, -1, 1, 1, 0, this, panelId, m_Id, 0, 0))
        return 0;
    m_PlayAction.AddStartListener(this);
    m_PlayAction.AddCompletionListener(this);
    // The stop request is bound to the movie name without a leading '$'.
    VZCString stopName = m_MovieName;
    if (stopName.Text()[0] == '$')
        stopName = VZCString(m_MovieName.Text() + 1);
    if (!m_StopAction.Setup(stopName, this))
        return 0;
    // A clip that is not a QuickTime movie player fails the acquire.
    m_Player = dynamic_cast<VZCQtMoviePlayer*>(m_PlayAction.GetMediaClip());
    if (m_Player == nullptr)
        return 0;
    m_MovieLength = m_Player->GetFrameCount();
    return 1;
}

VZCBool VZCInvisibleVideoController::Refresh() {
    // The request's finished flag is cleared before it is executed again.
    if (TestStyle(kStyleAutoPlay)) {
        m_PlayAction.SetFinished(0);
        m_PlayAction.Execute();
        StartWatch();
    }
    return 1;
}

void VZCInvisibleVideoController::StartWatch() {
    VZCTitleTimers* title = GetTitleTimers();
    // m_Watching keeps a second timer from starting, and it holds what StartTimer answered.
    if (title != nullptr && !m_Watching)
        m_Watching = title->StartTimer(this, nullptr, kWatchPeriod);
}

void VZCInvisibleVideoController::StopWatch() {
    // m_Watching is cleared even when there is no title, so a later StartWatch can start a timer.
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
    m_Watching = 0;
}

void VZCInvisibleVideoController::ClosePage(int32_t pageId) {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return;
    // Walks a snapshot of the window list and re-checks that each window is still held. It
    // performs one CLOSEPAGE at the first window showing the page, and none when no window shows
    // it.
    for (VZCWindowObject* window : title->GetWindowList().Snapshot()) {
        if (title->HasWindow(window) && window->GetPageId() == pageId) {
            VZCClosePageAction close;
            close.SetTypeId(ActionIds::CLOSEPAGE);
            close.SetPage(pageId);
            close.Perform();
            return;
        }
    }
}

void VZCInvisibleVideoController::OpenPopupPage() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCTitlePages* pages = GetTitlePages();
    if (title == nullptr || pages == nullptr)
        return;
    VZCWindowObject* first = title->GetFirstWindow();
    // For example, with a caption of 20 the rise is 39, and a mouse at (600, 500) gives x 480 and
    // y 461, then y 426 since 461 exceeds 445. Both are then clamped at 0 and narrowed to 16 bits.
    const int32_t rise = (first != nullptr ? first->GetCaptionHeight() : 0) + kPopupRise;
    const VZCPoint mouse = title->GetLastMousePoint();
    int32_t x = mouse.m_X;
    int32_t y = mouse.m_Y - rise;
    if (x > kPopupRightEdge)
        x -= kPopupLeftShift;
    if (y > kPopupBottomEdge)
        y -= kPopupUpShift;
    title->SetPagePosition(VZCPoint(static_cast<int16_t>(std::max(x, 0)), static_cast<int16_t>(std::max(y, 0))));
    pages->OpenPage(m_PopupPage, 0, 1);
}

VZCBool VZCInvisibleVideoController::ReceiveMessage(const VZCScriptMessage* message) {
    // Messages that carry text are ignored, and the answer is still 1.
    if (message == nullptr || message->m_Text != nullptr)
        return 1;
    const int32_t id = message->m_Message;
    // The ids are compared in this order, so when two fields share an id the earlier branch takes
    // the message. Ids left at 0 all match message 0.
    if (id == m_RestartMessage) {
        StopWatch();
        ClosePage(m_PopupPage);
        if (m_Player != nullptr)
            m_Player->GetCurrentFrame();
        StartWatch();
    } else if (id == m_PollMessage) {
        if (VZCTitleMediaState* title = GetTitleMediaState())
            title->ClearVideoFlag();
        // The poll clears the title's video flag and then runs the watch step at once.
        OnTimer(0);
    } else if (id == m_NextFrameMessage || id == m_PreviousFrameMessage) {
        if (m_Player == nullptr)
            return 1;
        StopWatch();
        // For example, at frame 10 a next-frame message goes to frame 11 and makes 11 the start
        // frame. The watch stays stopped afterwards.
        const int32_t frame = m_Player->GetCurrentFrame() + (id == m_NextFrameMessage ? 1 : -1);
        m_Player->GetMovie().GoToFrame(frame);
        m_Player->SetStartFrame(frame);
    } else if (id == m_RewindMessage) {
        StopWatch();
        ClosePage(m_PopupPage);
        if (m_Player != nullptr) {
            // A rewind stops the player, clears its start frame with -1 and moves the movie to
            // frame 1 before the watch restarts.
            m_Player->Stop();
            m_Player->SetStartFrame(-1);
            m_Player->GetMovie().GoToFrame(1);
        }
        StartWatch();
    }
    return 1;
}

void VZCInvisibleVideoController::OnTimer(int32_t) {
    VZCTitleMediaState* title = GetTitleMediaState();
    if (title == nullptr)
        return;
    // This check returns early, so a movie that stopped short opens the pop-up and closes no page
    // in this step.
    if (title->IsVideoPlaying() && m_Player != nullptr && !m_Player->IsPlaying()) {
        // Stopped short.
        StopWatch();
        m_Player->Stop();
        OpenPopupPage();
        return;
    }
    // Either the movie reached its end or the title reports no video. The stop request runs, then
    // the pop-up closes, then the controller's own page closes.
    if ((m_Player != nullptr && m_Player->IsAtEnd()) || !title->IsVideoPlaying()) {
        StopWatch();
        m_StopAction.Perform();
        ClosePage(m_PopupPage);
        // The page goes after this message; nothing here runs on it.
        if (m_Owner != nullptr && m_Owner->OwnerPage() != nullptr)
            ClosePage(m_Owner->OwnerPage()->m_PageId);
    }
}
