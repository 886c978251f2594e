/*
 * Runs a media bar: it loads the bar's bitmaps and layout, owns the request, pause and stop
 * actions, and turns clicks on its buttons into start, pause, resume and stop. The request's start
 * notification sets m_Playing and starts a 100 ms ticker. Each tick polls the request and calls
 * EndPlaying once it no longer runs, and the end notification stops the ticker. Draw reads the
 * position, composes the bar off-screen and copies it to the object's rectangle offset by
 * m_BarOrigin. Without a request, the mouse handlers defer to VZCDisplayObject.
 */
#include "objects/VZCImageObject.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "script/VZCAction.h"
#include "script/VZCDeferredActionQueue.h"
#include "script/VZCSubscription.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleTimers.h"

#include <algorithm>
#include <memory>

namespace {
// The ticker's period in milliseconds.
constexpr int32_t kTickerPeriod = 100;

// Gives 0 for a null action, so callers can pass a pause or stop action that was never set.
VZCBool Perform(VZCAction* action) { return action != nullptr ? action->Perform() : 0; }
} // namespace

VZCImageObject::~VZCImageObject() {
    // The ticker stops first, so no tick reaches OnTimer while the request is being deleted.
    StopTicker();
    DeleteImages();
    DropRequest();
    delete m_PauseAction;
    m_PauseAction = nullptr;
    delete m_StopAction;
    m_StopAction = nullptr;
}

void VZCImageObject::DropRequest() {
    VZCAction* request = m_Request;
    if (request == nullptr)
        return;
    // The field is cleared before anything else, so OnNotify, OnNotifyLate and OnTimer reached
    // during the teardown find no request and return early.
    m_Request = nullptr;
    // No notification of the request may reach the object while it goes:
    // its records leave the request before the request is finished.
    request->RemoveStartListener(this);
    request->RemoveCompletionListener(this);
    RemoveSubscriber(this);
    if (!request->IsFinished())
        request->SetFinished(1);
    // The title's queue forgets the request before the delete, so it keeps no pointer to the freed
    // action.
    if (VZCDeferredActionQueue* queue = GetTitleActionQueue())
        queue->Forget(request);
    delete request;
}

void VZCImageObject::DeleteImages() {
    // A kind may put one bitmap into several places: each is deleted once.
    VZCImage* images[int32_t{kPlayImageCount} + int32_t{kStopImageCount} + 2] = {};
    size_t count = 0;
    for (VZCImage& image : m_PlayImages)
        images[count++] = &image;
    for (VZCImage& image : m_StopImages)
        images[count++] = &image;
    images[count++] = &m_MarkerImage;
    images[count++] = &m_BackgroundImage;
    for (size_t i = 0; i < count; ++i) {
        const HBITMAP handle = images[i]->GetHandle();
        if (handle == nullptr)
            continue;
        DeleteObject(handle);
        // Every later slot holding the same handle is cleared, starting at i itself, so
        // DeleteObject sees each handle once. Example: if play and spare share handle H, the pass
        // at play deletes H and clears both, and the pass at spare finds a null handle and skips
        // it.
        for (size_t j = i; j < count; ++j)
            if (images[j]->GetHandle() == handle)
                images[j]->Clear();
    }
}

VZCBool VZCImageObject::LoadBarPictures(const BarPictures& ids) {
    // The old pictures go first. The pressed pictures are not in the table, so they end up empty.
    DeleteImages();
    const struct {
        uint16_t id;
        VZCImage* place;
    } pictures[] = {
        {ids.background, &m_BackgroundImage},
        {ids.marker, &m_MarkerImage},
        {ids.play, &m_PlayImages[kPlayNormal]},
        {ids.playing, &m_PlayImages[kPlayingNormal]},
        {ids.spare, &m_PlayImages[kPlaySpareNormal]},
        {ids.stop, &m_StopImages[kStopNormal]},
        {ids.stopAtStart, &m_StopImages[kStopAtStartNormal]},
    };
    for (const auto& picture : pictures) {
        *picture.place = LoadBitmapResourceEx(picture.id, 1);
        if (IsEmptyHandle(*picture.place)) {
            // A missing bitmap frees those already loaded, so the object holds either all seven
            // pictures or none.
            DeleteImages();
            return 0;
        }
    }
    return 1;
}

void VZCImageObject::PlaceButtons(const VZCPoint& play, const VZCPoint& stop, const VZCPoint& marker) {
    // A button's rectangle starts at its point and takes its normal picture's size, so this must
    // run after the pictures are loaded. Example: play at (15,0) with a 20x16 picture gives
    // (15,0,35,16).
    const auto sized = [](const VZCPoint& at, const VZCImage& image) {
        return VZCRect(at.m_X, at.m_Y, static_cast<int16_t>(at.m_X + ImageWidth(image)),
                       static_cast<int16_t>(at.m_Y + ImageHeight(image)));
    };
    m_PlayPoint = play;
    m_PlayRect = sized(play, m_PlayImages[kPlayNormal]);
    m_StopPoint = stop;
    m_StopRect = sized(stop, m_StopImages[kStopNormal]);
    m_MarkerPoint = marker;
}

void VZCImageObject::SizeToBackground() {
    // Left and top stay where they are; only the right and bottom edges move.
    m_Rect.m_Right = static_cast<int16_t>(m_Rect.m_Left + ImageWidth(m_BackgroundImage));
    m_Rect.m_Bottom = static_cast<int16_t>(m_Rect.m_Top + ImageHeight(m_BackgroundImage));
}

VZCBool VZCImageObject::DropActions() {
    // Deletes the request, pause and stop actions. It answers 0 so that a failing loader can
    // return it directly.
    TakeActions(nullptr, nullptr, nullptr);
    return 0;
}

VZCBool VZCImageObject::LoadSmallBar() {
    if (!LoadBarPictures(kSmallBar))
        return DropActions();
    SizeToBackground();
    return 1;
}

void VZCImageObject::SetUpSmallBar(VZCAction* request, VZCAction* pause, VZCAction* stop) {
    // Should follow LoadSmallBar, since the button rectangles are sized from the loaded normal
    // pictures.
    PlaceButtons(VZCPoint(15, 0), VZCPoint(0, 0), VZCPoint(4, 19));
    TakeActions(request, pause, stop);
}

void VZCImageObject::TakeActions(VZCAction* request, VZCAction* pause, VZCAction* stop) {
    // The old request is detached from its listeners and queue before it is deleted. The object
    // then owns the three new actions.
    DropRequest();
    delete m_PauseAction;
    delete m_StopAction;
    m_Request = request;
    m_PauseAction = pause;
    m_StopAction = stop;
}

// ---- notifications and the ticker ----

void VZCImageObject::OnNotify(VZCSubscription* record, intptr_t sender) {
    // Only non-event records whose sender is the current request count, so notifications from
    // other requests, or after DropRequest, are ignored.
    if (record == nullptr || record->m_IsEventRecord != 0 || m_Request == nullptr ||
        sender != reinterpret_cast<intptr_t>(m_Request))
        return;
    m_Playing = 1;
    InvalidateBar();
    StartTicker();
}

void VZCImageObject::OnNotifyLate(VZCSubscription* record, intptr_t sender) {
    if (record == nullptr || record->m_IsEventRecord != 0 || m_Request == nullptr ||
        sender != reinterpret_cast<intptr_t>(m_Request))
        return;
    StopTicker();
    // Redrawn, so that the bar does not go on showing a playing request
    // and a stop button held down.
    ClearPlaying();
}

void VZCImageObject::OnTimer(int32_t tick) {
    if (m_Request != nullptr) {
        // The request receives the tick and is then asked whether it still runs. The bar is
        // redrawn on every tick, which moves the marker.
        m_Request->Hook30(tick);
        m_Request->GetMediaClip();
        if (!m_Request->IsRunning())
            EndPlaying();
    }
    InvalidateBar();
}

void VZCImageObject::EndPlaying() {
    StopTicker();
    // Only OnTimer calls this, and only when a request exists. The pause action always runs; the
    // stop action runs too only when the definition set stop-both. The redraw is left to OnTimer.
    m_Request->SetFinished(1);
    Perform(m_PauseAction);
    if (m_StopBoth != 0)
        Perform(m_StopAction);
    m_Playing = 0;
}

VZCBool VZCImageObject::StartTicker() {
    VZCTitleTimers* title = GetTitleTimers();
    // Answers 0, and no ticker starts, when the title has no timers.
    if (title == nullptr)
        return 0;
    // One ticker at a time, however often the request starts.
    title->StopTimer(this, -1);
    return title->StartTimer(this, nullptr, kTickerPeriod);
}

VZCBool VZCImageObject::StopTicker() {
    VZCTitleTimers* title = GetTitleTimers();
    return title != nullptr ? title->StopTimer(this, -1) : 0;
}

void VZCImageObject::ClearPlaying() {
    m_Playing = 0;
    InvalidateBar();
}

VZCBool VZCImageObject::EndActivity() {
    ClearPlaying();
    return 1;
}

void VZCImageObject::InvalidateBar() {
    if (m_Owner == nullptr)
        return;
    const VZCRect rect = GetRect();
    // Example: object at (100,50), bar origin (0,0) and a 120x24 background give the rectangle
    // (100,50,220,74).
    const int16_t left = static_cast<int16_t>(rect.m_Left + m_BarOrigin.m_X);
    const int16_t top = static_cast<int16_t>(rect.m_Top + m_BarOrigin.m_Y);
    m_Owner->InvalidateRect(VZCRect(left, top, static_cast<int16_t>(left + ImageWidth(m_BackgroundImage)),
                                    static_cast<int16_t>(top + ImageHeight(m_BackgroundImage))));
}

VZCBool VZCImageObject::PressStart() {
    const VZCRect rect = GetRect();
    // Turns the bar-relative start point into panel coordinates, the inverse of BarPoint, so that
    // OnMouseUp's hit test lands inside m_PlayRect.
    return OnMouseUp(VZCPoint(static_cast<int16_t>(m_PlayPoint.m_X + rect.m_Left + m_BarOrigin.m_X),
                              static_cast<int16_t>(m_PlayPoint.m_Y + rect.m_Top + m_BarOrigin.m_Y)),
                     0);
}

VZCBool VZCImageObject::PressStartOn(const VZCScriptMessage* message, int32_t id) {
    // Acts only on a message without text whose number is the id; any other message is ignored and
    // still answers 1.
    if (message != nullptr && message->m_Text == nullptr && message->m_Message == id)
        PressStart();
    return 1;
}

VZCBool VZCImageObject::StartRequest() {
    if (m_Request == nullptr)
        return 0;
    // The listeners are added before InvokeSelf, so the start notification can reach OnNotify.
    m_Request->AddStartListener(this);
    m_Request->AddCompletionListener(this);
    return m_Request->InvokeSelf(0);
}

// ---- loading ----

VZCBool VZCImageObject::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t style = 0;
    int16_t autoStart = 0, stopBoth = 0;
    VZCRect rect;
    // After the common record come the style (a big-endian 16-bit value widened to 32 bits) and
    // the rectangle; a failure here leaves both fields untouched.
    if (!ReadInt16BEToLong(stream, style) || !ReadRect(stream, rect))
        return 0;
    m_Style = static_cast<uint32_t>(style);
    m_Rect = rect;
    ReadPooledString(stream, m_MediaName);
    ReadPooledString(stream, m_CursorName);
    // The pooled-string reads are not checked one by one; the stream's state catches any failure
    // among them here.
    if (!stream || !stream.ReadInt16BE(autoStart) || !stream.ReadInt16BE(stopBoth))
        return 0;
    m_AutoStart = autoStart;
    m_StopBoth = stopBoth;
    // Each ReadPoint hands on the stream for the next one, reading play, then stop, then marker;
    // the final state check covers all three.
    ReadPoint(ReadPoint(ReadPoint(stream, m_PlayPoint), m_StopPoint), m_MarkerPoint);
    return stream ? 1 : 0;
}

// ---- drawing ----

void VZCImageObject::ReadPosition(int32_t& position, int32_t& length) {
    position = m_Request != nullptr ? m_Request->GetPosition() : 0;
    length = m_Request != nullptr ? m_Request->GetLength() : 0;
}

VZCBool VZCImageObject::Compose(VZCCanvas* bar, int32_t position, int32_t length) {
    const VZCPoint origin(0, 0);
    if (!DrawBitmap(VZCRect(0, 0, ImageWidth(m_BackgroundImage), ImageHeight(m_BackgroundImage)), origin,
                    m_BackgroundImage, bar, 0))
        return 0;
    // Example: playing with the start button held down picks kPlayingPressed; not playing and not
    // held down picks kPlayNormal.
    const int32_t play = m_Playing ? (m_PlayDown ? kPlayingPressed : kPlayingNormal)
                                   : (m_PlayDown ? kPlayPressed : kPlayNormal);
    if (!DrawBitmap(m_PlayRect, origin, m_PlayImages[play], bar, 0))
        return 0;
    // A position below 1, including 0 or a negative value, shows the at-start stop picture.
    const int32_t stop = position < 1 ? (m_StopDown ? kStopAtStartPressed : kStopAtStartNormal)
                                      : (m_StopDown ? kStopPressed : kStopNormal);
    if (!DrawBitmap(m_StopRect, origin, m_StopImages[stop], bar, 0))
        return 0;
    // No marker without a request or with a length of 0 or less; this also keeps the division
    // below from dividing by zero.
    if (m_Request == nullptr || length <= 0)
        return 1;
    // The marker fills from the left in proportion to the position, which a
    // clip may report past either end.
    const int64_t shown = std::clamp<int64_t>(position, 0, length);
    // 64-bit arithmetic keeps the product from overflowing. Example: marker 100 px wide, length
    // 400, position 100 gives 25 px; a position of 500 is clamped to 400 and gives 100 px; a
    // position of -20 gives 0 px, which leaves an empty rectangle that is skipped.
    const int64_t width = int64_t{ImageWidth(m_MarkerImage)} * shown / length;
    const VZCRect marker(m_MarkerPoint.m_X, m_MarkerPoint.m_Y, static_cast<int16_t>(m_MarkerPoint.m_X + width),
                         static_cast<int16_t>(m_MarkerPoint.m_Y + ImageHeight(m_MarkerImage)));
    if (marker.IsEmpty())
        return 1;
    return DrawBitmap(marker, origin, m_MarkerImage, bar, 0);
}

VZCBool VZCImageObject::Draw(VZCCanvas* canvas, const VZCRect*) {
    // An inactive bar draws nothing and still reports success.
    if (!IsActive())
        return 1;
    int32_t length = 0;
    // The position is stored in m_Position, which OnMouseUp also reads.
    ReadPosition(m_Position, length);
    const int16_t width = ImageWidth(m_BackgroundImage);
    const int16_t height = ImageHeight(m_BackgroundImage);
    if (width <= 0 || height <= 0)
        return 0;
    // The unique_ptr frees the off-screen canvas on every return path. The update rectangle is
    // ignored, so the whole bar is always composed.
    std::unique_ptr<VZCOffscreenCanvas> bar(VZCOffscreenCanvas::Create(width, height, 0));
    if (bar == nullptr || !bar->IsValid())
        return 0;
    if (!Compose(bar.get(), m_Position, length))
        return 0;
    const int16_t left = static_cast<int16_t>(m_Rect.m_Left + m_BarOrigin.m_X);
    const int16_t top = static_cast<int16_t>(m_Rect.m_Top + m_BarOrigin.m_Y);
    const VZCRect target(left, top, static_cast<int16_t>(left + width), static_cast<int16_t>(top + height));
    return DrawBitmap(target, VZCPoint(0, 0), bar->GetImage(), canvas, 0);
}

// ---- the mouse ----

VZCPoint VZCImageObject::BarPoint(const VZCPoint& point) const {
    const VZCRect rect = GetRect();
    return VZCPoint(static_cast<int16_t>(point.m_X - rect.m_Left - m_BarOrigin.m_X),
                    static_cast<int16_t>(point.m_Y - rect.m_Top - m_BarOrigin.m_Y));
}

VZCBool VZCImageObject::OnMouseDown(const VZCPoint& point) {
    // Without both pressed pictures (m_Ready 0), the press goes to the base class and no button is
    // held down.
    if (m_Request == nullptr || m_Ready == 0)
        return VZCDisplayObject::OnMouseDown(point);
    if (!IsActive())
        return 1;
    const VZCPoint at = BarPoint(point);
    if (m_PlayRect.Contains(at))
        m_PlayDown = m_Pressed = 1;
    else if (m_StopRect.Contains(at))
        m_StopDown = m_Pressed = 1;
    // The bar is redrawn even when the press misses both buttons.
    InvalidateBar();
    return 1;
}

VZCBool VZCImageObject::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    // Unlike OnMouseDown, this does not check m_Ready, so the buttons work even without pressed
    // pictures.
    if (m_Request == nullptr)
        return VZCDisplayObject::OnMouseUp(point, keepMedia);
    if (!IsActive())
        return 1;
    int32_t length = 0;
    ReadPosition(m_Position, length);
    const VZCPoint at = BarPoint(point);
    if (m_PlayRect.Contains(at)) {
        // A request that runs but stands at its end falls through to the later branches.
        if (m_Request->IsRunning() && m_Position < length) {
            StopTicker();
            Perform(m_PauseAction);
        } else if (m_Request->IsPaused()) {
            StartTicker();
            m_Request->Resume();
        } else if ((length == 0 || m_Position != length) && !StopAllMedia(0)) {
            StartRequest();
        }
    } else if (m_StopRect.Contains(at)) {
        // Stopping does something only when the request runs, is paused or has moved off position
        // 0.
        if (m_Request->IsRunning() || m_Request->IsPaused() || m_Position != 0) {
            StopTicker();
            m_Request->SetFinished(1);
            Perform(m_StopAction);
        }
    }
    // The buttons and the marker show what the click did.
    if (m_PlayRect.Contains(at) || m_StopRect.Contains(at) || m_PlayDown || m_StopDown)
        InvalidateBar();
    // The held states clear even when the release is off the buttons, so dragging off a button
    // cancels the click.
    m_Pressed = m_PlayDown = m_StopDown = 0;
    return 1;
}

VZCBool VZCImageObject::OnMouseMove(const VZCPoint& point) {
    if (m_Request == nullptr)
        return VZCDisplayObject::OnMouseMove(point);
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return 1;
    const bool stopsMedia = m_Owner != nullptr && m_Owner->m_CloseIfClicked;
    // The bar owns the pointer when its request runs, or when the panel does not close on a click
    // and either no media plays or the style is always active. Over a button it shows
    // m_CursorName; anywhere else, or when it does not own the pointer, it shows "Arrow".
    const bool own = m_Request->IsRunning() ||
                     (!stopsMedia && (!IsAnyMediaPlaying() || (m_Style & kStyleAlwaysActive) != 0));
    const VZCPoint at = BarPoint(point);
    if (own && (m_PlayRect.Contains(at) || m_StopRect.Contains(at)))
        title->SetCursorByName(m_CursorName);
    else
        title->SetCursorByName("Arrow");
    return 1;
}

VZCBool VZCImageObject::Refresh() {
    // LoadBarPictures leaves the pressed pictures empty, so after it alone m_Ready is 0 until a
    // kind fills them.
    m_Ready = !IsEmptyHandle(m_PlayImages[kPlayPressed]) && !IsEmptyHandle(m_StopImages[kStopPressed]) ? 1 : 0;
    // With auto-start, each Refresh calls StartRequest again.
    if (m_Request != nullptr && m_AutoStart != 0)
        StartRequest();
    return 1;
}
