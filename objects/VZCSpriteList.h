// The lists that hold Sprites: a sprite list with its hit list, through
// which its Sprites have their panel redraw them and find each other by id,
// and the list of one Sprite's frame bitmaps.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <vector>

class VZCBitmap;
class VZCPanel;
class VZCSprite;
class VZCSpriteList;

// Redraw flags: the first rectangle, both, the second.
enum VZCRedrawFlag : int32_t {
    kRedrawFirst = 0x1,
    kRedrawBoth = 0x2,
    kRedrawSecond = 0x4,
};

class VZCHitList : public VZCEntity {
public:
    explicit VZCHitList(VZCSpriteList* list) : m_List(list) {}

    // Has the owner panel (without one, the Sprite's own) redraw the
    // rectangles that the flags name.
    void Redraw(int32_t flags, const VZCRect& first, const VZCRect& second, VZCPanel* fallback = nullptr);
    // The first Sprite of the list with the object id, or null.
    VZCSprite* FindById(int32_t id);

    VZCSpriteList* m_List = nullptr;
    VZCPanel* m_Owner = nullptr;
};

// Sprites in order. A sprite set's list owns its Sprites; a timed panel's
// does not (the panel's objects are its own).
class VZCSpriteList : public VZCListOf<VZCSprite> {
public:
    explicit VZCSpriteList(VZCBool owns);
    // Each Sprite that still links to this list forgets it; owned Sprites are deleted.
    ~VZCSpriteList() override;
    VZCSpriteList(const VZCSpriteList&) = delete;
    VZCSpriteList& operator=(const VZCSpriteList&) = delete;

    // Appends the Sprite and links it to the hit list (a sprite set's list
    // only links Sprites that have no list yet).
    VZCBool Append(VZCSprite* sprite);
    // Takes the Sprite out (deleting it when the list owns it).
    VZCBool Remove(VZCSprite* sprite);
    // Takes the Sprite out without deleting it.
    VZCBool Release(VZCSprite* sprite);
    void RemoveAll() override;
    VZCSprite* At(int32_t index) const { return GetAt(index); }
    VZCBool Contains(VZCSprite* sprite) const { return FindNode(sprite) != nullptr ? 1 : 0; }

    VZCHitList& HitList() { return m_HitList; }

private:
    void Unlink(VZCSprite* sprite);

    VZCHitList m_HitList{this};
};

// The frame bitmaps of a Sprite, one per frame in frame order; the list owns them.
class VZCFrameImageList {
public:
    VZCFrameImageList() = default;
    ~VZCFrameImageList() { RemoveAll(); }
    VZCFrameImageList(const VZCFrameImageList&) = delete;
    VZCFrameImageList& operator=(const VZCFrameImageList&) = delete;

    VZCBool Append(VZCBitmap* image);
    // Deletes the frames; they are never a panel's capture or hover, so they
    // forget their panel first.
    void RemoveAll();
    // Frame n (0-based), or null.
    VZCBitmap* At(int32_t n) const {
        return n >= 0 && static_cast<size_t>(n) < m_Images.size() ? m_Images[static_cast<size_t>(n)] : nullptr;
    }
    int32_t Count() const { return static_cast<int32_t>(m_Images.size()); }

private:
    std::vector<VZCBitmap*> m_Images;
};
