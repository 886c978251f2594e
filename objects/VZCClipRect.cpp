/*
 * Clip rectangles read Sprite ids and positions from their record, and Validate places each id's
 * Sprite through the title's sprite set, dropping ids that fail. The list treats the ids of all
 * its rectangles as one index range in list order. Prepare validates and counts them, ChooseNext
 * draws a random index and a delay, SpriteAt hands out the picked Sprite once that delay has
 * passed, and Advance releases it and draws again. An id whose Sprite cannot be found is erased,
 * and the list's total shrinks with it.
 */
#include "objects/VZCClipRect.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "objects/VZCSprite.h"
#include "objects/VZCSpriteSet.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

#include <algorithm>

namespace {

// Null when the title has no user state.
VZCSpriteSet* TitleSpriteSet() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? &user->GetSpriteSet() : nullptr;
}

} // namespace

VZCBool VZCClipRect::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t count = 0;
    // ReadFittingCount is given 2 bytes per id, and later 4 bytes per point, to check the count
    // against what remains in the stream.
    if (!ReadInt16AsInt(stream, m_MinSeconds) || !ReadInt16AsInt(stream, m_RangeSeconds) ||
        !ReadFittingCount(stream, 2, count))
        return 0;
    // Cleared first so that a second load replaces the old ids rather than appending to them.
    m_SpriteIds.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!ReadInt16AsInt(stream, id))
            return 0;
        m_SpriteIds.push_back(id);
    }
    if (!ReadFittingCount(stream, 4, count))
        return 0;
    m_Positions.clear();
    for (int32_t i = 0; i < count; ++i) {
        VZCPoint point;
        if (!ReadPoint(stream, point))
            return 0;
        m_Positions.push_back(point);
    }
    return 1;
}

void VZCClipRect::Validate() {
    VZCSpriteSet* set = TitleSpriteSet();
    // i advances only on success, because erase moves the next id into slot i.
    for (size_t i = 0; i < m_SpriteIds.size();) {
        // The ids pair with the positions by index; an id past them has no place.
        const bool placed = set != nullptr && i < m_Positions.size() &&
                            set->PlaceSprite(m_SpriteIds[i], this, m_Positions[i]) != 0;
        if (placed)
            ++i;
        else
            m_SpriteIds.erase(m_SpriteIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

VZCSprite* VZCClipRect::Pick(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_SpriteIds.size())
        return nullptr;
    VZCSpriteSet* set = TitleSpriteSet();
    // Pick looks the Sprite up through FindSprite rather than placing it again.
    VZCSprite* sprite = set != nullptr ? set->FindSprite(m_SpriteIds[static_cast<size_t>(index)], this) : nullptr;
    if (sprite == nullptr)
        m_SpriteIds.erase(m_SpriteIds.begin() + index);
    return sprite;
}

int32_t VZCClipRect::RandomDelay() const {
    // A negative range counts as 0. With a minimum of 3 and NextRandom answering 2, the result is
    // 5 seconds, or 5000 ms.
    const int64_t seconds = int64_t{NextRandom(static_cast<uint32_t>(std::max(m_RangeSeconds, 0)))} + m_MinSeconds;
    // The clamp turns a negative sum into 0 and keeps a large one within int32.
    return static_cast<int32_t>(std::clamp<int64_t>(seconds * 1000, 0, INT32_MAX));
}

// ---- the list ----

VZCBool VZCClipRectList::Equals(VZCClipRectList& other) {
    // Compares element pointers, not the rectangles' contents.
    if (Count() != other.Count())
        return 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i) != other.At(i))
            return 0;
    return 1;
}

// With rectangles holding 3 and 2 ids, index 4 lands in the second one with within set to 1. A
// negative index, or one past all ids, gives null.
VZCClipRect* VZCClipRectList::Holding(int32_t index, int32_t& within) {
    int32_t start = 0;
    for (VZCClipRect* rect = First(); rect != nullptr; rect = Next(rect)) {
        const int32_t count = rect->IdCount();
        if (index >= start && index < start + count) {
            within = index - start;
            return rect;
        }
        start += count;
    }
    return nullptr;
}

void VZCClipRectList::Prepare() {
    // The total is counted after Validate, so it includes only ids that could be placed.
    m_Total = 0;
    for (VZCClipRect* rect = First(); rect != nullptr; rect = Next(rect)) {
        rect->Validate();
        m_Total += rect->IdCount();
    }
    ChooseNext();
    // Overrides the random delay ChooseNext set, so the first pick shows after 500 ms.
    m_NextTime = 500;
}

int32_t VZCClipRectList::ChooseNext() {
    // With fewer than two ids there is nothing to vary, so the index is 0.
    if (m_Total < 2) {
        m_Index = 0;
    } else {
        int32_t index = m_Index;
        // Draws until the index differs from the current one. NextRandom's answer minus 1 is taken
        // as the index. The starting m_Index of -1 lets the first draw stand.
        while (index == m_Index)
            index = static_cast<int32_t>(NextRandom(static_cast<uint32_t>(m_Total))) - 1;
        m_Index = index;
    }
    int32_t within = 0;
    VZCClipRect* rect = Holding(m_Index, within);
    m_NextTime = rect != nullptr ? rect->RandomDelay() : kRetryDelay;
    return m_NextTime;
}

VZCSprite* VZCClipRectList::SpriteAt(int32_t time) {
    if (time < m_NextTime)
        return m_Current;
    int32_t within = 0;
    VZCClipRect* rect = Holding(m_Index, within);
    m_Current = rect != nullptr ? rect->Pick(within) : nullptr;
    // Pick has already erased the failed id; the total drops to match, and a new index is drawn.
    // The caller gets null this time.
    if (m_Current == nullptr) {
        if (rect != nullptr && m_Total > 0)
            --m_Total;
        ChooseNext();
    }
    return m_Current;
}

void VZCClipRectList::Advance() {
    // Releases the finished Sprite's frames before the next pick is drawn.
    if (m_Current != nullptr)
        m_Current->ReleaseResources();
    m_Current = nullptr;
    ChooseNext();
}
