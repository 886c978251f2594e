/*
 * Keeps a sprite list and its hit list tied together: appending links a Sprite to the list's hit
 * list, and removing, releasing, clearing or destroying the list unlinks each Sprite that still
 * points at it before the base list lets it go. The hit list sends redraws to its owner panel, or
 * else to a given fallback, and looks Sprites up by id by walking its list. The frame image list
 * keeps bitmaps in a vector and deletes them when it is cleared.
 */
#include "objects/VZCSpriteList.h"

#include "objects/VZCBitmap.h"
#include "objects/VZCSprite.h"
#include "pages/VZCPanel.h"

void VZCHitList::Redraw(int32_t flags, const VZCRect& first, const VZCRect& second, VZCPanel* fallback) {
    VZCPanel* panel = m_Owner != nullptr ? m_Owner : fallback;
    if (panel == nullptr)
        return;
    // kRedrawBoth names both rectangles, so each test checks its own bit or that one; flags of 0
    // redraw nothing.
    if ((flags & (kRedrawFirst | kRedrawBoth)) != 0)
        panel->RedrawArea(first);
    if ((flags & (kRedrawBoth | kRedrawSecond)) != 0)
        panel->RedrawArea(second);
}

VZCSprite* VZCHitList::FindById(int32_t id) {
    if (m_List == nullptr)
        return nullptr;
    for (VZCSprite* sprite = m_List->First(); sprite != nullptr; sprite = m_List->Next(sprite))
        if (sprite->GetId() == id)
            return sprite;
    return nullptr;
}

VZCSpriteList::VZCSpriteList(VZCBool owns) { SetOwnsElements(owns); }

VZCSpriteList::~VZCSpriteList() { RemoveAll(); }

void VZCSpriteList::Unlink(VZCSprite* sprite) {
    // Only a Sprite linked to this list's own hit list is cleared, so a Sprite linked to another
    // list keeps that link.
    if (sprite != nullptr && sprite->GetHitList() == &m_HitList)
        sprite->SetHitList(nullptr);
}

VZCBool VZCSpriteList::Append(VZCSprite* sprite) {
    if (sprite == nullptr || !VZCListOf<VZCSprite>::Append(sprite))
        return 0;
    // A Sprite that a set holds and a panel shows draws on the panel.
    if (!OwnsElements() || sprite->GetHitList() == nullptr)
        sprite->SetHitList(&m_HitList);
    return 1;
}

VZCBool VZCSpriteList::Remove(VZCSprite* sprite) {
    // The lookup comes before Unlink, so a Sprite that is not in the list keeps its hit list.
    if (FindNode(sprite) == nullptr)
        return 0;
    Unlink(sprite);
    return VZCListOf<VZCSprite>::Remove(sprite);
}

VZCBool VZCSpriteList::Release(VZCSprite* sprite) {
    if (FindNode(sprite) == nullptr)
        return 0;
    Unlink(sprite);
    const VZCBool owns = OwnsElements();
    // Ownership is switched off for the base Remove alone, so the Sprite is not deleted, and is
    // then restored.
    SetOwnsElements(0);
    const VZCBool removed = VZCListOf<VZCSprite>::Remove(sprite);
    SetOwnsElements(owns);
    return removed;
}

void VZCSpriteList::RemoveAll() {
    // Links are cleared while the Sprites still exist, before the base RemoveAll may delete owned
    // ones.
    for (VZCSprite* sprite = First(); sprite != nullptr; sprite = Next(sprite))
        Unlink(sprite);
    VZCListOf<VZCSprite>::RemoveAll();
}

VZCBool VZCFrameImageList::Append(VZCBitmap* image) {
    if (image == nullptr)
        return 0;
    m_Images.push_back(image);
    return 1;
}

void VZCFrameImageList::RemoveAll() {
    for (VZCBitmap* image : m_Images) {
        image->DetachOwner();
        delete image;
    }
    m_Images.clear();
}
