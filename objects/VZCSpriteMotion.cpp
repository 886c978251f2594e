// How a Sprite moves: the timer step, placement within its bounds with the
// edge events, start, stop and reset, collisions with other Sprites, and
// dragging and throwing with the mouse.
#include "objects/VZCSprite.h"

#include "graphics/VZCHitRegion.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleWindows.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Whether tick a has reached tick b.
bool Reached(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }

// The displacement of a velocity over the elapsed milliseconds, toward zero.
int32_t Displacement(uint32_t elapsed, int32_t velocity) {
    // Velocity is in units per second: 250 ms at 40 gives 10000 / 1000 = 10, while 20 ms at 40
    // gives 800 / 1000 = 0, since integer division truncates. The 64-bit product keeps the
    // multiplication from overflowing before the clamp.
    const int64_t d = int64_t{elapsed} * velocity / 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

// The negation of INT32_MIN does not fit in int32_t, so both functions map it to INT32_MAX.
int32_t Negate(int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; }
int32_t Magnitude(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

// The rectangle moved by whole amounts, held to 16 bits.
VZCRect Moved(const VZCRect& r, int64_t dx, int64_t dy) {
    // Each coordinate is summed in 64 bits and clamped to the int16_t range, so an edge pushed
    // past 32767 stops there.
    const auto c = [](int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); };
    return VZCRect(c(r.m_Left + dx), c(r.m_Top + dy), c(r.m_Right + dx), c(r.m_Bottom + dy));
}

// The shift that brings the rectangle's edges inside the bounds on one
// axis: the low edge first, else the high edge.
int64_t Inside(int64_t low, int64_t high, int64_t boundLow, int64_t boundHigh) {
    // With bounds 10..100, edges 5..25 give +5 and edges 90..110 give -10; when the rectangle is
    // wider than the bounds, only the low edge is matched.
    if (low < boundLow)
        return boundLow - low;
    if (high > boundHigh)
        return boundHigh - high;
    return 0;
}

} // namespace

int32_t VZCSprite::StepInterval() const {
    // 1000 / v is the milliseconds per unit on one axis, and the faster axis sets the interval,
    // never below 25 ms: vx 10 and vy 20 give 100 and 50, so 50. A zero axis yields 1, so the
    // result is then always 25.
    const auto part = [](int32_t v) { return v != 0 ? Magnitude(1000 / v) : 1; };
    return std::max(std::min(part(m_VX), part(m_VY)), 25);
}

void VZCSprite::SetPosition(int32_t x, int32_t y) {
    m_X = x;
    m_Y = y;
    Layout();
}

VZCBool VZCSprite::Tick(uint32_t now) {
    // Ticks do nothing unless the Sprite is running, moving and enabled at once.
    const uint32_t needed = kSpriteRunning | kSpriteMoving | kSpriteEnabled;
    if ((m_SpriteState & needed) != needed)
        return 0;
    VZCBool happened = 0;
    // Reached compares through a signed difference, so the timing still works when the tick count
    // wraps.
    if ((m_Options & kSpriteAnimate) != 0 && m_FrameInterval != 0 && Reached(now, m_NextFrame)) {
        const VZCRect oldRect = m_Rect;
        // When AdvanceFrame reports no further frame, the old area is redrawn and the Sprite
        // resets to its initial settings. It is then marked stopped instead of moving, and the
        // tick reports nothing.
        if (!AdvanceFrame()) {
            Redraw(oldRect);
            Reset();
            m_SpriteState &= ~uint32_t{kSpriteMoving};
            m_SpriteState |= kSpriteStopped;
            return 0;
        }
        // The next frame is timed from now, not from the deadline that was missed.
        m_NextFrame = now + static_cast<uint32_t>(m_FrameInterval);
        happened = 1;
    }
    if ((m_Options & kSpriteVelocityMotion) != 0 && m_PathMode == kPathVelocity) {
        if ((m_SpriteState & kSpriteDragging) != 0) {
            // The pointer moves a dragged Sprite; its velocity waits for the release.
            m_LastXStep = m_LastYStep = now;
        } else if (Reached(now, m_NextStep)) {
            // A zero step time, as left by Reset or SetOption, restarts timing from now, so this
            // first step moves nothing.
            if (m_LastXStep == 0)
                m_LastXStep = now;
            if (m_LastYStep == 0)
                m_LastYStep = now;
            // A long pause can carry the Sprite past the 16 bits of its
            // rectangle: it goes no further than the rectangle can, whole.
            const int32_t dx = std::clamp<int32_t>(Displacement(now - m_LastXStep, m_VX), INT16_MIN - m_Rect.m_Left,
                                                   INT16_MAX - m_Rect.m_Right);
            const int32_t dy = std::clamp<int32_t>(Displacement(now - m_LastYStep, m_VY), INT16_MIN - m_Rect.m_Top,
                                                   INT16_MAX - m_Rect.m_Bottom);
            // A zero displacement leaves the step times alone, so a slow velocity builds up
            // elapsed time over several ticks until a whole unit is due.
            if (dx != 0 || dy != 0) {
                MoveTo(static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_X} + dx, INT32_MIN, INT32_MAX)),
                       static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_Y} + dy, INT32_MIN, INT32_MAX)), 1);
                // Each axis keeps its own last step time, so a slow axis keeps building up time
                // while the fast one moves.
                if (dx != 0)
                    m_LastXStep = now;
                if (dy != 0)
                    m_LastYStep = now;
                m_NextStep = now + static_cast<uint32_t>(StepInterval());
                happened = 1;
                // MoveTo can stop the Sprite at the bounds; the tick event is then skipped.
                if ((m_SpriteState & kSpriteStopped) != 0)
                    return 0;
            }
        }
    }
    // The tick event is raised whenever the opening check passes, whether or not anything moved.
    RaiseEvent(kSpriteEventTick);
    return happened;
}

void VZCSprite::BounceOff(int32_t edges) {
    // A left or right edge flips the horizontal velocity, and a top or bottom edge flips the
    // vertical one.
    if ((edges & (kEdgeLeft | kEdgeRight)) != 0)
        m_VX = Negate(m_VX);
    if ((edges & (kEdgeTop | kEdgeBottom)) != 0)
        m_VY = Negate(m_VY);
}

void VZCSprite::MoveTo(int32_t x, int32_t y, VZCBool notify) {
    const uint32_t needed = kSpriteRunning | kSpriteMoving | kSpriteEnabled;
    if ((m_SpriteState & needed) != needed)
        return;
    const VZCRect oldRect = m_Rect;
    const int32_t oldX = m_X, oldY = m_Y;
    // The new position is applied first; the bounds handling then adjusts the copy r, which the
    // end of the method writes back.
    SetPosition(x, y);
    const VZCRect& b = m_Bounds;
    VZCRect r = m_Rect;
    // A rectangle wholly outside the bounds is handled by the bounds mode, and one still touching
    // them gets the edge handling below.
    if (!r.Intersects(b)) {
        switch (m_BoundsMode) {
        // Stopping returns before the rectangle and position are written back or redrawn here.
        case kBoundsStopMotion: StopMotion(); return;
        case kBoundsWrap:
            // Only a Sprite that uses velocity motion, is not being dragged and has a nonzero
            // velocity wraps. With bounds 0..100, r at 120..140 (width 20) gives dx = 0 - 20 + 2 -
            // 120 = -138, so r becomes -18..2 and sits 2 inside the left bound.
            if ((m_Options & kSpriteVelocityMotion) != 0 && (m_SpriteState & kSpriteDragging) == 0 &&
                (m_VX != 0 || m_VY != 0)) {
                int64_t dx = 0, dy = 0;
                if (r.m_Left > b.m_Right)
                    dx = int64_t{b.m_Left} - r.Width() + 2 - r.m_Left;
                else if (r.m_Right < b.m_Left)
                    dx = int64_t{b.m_Right} - 2 - r.m_Left;
                if (r.m_Top > b.m_Bottom)
                    dy = int64_t{b.m_Top} - r.Height() + 2 - r.m_Top;
                else if (r.m_Bottom < b.m_Top)
                    dy = int64_t{b.m_Bottom} - 2 - r.m_Top;
                r = Moved(r, dx, dy);
            }
            break;
        case kBoundsBounce:
        case kBoundsStopAtEdge: {
            // In bounce mode any horizontal shift flips vx and any vertical shift flips vy;
            // kEdgeLeft and kEdgeTop stand for either side here.
            const int64_t dx = Inside(r.m_Left, r.m_Right, b.m_Left, b.m_Right);
            const int64_t dy = Inside(r.m_Top, r.m_Bottom, b.m_Top, b.m_Bottom);
            r = Moved(r, dx, dy);
            if (m_BoundsMode == kBoundsBounce)
                BounceOff((dx != 0 ? kEdgeLeft : 0) | (dy != 0 ? kEdgeTop : 0));
            break;
        }
        default: break;
        }
    } else if ((m_SpriteState & kSpriteDragging) != 0) {
        if (m_EdgeFlags != 0)
            RaiseEvent(kSpriteEventEdge, m_EdgeFlags, nullptr);
    } else if (m_Region == nullptr || m_HotPoint == VZCPoint(-1, -1)) {
        int32_t edge = 0;
        int64_t dx = 0, dy = 0;
        if (r.m_Left < b.m_Left) {
            edge = kEdgeLeft;
            dx = int64_t{b.m_Left} - r.m_Left;
        } else if (r.m_Top < b.m_Top) {
            edge = kEdgeTop;
            dy = int64_t{b.m_Top} - r.m_Top;
        } else if (r.m_Right > b.m_Right) {
            edge = kEdgeRight;
            dx = int64_t{b.m_Right} - r.m_Right;
        } else if (r.m_Bottom > b.m_Bottom) {
            edge = kEdgeBottom;
            dy = int64_t{b.m_Bottom} - r.m_Bottom;
        }
        if (edge != 0) {
            RaiseEvent(kSpriteEventEdge, edge, nullptr);
            // Other bounds modes report the edge but let the Sprite cross it.
            if (m_BoundsMode == kBoundsBounce || m_BoundsMode == kBoundsStopAtEdge) {
                r = Moved(r, dx, dy);
                if (m_BoundsMode == kBoundsBounce)
                    BounceOff(edge);
            }
        }
    } else if (m_BoundsMode == kBoundsBounce || m_BoundsMode == kBoundsStopAtEdge) {
        // Here the hot point's position must stay inside the region. If it leaves, the Sprite is
        // set back to the first inside point on the segment from the new hot point toward the old
        // one.
        const VZCPoint hot = VZCPoint::Clamped(int64_t{m_X} + m_HotPoint.m_X, int64_t{m_Y} + m_HotPoint.m_Y);
        if (!m_Region->Contains(hot)) {
            const VZCPoint was = VZCPoint::Clamped(int64_t{oldX} + m_HotPoint.m_X, int64_t{oldY} + m_HotPoint.m_Y);
            const VZCPoint inside = m_Region->FirstInsideOnSegment(hot, was);
            // The direction of the move gives the flags: moving from x 50 to 40 with y unchanged
            // gives kEdgeLeft alone.
            m_EdgeFlags = (x < oldX ? kEdgeLeft : (x > oldX ? kEdgeRight : 0)) |
                          (y < oldY ? kEdgeTop : (y > oldY ? kEdgeBottom : 0));
            SetPosition(int32_t{inside.m_X} - m_HotPoint.m_X, int32_t{inside.m_Y} - m_HotPoint.m_Y);
            r = m_Rect;
            if (m_BoundsMode == kBoundsBounce)
                BounceOff(m_EdgeFlags);
            RaiseEvent(kSpriteEventEdge, m_EdgeFlags, nullptr);
            m_EdgeFlags = 0;
        }
    }
    m_Rect = r;
    // The position is rebuilt from the final rectangle. Anchor bit 0x4 puts x on the right edge
    // and 0x8 puts y on the bottom, so left 10 and width 30 with 0x4 give x 40.
    SetPosition(r.m_Left + ((m_Anchor & 0x4) != 0 ? r.Width() : 0), r.m_Top + ((m_Anchor & 0x8) != 0 ? r.Height() : 0));
    if (notify) {
        // Both zone events are raised on each notified move, the entered event first.
        RaiseEvent(kSpriteEventZoneEntered);
        RaiseEvent(kSpriteEventZoneLeft);
    }
    RedrawMoved(oldRect);
}

VZCBool VZCSprite::StartMotion(uint32_t now) {
    // Motion starts only for a running Sprite; the stopped state is cleared before the position is
    // set.
    if ((m_SpriteState & kSpriteRunning) == 0)
        return 0;
    m_SpriteState &= ~uint32_t{kSpriteStopped};
    int64_t x = m_StartPosition.m_X, y = m_StartPosition.m_Y;
    // In point-path mode the start position is offset by the current frame's path point; a frame
    // out of range uses the start position alone.
    if (m_PathMode == kPathPoints && m_CurrentFrame >= 0 && static_cast<size_t>(m_CurrentFrame) < m_Path.size()) {
        x += m_Path[static_cast<size_t>(m_CurrentFrame)].m_X;
        y += m_Path[static_cast<size_t>(m_CurrentFrame)].m_Y;
    }
    const VZCRect oldRect = m_Rect;
    SetPosition(static_cast<int32_t>(x), static_cast<int32_t>(y));
    m_CycleCounter = 1;
    m_PathOrigin = m_StartPosition;
    m_Visible = 1;
    m_SpriteState |= kSpriteMoving;
    m_StartTime = now;
    // A zero frame interval leaves frame timing unset, and Tick then skips animation.
    if (m_FrameInterval != 0)
        m_NextFrame = now + static_cast<uint32_t>(m_FrameInterval);
    if ((m_Options & kSpriteVelocityMotion) != 0 && m_PathMode == kPathVelocity) {
        // Step timing restarts, so the first velocity step measures from now.
        m_LastXStep = m_LastYStep = now;
        m_NextStep = now + static_cast<uint32_t>(StepInterval());
    }
    RaiseEvent(kSpriteEventMotionStarts);
    RedrawMoved(oldRect);
    return 1;
}

void VZCSprite::StopMotion() {
    // The stop event is raised before the Sprite hides and resets, so handlers still see its
    // moving state and rectangle.
    RaiseEvent(kSpriteEventMotionStops);
    m_Visible = 0;
    Redraw(m_Rect);
    // Reset restores the initial state bits; moving is then cleared and stopped is set, whatever
    // those bits held.
    Reset();
    m_SpriteState &= ~uint32_t{kSpriteMoving};
    m_SpriteState |= kSpriteStopped;
}

// Restores the settings held in m_Initial along with the start position and frame; the step times
// go to zero, so velocity timing restarts on the next tick.
void VZCSprite::Reset() {
    m_FrameInterval = m_Initial.frameInterval;
    m_Options = m_Initial.options;
    m_SpriteState = m_Initial.state;
    m_VX = m_Initial.vx;
    m_VY = m_Initial.vy;
    m_RepeatCount = m_Initial.repeatCount;
    m_PathMode = m_Initial.pathMode;
    m_FollowId = m_Initial.followId;
    m_EndMode = m_Initial.endMode;
    m_BoundsMode = m_Initial.boundsMode;
    m_CollisionMode = m_Initial.collisionMode;
    m_X = m_StartPosition.m_X;
    m_Y = m_StartPosition.m_Y;
    m_PathOrigin = m_StartPosition;
    m_LastXStep = m_LastYStep = 0;
    m_CurrentFrame = m_StartFrame;
    ShowFrame();
}

VZCBool VZCSprite::Start(uint32_t now) {
    // A Sprite that is already running restarts its motion at once. Otherwise, setting the running
    // bit starts it through SetState, and the result says whether it ended up moving.
    if ((m_SpriteState & kSpriteRunning) != 0)
        return StartMotion(now);
    SetState(kSpriteRunning, 1);
    return (m_SpriteState & kSpriteMoving) != 0 ? 1 : 0;
}

void VZCSprite::SetState(uint32_t bits, VZCBool on) {
    const uint32_t old = m_SpriteState;
    m_SpriteState = on ? old | bits : old & ~bits;
    // Only bits that actually change trigger any action, so setting a bit that is already set does
    // nothing more than the assignment.
    const uint32_t changed = old ^ m_SpriteState;
    if ((changed & kSpriteShown) != 0)
        Redraw(m_Rect);
    if ((changed & kSpriteRunning) != 0) {
        if (on)
            StartMotion(GetTickCount());
        else
            StopMotion();
    }
    // Starting a drag takes the owner panel's capture and records the pointer's offset from the
    // position. Ending a drag gives the capture back only if this Sprite still holds it, releasing
    // the title windows' capture object first.
    if ((changed & kSpriteDragging) != 0 && m_Owner != nullptr) {
        if (on) {
            m_Owner->SetCapture(this);
            const VZCPoint pointer = m_Owner->CursorPos();
            m_DragOffset = VZCPoint::Clamped(int64_t{pointer.m_X} - m_X, int64_t{pointer.m_Y} - m_Y);
        } else if (m_Owner->Capture() == this) {
            if (VZCTitleWindows* title = GetTitleWindows())
                title->ReleaseCaptureObject();
            m_Owner->ReleaseCapture();
        }
    }
}

void VZCSprite::SetOption(uint32_t bits, VZCBool on) {
    const uint32_t old = m_Options;
    m_Options = on ? old | bits : old & ~bits;
    // Turning velocity motion on zeroes the step times, so Tick restarts timing at the first step.
    if (on && (bits & kSpriteVelocityMotion) != 0)
        m_LastXStep = m_LastYStep = 0;
    // The own-capture style follows the draggable option, and changes only when the draggable bit
    // changes.
    if (((old ^ m_Options) & kSpriteDraggable) != 0) {
        if (on)
            m_Style |= kStyleOwnCapture;
        else
            m_Style &= ~uint32_t{kStyleOwnCapture};
    }
}

void VZCSprite::SetStartPosition(const VZCPoint& point) {
    m_StartPosition = point;
    m_X = point.m_X;
    m_Y = point.m_Y;
    // The rectangle is shifted so its top-left corner lands on the start point, and it keeps its
    // size.
    m_Rect.Offset(int32_t{point.m_X} - m_Rect.m_Left, int32_t{point.m_Y} - m_Rect.m_Top);
    m_PathOrigin = m_StartPosition;
    Layout();
}

namespace {
// The rectangle within the panel's area; false when nothing of it is.
bool WithinPanel(VZCRect& rect, const VZCRect& area, bool hasPanel) {
    // Without a panel the rectangle is used as given; with one it is cut to the panel area. A
    // rectangle that ends up empty leaves the old bounds or clip area in place.
    if (hasPanel && !rect.IsInside(area))
        rect.Intersect(area);
    return !rect.IsEmpty();
}
} // namespace

void VZCSprite::SetBounds(const VZCRect& rect) {
    VZCRect r = rect;
    if (WithinPanel(r, PanelArea(), m_Owner != nullptr))
        m_Bounds = r;
}

void VZCSprite::SetClipArea(const VZCRect& rect) {
    VZCRect r = rect;
    if (WithinPanel(r, PanelArea(), m_Owner != nullptr))
        m_ClipArea = r;
}

// ---- collisions ----

VZCBool VZCSprite::Overlaps(VZCSprite* other) {
    // Collision mode 1 on either Sprite rules out an overlap, and only Sprites with the same z
    // order can overlap.
    if (other == nullptr || other == this || m_CollisionMode == 1 || other->m_CollisionMode == 1)
        return 0;
    if (m_ZOrder != other->m_ZOrder)
        return 0;
    return m_Rect.Intersects(other->m_Rect);
}

VZCBool VZCSprite::Collide(VZCSprite* other) {
    if (other == nullptr)
        return 0;
    // This Sprite bounces when it is enabled and not being dragged; the other must also be
    // running.
    const bool bounces = (m_SpriteState & kSpriteEnabled) != 0 && (m_SpriteState & kSpriteDragging) == 0;
    const uint32_t otherNeeds = kSpriteEnabled | kSpriteRunning;
    const bool otherBounces = (other->m_SpriteState & otherNeeds) == otherNeeds &&
                              (other->m_SpriteState & kSpriteDragging) == 0;
    const VZCRect& r = other->m_Rect;
    const VZCRect& s = m_Rect;
    int32_t edge = 0;
    // A vertical hit replaces a horizontal one only when it is shallower. For s at 10..30 by
    // 10..30 and r at 25..45 by 0..12, the right hit has depth 30 - 25 = 5 and the top hit has
    // depth 12 - 10 = 2, so top wins.
    int64_t depth = INT64_MAX; // no side hit across: the vertical side wins
    if (r.m_Right >= s.m_Left && s.m_Left > r.m_Left) {
        edge = kEdgeLeft;
        depth = int64_t{r.m_Right} - s.m_Left;
    } else if (s.m_Right >= r.m_Left && r.m_Left > s.m_Left) {
        edge = kEdgeRight;
        depth = int64_t{s.m_Right} - r.m_Left;
    }
    if (r.m_Bottom >= s.m_Top && s.m_Top > r.m_Top) {
        if (int64_t{r.m_Bottom} - s.m_Top < depth)
            edge = kEdgeTop;
    } else if (s.m_Bottom >= r.m_Top && r.m_Top > s.m_Top) {
        if (int64_t{s.m_Bottom} - r.m_Top < depth)
            edge = kEdgeBottom;
    }
    const uint32_t now = GetTickCount();
    // turn sets the velocity's sign and keeps its size, and restarts step timing only when the
    // velocity really changes, so a Sprite already moving away is left untouched.
    const auto turn = [now](VZCSprite* sprite, bool horizontal, bool positive) {
        int32_t& v = horizontal ? sprite->m_VX : sprite->m_VY;
        const int32_t next = positive ? Magnitude(v) : Negate(Magnitude(v));
        if (next != v) {
            v = next;
            sprite->m_LastXStep = sprite->m_LastYStep = now;
        }
    };
    const bool horizontal = edge == kEdgeLeft || edge == kEdgeRight;
    // This Sprite moves away from the side it was hit on, the other the opposite way.
    const bool positive = edge == kEdgeLeft || edge == kEdgeTop;
    // Rectangles that share both their left and top edges find no side, and they still raise the
    // collision event with edge 0.
    if (edge != 0) {
        if (bounces)
            turn(this, horizontal, positive);
        if (otherBounces)
            turn(other, horizontal, !positive);
    }
    RaiseEvent(kSpriteEventCollision, edge, other);
    return 1;
}

// ---- the mouse ----

VZCBool VZCSprite::OnMouseDown(const VZCPoint& point) {
    // A Sprite that is not both enabled and moving ignores the press but still reports it as
    // handled.
    const uint32_t needed = kSpriteEnabled | kSpriteMoving;
    if ((m_SpriteState & needed) != needed)
        return 1;
    if ((m_Options & kSpriteDraggable) != 0) {
        // The press point is kept for the throw velocity on release, and the constrained pointer
        // starts at the press.
        m_DragPress = point;
        SetState(kSpriteDragging, 1);
        m_DragOffset = VZCPoint::Clamped(int64_t{point.m_X} - m_X, int64_t{point.m_Y} - m_Y);
        m_DragConstrained = point;
        m_EdgeFlags = 0;
    }
    RaiseEvent(kSpriteEventMouseDown);
    return 1;
}

VZCPoint VZCSprite::ConstrainDrag(const VZCPoint& pointer) {
    const VZCRect& b = m_Bounds;
    // Without a hot point, the whole rectangle is held inside the bounds and the pointer is
    // shifted by the same amount. A positive shift marks the left or top edge, a negative one the
    // right or bottom.
    if (m_HotPoint == VZCPoint(-1, -1)) {
        // The rectangle the Sprite would take, held within the bounds.
        const VZCRect r = Moved(m_Rect, int64_t{pointer.m_X} - m_DragOffset.m_X - m_X,
                                int64_t{pointer.m_Y} - m_DragOffset.m_Y - m_Y);
        const int64_t dx = Inside(r.m_Left, r.m_Right, b.m_Left, b.m_Right);
        const int64_t dy = Inside(r.m_Top, r.m_Bottom, b.m_Top, b.m_Bottom);
        m_EdgeFlags |= (dx > 0 ? kEdgeLeft : (dx < 0 ? kEdgeRight : 0)) | (dy > 0 ? kEdgeTop : (dy < 0 ? kEdgeBottom : 0));
        return VZCPoint::Clamped(pointer.m_X + dx, pointer.m_Y + dy);
    }
    // The hot point stays within the hit region, or without one the bounds.
    const auto hotAt = [this](const VZCPoint& p) {
        return VZCPoint::Clamped(int64_t{p.m_X} - m_DragOffset.m_X + m_HotPoint.m_X,
                                 int64_t{p.m_Y} - m_DragOffset.m_Y + m_HotPoint.m_Y);
    };
    const VZCPoint hot = hotAt(pointer);
    const bool inside = m_Region != nullptr ? m_Region->Contains(hot) != 0 : b.Contains(hot) != 0;
    if (inside) {
        m_DragConstrained = pointer;
        return pointer;
    }
    // Outside, the hot point is pulled back toward the last good pointer position: along the
    // segment into the region, or clamped to the bounds when there is no region. The pointer is
    // then rebuilt from that point, so the drag offset holds.
    const VZCPoint good = hotAt(m_DragConstrained);
    VZCPoint last = good;
    if (m_Region != nullptr)
        last = m_Region->FirstInsideOnSegment(hot, good);
    else
        last = VZCPoint(std::clamp(hot.m_X, b.m_Left, b.m_Right), std::clamp(hot.m_Y, b.m_Top, b.m_Bottom));
    m_EdgeFlags |= (hot.m_X < good.m_X ? kEdgeLeft : (hot.m_X > good.m_X ? kEdgeRight : 0)) |
                   (hot.m_Y < good.m_Y ? kEdgeTop : (hot.m_Y > good.m_Y ? kEdgeBottom : 0));
    const VZCPoint constrained = VZCPoint::Clamped(int64_t{last.m_X} + m_DragOffset.m_X - m_HotPoint.m_X,
                                                   int64_t{last.m_Y} + m_DragOffset.m_Y - m_HotPoint.m_Y);
    m_DragConstrained = constrained;
    return constrained;
}

VZCBool VZCSprite::OnMouseMove(const VZCPoint& point) {
    if ((m_SpriteState & kSpriteDragging) != 0) {
        // The edge flags are cleared on each move, so ConstrainDrag reports only this move's edges
        // to MoveTo.
        m_EdgeFlags = 0;
        const VZCPoint pointer = ConstrainDrag(point);
        const int32_t width = m_Rect.Width(), height = m_Rect.Height();
        MoveTo(int32_t{pointer.m_X} - m_DragOffset.m_X, int32_t{pointer.m_Y} - m_DragOffset.m_Y, 1);
        RaiseEvent(kSpriteEventDragged);
        // If the move changed the Sprite's size, the grip recenters on the new rectangle and the
        // Sprite is placed again.
        if (m_Rect.Width() != width || m_Rect.Height() != height) {
            m_DragOffset = VZCPoint(static_cast<int16_t>(m_Rect.Width() / 2), static_cast<int16_t>(m_Rect.Height() / 2));
            MoveTo(int32_t{pointer.m_X} - m_DragOffset.m_X, int32_t{pointer.m_Y} - m_DragOffset.m_Y, 1);
        }
        // A tick runs on each drag move, which drives animation and the tick event while the
        // Sprite is dragged.
        Tick(GetTickCount());
        UpdatePanel();
    }
    return VZCDisplayObject::OnMouseMove(point);
}

VZCBool VZCSprite::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    if ((m_SpriteState & kSpriteDragging) != 0) {
        SetState(kSpriteDragging, 0);
        RaiseEvent(kSpriteEventMouseUp);
        const uint32_t throws = kSpriteVelocityMotion | kSpriteThrow;
        // A throw needs both the velocity-motion and throw options. The velocity is the pointer's
        // travel from press to release, so a drag of 30 to the right gives vx 30 per second.
        if ((m_Options & throws) == throws) {
            m_VX = int32_t{point.m_X} - m_DragPress.m_X;
            m_VY = int32_t{point.m_Y} - m_DragPress.m_Y;
            const uint32_t now = GetTickCount();
            m_LastXStep = m_LastYStep = now;
            m_NextStep = now + static_cast<uint32_t>(StepInterval());
        }
        return 1;
    }
    // A release that ends no drag stops all media first, and the base handler runs only when the
    // mouse-up event returns false.
    StopAllMedia(0);
    if (!RaiseEvent(kSpriteEventMouseUp))
        return VZCDisplayObject::OnMouseUp(point, keepMedia);
    return 1;
}

VZCBool VZCSprite::Highlight() {
    RaiseEvent(kSpriteEventPointerEnters);
    return 1;
}

VZCBool VZCSprite::Unhighlight() {
    RaiseEvent(kSpriteEventPointerLeaves);
    return 1;
}
