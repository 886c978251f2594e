// A set of Sprites loaded apart from any page, with the data folder of their
// frames: the title keeps one (in its user state), from which clip
// rectangles place Sprites on their panels and pick them at random.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "objects/VZCSpriteList.h"

#include <cstdint>

class VZCBinaryStream;
class VZCDisplayObject;
class VZCSprite;

class VZCSpriteSet : public VZCObject {
public:
    VZCSpriteSet() = default;
    ~VZCSpriteSet() override = default;
    VZCSpriteSet(const VZCSpriteSet&) = delete;
    VZCSpriteSet& operator=(const VZCSpriteSet&) = delete;

    // The record: the folder (a pooled string), a 16-bit count, then per
    // Sprite a 16-bit type id (every entry is a Sprite) and its record. A
    // Sprite that cannot be made or read is deleted and the read answers 0;
    // those read before it stay.
    VZCBool Read(VZCBinaryStream& stream);
    // The Sprite with the object id, or null. With a context object the
    // Sprite's frames are acquired as from the context's page with the set's
    // folder as its own; null when that fails.
    VZCSprite* FindSprite(int32_t id, VZCDisplayObject* context);
    // Puts the Sprite on the target's panel at the target's rectangle, moved
    // by the offset and, by the Sprite's placement bits, beside it; its clip
    // area and bounds become the target's rectangle. 0 without such a Sprite.
    VZCBool PlaceSprite(int32_t id, VZCDisplayObject* target, const VZCPoint& offset);

    VZCSpriteList& Sprites() { return m_Sprites; }

    VZCString m_Folder;

private:
    VZCSpriteList m_Sprites{1};
};
