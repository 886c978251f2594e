// The Sprite's record, frames, drawing and hit test. Its motion, collisions
// and dragging are in VZCSpriteMotion.cpp, its properties in
// VZCSpriteProperties.cpp.
#include "objects/VZCSprite.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCHitRegion.h"
#include "graphics/VZCImage.h"
#include "objects/VZCBitmap.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTimedPanel.h"
#include "shell/VZCTitleBusy.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// What message 1094 says is free, whatever is.
constexpr int32_t kShownFreeKilobytes = 1024;

// Holds a 64-bit value within int16, so 40000 becomes 32767 and -40000 becomes -32768; rectangles
// built from 32-bit positions plus sizes then saturate instead of wrapping.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// A 16-bit field of the record, sign-extended.
bool Read16(VZCBinaryStream& stream, int32_t& value) { return static_cast<bool>(ReadInt16AsInt(stream, value)); }
// The bit fields (options, state, anchor, placement) take the sign-extended value, so 0xFFFF in
// the record sets all 32 bits.
bool Read16(VZCBinaryStream& stream, uint32_t& value) {
    int32_t v = 0;
    if (!ReadInt16AsInt(stream, v))
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

} // namespace

VZCSprite::VZCSprite() { m_CursorName = "Arrow"; }

// The Sprite leaves its timed panel's preload queue and its hit list before its frames and region
// go.
VZCSprite::~VZCSprite() {
    if (auto* timed = dynamic_cast<VZCTimedPanel*>(m_Owner))
        timed->RemoveFromPreloadQueue(this);
    if (m_HitList != nullptr && m_HitList->m_List != nullptr)
        m_HitList->m_List->Release(this);
    m_CurrentImage = nullptr;
    m_Frames.RemoveAll();
    // The hit region read with the record belongs to the Sprite.
    delete m_Region;
    m_Region = nullptr;
}

// Each frame bitmap holds the panel as its own owner (LoadFrame sets it), so each one forgets it
// too.
void VZCSprite::DetachFromPanel() {
    DetachOwner();
    for (int32_t frame = 0; frame < m_Frames.Count(); ++frame)
        m_Frames.At(frame)->DetachOwner();
}

// ---- the record ----

VZCBool VZCSprite::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    // The common record comes first; the Sprite's own fields follow in the order of its header.
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t frames = 0, first = 0, last = 0;
    if (!Read16(stream, frames) || !ReadString(stream, m_ImageName) || !Read16(stream, first) || !Read16(stream, last) ||
        !Read16(stream, m_PreloadDirection) || !ReadPoint(stream, m_StartPosition) || !ReadRect(stream, m_ClipArea) ||
        !ReadRect(stream, m_UnusedRect) || !ReadRect(stream, m_Bounds))
        return 0;
    // A negative frame count reports error 1030 with the type id and marks the stream failed, so
    // the caller sees the failure as well.
    if (frames < 0) {
        OhNoItsAnError(1030, typeId.Value());
        stream.Fail();
        return 0;
    }
    m_FrameCount = frames;
    // The preload range is kept as a 16-bit point, 1-based; the default (0, -1) means every frame.
    m_PreloadRange = VZCPoint(static_cast<int16_t>(first), static_cast<int16_t>(last));
    // The position starts at the start position; the path origin does too, at the end of the
    // record.
    m_X = m_StartPosition.m_X;
    m_Y = m_StartPosition.m_Y;
    int32_t startFrame = 0;
    if (!Read16(stream, startFrame) || !Read16(stream, m_FrameInterval) || !Read16(stream, m_Options) ||
        !Read16(stream, m_NamingMode) || !Read16(stream, m_PathMode) || !Read16(stream, m_FollowId) ||
        !Read16(stream, m_EndMode) || !Read16(stream, m_BoundsMode) || !Read16(stream, m_CollisionMode) ||
        !Read16(stream, m_SpriteState) || !Read16(stream, m_Anchor) || !Read16(stream, m_VX) ||
        !Read16(stream, m_VY) || !Read16(stream, m_RepeatCount) || !Read16(stream, m_Placement) ||
        !ReadPoint(stream, m_HotPoint))
        return 0;
    // A start frame outside the frames starts at the first.
    m_StartFrame = startFrame >= 0 && startFrame < m_FrameCount ? startFrame : 0;
    m_CurrentFrame = m_StartFrame;
    // These copies are what Reset puts back; zOrder is taken after the region and again in
    // AcquireResources.
    m_Initial.frameInterval = m_FrameInterval;
    m_Initial.options = m_Options;
    m_Initial.state = m_SpriteState;
    m_Initial.vx = m_VX;
    m_Initial.vy = m_VY;
    m_Initial.repeatCount = m_RepeatCount;
    m_Initial.pathMode = m_PathMode;
    m_Initial.followId = m_FollowId;
    m_Initial.endMode = m_EndMode;
    m_Initial.boundsMode = m_BoundsMode;
    m_Initial.collisionMode = m_CollisionMode;
    // A draggable Sprite keeps the mouse to itself, so that its release
    // reaches it wherever the pointer is.
    if ((m_Options & kSpriteDraggable) != 0)
        m_Style |= kStyleOwnCapture;

    // A 16-bit flag says whether a hit region follows.
    int16_t hasRegion = 0;
    if (!stream.ReadInt16BE(hasRegion))
        return 0;
    // A region that fails its check is dropped.
    if (hasRegion != 0 && !ReadHitRegionInto(stream, m_Region))
        return 0;
    m_Initial.zOrder = m_ZOrder;

    int32_t points = 0;
    if (!ReadFittingCount(stream, 4, points))
        return 0;
    // The path is cleared first, so a reloaded record does not add to the old points.
    m_Path.clear();
    for (int32_t i = 0; i < points; ++i) {
        VZCPoint point;
        if (!ReadPoint(stream, point))
            return 0;
        m_Path.push_back(point);
    }
    // The event scripts are the record's last field.
    if (!m_Scripts.Read(stream, this))
        return 0;
    m_PathOrigin = m_StartPosition;
    return 1;
}

// ---- frames ----

VZCString VZCSprite::FrameImageName(int32_t n) const {
    char digits[8];
    // Only the last four digits of n are used, kept non-negative and padded: 3 gives "0003", 12345
    // gives "2345", -3 gives "9997".
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(((n % 10000) + 10000) % 10000));
    // Naming mode 1 puts "~" in front and 2 puts "@"; with mode 1, image "arm" and frame 3 the
    // name is "~arm0003".
    VZCString name(m_NamingMode == 1 ? "~" : (m_NamingMode == 2 ? "@" : ""));
    name.Append(m_ImageName.Text());
    name.Append(digits);
    return name;
}

VZCBitmap* VZCSprite::FrameImage(int32_t frame) const { return m_Frames.At(frame); }

VZCBool VZCSprite::IsFrameLoaded(int32_t frame) const {
    // Before AcquireResources sizes the flags, no frame counts as loaded.
    return frame >= 0 && static_cast<size_t>(frame) < m_FrameLoaded.size() && m_FrameLoaded[frame] != 0 ? 1 : 0;
}

VZCImage VZCSprite::CurrentPicture() const {
    return m_CurrentImage != nullptr && m_CurrentImage->m_Entry != nullptr ? m_CurrentImage->GetImage() : VZCImage();
}

// The bitmap takes the Sprite's owner before it loads; a frame already loaded answers 1 without
// loading again.
VZCBool VZCSprite::LoadFrame(int32_t frame) {
    VZCBitmap* image = FrameImage(frame);
    if (image == nullptr)
        return 0;
    if (IsFrameLoaded(frame))
        return 1;
    image->m_Owner = m_Owner;
    if (!image->AcquireResources())
        return 0;
    m_FrameLoaded[static_cast<size_t>(frame)] = 1;
    return 1;
}

VZCBool VZCSprite::LoadFrames(int32_t first, int32_t last) {
    // Frames are 1-based here and indices 0-based: with 5 frames, (0, -1) becomes 1 to 5 and loads
    // indices 0 to 4.
    if (first < 1)
        first = 1;
    if (last < 1 || last > m_FrameCount)
        last = m_FrameCount;
    // The busy scope lasts for the whole loop unless option 0x20 is set; if it cannot be
    // allocated, loading goes on without it.
    std::unique_ptr<TitleBusyScope> busy;
    if ((m_Options & kSpriteNoWaitCursor) == 0)
        busy.reset(new (std::nothrow) TitleBusyScope);
    for (int32_t frame = first - 1; frame < last; ++frame) {
        if (LoadFrame(frame))
            continue;
        // Room for the range: every frame outside it goes, and the frame is tried again.
        for (int32_t other = 0; other < m_FrameCount; ++other)
            if ((other < first - 1 || other >= last) && IsFrameLoaded(other)) {
                FrameImage(other)->ReleaseResources();
                m_FrameLoaded[static_cast<size_t>(other)] = 0;
            }
        if (!LoadFrame(frame)) {
            // The message names the failing frame by its 1-based name and always shows the fixed
            // kilobyte figure.
            OhNoItsAnError(1094, FrameImageName(frame + 1).Text(), kShownFreeKilobytes);
            return 0;
        }
    }
    return 1;
}

void VZCSprite::ReleaseFrames(int32_t first, int32_t last) {
    // The range is clamped as in LoadFrames.
    first = std::max(first, 1);
    if (last < 1 || last > m_FrameCount)
        last = m_FrameCount;
    for (int32_t frame = first - 1; frame < last; ++frame)
        if (IsFrameLoaded(frame)) {
            FrameImage(frame)->ReleaseResources();
            m_FrameLoaded[static_cast<size_t>(frame)] = 0;
        }
}

VZCBool VZCSprite::ReleaseOtherFrames() {
    // Without option 0x100 nothing is released and the answer is 0.
    if ((m_Options & kSpritePreloadIdle) == 0)
        return 0;
    VZCBool released = 0;
    for (int32_t frame = 0; frame < m_FrameCount; ++frame)
        if (frame != m_CurrentFrame && IsFrameLoaded(frame)) {
            FrameImage(frame)->ReleaseResources();
            m_FrameLoaded[static_cast<size_t>(frame)] = 0;
            released = 1;
        }
    return released;
}

// The candidate at distance step depends on the direction: 1 goes backward with wrap (current 0 of
// 5, step 1 gives 4); 2 alternates +1, -1, +2, -2 without wrap; any other value goes forward with
// wrap.
void VZCSprite::PreloadNextFrame() {
    auto* timed = dynamic_cast<VZCTimedPanel*>(m_Owner);
    int32_t next = -1;
    // With no frames the loop does not run, so the modulo never divides by zero; next stays -1 and
    // the Sprite leaves the queue.
    for (int32_t step = 1; step <= m_FrameCount && next < 0; ++step) {
        int32_t candidates[2] = {-1, -1};
        switch (m_PreloadDirection) {
        case 1: candidates[0] = ((m_CurrentFrame - step) % m_FrameCount + m_FrameCount) % m_FrameCount; break;
        case 2:
            // Alternating at growing distances on both sides.
            candidates[0] = m_CurrentFrame + (step + 1) / 2 * ((step & 1) != 0 ? 1 : -1);
            if (candidates[0] < 0 || candidates[0] >= m_FrameCount)
                candidates[0] = -1;
            // Stepping never reaches distance 0, so on the last step the current frame itself is
            // also a candidate.
            candidates[1] = step == m_FrameCount ? m_CurrentFrame : -1;
            break;
        default: candidates[0] = (m_CurrentFrame + step) % m_FrameCount; break;
        }
        for (int32_t candidate : candidates)
            if (candidate >= 0 && !IsFrameLoaded(candidate)) {
                next = candidate;
                break;
            }
    }
    if (next < 0) {
        // Alternating can miss frames far off one side: any left is taken.
        for (int32_t frame = 0; frame < m_FrameCount && next < 0; ++frame)
            if (!IsFrameLoaded(frame))
                next = frame;
    }
    // When no frame is left or the load fails, the Sprite leaves the queue.
    if (next < 0 || !LoadFrame(next)) {
        if (timed != nullptr)
            timed->RemoveFromPreloadQueue(this);
        return;
    }
    // Once every frame is loaded, the Sprite leaves the queue too.
    bool all = true;
    for (int32_t frame = 0; frame < m_FrameCount && all; ++frame)
        all = IsFrameLoaded(frame) != 0;
    if (all && timed != nullptr)
        timed->RemoveFromPreloadQueue(this);
}

VZCBool VZCSprite::AcquireResources() {
    m_Initial.zOrder = m_ZOrder;
    // Loaded bitmaps release their pictures before the list drops them; the frame list is then
    // rebuilt with one bitmap per frame, named from n = 1.
    ReleaseResources();
    m_CurrentImage = nullptr;
    m_Frames.RemoveAll();
    m_FrameLoaded.assign(static_cast<size_t>(m_FrameCount), 0);
    for (int32_t n = 1; n <= m_FrameCount; ++n) {
        auto* image = new (std::nothrow) VZCBitmap;
        // If an append fails, only this bitmap is deleted; the ones already appended stay in the
        // list.
        if (image == nullptr || !m_Frames.Append(image)) {
            delete image;
            return 0;
        }
        image->m_Owner = m_Owner;
        image->m_TypeId = ObjectTypeIds::Bitmap;
        image->m_ImageName = FrameImageName(n);
    }
    // The record's preload range goes straight to LoadFrames, which clamps it.
    if (!LoadFrames(m_PreloadRange.m_X, m_PreloadRange.m_Y))
        return 0;
    m_PathOrigin = m_StartPosition;
    if ((m_Options & kSpritePreloadIdle) != 0) {
        // Only the exact pair (0, -1) clears the option. A range such as (1, 5) on 5 frames also
        // loads everything but joins the queue, and PreloadNextFrame then removes it at once.
        if (m_PreloadRange.m_X == 0 && m_PreloadRange.m_Y == -1)
            m_Options &= ~uint32_t{kSpritePreloadIdle}; // everything is loaded already
        else if (auto* timed = dynamic_cast<VZCTimedPanel*>(m_Owner))
            timed->AddToPreloadQueue(this);
    }
    // The current frame may lie outside the preload range; it is shown only if it loaded.
    if (IsFrameLoaded(m_CurrentFrame))
        ShowFrame();
    if (m_ClipArea.IsEmpty())
        m_ClipArea = PanelArea();
    if (m_Bounds.IsEmpty())
        m_Bounds = PanelArea();
    m_Style |= kStyleAlwaysActive;
    return 1;
}

VZCBool VZCSprite::ReleaseResources() {
    for (int32_t frame = 0; frame < m_Frames.Count(); ++frame)
        if (VZCBitmap* image = FrameImage(frame))
            image->ReleaseResources();
    std::fill(m_FrameLoaded.begin(), m_FrameLoaded.end(), int16_t{0});
    m_CurrentImage = nullptr;
    return 1;
}

void VZCSprite::Layout() {
    const VZCImage image = CurrentPicture();
    if (IsEmptyHandle(image)) {
        // Without a picture the rectangle shrinks to a point at the position.
        m_Rect.Set(Clamp16(m_X), Clamp16(m_Y), Clamp16(m_X), Clamp16(m_Y));
        return;
    }
    const int64_t width = ImageWidth(image), height = ImageHeight(image);
    // Anchor bit 0x1 makes x the left edge and bit 0x2 makes y the top; with a bit clear, the
    // coordinate is the right or bottom edge. With anchor 0, x 100 and width 40, the rectangle
    // spans 60 to 100.
    const int64_t left = (m_Anchor & 0x1) != 0 ? m_X : m_X - width;
    const int64_t top = (m_Anchor & 0x2) != 0 ? m_Y : m_Y - height;
    m_Rect.Set(Clamp16(left), Clamp16(top), Clamp16(left + width), Clamp16(top + height));
}

void VZCSprite::ShowFrame() {
    if (m_FrameCount <= 0 || m_CurrentFrame < 0 || m_CurrentFrame >= m_FrameCount)
        return;
    // The load's result is not checked; the frame image is taken either way.
    if (!IsFrameLoaded(m_CurrentFrame))
        LoadFrame(m_CurrentFrame);
    m_CurrentImage = FrameImage(m_CurrentFrame);
    const bool last = m_CurrentFrame == m_FrameCount - 1;
    // In path mode the position is the origin plus the path point of this frame; a frame without a
    // point sits at the origin.
    if (m_PathMode == kPathPoints) {
        const VZCPoint step = static_cast<size_t>(m_CurrentFrame) < m_Path.size()
                                  ? m_Path[static_cast<size_t>(m_CurrentFrame)]
                                  : VZCPoint();
        m_X = int32_t{m_PathOrigin.m_X} + step.m_X;
        m_Y = int32_t{m_PathOrigin.m_Y} + step.m_Y;
        if (last && m_EndMode == kEndLoop) {
            // One point more than frames carries the next cycle on from here.
            if (m_Path.size() == static_cast<size_t>(m_FrameCount) + 1) {
                const VZCPoint& extra = m_Path.back();
                // With origin (10,10) and extra point (5,0), the next cycle runs from (15,10).
                m_PathOrigin = VZCPoint::Clamped(int32_t{m_PathOrigin.m_X} + extra.m_X,
                                                 int32_t{m_PathOrigin.m_Y} + extra.m_Y);
            } else {
                // Any other path length restarts every cycle at the start position.
                m_PathOrigin = m_StartPosition;
            }
        }
    }
    // The old rectangle is kept so that both the old and the new area are redrawn.
    const VZCRect oldRect = m_Rect;
    Layout();
    RedrawMoved(oldRect);
    // When a script waits on this frame (1-based) or on the last one, the panel is composed before
    // the events are raised.
    if (ScriptWaitsForFrame(m_CurrentFrame + 1, last))
        UpdatePanel();
    RaiseEvent(kSpriteEventFrame);
    if (last)
        RaiseEvent(kSpriteEventLastFrame);
}

VZCBool VZCSprite::EndCycle() {
    // The count always drops; it answers 0 only when it was 1 before. A count of 3 gives three
    // cycles (3, 2, 1), while 0 or less never reaches 1 and repeats without end.
    const int32_t repeats = m_RepeatCount;
    --m_RepeatCount;
    if (repeats == 1)
        return 0;
    ++m_CycleCounter;
    RaiseEvent(kSpriteEventCycleEnds);
    return 1;
}

VZCBool VZCSprite::AdvanceFrame() {
    // A disabled Sprite, one that does not animate or one with a zero interval stays as it is and
    // answers 1.
    if ((m_SpriteState & kSpriteEnabled) == 0 || (m_Options & kSpriteAnimate) == 0 || m_FrameInterval == 0)
        return 1;
    const int32_t last = m_FrameCount - 1;
    if ((m_SpriteState & kSpriteForward) != 0) {
        // At the last frame going forward, a loop wraps to 0 after a cycle, reverse turns round
        // without moving or showing, stop clears the animate option, and any other end mode (such
        // as the default 4) answers 0.
        if (m_CurrentFrame >= last) {
            switch (m_EndMode) {
            case kEndLoop:
                if (!EndCycle())
                    return 0;
                m_CurrentFrame = 0;
                break;
            case kEndReverse: m_SpriteState &= ~uint32_t{kSpriteForward}; return EndCycle();
            case kEndStopAnimating: m_Options &= ~uint32_t{kSpriteAnimate}; return 1;
            default: return 0;
            }
        } else {
            ++m_CurrentFrame;
        }
    } else {
        if (m_CurrentFrame > 0) {
            --m_CurrentFrame;
        } else {
            switch (m_EndMode) {
            case kEndLoop:
                if (!EndCycle())
                    return 0;
                // The max keeps the frame at 0 when there are no frames.
                m_CurrentFrame = std::max(last, 0);
                break;
            case kEndReverse: m_SpriteState |= kSpriteForward; return EndCycle();
            case kEndStopAnimating:
                // Stopping at the start going backward puts the frame back on 0.
                m_CurrentFrame = 0;
                m_Options &= ~uint32_t{kSpriteAnimate};
                return 1;
            default: return 0;
            }
        }
    }
    ShowFrame();
    return 1;
}

int32_t VZCSprite::GoToFrame(int32_t n) {
    // In loop mode, frame 0 means the last frame, and one past the last from the last wraps to 1:
    // with 5 frames at index 4, n = 6 becomes 1.
    if (m_EndMode == kEndLoop) {
        if (n == 0)
            n = m_FrameCount;
        else if (m_CurrentFrame == m_FrameCount - 1 && n == m_CurrentFrame + 2)
            n = 1;
    }
    if (n < 1 || n > m_FrameCount)
        return kPropertyInvalidParameter;
    m_CurrentFrame = n - 1;
    ShowFrame();
    return kPropertyOk;
}

// ---- drawing and hit test ----

VZCBool VZCSprite::HitTest(const VZCPoint& point) {
    // Both running and enabled must be set, and the Sprite must be hit-testable.
    const uint32_t needed = kSpriteRunning | kSpriteEnabled;
    if ((m_SpriteState & needed) != needed || (m_Options & kSpriteHitTestable) == 0)
        return 0;
    if (!VZCDisplayObject::HitTest(point))
        return 0;
    const VZCImage image = CurrentPicture();
    if (IsEmptyHandle(image))
        return 0;
    // While it is being dragged, the whole rectangle hits, even its transparent pixels.
    if ((m_SpriteState & kSpriteDragging) != 0)
        return 1;
    if ((m_Options & kSpriteTransparent) != 0)
        return IsTransparentAt(image, point) ? 0 : 1;
    return 1;
}

VZCBool VZCSprite::Draw(VZCCanvas* canvas, const VZCRect* update) {
    // Drawing is skipped, not failed, unless the running, moving and shown bits are all set and
    // the object is visible; the answer is still 1.
    const uint32_t needed = kSpriteRunning | kSpriteMoving | kSpriteShown;
    if ((m_SpriteState & needed) != needed || !m_Visible)
        return 1;
    // A stopped Sprite is drawn only when its end mode is stop-animating.
    if ((m_SpriteState & kSpriteStopped) != 0 && m_EndMode != kEndStopAnimating)
        return 1;
    if (!IsFrameLoaded(m_CurrentFrame) && !LoadFrame(m_CurrentFrame))
        return 1;
    if (m_CurrentImage == nullptr)
        m_CurrentImage = FrameImage(m_CurrentFrame);
    // The update area, or else the Sprite's rectangle, is cut to the clip area; nothing is drawn
    // when the two do not meet.
    VZCRect clip = update != nullptr ? *update : m_Rect;
    if (!m_ClipArea.IsEmpty()) {
        clip.Intersect(m_ClipArea);
        if (clip.IsEmpty())
            return 1;
    }
    return DrawImageAt(canvas, &clip, CurrentPicture(), (m_Options & kSpriteTransparent) != 0 ? 1 : 0,
                       m_Rect.TopLeft());
}

// ---- redraws ----

VZCPanel* VZCSprite::RedrawPanel() const {
    // A hit list with an owner takes the redraws; otherwise they go to the Sprite's own panel.
    if (m_HitList != nullptr && m_HitList->m_Owner != nullptr)
        return m_HitList->m_Owner;
    return m_Owner;
}

VZCRect VZCSprite::PanelArea() const {
    if (m_Owner == nullptr)
        return VZCRect();
    const VZCRect r = m_Owner->GetRect();
    // The size is held to 16 bits at origin 0.
    return VZCRect(0, 0, Clamp16(r.Width()), Clamp16(r.Height()));
}

void VZCSprite::Redraw(const VZCRect& rect) {
    if (m_HitList != nullptr)
        m_HitList->Redraw(kRedrawSecond, rect, rect, m_Owner);
    else if (m_Owner != nullptr)
        m_Owner->RedrawArea(rect);
}

void VZCSprite::RedrawMoved(const VZCRect& oldRect) {
    // An unmoved Sprite redraws its rectangle once.
    if (oldRect == m_Rect) {
        Redraw(m_Rect);
        return;
    }
    if (m_HitList != nullptr)
        m_HitList->Redraw(kRedrawBoth, oldRect, m_Rect, m_Owner);
    else if (m_Owner != nullptr) {
        m_Owner->RedrawArea(oldRect);
        m_Owner->RedrawArea(m_Rect);
    }
}

void VZCSprite::UpdatePanel() {
    if (VZCPanel* panel = RedrawPanel())
        panel->ComposeFrame();
}

// ---- events ----

VZCBool VZCSprite::ScriptWaitsForFrame(int32_t frame, VZCBool last) {
    // A last-frame script answers for the last frame; a frame script answers only for its own
    // 1-based frame number.
    if (last && m_Scripts.HasScript(kSpriteEventLastFrame))
        return 1;
    if (!m_Scripts.HasScript(kSpriteEventFrame))
        return 0;
    for (VZCEventScript* script = m_Scripts.First(); script != nullptr; script = m_Scripts.Next(script))
        if (script->m_EventKind == kSpriteEventFrame && script->m_Value == frame)
            return 1;
    return 0;
}

bool VZCSprite::ScriptDragPointer(VZCPoint& pointer) {
    if ((m_SpriteState & kSpriteDragging) == 0)
        return false;
    // While dragging, the pointer is the rectangle's top-left plus the drag offset, clamped to a
    // point.
    pointer = VZCPoint::Clamped(int32_t{m_Rect.m_Left} + m_DragOffset.m_X, int32_t{m_Rect.m_Top} + m_DragOffset.m_Y);
    return true;
}

VZCBool VZCSprite::RaiseEvent(int32_t kind) { return RaiseEvent(kind, 0, nullptr); }

// The scripts of that kind run with the edges and the other Sprite, if any.
VZCBool VZCSprite::RaiseEvent(int32_t kind, int32_t edges, VZCSprite* other) {
    return VZCEventScript::OnEvent(m_Scripts, kind, this, edges, other);
}
