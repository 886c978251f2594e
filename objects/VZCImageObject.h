// The base of the media controls: a display object that owns a media request
// and draws a small player bar for it (a start/pause button, a stop button
// and a position marker over a background), with a 100 ms ticker while the
// request plays so that the marker follows the position. The kinds supply
// the pictures and the requests in AcquireResources.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCAction;

class VZCImageObject : public VZCDisplayObject {
public:
    // The start button's pictures: normal and pressed, a spare pair, and
    // normal and pressed while the request plays.
    enum PlayImage : int32_t {
        kPlayNormal,
        kPlayPressed,
        kPlaySpareNormal,
        kPlaySparePressed,
        kPlayingNormal,
        kPlayingPressed,
        kPlayImageCount,
    };
    // The stop button's pictures: past the start, and at the start.
    enum StopImage : int32_t {
        kStopNormal,
        kStopPressed,
        kStopAtStartNormal,
        kStopAtStartPressed,
        kStopImageCount,
    };

    // The program's bitmaps of a bar, by resource id: its background, the
    // marker, the start button (normal, while playing, and the spare one) and
    // the stop button (past the start and at the start). The pressed
    // pictures stay empty.
    struct BarPictures {
        uint16_t background, marker, play, playing, spare, stop, stopAtStart;
    };

    VZCImageObject() = default;
    // Stops the ticker and deletes the pictures. The request loses the
    // object as a listener first, is finished when it is not, leaves the
    // action queue and is deleted; then the pause and stop actions.
    ~VZCImageObject() override;
    VZCImageObject(const VZCImageObject&) = delete;
    VZCImageObject& operator=(const VZCImageObject&) = delete;

    // The request started (a record of the action start table): playing,
    // redrawn, ticking.
    void OnNotify(VZCSubscription* record, intptr_t sender) override;
    // The request ended: no ticker, not playing, redrawn.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;
    // The request takes the tick and finds its clip again; once it no longer
    // runs, it is finished, paused (and stopped with m_StopBoth). Redraws.
    void OnTimer(int32_t tick) override;

    // The kinds load their pictures and make their requests here.
    VZCBool AcquireResources() override = 0;
    // The common record, then the bar's: style and rectangle again, media and
    // cursor names, auto-start, stop-both and the three layout points.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Composes the bar off-screen and copies it to the canvas (or to the
    // panel's) at the object's rectangle. 0 when the bar cannot be composed.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // Start: pause a playing request, resume a paused one, or start it
    // unless it stands at its end or other media had to be stopped. Stop:
    // finish the request and perform the stop action.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Ready once the pressed pictures are there; starts the request when
    // told to start by itself.
    VZCBool Refresh() override;

    // ---- the bar's own operations ----
    // A title timer of the default period (100 ms) for the object.
    virtual VZCBool StartTicker();
    // Stops every title timer of the object.
    virtual VZCBool StopTicker();
    // The layout points of the kind: start button, stop button and marker.
    virtual VZCPoint PlayButtonOrigin() const { return VZCPoint(15, 0); }
    virtual VZCPoint StopButtonOrigin() const { return VZCPoint(0, 0); }
    virtual VZCPoint MarkerOrigin() const { return VZCPoint(4, 3); }

    // The request ended another way: not playing, redrawn.
    virtual void ClearPlaying();
    // The request's clip was rewound under it: as ClearPlaying. Answers 1.
    VZCBool EndActivity() override;
    // Asks the panel to redraw the bar (a video control's picture above it
    // is the movie's).
    void InvalidateBar();
    // As if the mouse went up on the start button: it starts, pauses or
    // resumes the request.
    VZCBool PressStart();
    // The object message of the id, in its id form, presses the start
    // button; every message answers 1.
    VZCBool PressStartOn(const VZCScriptMessage* message, int32_t id);
    VZCAction* GetRequest() const { return m_Request; }

    VZCPoint m_PlayPoint;
    VZCRect m_PlayRect;
    VZCImage m_PlayImages[kPlayImageCount];
    VZCPoint m_StopPoint;
    VZCRect m_StopRect;
    VZCImage m_StopImages[kStopImageCount];
    VZCPoint m_MarkerPoint;
    VZCImage m_MarkerImage;
    VZCImage m_BackgroundImage;
    int16_t m_Ready = 0;
    int16_t m_Pressed = 0;
    VZCAction* m_Request = nullptr;
    VZCAction* m_PauseAction = nullptr;
    VZCAction* m_StopAction = nullptr;
    VZCString m_MediaName;
    int16_t m_AutoStart = 0;
    int16_t m_StopBoth = 0;
    int32_t m_Position = 0;
    int16_t m_Playing = 0;
    int16_t m_PlayDown = 0;
    int16_t m_StopDown = 0;
    // Where the bar lies in the object (the buttons' and marker's points are
    // the bar's): its top-left but for a video control larger than its bar.
    VZCPoint m_BarOrigin;

protected:
    // The bar of the sound and animation controls.
    static constexpr BarPictures kSmallBar = {215, 118, 116, 119, 120, 117, 115};

    // The object listens to the request's start and end, and queues it.
    VZCBool StartRequest();
    // The small bar's bitmaps, and the rectangle the background's size; 0
    // when a bitmap is missing.
    VZCBool LoadSmallBar();
    // The small bar's layout, and the actions it drives (the object owns them).
    void SetUpSmallBar(VZCAction* request, VZCAction* pause, VZCAction* stop);
    // Loads the bar's bitmaps in place of those it had; 0 when one is
    // missing, and then the object keeps none.
    VZCBool LoadBarPictures(const BarPictures& ids);
    // The start and stop buttons at their points (relative to the object),
    // each as large as its normal picture, and the marker's origin.
    void PlaceButtons(const VZCPoint& play, const VZCPoint& stop, const VZCPoint& marker);
    // The rectangle takes the background's size.
    void SizeToBackground();
    // The request, pause and stop actions the bar drives, in place of those
    // it had (which go as in the destructor).
    void TakeActions(VZCAction* request, VZCAction* pause, VZCAction* stop);
    // An acquire that failed: the bar keeps no actions. Answers 0.
    VZCBool DropActions();
    // A panel point made relative to the bar.
    VZCPoint BarPoint(const VZCPoint& point) const;
    // The request no longer runs: no ticker, the request finished, paused
    // (and stopped with m_StopBoth), not playing.
    void EndPlaying();
    // The request's position and length (0 and 0 without one).
    virtual void ReadPosition(int32_t& position, int32_t& length);
    void DeleteImages();
    void DropRequest();

private:
    // Composes the bar on the off-screen canvas; 0 at the first failure.
    VZCBool Compose(VZCCanvas* bar, int32_t position, int32_t length);
};
