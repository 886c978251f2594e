/*
 * Plays a QuickTime movie as a media clip: Load finds and opens the file, and Play, Resume and
 * Step all go through PlayRange on the current user's window. Before each play the movie is placed
 * over its anchor object, the ambient sound is turned off and the title's video flag is set. Halt,
 * Stop and Pause turn the ambient sound back on. A listener's title timer drives OnWaveDone, which
 * stops the clip and finishes its user once the movie is done. m_Paused makes those polls ignore a
 * clip held by Pause or Step.
 */
#include "media/VZCQtMoviePlayer.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCBuffer.h"
#include "objects/VZCDisplayObject.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "script/VZCAction.h"
#include "shell/Settings.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr int32_t kCannotOpenId = 2805;
constexpr DWORD kStopWaitMilliseconds = 500;

// Movies in the data store are read whole; a member larger than this is refused.
constexpr uint64_t kMaxStoreMovieBytes = uint64_t{512} << 20;

void SetAmbientEnabled(VZCBool enabled) { GetAmbientSoundController()->SetEnabled(enabled); }

} // namespace

// Only records the name and does not call the base Reinit.
VZCBool VZCQtMoviePlayer::Reinit(const VZCString& name, int32_t, int32_t) {
    m_MovieName = name;
    return 1;
}

VZCBool VZCQtMoviePlayer::Reinit(const VZCString& name, int32_t) {
    m_MovieName = name;
    return 1;
}

VZCBool VZCQtMoviePlayer::Init(const VZCString& name, int32_t ownerValue) {
    m_MovieName = name;
    return VZCMediaClip::Init(name, ownerValue);
}

VZCBool VZCQtMoviePlayer::Load(VZCAction* user) {
    m_Movie.Close();
    VZCBool resource = 0;
    VZCString path;
    // A name that begins with a backslash skips the clip's own lookup: for "\intro" the path
    // becomes the data root followed by "\intro.mov".
    if (m_Name.Text()[0] == '\\') {
        // From the root of the title's data.
        VZCTemplateSet* set = GetTitleTemplateSet();
        if (set != nullptr)
            path = set->DataRoot();
        path.Append(m_Name.Text());
        path.Append(".mov");
    } else {
        path = ResolveMediaName(user, ".mov", resource);
    }
    VZCBool opened = 0;
    // A resource name leaves opened at 0, so the open error below is reported.
    if (resource) {
        // Movies are never among the program's resources.
    } else if (UseStoreImages()) {
        VZCBuffer* member = VZCBuffer::OpenStoreMember(path.Text(), GetTitleStore());
        // An empty member also fails here, because bytes stays empty and the open is never tried.
        if (member != nullptr && member->IsReady() && member->Remaining() <= kMaxStoreMovieBytes) {
            std::vector<uint8_t> bytes;
            try {
                bytes.resize(static_cast<size_t>(member->Remaining()));
            } catch (const std::bad_alloc&) {
                bytes.clear();
            }
            if (!bytes.empty() && member->Read(bytes.data(), static_cast<uint32_t>(bytes.size())))
                opened = m_Movie.OpenFromMemory(path.Text(), bytes.data(), bytes.size());
        }
        // The member is deleted whether or not it was used; deleting a null pointer does nothing.
        delete member;
    } else {
        opened = m_Movie.Open(path.Text());
    }
    if (!opened) {
        // When the movie gives no open error of its own, the report uses fnfErr.
        const int32_t error = m_Movie.GetOpenError() != noErr ? m_Movie.GetOpenError() : fnfErr;
        OhNoItsAnError(kCannotOpenId, error, path.Text());
        return 0;
    }
    return 1;
}

VZCBool VZCQtMoviePlayer::ReportsReady() { return 0; }

VZCBool VZCQtMoviePlayer::Play(VZCAction* user) {
    // Must come first: UserPanel and UserWindow, used by PlayFrom, look up the panel and window
    // through m_CurrentUser.
    SetCurrentUser(user);
    if (m_StartTime == -1)
        m_StartTime = 0;
    if (m_EndTime == -1)
        m_EndTime = m_Movie.GetDuration();
    return PlayFrom(m_StartTime);
}

VZCPanel* VZCQtMoviePlayer::UserPanel() const {
    VZCComponent* owner = m_CurrentUser != nullptr ? m_CurrentUser->GetOwner() : nullptr;
    return owner != nullptr ? owner->GetPanel() : nullptr;
}

HWND VZCQtMoviePlayer::UserWindow() const {
    VZCPanel* panel = UserPanel();
    VZCWindowObject* window = panel != nullptr ? panel->OwnerWindow() : nullptr;
    if (window != nullptr && window->GetHwnd() != nullptr)
        return window->GetHwnd();
    // With no user, panel, window object or HWND, the movie plays on the main window.
    return GetMainWindow();
}

void VZCQtMoviePlayer::PlaceOverAnchor() {
    const VZCRect& display = m_Movie.GetDisplayRect();
    // Only a movie whose display rectangle still starts at (0,0) and that has an anchor is moved,
    // so an explicit SetPosition is left alone.
    if (display.m_Left != 0 || display.m_Top != 0 || m_AnchorId == -1)
        return;
    VZCPanel* panel = UserPanel();
    VZCDisplayObjectBase* object = panel != nullptr ? panel->FindObject(m_AnchorId) : nullptr;
    if (object == nullptr)
        return;
    const VZCRect rect = object->GetRect();
    // The object's top-left corner is in panel coordinates; ToWindow converts it into the window
    // coordinates that SetOrigin uses.
    m_Movie.SetOrigin(panel->ToWindow(VZCPoint(rect.m_Left, rect.m_Top)));
}

void VZCQtMoviePlayer::SetPosition(const VZCPoint& point) {
    // A negative coordinate is ignored, so the movie keeps the place it would get from its anchor.
    if (point.m_X >= 0 && point.m_Y >= 0)
        m_Movie.SetOrigin(point);
}

VZCBool VZCQtMoviePlayer::PlayFrom(int32_t time) {
    PlaceOverAnchor();
    const HWND window = UserWindow();
    SetAmbientEnabled(0);
    const OSErr error = m_Movie.PlayRange(window, time, m_EndTime);
    // The pause is cleared even when the play fails.
    m_Paused = 0;
    VZCTitleMediaState* title = GetTitleMediaState();
    if (error != noErr) {
        // The movie did not start: the ambient sound goes on.
        SetAmbientEnabled(1);
        return 0;
    }
    if (title != nullptr)
        title->SetVideoFlag();
    return 1;
}

void VZCQtMoviePlayer::Halt() {
    m_Paused = 0;
    m_Movie.Stop();
    // Unlike Pause, this also clears the video flag.
    SetAmbientEnabled(1);
    if (VZCTitleMediaState* title = GetTitleMediaState())
        title->ClearVideoFlag();
}

VZCBool VZCQtMoviePlayer::Stop() {
    Halt();
    // Blocks the calling thread for 500 ms after every stop.
    Sleep(kStopWaitMilliseconds);
    return 1;
}

VZCBool VZCQtMoviePlayer::Rewind(int16_t frame) {
    m_Movie.GoToFrame(frame);
    // Any frame other than 0 only moves the playhead.
    if (frame != 0)
        return 1;
    Halt();
    // The display rectangle is read before Detach, and that area is then redrawn by the panel.
    const VZCRect area = m_Movie.GetDisplayRect();
    m_Movie.Detach();
    if (VZCPanel* panel = UserPanel()) {
        // The window's rectangle in the panel's content.
        const VZCPoint corner = panel->ToPanel(VZCPoint(area.m_Left, area.m_Top));
        panel->InvalidateRect(VZCRect(corner.m_X, corner.m_Y, static_cast<int16_t>(corner.m_X + area.Width()),
                                      static_cast<int16_t>(corner.m_Y + area.Height())));
    }
    return 1;
}

VZCBool VZCQtMoviePlayer::OnWaveDone(VZCMessageRecord*, VZCAction*) {
    // While paused, polls are ignored, so a clip held by Pause or Step is not finished.
    if (m_Paused)
        return 1;
    if (m_Movie.IsDone()) {
        VZCAction* user = m_CurrentUser;
        Stop();
        // The IsFinished check stops a repeated Finish when later polls still find the movie done.
        if (user != nullptr && !user->IsFinished())
            user->Finish();
    }
    return 1;
}

VZCBool VZCQtMoviePlayer::SetWaveListener(VZCEntity* listener) {
    VZCTitleTimers* title = GetTitleTimers();
    int32_t id = 0;
    // The timer id is not kept; ClearWaveListener stops the listener's timer with -1 instead.
    return title != nullptr && listener != nullptr ? title->StartTimer(listener, &id, 0) : 0;
}

VZCBool VZCQtMoviePlayer::ClearWaveListener(VZCEntity* listener) {
    VZCTitleTimers* title = GetTitleTimers();
    return title != nullptr ? title->StopTimer(listener, -1) : 0;
}

VZCBool VZCQtMoviePlayer::IsPlaying() { return m_Movie.IsStarted(); }
VZCBool VZCQtMoviePlayer::IsPaused() { return m_Paused; }
// The clip counts as at its start only when it is not playing and its time is at or before the
// start time.
VZCBool VZCQtMoviePlayer::IsAtStart() { return !IsPlaying() && m_Movie.GetTime() <= m_StartTime ? 1 : 0; }
VZCBool VZCQtMoviePlayer::IsAtEnd() { return m_Movie.IsDone(); }
VZCBool VZCQtMoviePlayer::IsLoaded() { return m_Movie.GetMovie() != nullptr ? 1 : 0; }
void VZCQtMoviePlayer::SetOption(int32_t) {}

VZCBool VZCQtMoviePlayer::Pause() {
    // Unlike Halt, this keeps the title's video flag set.
    m_Paused = 1;
    SetAmbientEnabled(1);
    m_Movie.Stop();
    return 1;
}

VZCBool VZCQtMoviePlayer::Resume() {
    const int32_t now = m_Movie.GetTime();
    // Example: with an end time of 600 and a current time of 700, the end becomes 700 and the play
    // range is empty.
    if (m_EndTime >= 0 && m_EndTime < now)
        m_EndTime = now;
    return PlayFrom(now);
}

VZCBool VZCQtMoviePlayer::Task() {
    if (m_Movie.GetMovie() != nullptr)
        MoviesTask(m_Movie.GetMovie(), 0);
    return 1;
}

int32_t VZCQtMoviePlayer::GetFrameCount() { return m_Movie.GetFrameCount(); }
int32_t VZCQtMoviePlayer::GetCurrentFrame() { return m_Movie.GetFrame(); }

void VZCQtMoviePlayer::SetStartFrame(int32_t frame) { m_StartTime = frame < 0 ? 0 : m_Movie.FrameToTime(frame); }

void VZCQtMoviePlayer::SetEndFrame(int32_t frame) { m_EndTime = frame < 0 ? frame : m_Movie.FrameToTime(frame); }

VZCBool VZCQtMoviePlayer::Step(int32_t frame, int32_t direction) {
    PlaceOverAnchor();
    // Any direction other than 1 steps backward. For frame 10 with direction 1, the range played
    // runs from the time of frame 10 to the time of frame 11.
    const int32_t neighbour = direction == 1 ? frame + 1 : frame - 1;
    const int32_t from = m_Movie.FrameToTime(frame);
    const int32_t to = m_Movie.FrameToTime(neighbour);
    // A negative end time means the whole movie, so the step is bounded by the duration.
    const int32_t last = m_EndTime < 0 ? m_Movie.GetDuration() : m_EndTime;
    if (to < 0 || to > last)
        return 0;
    m_Movie.PlayRange(UserWindow(), from, to);
    m_Paused = 1;
    // With the started mark cleared, IsPlaying reports false after the one-frame play.
    m_Movie.ClearStarted();
    return 1;
}
