// What the script runtime asks of a Sprite: the point and rect properties
// that scripts read and set (the property protocol has only integers,
// logicals and strings), and the state that the conditions of its event
// scripts test. The Sprite display object implements it; the runtime finds
// it on a component with AsScriptSprite.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"

#include <cstdint>

class VZCComponent;
class VZCEventScriptList;

// The Sprite properties that scripts see as points and rects.
enum VZCSpriteScriptProperty : int32_t {
    kSpritePosition = 57,
    kSpritePreloadRange = 58,
    kSpriteBoundsRect = 62, // read: the display rectangle; set: the bounds
    kSpriteClipArea = 63,
    kSpriteLoadFrames = 96,
    kSpriteReleaseFrames = 97,
    kSpriteStartPosition = 98,
    kSpriteHotPoint = 105,
};

class VZCScriptSprite {
public:
    virtual ~VZCScriptSprite() = default;

    // Reads a point (57 position, 105 hot point) or a rect (62 display
    // rectangle, 63 clip area); false for any other id.
    virtual bool GetScriptPoint(int32_t propertyId, VZCPoint& out) = 0;
    virtual bool GetScriptRect(int32_t propertyId, VZCRect& out) = 0;
    // Takes a point (57, 58, 96, 97, 98) or a rect (62, 63); false when the
    // Sprite refuses it.
    virtual bool SetScriptPoint(int32_t propertyId, const VZCPoint& value) = 0;
    virtual bool SetScriptRect(int32_t propertyId, const VZCRect& value) = 0;
    virtual int32_t ScriptFrameCount() = 0;

    // The Sprite's rectangle in its panel.
    virtual VZCRect ScriptSpriteRect() = 0;
    // The hot point, (-1, -1) when it has none.
    virtual VZCPoint ScriptHotPoint() = 0;
    // While the Sprite is dragged: true, with the pointer (the rectangle's
    // top-left corner plus the drag offset).
    virtual bool ScriptDragPointer(VZCPoint& pointer) = 0;
    // The current frame, counted from 1.
    virtual int32_t ScriptCurrentFrame() = 0;
    // The tick count at which the Sprite started.
    virtual uint32_t ScriptStartTime() = 0;
    virtual int32_t ScriptCycleCount() = 0;
    // The Sprite's own event scripts.
    virtual VZCEventScriptList* ScriptEventList() = 0;
};

// The Sprite behind a component, or null when it is not one.
VZCScriptSprite* AsScriptSprite(VZCComponent* object);
