// Clip rectangles: invisible objects of a timed panel that name Sprites of
// the title's sprite set and the places where they may appear. The panel's
// list of them picks one Sprite at a time at random, for a random time, and
// the panel shows it there.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>
#include <vector>

class VZCSprite;

class VZCClipRect : public VZCDisplayObject {
public:
    VZCClipRect() = default;

    // The common record, then the minimum and range of seconds, the Sprite
    // ids and the positions (16-bit values; counts checked against the rest).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Draws nothing and takes no clicks.
    VZCBool Draw(VZCCanvas*, const VZCRect*) override { return 1; }
    VZCBool HitTest(const VZCPoint&) override { return 0; }

    // Places each named Sprite of the title's sprite set here, at the
    // position of the same index; an id that cannot be placed (or has no
    // position) is dropped.
    void Validate();
    // The Sprite of the id at the index, acquired for this rectangle's
    // page; an id whose Sprite cannot be had is dropped. Null then.
    VZCSprite* Pick(int32_t index);
    // (NextRandom(range) + minimum) seconds, in milliseconds.
    int32_t RandomDelay() const;
    int32_t IdCount() const { return static_cast<int32_t>(m_SpriteIds.size()); }

    std::vector<int32_t> m_SpriteIds;
    std::vector<VZCPoint> m_Positions;
    int32_t m_MinSeconds = 0;
    int32_t m_RangeSeconds = 0;
    int32_t m_Unused = -1;
};

// The clip rectangles of a panel, in order; the list does not own them. The
// Sprite ids of all of them count as one range, in list order.
class VZCClipRectList : public VZCListOf<VZCClipRect> {
public:
    // When no clip rectangle holds the pick: the wait before the next.
    static constexpr int32_t kRetryDelay = 1000;

    VZCClipRectList() { SetOwnsElements(0); }
    ~VZCClipRectList() override { RemoveAll(); }
    VZCClipRectList(const VZCClipRectList&) = delete;
    VZCClipRectList& operator=(const VZCClipRectList&) = delete;

    VZCClipRect* At(int32_t index) const { return GetAt(index); }
    // Same count and the same element at every position.
    VZCBool Equals(VZCClipRectList& other);

    // Validates every clip rectangle, counts their ids and chooses the
    // first pick, which comes after 500 ms.
    void Prepare();
    // A new index, unlike the current one when there are two ids or more;
    // answers the delay before it shows.
    int32_t ChooseNext();
    // The Sprite to show after the milliseconds since the last change: the
    // current one until the delay has passed, then the pick's.
    VZCSprite* SpriteAt(int32_t time);
    // The current Sprite is done: it lets go of its frames and a new pick is chosen.
    void Advance();

    int32_t m_Total = 0;
    int32_t m_Index = -1;
    int32_t m_NextTime = 0;
    VZCSprite* m_Current = nullptr;

private:
    // The clip rectangle whose ids hold the index, and the index within it.
    VZCClipRect* Holding(int32_t index, int32_t& within);
};
