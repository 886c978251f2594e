// The video controls: player bars of a QuickTime movie on a page, drawn from
// the program's own bitmaps. The control's rectangle holds the movie's
// picture at its top-left (the movie plays over the control) and the bar at
// its bottom right. The bar plays the movie with a PLAYQTVIDEO request,
// pauses it where it is and takes it back to its start with SEEKQTVIDEO.
// VideoControl adds up to three buttons that replay the movie or open a
// page; BigVideoControl adds buttons that step two frames back or forward
// and stop, and replays the movie when its picture is clicked.
#pragma once

#include "objects/VZCImageObject.h"

#include <cstdint>

class VZCQtMoviePlayer;

class VZCVideoControlBase : public VZCImageObject {
public:
    VZCVideoControlBase();

    // The bar's record, then the kept value and the notification value (16-bit each).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The bar's bitmaps and the three movie actions bound to the movie of the
    // media name; 0 when a bitmap is missing or the movie cannot be bound.
    VZCBool AcquireResources() override;
    // While the movie plays the bar shows it; once the movie no longer runs
    // the request is finished, the movie stopped (and, with stop-both, taken
    // back to its start). Redraws.
    void OnTimer(int32_t tick) override;
    // Not playing, and no ticker.
    void ClearPlaying() override;
    // The notification value presses the start button.
    VZCBool Notify(int32_t code, const char* text, int32_t value1, int32_t value2) override;

    VZCPoint PlayButtonOrigin() const override { return VZCPoint(121, 0); }
    VZCPoint StopButtonOrigin() const override { return VZCPoint(0, 0); }
    VZCPoint MarkerOrigin() const override { return VZCPoint(0, 25); }
    // The points of the further buttons, in the bar.
    virtual VZCPoint FurtherOrigin(int32_t index) const;

    VZCQtMoviePlayer* GetClip() const { return m_Clip; }
    int32_t GetFrameCount() const { return m_FrameCount; }

    int16_t m_KeptValue = 0;
    int16_t m_NotifyValue = 0;

protected:
    // The current frame and the movie's frame count.
    void ReadPosition(int32_t& position, int32_t& length) override;
    // A PLAYQTVIDEO of the movie over this control, played the number of
    // times; null when it cannot be set up.
    VZCAction* MakePlayRequest(int16_t loopCount);
    // The movie's start frame for the next play.
    void SetStartFrame(int32_t frame);
    // A later part could not be acquired: the control keeps no actions. Answers 0.
    VZCBool FailAcquire();

    VZCQtMoviePlayer* m_Clip = nullptr;
    int32_t m_FrameCount = 0;
};

class VZCVideoControl : public VZCVideoControlBase {
public:
    enum ButtonKind : int32_t { kReplay = 0, kPicture = 1, kOpenPage = 2, kAbsent = 3 };
    static constexpr int32_t kButtonCount = 3;

    struct Button {
        int32_t kind = kAbsent;
        int32_t pageValue = 0;
        VZCPoint point;
        VZCImage image;
        VZCRect rect;
        VZCAction* action = nullptr;
    };

    VZCVideoControl() = default;
    // The buttons' bitmaps and actions go with the control.
    ~VZCVideoControl() override;

    // The base's record, the replay value, then each button: kind (a kind
    // outside 0..3 is absent), the page value (32-bit, for kind 2 only) and
    // its top-left in the control.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The base's, then the buttons' bitmaps and actions; 0 when one is
    // missing. A replay value other than 1 plays the movie that many times.
    VZCBool AcquireResources() override;
    // The bar, then every button that is there.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // A button that acts stops every medium and runs its action; elsewhere the bar's.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // A replay that starts shows on the bar as the request does.
    void OnNotify(VZCSubscription* record, intptr_t sender) override;

    const Button& GetButton(int32_t index) const { return m_Buttons[index]; }

    int16_t m_ReplayValue = 1;

protected:
    // The button that acts (kinds 0 and 2) under a panel point, or null.
    Button* ActiveButtonAt(const VZCPoint& point);
    // A control point as a panel point.
    VZCPoint PanelPoint(const VZCPoint& point) const;
    void DropButtons();

    Button m_Buttons[kButtonCount];
};

class VZCBigVideoControl : public VZCVideoControl {
public:
    enum StepButton : int32_t { kBack, kForward, kStop, kStepButtonCount };

    VZCBigVideoControl() = default;
    ~VZCBigVideoControl() override;

    // VideoControl's, then its own bar (in place of the base's background)
    // and the back, forward and stop buttons; 0 when a bitmap is missing.
    VZCBool AcquireResources() override;
    // VideoControl's drawing, then the back and forward buttons.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Back and forward step two frames, stop takes the movie back to its
    // start, the picture plays it from there; elsewhere VideoControl's.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;

    VZCPoint PlayButtonOrigin() const override { return VZCPoint(91, 14); }
    VZCPoint StopButtonOrigin() const override { return VZCPoint(11, 14); }
    VZCPoint MarkerOrigin() const override { return VZCPoint(13, 8); }
    VZCPoint FurtherOrigin(int32_t index) const override;

    const VZCRect& GetStepRect(int32_t button) const { return m_StepRects[button]; }

private:
    // The movie stops where it is and goes back to its first frame.
    void StopAtStart();
    // Goes to the frame and plays from there next.
    void GoTo(int32_t frame);
    // The control's rectangle outside its bar (control coordinates).
    bool InPicture(const VZCPoint& at) const;
    void DeleteStepImages();

    VZCImage m_StepImages[kStepButtonCount];
    VZCRect m_StepRects[kStepButtonCount];
};
