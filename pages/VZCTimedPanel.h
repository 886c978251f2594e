// The timed panel: a window panel that animates its Sprites against the tick
// count. The title's idle pass (and, while one runs, the panel's title timer)
// steps them, lets them collide, spawns Sprites from its clip rectangles at
// random, and composes the changed parts of the panel into a frame that it
// copies to the window. Its mouse input is published to the scripts first.
#pragma once

#include "foundation/VZCRect.h"
#include "pages/TimedPanelSprites.h"
#include "pages/VZCScrollPanelBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class VZCClipRectList;
class VZCOffscreenCanvas;
class VZCSprite;
class VZCSpriteList;

// What the panel is doing (m_State bits).
enum VZCTimedPanelState : uint32_t {
    kTimedSpawnArmed = 1,
    kTimedRunning = 2,
    kTimedSpawnAlive = 4,
};

class VZCTimedPanel : public VZCScrollPanelBase {
public:
    VZCTimedPanel();
    // Stops: leaves the idle list and its timer; Sprites it spawned leave its
    // objects (their set keeps them).
    ~VZCTimedPanel() override;
    VZCTimedPanel(const VZCTimedPanel&) = delete;
    VZCTimedPanel& operator=(const VZCTimedPanel&) = delete;

    // A tick of the panel's title timer runs a step.
    void HandleMessage(VZCMessageRecord* message) override;
    // The title's idle pass: a step with the pass's count.
    VZCBool Idle(int32_t count) override;
    // The panel's activation, then every Sprite with the AutoPlay style starts.
    VZCBool Activate() override;
    // The panel's stream, then the objects sorted: Sprites to the sprite
    // list above the rest, clip rectangles to theirs, the first Bitmap to
    // the back.
    VZCBool LoadFromStream(VZCBinaryStream& stream, VZCPage* page) override;
    // Each publishes the pointer to the scripts first. A press is dropped
    // while a child window closes on a click.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Starts the run, then raises on_open and asks the objects.
    VZCBool QueryObjects() override;
    // Draws the rectangles gathered since the last frame into an off-screen
    // surface over what lies beneath and copies them to the window; 0 (and
    // the low-memory report, once) when no surface can be made.
    VZCBool ComposeFrame() override;
    void RedrawArea(const VZCRect& rect) override;
    // The background colour, where the panel's backmost picture does not
    // cover the area already.
    VZCBool FillBackground(VZCCanvas* canvas, const VZCRect& area) override;

    // One step: the preload queue's next Sprite loads a frame, a Sprite may
    // spawn, the Sprites step. 0 when the panel has neither Sprites nor clip
    // rectangles.
    VZCBool OnIdle(int32_t flag);
    // Every active Sprite steps at the tick; those that moved collide with
    // the later ones; stopped spawned Sprites leave. Then the frame.
    void StepSprites(uint32_t now);

    // Sprites that load their frames while the panel idles, one frame a step.
    void AddToPreloadQueue(VZCSprite* sprite) { m_SpriteLists->AddToPreloadQueue(sprite); }
    void RemoveFromPreloadQueue(VZCSprite* sprite) { m_SpriteLists->RemoveFromPreloadQueue(sprite); }

    VZCSpriteList& Sprites() { return m_SpriteLists->Sprites(); }
    VZCClipRectList& ClipRects() { return m_SpriteLists->ClipRects(); }
    const std::vector<VZCRect>& DirtyRects() const { return m_Dirty; }
    uint32_t State() const { return m_State; }
    int32_t TimerId() const { return m_TimerId; }

private:
    // The Z order of the Sprites: above every other object of the panel.
    int32_t NextZValue();
    // Joins the rectangles that lie close enough to be drawn as one.
    static void MergeNearby(std::vector<VZCRect>& rects);
    // The pointer goes to the first point of the first variable of global scope 0.
    void PublishPointer(const VZCPoint& point);
    void StartRun();
    void Stop();

    VZCRect m_Area;
    // The sprite list, the preload queue and the clip rectangles, which the
    // display objects keep for the panel.
    std::unique_ptr<TimedPanelSprites> m_SpriteLists;
    uint32_t m_State = 0;
    uint32_t m_SpawnTick = 0;
    VZCBool m_HasIdleWork = 0;
    uint32_t m_StartTick = 0;
    int32_t m_TimerId = -1;
    VZCBool m_LowMemoryReported = 0;
    std::vector<VZCRect> m_Dirty;
    int32_t m_SpriteZ = 0;
    // The first Bitmap, sent to the back at loading (not owned).
    VZCDisplayObjectBase* m_Backdrop = nullptr;
    // The surface frames are composed in, kept while the panel's size stays.
    VZCOffscreenCanvas* m_Surface = nullptr;
};
