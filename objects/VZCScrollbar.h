// Scrollbar: a vertical scroll bar drawn from eight pictures: arrows at both
// ends, a thumb to drag and the track's page areas on either side of it,
// with auto-repeat (accelerating on request) while an arrow or page area is
// held. A listener hears every change; a target range object (typically a
// ScrollBitmap) follows the bar.
//
// Its record is the range record, then eight pool indices (pictures 0 to 7:
// up arrow, down arrow, thumb, track, then each of them pressed but the
// track's place, which is the page areas' pressed picture), four 16-bit
// repeat values (two kept, the line step and the acceleration), the
// notify-while-dragging flag (16-bit) and the page step (32-bit). A picture
// name that starts with "@" names a bitmap resource.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCRangeObject.h"

#include <cstdint>

class VZCScrollbar : public VZCRangeObject {
public:
    enum Part : int32_t { kUpArrow = 0, kDownArrow = 1, kThumb = 2, kTrack = 3, kPageUp = 4, kPageDown = 5 };
    static constexpr int32_t kPartCount = 6;
    static constexpr int32_t kImageCount = 8;
    // The codes the listener hears through Notify.
    static constexpr int32_t kNotifyValue = 7;
    static constexpr int32_t kNotifyGoing = 8;
    // Auto-repeat: ticks of this many milliseconds, the first repeat on the
    // third, a step 7/4 larger every kSpeedUpRepeats repeats when accelerating.
    static constexpr int32_t kTimerPeriod = 100;
    static constexpr int32_t kFirstRepeatTicks = 3;
    static constexpr int32_t kSpeedUpRepeats = 10;
    static constexpr int32_t kMaxStep = 4095;
    static constexpr int32_t kMaxAcceleration = 4680;

    VZCScrollbar();
    // Stops the repeat, tells the listener and deletes the pictures.
    ~VZCScrollbar() override;

    void SetRange(int32_t minimum, int32_t maximum) override;
    void SetRangeAgain(int32_t minimum, int32_t maximum) override { SetRange(minimum, maximum); }
    // Tells the listener (outside a drag) and moves the thumb.
    void SetValue(int32_t value) override;
    void SetValueAgain(int32_t value) override { SetValue(value); }
    void LineUp() override;
    void LineDown() override;
    // Redraws what changed.
    void ValueChanged() override;

    // ---- the bar's own operations, in their order ----
    // Answers the listener before.
    virtual VZCDisplayObject* SetListener(VZCDisplayObject* listener);
    virtual void SetImages(const VZCImage images[kImageCount]);
    // Pictures 1 to 7 only.
    virtual void SetImage(int32_t index, const VZCImage& image);
    // 0, changing nothing, unless a >= b > 0 and 0 < lineStep <= acceleration <= 4680.
    virtual VZCBool SetRepeatParameters(int32_t a, int32_t b, int32_t lineStep, int32_t acceleration);
    virtual VZCBool GetNotifyWhileDragging() { return m_NotifyWhileDragging; }
    virtual void SetNotifyWhileDragging(VZCBool flag) { m_NotifyWhileDragging = flag ? 1 : 0; }
    virtual void Enable();
    virtual void Disable();
    // 0 below 1; a step larger than the range is lowered to it.
    virtual VZCBool SetPageStep(int32_t step);
    virtual VZCBool SetPageStepAgain(int32_t step) { return SetPageStep(step); }
    // The picture a part shows now; the empty picture for the track and others.
    virtual VZCImage PartImage(int32_t part);
    // Cuts the parts out of the rectangle by the pictures' sizes.
    virtual void Layout();

    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Checks the repeat values, loads the pictures and lays the parts out.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override { return 1; }
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    void SetRect(const VZCRect& rect) override;
    // A repeat tick while an arrow or page area is held.
    void OnTimer(int32_t tick) override;

    const VZCRect& PartRect(int32_t part) const { return m_PartRects[part]; }
    VZCBool IsEnabled() const { return m_Enabled; }
    VZCBool IsDragging() const { return m_Dragging; }
    VZCBool IsRepeating() const { return m_RepeatTimer != 0; }
    int32_t GetStep() const { return m_Step; }
    VZCDisplayObject* GetListener() const { return m_Listener; }

    VZCRect m_PartRects[kPartCount];
    VZCString m_ImageNames[kImageCount];
    VZCImage m_Images[kImageCount];
    int16_t m_RepeatTimer = 0;
    VZCBool m_Dragging = 0;
    int32_t m_Part = -1;
    VZCBool m_Enabled = 1;
    VZCDisplayObject* m_PreviousCapture = nullptr;
    VZCRect m_DirtyRect;
    int32_t m_SpeedUpCountdown = 0;
    int32_t m_TickCountdown = 0;
    int32_t m_Step = 0;
    VZCDisplayObject* m_Listener = nullptr;
    int32_t m_RepeatA = 1;
    int32_t m_RepeatB = 1;
    int32_t m_LineStep = 1;
    int32_t m_Acceleration = 1;
    VZCBool m_NotifyWhileDragging = 1;

private:
    void ComputePixelRange();
    // A distance from the minimum in pixels of the track, and back. A range
    // wider than 32 bits (its value range held at the most a 32-bit value
    // holds) is scaled by its whole width instead, so that its ends still
    // meet the track's.
    int32_t OffsetToPixels(int64_t offset) const;
    int64_t PixelsToOffset(int32_t pixels) const;
    // The thumb and the page areas at the value.
    void PlaceThumb();
    void AddDirty(const VZCRect& rect);
    void DeleteImages();
    void StopRepeat();
    // Draws the picture tiled down the area, from the phase into it.
    void Tile(VZCCanvas* canvas, const VZCRect& clip, const VZCRect& area, const VZCImage& image, int32_t phase);
    void DrawPart(VZCCanvas* canvas, const VZCRect& clip, int32_t part);
    void Tell(int32_t code);
};
