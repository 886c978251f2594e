// The Sprite: a frame-animated picture on a panel that moves by a velocity
// or along a path, bounces, wraps or stops at the edges of its bounds, can be
// dragged and thrown with the mouse, collides with the other Sprites of its
// panel and runs event scripts on its events. Its timed panel steps it
// against the tick count; its frames are bitmaps named after its image name
// ("arm" gives arm0001, arm0002, ...).
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"
#include "objects/VZCSpriteList.h"
#include "script/VZCEventScript.h"
#include "script/VZCScriptSprite.h"

#include <cstdint>
#include <vector>

class VZCBitmap;
class VZCHitRegion;

// The option bits of a Sprite.
enum VZCSpriteOption : uint32_t {
    kSpriteTransparent = 0x1,
    kSpriteVelocityMotion = 0x2,
    kSpriteFollow = 0x4,
    kSpriteAnimate = 0x8,
    kSpriteDraggable = 0x10,
    kSpriteNoWaitCursor = 0x20,
    kSpriteThrow = 0x40,
    kSpriteHitTestable = 0x80,
    kSpritePreloadIdle = 0x100,
};

// The state bits of a Sprite.
enum VZCSpriteStateBit : uint32_t {
    kSpriteRunning = 0x1,
    kSpriteEnabled = 0x2,
    kSpriteMoving = 0x4,
    kSpriteStopped = 0x8,
    kSpriteShown = 0x10,
    kSpriteDragging = 0x20,
    kSpriteForward = 0x40,
};

// The edges a Sprite meets; the flags its edge and collision events carry.
enum VZCSpriteEdge : int32_t {
    kEdgeLeft = 1,
    kEdgeTop = 2,
    kEdgeRight = 4,
    kEdgeBottom = 8,
};

// Ends of the frames, behaviour at the bounds, and motion.
enum VZCSpriteEndMode : int32_t { kEndLoop = 1, kEndReverse = 2, kEndStopAnimating = 3 };
enum VZCSpriteBoundsMode : int32_t {
    kBoundsNothing = 1,
    kBoundsBounce = 2,
    kBoundsStopAtEdge = 3,
    kBoundsStopMotion = 4,
    kBoundsWrap = 5,
};
enum VZCSpritePathMode : int32_t { kPathVelocity = 1, kPathPoints = 2 };

class VZCSprite : public VZCDisplayObject, public VZCScriptSprite {
public:
    // Options 0x80, state 0x52, anchor 3, end mode 4, bounds mode 1,
    // collision mode 2, one cycle, no hot point, every frame preloaded.
    VZCSprite();
    // Releases the frames; leaves its lists.
    ~VZCSprite() override;
    VZCSprite(const VZCSprite&) = delete;
    VZCSprite& operator=(const VZCSprite&) = delete;

    VZCBool ReceiveValue(int32_t) override { return 0; }
    int32_t GetIntProperty(int32_t id, int32_t* out) override;
    int32_t SetIntProperty(int32_t id, int32_t value) override;
    int32_t GetBoolProperty(int32_t id, VZCBool* out) override;
    int32_t SetBoolProperty(int32_t id, VZCBool value) override;
    int32_t GetStringProperty(int32_t id, VZCString* out) override;
    int32_t SetStringProperty(int32_t id, const char* text) override;
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    // Makes the frame bitmaps, loads the preload range, shows the current
    // frame; an empty clip area or bounds becomes the panel's. 0 when the
    // frames do not load.
    VZCBool AcquireResources() override;
    // Releases every frame.
    VZCBool ReleaseResources() override;
    // The common record, then the Sprite's own (frames, names, positions,
    // rects, modes, velocity, hot point, hit region, path, event scripts).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Running, enabled and hit-testable only; a transparent Sprite only where
    // its frame is not transparent.
    VZCBool HitTest(const VZCPoint& point) override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    VZCBool Highlight() override;
    VZCBool Unhighlight() override;
    VZCBool GetTransparent() override { return (m_Options & kSpriteTransparent) != 0 ? 1 : 0; }

    // Another Sprite of the same Z order that takes part in collisions and
    // whose rectangle meets this one's.
    virtual VZCBool Overlaps(VZCSprite* other);
    // Both bounce off each other where they are free to, and the collision
    // event is raised.
    virtual VZCBool Collide(VZCSprite* other);

    // ---- frames ----
    // The name of frame n (1-based): the image name with the last four
    // digits of n ("arm0003"), with "~" or "@" by the naming mode.
    VZCString FrameImageName(int32_t n) const;
    // Frames first to last (1-based; below 1 the first, -1 or beyond the
    // count the last). 0, with message 1094, when a frame fails twice.
    VZCBool LoadFrames(int32_t first, int32_t last);
    void ReleaseFrames(int32_t first, int32_t last);
    // Loads the next frame not yet loaded in the preload direction; the
    // Sprite leaves its panel's preload queue once all are loaded.
    void PreloadNextFrame();
    // With option 0x100, releases the loaded frames but the current one; 1
    // when any was released.
    VZCBool ReleaseOtherFrames();
    // Shows the current frame: lays out, redraws and raises the frame events.
    void ShowFrame();
    // One frame on in the running direction, by the end mode at the ends; 0
    // when the Sprite has no more frames to show.
    VZCBool AdvanceFrame();
    // Frame n (1-based); 2 when outside the frames.
    int32_t GoToFrame(int32_t n);

    // ---- motion ----
    // One step of the panel's timer: frames, then velocity motion, then the
    // tick event; 1 when a frame or a move happened.
    virtual VZCBool Tick(uint32_t now);
    // Moves the Sprite's position and lays it out by the bounds mode.
    void MoveTo(int32_t x, int32_t y, VZCBool notify);
    VZCBool StartMotion(uint32_t now);
    void StopMotion();
    // Every value back to its initial copy, at the start position.
    void Reset();
    // Sets or clears state bits with what a change of running, shown or
    // dragging brings.
    void SetState(uint32_t bits, VZCBool on);
    using VZCDisplayObject::SetState;
    void SetOption(uint32_t bits, VZCBool on);
    void SetStartPosition(const VZCPoint& point);
    void SetBounds(const VZCRect& rect);
    void SetClipArea(const VZCRect& rect);
    // The milliseconds between two velocity steps.
    int32_t StepInterval() const;
    // Sets the running bit, and so starts the motion, at the tick; the
    // start's answer.
    VZCBool Start(uint32_t now);

    // ---- events ----
    // Runs the event scripts of the kind; 1 when one ran.
    VZCBool RaiseEvent(int32_t kind);
    VZCBool RaiseEvent(int32_t kind, int32_t edges, VZCSprite* other);

    VZCBool IsActive() const { return (m_SpriteState & kSpriteRunning) != 0 ? 1 : 0; }
    VZCBool IsPersistent() const { return (m_SpriteState & kSpriteMoving) != 0 ? 1 : 0; }
    VZCBool TestSpriteState(uint32_t bits) const { return (m_SpriteState & bits) != 0 ? 1 : 0; }
    uint32_t SpriteState() const { return m_SpriteState; }
    uint32_t Options() const { return m_Options; }
    int32_t FrameCount() const { return m_FrameCount; }
    int32_t CurrentFrame() const { return m_CurrentFrame; }
    VZCBool IsFrameLoaded(int32_t frame) const;
    int32_t PositionX() const { return m_X; }
    int32_t PositionY() const { return m_Y; }
    const std::vector<VZCPoint>& Path() const { return m_Path; }
    VZCHitList* GetHitList() const { return m_HitList; }
    // The panel the Sprite was placed on goes: the Sprite and its frames forget it.
    void DetachFromPanel();
    void SetHitList(VZCHitList* list) { m_HitList = list; }
    // The panel (and rectangle) that the Sprite's redraws go to.
    VZCPanel* RedrawPanel() const;
    // The panel's rectangle at origin 0: what empty bounds and clip areas become.
    VZCRect PanelArea() const;
    // The Sprite's points and rects as scripts see them: 57 the position, 105
    // the hot point; 62 the display rectangle (set: the bounds), 63 the clip
    // area; set also 58 (load frames x to y), 96 and 97 (load, release frames
    // x to y) and 98 (the start position). False for other ids or a refusal.
    bool GetScriptPoint(int32_t id, VZCPoint& out) override;
    bool GetScriptRect(int32_t id, VZCRect& out) override;
    bool SetScriptPoint(int32_t id, const VZCPoint& value) override;
    bool SetScriptRect(int32_t id, const VZCRect& value) override;
    int32_t ScriptFrameCount() override { return m_FrameCount; }
    VZCRect ScriptSpriteRect() override { return m_Rect; }
    VZCPoint ScriptHotPoint() override { return m_HotPoint; }
    bool ScriptDragPointer(VZCPoint& pointer) override;
    int32_t ScriptCurrentFrame() override { return m_CurrentFrame + 1; }
    uint32_t ScriptStartTime() override { return m_StartTime; }
    int32_t ScriptCycleCount() override { return m_CycleCounter; }
    VZCEventScriptList* ScriptEventList() override { return &m_Scripts; }
    // Appends the points of a path text (the count must match the frames); 2 when it does not.
    int32_t ParsePath(const char* text);

    // The fields of the Sprite, in the order of its record.
    int32_t m_FrameCount = 0;
    VZCString m_ImageName;
    VZCPoint m_StartPosition;
    VZCRect m_Bounds;
    VZCRect m_ClipArea;
    VZCRect m_UnusedRect;
    VZCPoint m_PreloadRange{0, -1};
    int32_t m_PreloadDirection = 0;
    VZCBitmap* m_CurrentImage = nullptr;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    std::vector<VZCPoint> m_Path;
    int32_t m_StartFrame = 0;
    int32_t m_FrameInterval = 0;
    uint32_t m_Options = kSpriteHitTestable;
    int32_t m_NamingMode = 0;
    int32_t m_PathMode = 0;
    int32_t m_FollowId = 0;
    int32_t m_EndMode = 4;
    int32_t m_BoundsMode = kBoundsNothing;
    int32_t m_CollisionMode = 2;
    uint32_t m_SpriteState = kSpriteEnabled | kSpriteShown | kSpriteForward;
    uint32_t m_Anchor = 3;
    int32_t m_VX = 0;
    int32_t m_VY = 0;
    int32_t m_RepeatCount = 1;
    uint32_t m_Placement = 0;
    VZCPoint m_HotPoint{-1, -1};
    VZCEventScriptList m_Scripts;

    // The initial copies that Reset puts back.
    struct Initial {
        int32_t frameInterval = 0;
        uint32_t options = kSpriteHitTestable;
        uint32_t state = kSpriteEnabled | kSpriteShown | kSpriteForward;
        int32_t vx = 0, vy = 0;
        int32_t zOrder = 0;
        int32_t repeatCount = 1;
        int32_t pathMode = 0;
        int32_t followId = 0;
        int32_t endMode = 4;
        int32_t boundsMode = kBoundsNothing;
        int32_t collisionMode = 2;
    } m_Initial;

    VZCHitRegion* m_Region = nullptr;
    int32_t m_CurrentFrame = 0;
    uint32_t m_StartTime = 0;
    uint32_t m_LastXStep = 0;
    uint32_t m_LastYStep = 0;
    uint32_t m_NextStep = 0;
    uint32_t m_NextFrame = 0;
    VZCPoint m_DragPress;
    VZCPoint m_DragConstrained;
    VZCPoint m_DragOffset;
    int32_t m_EdgeFlags = 0;
    VZCPoint m_PathOrigin;
    int32_t m_CycleCounter = 0;
    std::vector<int16_t> m_FrameLoaded;
    // Set by the timed panel on a Sprite it spawned from a clip rectangle:
    // once stopped it leaves the panel.
    VZCBool m_Spawned = 0;

private:
    // The rectangle from the position, the anchor and the current frame.
    void Layout();
    // Redraws through the panel: the old and the new rectangle after a
    // move, else the one.
    void RedrawMoved(const VZCRect& oldRect);
    void Redraw(const VZCRect& rect);
    // The end of one animation cycle; 0 when it was the last.
    VZCBool EndCycle();
    // The frame image object for a frame (0-based), or null.
    VZCBitmap* FrameImage(int32_t frame) const;
    // The current frame's picture, or the empty image.
    VZCImage CurrentPicture() const;
    // Tells the panel to draw what changed now.
    void UpdatePanel();
    // The velocity turns to the sign for the edge.
    void BounceOff(int32_t edges);
    // The pointer held within the bounds (or the hit region) while dragging.
    VZCPoint ConstrainDrag(const VZCPoint& pointer);
    void SetPosition(int32_t x, int32_t y);
    // Reads the property 58 / 96 / 97 point: frames first to last.
    int32_t LoadFrameRange(const VZCPoint& range);
    int32_t ReleaseFrameRange(const VZCPoint& range);
    VZCBool LoadFrame(int32_t frame);
    // Whether a frame script waits for the frame shown (1-based), or a
    // last-frame script for the last.
    VZCBool ScriptWaitsForFrame(int32_t frame, VZCBool last);

    VZCHitList* m_HitList = nullptr;
    VZCFrameImageList m_Frames;
};
