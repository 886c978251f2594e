/*
 * Implements three nested QuickTime movie controls: a bar that plays, pauses and rewinds a movie
 * clip; a control that adds up to three extra buttons; and a large control that adds frame-step
 * buttons and a clickable picture. Each level's LoadFromDefinition reads its parent's record and
 * then its own fields. Each level's AcquireResources runs its parent's first, builds its own
 * bitmaps and actions, and goes through FailAcquire on any missing piece. Mouse handlers turn
 * panel points into control coordinates by subtracting the control's top-left, test their own
 * rectangles, and hand anything unclaimed to the parent. All levels share m_Clip, m_Request,
 * m_Playing and the ticker, which keeps the bar redrawn while a movie plays.
 */
#include "media/VZCVideoControl.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "media/VZCQtMoviePlayer.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCDeferredActionQueue.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "script/actions/VZCStopQTVideoAction.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The bitmaps of the bar, and of the further buttons (by button: a picture,
// or a button that acts) and the big control's own.
constexpr VZCImageObject::BarPictures kVideoBar = {2100, 2101, 2102, 2103, 2104, 2105, 2106};
// Ids are taken per button index: picture buttons use 2107 to 2109 and acting buttons 2110 to
// 2112, so with three buttons the two ranges never reach kBigBar.
constexpr uint16_t kPictureButton = 2107;
constexpr uint16_t kActiveButton = 2110;
constexpr uint16_t kBigBar = 2113;
// The back, forward and stop bitmaps are kStepButton plus their StepButton index, which is 2114 to
// 2116.
constexpr uint16_t kStepButton = 2114;

// The pause of the bar: the movie stops where it is, so that the start
// button resumes it there; a movie that has run to its end is stopped.
class PauseMovieAction : public VZCStopQTVideoAction {
public:
    // m_Clip is the clip held by the inherited stop action. The dynamic_cast yields null for any
    // other kind of clip, so only a QuickTime movie player is paused or stopped here.
    VZCBool Perform() override {
        auto* movie = dynamic_cast<VZCQtMoviePlayer*>(m_Clip);
        if (movie == nullptr)
            return 0;
        return movie->IsAtEnd() ? movie->Stop() : movie->Pause();
    }
};

// Answers 0 for a null action, so StopAtStart can pass m_PauseAction without first checking it.
VZCBool Perform(VZCAction* action) { return action != nullptr ? action->Perform() : 0; }

// For example, at (10,5) with a 20x12 image this gives (10,5,30,17). Edges are truncated to int16.
VZCRect Sized(const VZCPoint& at, const VZCImage& image) {
    return VZCRect(at.m_X, at.m_Y, static_cast<int16_t>(at.m_X + ImageWidth(image)),
                   static_cast<int16_t>(at.m_Y + ImageHeight(image)));
}

// Shifts all four edges by the same offset, for example to turn control coordinates into panel
// coordinates.
VZCRect Moved(const VZCRect& rect, const VZCPoint& by) {
    return VZCRect(static_cast<int16_t>(rect.m_Left + by.m_X), static_cast<int16_t>(rect.m_Top + by.m_Y),
                   static_cast<int16_t>(rect.m_Right + by.m_X), static_cast<int16_t>(rect.m_Bottom + by.m_Y));
}

// Takes the action out of the queue and the control out of its listeners, and deletes it.
void DropAction(VZCAction*& action, VZCEntity* listener) {
    if (action == nullptr)
        return;
    // The listener is removed and the queue told to forget the action while the pointer is still
    // valid, before the delete.
    action->RemoveStartListener(listener);
    if (VZCDeferredActionQueue* queue = GetTitleActionQueue())
        queue->Forget(action);
    delete action;
    // Nulling the caller's pointer makes a second call a no-op. DropButtons relies on this when it
    // runs in AcquireResources and again in the destructor.
    action = nullptr;
}

} // namespace

// ---- the bar ----

VZCVideoControlBase::VZCVideoControlBase() { SetCursorName("Hand"); }

VZCPoint VZCVideoControlBase::FurtherOrigin(int32_t index) const {
    static const VZCPoint points[] = {VZCPoint(227, 0), VZCPoint(246, 0), VZCPoint(265, 0)};
    // Out-of-range indexes are clamped: -1 gives (227,0) and 5 gives (265,0).
    return points[std::clamp(index, 0, 2)];
}

VZCBool VZCVideoControlBase::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCImageObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // ReadInt16BE returns the stream, so the kept value is read first and the notification value
    // second. The result is 1 only if the stream is still good after both reads.
    ReadInt16BE(ReadInt16BE(stream, m_KeptValue), m_NotifyValue);
    return stream ? 1 : 0;
}

VZCAction* VZCVideoControlBase::MakePlayRequest(int16_t loopCount) {
    // The unique_ptr deletes the action when Setup fails. Only on success is ownership handed to
    // the caller by release.
    std::unique_ptr<VZCPlayQTVideoAction> play(new (std::nothrow) VZCPlayQTVideoAction);
    // Without an owning panel the request gets -1 as its panel id.
    const int32_t panelId = m_Owner != nullptr ? m_Owner->PanelId() : -1;
    if (play == nullptr || !play->Setup(m_MediaName, -1, -1, 1, loopCount, 0, this, panelId, m_Id, 0, 0))
        return nullptr;
    return play.release();
}

VZCBool VZCVideoControlBase::AcquireResources() {
    // Stopping the ticker and clearing the clip first means a repeated acquire never sees the
    // previous movie.
    StopTicker();
    m_Clip = nullptr;
    m_FrameCount = 0;
    if (!LoadBarPictures(kVideoBar))
        return FailAcquire();
    // The three actions stay in unique_ptrs until TakeActions, so any early FailAcquire return
    // deletes them with the stack.
    std::unique_ptr<VZCAction> play(MakePlayRequest(1));
    std::unique_ptr<PauseMovieAction> pause(new (std::nothrow) PauseMovieAction);
    std::unique_ptr<VZCSeekQTVideoAction> stop(new (std::nothrow) VZCSeekQTVideoAction);
    if (play == nullptr || pause == nullptr || stop == nullptr)
        return FailAcquire();
    if (!pause->Setup(m_MediaName, this) || !stop->Setup(m_MediaName, 0, this))
        return FailAcquire();
    // FindTarget is called before the clip is read back from the request.
    static_cast<VZCPlayQTVideoAction*>(play.get())->FindTarget();
    m_Clip = dynamic_cast<VZCQtMoviePlayer*>(play->GetMediaClip());
    if (m_Clip == nullptr)
        return FailAcquire();
    m_FrameCount = m_Clip->GetFrameCount();
    // The bar at the bottom right of the control, the movie's picture above it.
    const VZCRect rect = GetRect();
    // Puts the bar at the bottom right. For example, a 320x260 control with a 300x40 bar gives
    // (20,220). A bar larger than the control clamps that axis to 0.
    m_BarOrigin = VZCPoint(static_cast<int16_t>(std::max(0, rect.Width() - ImageWidth(m_BackgroundImage))),
                           static_cast<int16_t>(std::max(0, rect.Height() - ImageHeight(m_BackgroundImage))));
    PlaceButtons(PlayButtonOrigin(), StopButtonOrigin(), MarkerOrigin());
    // Ownership moves only after every check has passed.
    TakeActions(play.release(), pause.release(), stop.release());
    return 1;
}

VZCBool VZCVideoControlBase::FailAcquire() {
    m_Clip = nullptr;
    m_FrameCount = 0;
    return DropActions();
}

void VZCVideoControlBase::ReadPosition(int32_t& position, int32_t& length) {
    // Both values are 0 while there is no clip or no request, so the bar shows an empty position.
    position = m_Clip != nullptr && m_Request != nullptr ? m_Clip->GetCurrentFrame() : 0;
    length = m_Clip != nullptr && m_Request != nullptr ? m_FrameCount : 0;
}

void VZCVideoControlBase::SetStartFrame(int32_t frame) {
    if (m_Clip == nullptr)
        return;
    // Does nothing when there is no clip. The start time is copied into the request so that its
    // next play begins at this frame.
    m_Clip->SetStartFrame(frame);
    // The request hands the clip its start again when it plays.
    if (auto* play = dynamic_cast<VZCPlayQTVideoAction*>(m_Request))
        play->m_Start = m_Clip->GetStartTime();
}

void VZCVideoControlBase::OnTimer(int32_t) {
    // Only a PLAYQTVIDEO request is checked for the end. Any other request just gets the redraw at
    // the end.
    if (auto* play = dynamic_cast<VZCPlayQTVideoAction*>(m_Request)) {
        play->FindTarget();
        if (m_Clip != nullptr && m_Clip->IsAtEnd()) {
            EndPlaying();
        } else if (m_Clip != nullptr) {
            // A movie resumed after its request finished still shows as playing.
            m_Playing = 1;
        }
    }
    // Runs on every tick, whether or not a play request exists.
    InvalidateBar();
}

void VZCVideoControlBase::ClearPlaying() {
    // The ticker stops before the base clears the playing state, so no tick redraws a stale
    // playing bar.
    StopTicker();
    VZCImageObject::ClearPlaying();
}

VZCBool VZCVideoControlBase::Notify(int32_t code, const char*, int32_t, int32_t) {
    // Codes other than m_NotifyValue, and any code while there is no request, are ignored. Every
    // path answers 1.
    if (m_Request == nullptr || code != m_NotifyValue)
        return 1;
    // The request is made blocking before the start button is pressed.
    m_Request->MakeBlocking();
    PressStart();
    return 1;
}

// ---- VideoControl ----

VZCVideoControl::~VZCVideoControl() { DropButtons(); }

void VZCVideoControl::DropButtons() {
    // Deletes each button's GDI bitmap and action and clears both, so the loop can run again
    // without freeing anything twice.
    for (Button& button : m_Buttons) {
        if (button.image.GetHandle() != nullptr)
            DeleteObject(button.image.GetHandle());
        button.image.Clear();
        DropAction(button.action, this);
    }
}

VZCBool VZCVideoControl::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCVideoControlBase::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadInt16BE(stream, m_ReplayValue);
    for (Button& button : m_Buttons) {
        int32_t kind = kAbsent;
        // The raw kind is read first and decides whether a 32-bit page value follows; only kind 2
        // has one.
        ReadInt16AsInt(stream, kind);
        if (kind == kOpenPage)
            ReadInt32BE(stream, button.pageValue);
        ReadPoint(stream, button.point);
        // Any kind outside 0..3 becomes absent; for example, 7 reads its point and is then
        // ignored. The point is read for every button, including absent ones, so the record layout
        // stays fixed.
        button.kind = kind >= kReplay && kind <= kAbsent ? kind : kAbsent;
    }
    return stream ? 1 : 0;
}

VZCBool VZCVideoControl::AcquireResources() {
    // Old bitmaps and actions are dropped before the base rebuilds, so acquiring a second time
    // does not leak them.
    DropButtons();
    if (!VZCVideoControlBase::AcquireResources())
        return 0;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        Button& button = m_Buttons[i];
        if (button.kind == kAbsent)
            continue;
        // For example, a replay button at index 1 loads 2111, and a picture button at index 2
        // loads 2109.
        const uint16_t id = static_cast<uint16_t>((button.kind == kPicture ? kPictureButton : kActiveButton) + i);
        button.image = LoadBitmapResourceEx(id, 1);
        if (IsEmptyHandle(button.image))
            return FailAcquire();
        // The button's rectangle is kept in control coordinates and is moved to panel coordinates
        // only when drawn.
        button.rect = Sized(button.point, button.image);
        if (button.kind == kReplay) {
            // A replay button plays the movie once.
            button.action = MakePlayRequest(1);
        } else if (button.kind == kOpenPage) {
            // A failed nothrow allocation leaves the action null, which the check below turns into
            // a failed acquire.
            auto* open = new (std::nothrow) VZCOpenPageAction;
            if (open != nullptr) {
                open->SetTypeId(ActionIds::OPENPAGE);
                open->SetPage(button.pageValue, 0);
            }
            button.action = open;
        }
        // Picture buttons need no action; every other present kind fails without one.
        if (button.kind != kPicture && button.action == nullptr)
            return FailAcquire();
    }
    // A replay value other than 1 replaces the bar's request with one that loops that many times.
    // The new request is built before the old one is dropped, so a failure leaves the old request
    // in place.
    if (m_ReplayValue != 1) {
        VZCAction* replay = MakePlayRequest(m_ReplayValue);
        if (replay == nullptr)
            return FailAcquire();
        DropRequest();
        m_Request = replay;
    }
    return 1;
}

VZCPoint VZCVideoControl::PanelPoint(const VZCPoint& point) const {
    const VZCRect rect = GetRect();
    return VZCPoint(static_cast<int16_t>(point.m_X + rect.m_Left), static_cast<int16_t>(point.m_Y + rect.m_Top));
}

VZCBool VZCVideoControl::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!VZCVideoControlBase::Draw(canvas, update))
        return 0;
    // Buttons are drawn only while the control is active, which matches ActiveButtonAt being
    // consulted only then on mouse-up.
    if (!IsActive())
        return 1;
    const VZCPoint origin = PanelPoint(VZCPoint(0, 0));
    for (const Button& button : m_Buttons)
        if (button.kind != kAbsent && !DrawBitmap(Moved(button.rect, origin), VZCPoint(0, 0), button.image, canvas, 0))
            return 0;
    return 1;
}

VZCVideoControl::Button* VZCVideoControl::ActiveButtonAt(const VZCPoint& point) {
    const VZCRect rect = GetRect();
    // Converts the panel point to control coordinates, the space the button rectangles use.
    const VZCPoint at(static_cast<int16_t>(point.m_X - rect.m_Left), static_cast<int16_t>(point.m_Y - rect.m_Top));
    for (Button& button : m_Buttons)
        if ((button.kind == kReplay || button.kind == kOpenPage) && button.action != nullptr &&
            button.rect.Contains(at))
            return &button;
    return nullptr;
}

VZCBool VZCVideoControl::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    Button* button = IsActive() ? ActiveButtonAt(point) : nullptr;
    if (button == nullptr)
        return VZCVideoControlBase::OnMouseUp(point, keepMedia);
    // Every playing medium is stopped before the button's action runs.
    StopAllMedia(0);
    // Listening for the action's start lets OnNotify light the bar when a replay begins.
    button->action->AddStartListener(this);
    button->action->InvokeSelf(0);
    // The bar's press flags are cleared because the bar never saw this mouse-up.
    m_Pressed = m_PlayDown = m_StopDown = 0;
    return 1;
}

VZCBool VZCVideoControl::OnMouseMove(const VZCPoint& point) {
    if (ActiveButtonAt(point) == nullptr)
        return VZCVideoControlBase::OnMouseMove(point);
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SetCursorByName(m_CursorName);
    return 1;
}

void VZCVideoControl::OnNotify(VZCSubscription* record, intptr_t sender) {
    for (const Button& button : m_Buttons)
        if (button.kind == kReplay && button.action != nullptr && sender == reinterpret_cast<intptr_t>(button.action)) {
            m_Playing = 1;
            InvalidateBar();
            StartTicker();
            return;
        }
    VZCVideoControlBase::OnNotify(record, sender);
}

// ---- BigVideoControl ----

VZCBigVideoControl::~VZCBigVideoControl() { DeleteStepImages(); }

void VZCBigVideoControl::DeleteStepImages() {
    for (VZCImage& image : m_StepImages) {
        if (image.GetHandle() != nullptr)
            DeleteObject(image.GetHandle());
        image.Clear();
    }
}

VZCPoint VZCBigVideoControl::FurtherOrigin(int32_t index) const {
    // Only the back button's spot differs from the bar's: index 0 is (152,5).
    static const VZCPoint points[] = {VZCPoint(152, 5), VZCPoint(246, 0), VZCPoint(265, 0)};
    return points[std::clamp(index, 0, 2)];
}

VZCBool VZCBigVideoControl::AcquireResources() {
    // Old step bitmaps are freed first, so reacquiring does not leak them.
    DeleteStepImages();
    if (!VZCVideoControl::AcquireResources())
        return 0;
    VZCImage bar = LoadBitmapResourceEx(kBigBar, 1);
    if (IsEmptyHandle(bar))
        return FailAcquire();
    // The big bar replaces the base bar's background. The old handle is deleted before being
    // overwritten, which would otherwise lose it.
    DeleteObject(m_BackgroundImage.GetHandle());
    m_BackgroundImage = bar;
    const VZCRect rect = GetRect();
    // Recomputed because the big bar's size differs from the base bar measured in the base's
    // AcquireResources.
    m_BarOrigin = VZCPoint(static_cast<int16_t>(std::max(0, rect.Width() - ImageWidth(m_BackgroundImage))),
                           static_cast<int16_t>(std::max(0, rect.Height() - ImageHeight(m_BackgroundImage))));
    for (int32_t i = 0; i < kStepButtonCount; ++i) {
        m_StepImages[i] = LoadBitmapResourceEx(static_cast<uint16_t>(kStepButton + i), 1);
        if (IsEmptyHandle(m_StepImages[i]))
            return FailAcquire();
        // The step rectangle is placed in the bar and then moved by the bar origin into control
        // coordinates. For example, with the bar at (20,220) a 16x16 back image at (152,5) gives
        // (172,225,188,241).
        m_StepRects[i] = Moved(Sized(FurtherOrigin(i), m_StepImages[i]), m_BarOrigin);
    }
    return 1;
}

VZCBool VZCBigVideoControl::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!VZCVideoControl::Draw(canvas, update))
        return 0;
    if (!IsActive())
        return 1;
    const VZCPoint origin = PanelPoint(VZCPoint(0, 0));
    // Only back and forward are drawn here. The stop rectangle still takes clicks.
    for (int32_t i : {kBack, kForward})
        if (!DrawBitmap(Moved(m_StepRects[i], origin), VZCPoint(0, 0), m_StepImages[i], canvas, 0))
            return 0;
    return 1;
}

bool VZCBigVideoControl::InPicture(const VZCPoint& at) const {
    const VZCRect rect = GetRect();
    // Both rectangles are in control coordinates, so a point is in the picture when it lies inside
    // the control but outside the bar.
    const VZCRect bar = Moved(VZCRect(0, 0, ImageWidth(m_BackgroundImage), ImageHeight(m_BackgroundImage)), m_BarOrigin);
    return at.m_X >= 0 && at.m_Y >= 0 && at.m_X < rect.Width() && at.m_Y < rect.Height() && !bar.Contains(at);
}

void VZCBigVideoControl::GoTo(int32_t frame) {
    // Assumes m_Clip is set; the only caller, OnMouseUp, checks this first.
    m_Clip->GetMovie().GoToFrame(frame);
    SetStartFrame(frame);
}

void VZCBigVideoControl::StopAtStart() {
    StopTicker();
    // The pause action stops the movie before the rewind and before start frame 0 is stored for
    // the next play.
    Perform(m_PauseAction);
    m_Clip->Rewind(0);
    SetStartFrame(0);
    ClearPlaying();
}

VZCBool VZCBigVideoControl::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    // Without a request or clip, or while inactive, every click goes to the parent.
    if (m_Request == nullptr || m_Clip == nullptr || !IsActive())
        return VZCVideoControl::OnMouseUp(point, keepMedia);
    int32_t frame = 0, count = 0;
    ReadPosition(frame, count);
    const VZCRect rect = GetRect();
    const VZCPoint at(static_cast<int16_t>(point.m_X - rect.m_Left), static_cast<int16_t>(point.m_Y - rect.m_Top));
    if (m_StepRects[kBack].Contains(at)) {
        ClearPlaying();
        // Steps two frames back, clamped at 0: frame 10 gives 8, and frame 1 gives 0.
        GoTo(std::max(0, frame - 2));
    } else if (m_StepRects[kForward].Contains(at)) {
        ClearPlaying();
        if (frame != 0) {
            // Steps two frames forward, clamped at the frame count: frame 10 of 100 gives 12, and
            // frame 99 gives 100.
            GoTo(std::min(count, frame + 2));
        } else {
            // At the first frame the movie shows it: played and stopped at once.
            m_Clip->SetStartFrame(0);
            // The whole range is set before the play so the first frame is drawn.
            m_Clip->SetEndFrame(count);
            m_Clip->Play(m_Request);
            m_Clip->Stop();
        }
    } else if (m_StepRects[kStop].Contains(at)) {
        StopAtStart();
    } else if (InPicture(at)) {
        StopAtStart();
        // StopAtStart runs first, so the request always plays from frame 0.
        StartRequest();
        m_Playing = 1;
        StartTicker();
        InvalidateBar();
    } else {
        return VZCVideoControl::OnMouseUp(point, keepMedia);
    }
    m_Pressed = m_PlayDown = m_StopDown = 0;
    return 1;
}

VZCBool VZCBigVideoControl::OnMouseMove(const VZCPoint& point) {
    const VZCRect rect = GetRect();
    const VZCPoint at(static_cast<int16_t>(point.m_X - rect.m_Left), static_cast<int16_t>(point.m_Y - rect.m_Top));
    for (const VZCRect& step : m_StepRects)
        if (m_Request != nullptr && step.Contains(at)) {
            if (VZCTitleBusy* title = GetTitleBusy())
                title->SetCursorByName(m_CursorName);
            return 1;
        }
    return VZCVideoControl::OnMouseMove(point);
}
