/*
 * A vertical scroll bar built on the range object. Its record adds the pictures' names, the repeat
 * parameters, a notify-while-dragging flag and a page step. Layout stacks the up arrow, track and
 * down arrow from the pictures' heights and places the thumb and page areas inside the track; the
 * thumb's travel is the pixel range. A press on an arrow or page area steps once and starts a
 * repeat timer whose ticks keep stepping while the pointer stays on that part. A press on the
 * thumb drags it, and the release stops both. Changes collect in a dirty rectangle that is
 * invalidated and then cleared by Draw, and a listener is told of value changes and of the bar
 * going.
 */
#include "objects/VZCScrollbar.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleTimers.h"

#include <algorithm>
#include <climits>

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// value x multiplier / divisor to the nearest integer, rounded as the range
// objects round: (2 x product / divisor + 1), shifted right by one.
int64_t Scale64(int64_t value, int64_t multiplier, int64_t divisor) {
    if (divisor == 0)
        return 0;
    const __int128 twice = __int128{2} * value * multiplier / divisor;
    return static_cast<int64_t>(std::clamp<__int128>((twice + 1) >> 1, INT64_MIN, INT64_MAX));
}

// The pictures by their place in the record.
enum Picture : int32_t {
    kUpPicture = 0,
    kDownPicture = 1,
    kThumbPicture = 2,
    kTrackPicture = 3,
    // Each pressed picture sits four places after its normal one.
    kUpPressed = 4,
    kDownPressed = 5,
    kThumbPressed = 6,
    kTrackPressed = 7,
};

} // namespace

VZCScrollbar::VZCScrollbar() { m_PageStep = 1; }

VZCScrollbar::~VZCScrollbar() {
    // The repeat timer is stopped before the listener is told and before the images are freed.
    StopRepeat();
    Tell(kNotifyGoing);
    DeleteImages();
}

void VZCScrollbar::Tell(int32_t code) {
    if (VZCDisplayObject* listener = m_Listener) {
        // The listener hears that the bar goes once.
        if (code == kNotifyGoing)
            m_Listener = nullptr;
        listener->Notify(code, nullptr, 0, 0);
    }
}

void VZCScrollbar::DeleteImages() {
    for (int32_t i = 0; i < kImageCount; ++i) {
        HBITMAP handle = m_Images[i].GetHandle();
        if (handle != nullptr) {
            // One handle can sit in several slots, as through SetImages. If slots 0 and 4 share
            // handle h, both are cleared at i = 0 and h is deleted once; at i = 4 the slot is
            // already empty.
            for (int32_t j = i; j < kImageCount; ++j)
                if (m_Images[j].GetHandle() == handle)
                    m_Images[j].Clear();
            DeleteObject(handle);
        }
        m_Images[i].Clear();
    }
}

void VZCScrollbar::StopRepeat() {
    if (m_RepeatTimer == 0)
        return;
    m_RepeatTimer = 0;
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
}

// ---- record and resources ----

VZCBool VZCScrollbar::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCRangeObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    for (VZCString& name : m_ImageNames)
        ReadPooledString(stream, name);
    int32_t a = 0, b = 0, lineStep = 0, acceleration = 0, pageStep = 0;
    int16_t notify = 0;
    // The repeat values are not checked here; AcquireResources validates them and fails if they
    // break the rules.
    ReadInt16AsInt(stream, a);
    ReadInt16AsInt(stream, b);
    ReadInt16AsInt(stream, lineStep);
    ReadInt16AsInt(stream, acceleration);
    ReadInt16BE(stream, notify);
    ReadInt32BE(stream, pageStep);
    if (!stream)
        return 0;
    m_RepeatA = a;
    m_RepeatB = b;
    m_LineStep = lineStep;
    m_Acceleration = acceleration;
    m_NotifyWhileDragging = notify;
    m_PageStep = pageStep;
    return 1;
}

VZCBool VZCScrollbar::AcquireResources() {
    // An invalid set of repeat values fails acquisition before any picture loads.
    if (!SetRepeatParameters(m_RepeatA, m_RepeatB, m_LineStep, m_Acceleration))
        return 0;
    DeleteImages();
    for (int32_t i = 0; i < kImageCount; ++i) {
        const VZCString& name = m_ImageNames[i];
        if (name.IsEmpty())
            continue;
        // An image that does not load stays empty: its part is not drawn.
        m_Images[i] = name.Text()[0] == '@' ? LoadBitmapResourceByName(name.Text() + 1)
                                            : LoadImageFile(name.Text(), kImageDibFirst, 1);
    }
    // Layout must run first, because the pixel range is measured from the track and thumb it
    // places.
    Layout();
    ComputePixelRange();
    SetStyle(kStyleOwnCapture);
    return 1;
}

VZCBool VZCScrollbar::SetRepeatParameters(int32_t a, int32_t b, int32_t lineStep, int32_t acceleration) {
    // Requires a ≥ b > 0 and 0 < lineStep ≤ acceleration ≤ kMaxAcceleration. On failure, nothing
    // is changed.
    if (!(a >= b && b > 0 && lineStep > 0 && lineStep <= acceleration && acceleration <= kMaxAcceleration))
        return 0;
    m_RepeatA = a;
    m_RepeatB = b;
    m_LineStep = lineStep;
    m_Acceleration = acceleration;
    return 1;
}

VZCDisplayObject* VZCScrollbar::SetListener(VZCDisplayObject* listener) {
    VZCDisplayObject* previous = m_Listener;
    m_Listener = listener;
    return previous;
}

void VZCScrollbar::SetImages(const VZCImage images[kImageCount]) {
    for (int32_t i = 0; i < kImageCount; ++i)
        m_Images[i] = images[i];
    Layout();
}

void VZCScrollbar::SetImage(int32_t index, const VZCImage& image) {
    // Index 0 and any index at or past the count are ignored.
    if (index < 1 || index >= kImageCount)
        return;
    m_Images[index] = image;
    Layout();
}

void VZCScrollbar::Enable() { m_Enabled = 1; }
void VZCScrollbar::Disable() { m_Enabled = 0; }

VZCBool VZCScrollbar::SetPageStep(int32_t step) {
    if (step < 1)
        return 0;
    // A step below 1 is refused, and a larger one is capped at the value range: with a range of
    // 10, a step of 25 becomes 10.
    m_PageStep = std::min(step, m_ValueRange);
    return 1;
}

// ---- geometry ----

void VZCScrollbar::Layout() {
    int32_t width = -1;
    // The bar's width comes from the first picture that loaded, checked in the order up, down,
    // track, thumb. If none loaded, every part keeps the bar's width.
    const auto known = [&](const VZCImage& image) {
        if (width < 0 && !IsEmptyHandle(image))
            width = ImageWidth(image);
    };
    const auto cut = [&](VZCRect& part) {
        if (width >= 0)
            part.m_Right = Clamp16(int32_t{part.m_Left} + width);
    };
    VZCRect& up = m_PartRects[kUpArrow];
    VZCRect& down = m_PartRects[kDownArrow];
    VZCRect& track = m_PartRects[kTrack];
    VZCRect& thumb = m_PartRects[kThumb];
    up = m_Rect;
    // For a bar from 0 to 200 with arrows 16 high, the up arrow is 0–16, the down arrow 184–200
    // and the track 16–184.
    up.m_Bottom = Clamp16(int32_t{up.m_Top} + ImageHeight(m_Images[kUpPicture]));
    known(m_Images[kUpPicture]);
    cut(up);
    down = m_Rect;
    down.m_Top = Clamp16(int32_t{down.m_Bottom} - ImageHeight(m_Images[kDownPicture]));
    known(m_Images[kDownPicture]);
    cut(down);
    track = m_Rect;
    track.m_Top = up.m_Bottom;
    track.m_Bottom = down.m_Top;
    known(m_Images[kTrackPicture]);
    cut(track);
    thumb = m_Rect;
    thumb.m_Top = track.m_Top;
    const int32_t thumbHeight =
        IsEmptyHandle(m_Images[kThumbPicture]) ? track.Width() : ImageHeight(m_Images[kThumbPicture]);
    thumb.m_Bottom = Clamp16(int32_t{thumb.m_Top} + thumbHeight);
    known(m_Images[kThumbPicture]);
    cut(thumb);
    // The page areas are cut from the track and keep its width.
    m_PartRects[kPageUp] = track;
    m_PartRects[kPageUp].m_Bottom = thumb.m_Top;
    m_PartRects[kPageDown] = track;
    m_PartRects[kPageDown].m_Top = thumb.m_Bottom;
    if (width >= 0)
        m_Rect.m_Right = Clamp16(int32_t{m_Rect.m_Left} + width);
}

void VZCScrollbar::ComputePixelRange() {
    // The thumb's travel is the track's height less the thumb's, plus 1: a track 168 high with a
    // thumb 16 high gives 153.
    m_PixelRange = Clamp32(int64_t{m_PartRects[kTrack].Height()} - m_PartRects[kThumb].Height() + 1);
    // A thumb as tall as the track leaves no room: no range is ever 0.
    if (m_PixelRange <= 0 || m_ValueRange == 0) {
        m_PixelRange = 1;
        m_ValueRange = 1;
    }
}

int32_t VZCScrollbar::OffsetToPixels(int64_t offset) const {
    const int64_t span = int64_t{m_Max} - m_Min;
    // When the span fits int32, the 32-bit scaling through m_ValueRange is used. Wider spans, such
    // as INT32_MIN to INT32_MAX, are scaled by the exact 64-bit span, because SetRange saturates
    // m_ValueRange.
    if (span <= INT32_MAX)
        return ValueToPixels(Clamp32(offset));
    return Clamp32(Scale64(offset, m_PixelRange, span));
}

int64_t VZCScrollbar::PixelsToOffset(int32_t pixels) const {
    const int64_t span = int64_t{m_Max} - m_Min;
    if (span <= INT32_MAX)
        return PixelsToValue(pixels);
    return Scale64(pixels, span, m_PixelRange);
}

void VZCScrollbar::SetRect(const VZCRect& rect) {
    VZCRangeObject::SetRect(rect);
    Layout();
    ComputePixelRange();
}

void VZCScrollbar::SetRange(int32_t minimum, int32_t maximum) {
    // A new range changes m_ValueRange, so the pixel range is recomputed along with it.
    VZCRangeObject::SetRange(minimum, maximum);
    ComputePixelRange();
}

void VZCScrollbar::PlaceThumb() {
    VZCRect& thumb = m_PartRects[kThumb];
    const VZCRect& track = m_PartRects[kTrack];
    const int32_t height = thumb.Height();
    // The thumb keeps its height and moves to the track's top plus the pixels for the value's
    // offset from m_Min; the page areas then end and start at its edges.
    thumb.m_Top = Clamp16(int64_t{track.m_Top} + OffsetToPixels(int64_t{m_Value} - m_Min));
    thumb.m_Bottom = Clamp16(int32_t{thumb.m_Top} + height);
    m_PartRects[kPageUp].m_Bottom = thumb.m_Top;
    m_PartRects[kPageDown].m_Top = thumb.m_Bottom;
}

void VZCScrollbar::AddDirty(const VZCRect& rect) {
    if (m_DirtyRect.IsEmpty())
        m_DirtyRect = rect;
    else
        m_DirtyRect.UnionWith(rect);
}

// ---- values ----

void VZCScrollbar::SetValue(int32_t value) {
    m_Value = Clamped(value);
    // While dragging, the listener hears on the release, or on each move if m_NotifyWhileDragging
    // is set, instead of here.
    if (!m_Dragging)
        Tell(kNotifyValue);
    // A disabled bar stores and reports the value but neither moves the thumb nor redraws.
    if (!m_Enabled)
        return;
    PlaceThumb();
    AddDirty(m_PartRects[kTrack]);
    ValueChanged();
}

// Lines move by m_LineStep; pages use the inherited steps with m_PageStep.
void VZCScrollbar::LineUp() { SetValue(Clamp32(int64_t{m_Value} - m_LineStep)); }
void VZCScrollbar::LineDown() { SetValue(Clamp32(int64_t{m_Value} + m_LineStep)); }

void VZCScrollbar::ValueChanged() {
    if (m_Owner == nullptr)
        return;
    m_Owner->InvalidateRect(m_DirtyRect.IsEmpty() ? m_Rect : m_DirtyRect);
}

// ---- drawing ----

VZCImage VZCScrollbar::PartImage(int32_t part) {
    const auto pressedOr = [&](int32_t pressed, int32_t normal, bool when) {
        return when && !IsEmptyHandle(m_Images[pressed]) ? m_Images[pressed] : m_Images[normal];
    };
    // An arrow or page area looks pressed only while the repeat timer runs for it. The thumb looks
    // pressed while it is dragged, and an empty pressed picture falls back to the normal one.
    const bool repeating = m_RepeatTimer != 0 && m_Part == part;
    switch (part) {
    case kUpArrow: return pressedOr(kUpPressed, kUpPicture, repeating);
    case kDownArrow: return pressedOr(kDownPressed, kDownPicture, repeating);
    case kThumb: return pressedOr(kThumbPressed, kThumbPicture, m_Dragging != 0);
    case kPageUp:
    case kPageDown: return pressedOr(kTrackPressed, kTrackPicture, repeating);
    default: return VZCImage();
    }
}

void VZCScrollbar::DrawPart(VZCCanvas* canvas, const VZCRect& clip, int32_t part) {
    const VZCImage image = PartImage(part);
    const VZCRect& rect = m_PartRects[part];
    if (IsEmptyHandle(image) || !clip.Intersects(rect))
        return;
    VZCRect target = rect;
    target.Intersect(clip);
    if (target.IsEmpty())
        return;
    // The source offset is how far the clip cuts into the part, so a partly covered part draws the
    // matching slice of its picture.
    DrawBitmap(target, VZCPoint(Clamp16(int32_t{target.m_Left} - rect.m_Left), Clamp16(int32_t{target.m_Top} - rect.m_Top)),
               image, canvas, 0);
}

void VZCScrollbar::Tile(VZCCanvas* canvas, const VZCRect& clip, const VZCRect& area, const VZCImage& image,
                        int32_t phase) {
    const int32_t height = ImageHeight(image);
    if (IsEmptyHandle(image) || height <= 0 || !clip.Intersects(area))
        return;
    // The phase is brought into 0 .. height−1. For a picture 10 high, a phase of 23 or −7 both
    // become 3: the first strip starts 3 rows above the area, and its source begins at row 3.
    phase %= height;
    if (phase < 0)
        phase += height;
    // Strips a picture high, the first one starting phase rows into the picture.
    for (int32_t y = int32_t{area.m_Top} - phase; y < area.m_Bottom; y += height) {
        VZCRect strip(area.m_Left, Clamp16(y), area.m_Right, Clamp16(int64_t{y} + height));
        strip.Intersect(area);
        strip.Intersect(clip);
        if (strip.IsEmpty())
            continue;
        DrawBitmap(strip, VZCPoint(Clamp16(int32_t{strip.m_Left} - area.m_Left), Clamp16(int64_t{strip.m_Top} - y)),
                   image, canvas, 0);
    }
}

VZCBool VZCScrollbar::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    VZCRect clip = m_Rect;
    if (update != nullptr)
        clip.Intersect(*update);
    DrawPart(canvas, clip, kUpArrow);
    // Parts are drawn top to bottom: the up arrow, the page-up area, the thumb, the page-down
    // area, then the down arrow.
    Tile(canvas, clip, m_PartRects[kPageUp], PartImage(kPageUp), 0);
    DrawPart(canvas, clip, kThumb);
    // The pattern runs on unbroken below the thumb.
    Tile(canvas, clip, m_PartRects[kPageDown], PartImage(kPageDown),
         int32_t{m_PartRects[kPageDown].m_Top} - m_PartRects[kUpArrow].m_Bottom);
    DrawPart(canvas, clip, kDownArrow);
    // Everything dirty has been drawn, so the rectangle is emptied for the next change.
    m_DirtyRect = VZCRect();
    return 1;
}

// ---- mouse ----

VZCBool VZCScrollbar::OnMouseDown(const VZCPoint& point) {
    // A disabled bar claims the press but does nothing; a press outside it is refused.
    if (!m_Enabled || IsDisabled())
        return 1;
    if (!m_Rect.Contains(point))
        return 0;
    const int32_t y = point.m_Y;
    int32_t step = 0;
    // The part is chosen by height alone, against the part edges from top to bottom; the
    // horizontal position is only checked against the whole bar.
    if (y < m_PartRects[kUpArrow].m_Bottom) {
        m_Part = kUpArrow;
        step = -m_LineStep;
    } else if (y < m_PartRects[kThumb].m_Top) {
        m_Part = kPageUp;
        step = -m_PageStep;
    } else if (y < m_PartRects[kThumb].m_Bottom) {
        m_Part = kThumb;
    } else if (y < m_PartRects[kTrack].m_Bottom) {
        m_Part = kPageDown;
        step = m_PageStep;
    } else {
        m_Part = kDownArrow;
        step = m_LineStep;
    }
    if (m_Part == kThumb) {
        // The thumb takes capture once and only starts the drag; the value is not stepped.
        if (!m_Dragging && m_Owner != nullptr) {
            m_PreviousCapture = static_cast<VZCDisplayObject*>(m_Owner->SetCapture(this));
            m_Dragging = 1;
            AddDirty(m_PartRects[kThumb]);
            ValueChanged();
        }
        return 1;
    }
    if (m_Owner != nullptr)
        m_PreviousCapture = static_cast<VZCDisplayObject*>(m_Owner->SetCapture(this));
    AddDirty(m_PartRects[m_Part]);
    m_Step = step;
    // A new press does not restart a timer that is already running. The first repeat waits
    // kFirstRepeatTicks ticks.
    if (m_RepeatTimer == 0) {
        m_SpeedUpCountdown = kSpeedUpRepeats;
        m_TickCountdown = kFirstRepeatTicks;
        VZCTitleTimers* title = GetTitleTimers();
        m_RepeatTimer = title != nullptr && title->StartTimer(this, nullptr, kTimerPeriod) ? 1 : 0;
    }
    ValueChanged();
    // One step at once, the target following.
    void (VZCRangeObject::*move)() = m_Part == kUpArrow     ? &VZCRangeObject::LineUp
                                     : m_Part == kDownArrow ? &VZCRangeObject::LineDown
                                     : m_Part == kPageUp    ? &VZCRangeObject::PageUp
                                                            : &VZCRangeObject::PageDown;
    (this->*move)();
    if (m_Target != nullptr)
        (m_Target->*move)();
    return 1;
}

void VZCScrollbar::OnTimer(int32_t) {
    if (m_RepeatTimer == 0 || --m_TickCountdown != 0)
        return;
    // Every kSpeedUpRepeats repeats, the step grows by 7/4, rounded away from zero and capped at
    // kMaxStep: 4 becomes (28 + 1) / 4 = 7, −4 becomes −7, and 1 becomes 2.
    if (m_Acceleration > 1 && --m_SpeedUpCountdown == 0) {
        m_SpeedUpCountdown = kSpeedUpRepeats;
        const int64_t grown = m_Step > 0 ? (7 * int64_t{m_Step} + 1) / 4 : (7 * int64_t{m_Step} - 1) / 4;
        m_Step = static_cast<int32_t>(std::clamp<int64_t>(grown, -kMaxStep, kMaxStep));
    }
    // After the first wait, every tick repeats the step.
    m_TickCountdown = 1;
    const VZCPoint at = m_Owner != nullptr ? m_Owner->CursorPos() : VZCPoint();
    if (m_Part >= 0 && m_Part < kPartCount && m_PartRects[m_Part].Contains(at)) {
        SetValue(Clamp32(int64_t{m_Value} + m_Step));
        if (m_Target != nullptr)
            m_Target->SetValue(m_Value);
    } else {
        // The pointer left the pressed part: as if the button came up there.
        OnMouseUp(at);
    }
}

VZCBool VZCScrollbar::OnMouseMove(const VZCPoint& point) {
    if (VZCTitleBusy* title = GetTitleBusy()) {
        if (!m_Enabled || !IsActive() || IsDisabled())
            title->SelectDefaultCursor();
        else
            title->SetCursorByName(GetCursorName());
    }
    if (m_Dragging) {
        const VZCRect& track = m_PartRects[kTrack];
        // The pointer drags the thumb's centre. With track top 16, thumb 16 high and pointer y
        // 100, the travel is 76 pixels; at 153 pixels over a value range of 100, Scale(76, 100,
        // 153) = (99 + 1) >> 1 = 50.
        const int32_t pixels = Clamp32(int64_t{point.m_Y} - track.m_Top - m_PartRects[kThumb].Height() / 2);
        const int32_t value = Clamp32(int64_t{m_Min} + PixelsToOffset(pixels));
        SetValue(value);
        if (m_NotifyWhileDragging)
            Tell(kNotifyValue);
        if (m_Target != nullptr)
            m_Target->SetValue(value);
    }
    // A move counts as handled only during a drag.
    return m_Dragging;
}

VZCBool VZCScrollbar::OnMouseUp(const VZCPoint&, VZCBool) {
    if (!m_Enabled) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->SelectDefaultCursor();
        return 1;
    }
    // Capture is released through the title's windows, and the repeat and the drag both end here.
    if (VZCTitleWindows* title = GetTitleWindows())
        title->ReleaseCaptureObject();
    StopRepeat();
    if (m_Dragging) {
        m_Dragging = 0;
        Tell(kNotifyValue);
    }
    // A part the bar does not have redraws all of it.
    m_DirtyRect = m_Part >= 0 && m_Part < kPartCount ? m_PartRects[m_Part] : m_Rect;
    ValueChanged();
    return 1;
}
