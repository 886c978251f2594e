// The Sprites and clip rectangles of a timed panel, as the panel steps them.
// The display objects define the Sprites, their lists and the clip
// rectangles; the panel decides when each of these operations runs and in
// which order. The display objects make one for each timed panel (through
// the page object services).
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>
#include <vector>

class VZCClipRectList;
class VZCDisplayObjectBase;
class VZCSprite;
class VZCSpriteList;

class TimedPanelSprites {
public:
    virtual ~TimedPanelSprites() = default;

    // The panel goes: the Sprites it spawned leave its objects, the lists
    // empty, and the title's Sprites that clip rectangles placed on it let
    // go of it (their set keeps them).
    virtual void Release() = 0;

    // Sorts the panel's loaded objects: each Sprite joins the sprite list
    // with the Z value and moves above the rest of the panel's objects, each
    // clip rectangle joins its list.
    virtual void Adopt(const std::vector<VZCDisplayObjectBase*>& objects, int32_t spriteZ) = 0;
    // Neither a Sprite nor a clip rectangle.
    virtual VZCBool IsEmpty() = 0;
    virtual VZCBool HasClipRects() = 0;

    // Starts every Sprite with the AutoPlay style at the tick; nonzero when
    // one started.
    virtual VZCBool StartAutoPlay(uint32_t now) = 0;
    // The Sprites report their redraws through the panel's hit list.
    virtual void LinkSprites() = 0;
    // The clip rectangles, when there are any, choose their first pick.
    virtual void PrepareClipRects() = 0;

    // The preload queue's next Sprite loads a frame.
    virtual void PreloadStep() = 0;
    // The clip rectangles' Sprite for the milliseconds since the last spawn,
    // unless there is none or it is on the panel already, joins the panel's
    // objects and list with the Z value and starts at the tick; nonzero when
    // it did.
    virtual VZCBool Spawn(uint32_t now, int32_t elapsed, int32_t spriteZ) = 0;
    // Whether a Sprite of the list runs.
    virtual VZCBool AnyActive() = 0;

    // What a step of the Sprites found.
    struct StepResult {
        // A Sprite of the list was active.
        bool anyActive = false;
        // A spawned Sprite stopped and left the panel.
        bool spawnedLeft = false;
    };
    // Every active Sprite steps at the tick and those that moved collide
    // with the later ones; a stopped Sprite that is not persistent stops, and
    // a spawned one leaves the panel and the clip rectangles pick anew.
    virtual StepResult Step(uint32_t now) = 0;

    // Sprites that load their frames while the panel idles, one frame a step.
    virtual void AddToPreloadQueue(VZCSprite* sprite) = 0;
    virtual void RemoveFromPreloadQueue(VZCSprite* sprite) = 0;

    virtual VZCSpriteList& Sprites() = 0;
    virtual VZCClipRectList& ClipRects() = 0;
};
