/*
 * Keeps a timed panel's Sprite bookkeeping. Adopt sorts a page's Sprites and clip rectangles into
 * their lists. Spawn takes a Sprite from the clip rectangles by elapsed time and adds it to the
 * panel. Step ticks each active Sprite, collides it with later ones and unspawns spawned ones that
 * stop, and Release undoes it all. Loops that may remove Sprites walk a Snapshot copy. Each linked
 * Sprite points at the sprite list's hit list, whose owner is the panel, and that link is how Step
 * tells members from Sprites removed during the step.
 */
#include "objects/TimedPanelSpriteLists.h"

#include "objects/VZCSprite.h"
#include "objects/VZCSpriteSet.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

namespace {

// The Sprites of the list now: stepping one may take another out.
std::vector<VZCSprite*> Snapshot(VZCSpriteList& sprites) {
    std::vector<VZCSprite*> list;
    for (VZCSprite* sprite = sprites.First(); sprite != nullptr; sprite = sprites.Next(sprite))
        list.push_back(sprite);
    return list;
}

} // namespace

TimedPanelSpriteLists::TimedPanelSpriteLists(VZCPanel* panel) : m_Panel(panel) {
    // The queue holds Sprites that other lists keep, so emptying it or removing from it must leave
    // them alive.
    m_PreloadQueue.SetOwnsElements(0);
    m_Sprites.HitList().m_Owner = panel;
}

void TimedPanelSpriteLists::Release() {
    // Spawned Sprites are unspawned through a snapshot, because Unspawn takes each one out of
    // m_Sprites while the loop runs.
    for (VZCSprite* sprite : Snapshot(m_Sprites))
        if (sprite->m_Spawned)
            Unspawn(sprite);
    m_Sprites.RemoveAll();
    m_PreloadQueue.RemoveAll();
    m_ClipRects.RemoveAll();
    // The title's Sprites that its clip rectangles placed here stay in their set.
    if (VZCUserState* user = GetTitleUserState()) {
        VZCSpriteList& set = user->GetSpriteSet().Sprites();
        for (VZCSprite* sprite = set.First(); sprite != nullptr; sprite = set.Next(sprite))
            if (sprite->GetPanel() == m_Panel)
                sprite->DetachFromPanel();
    }
}

void TimedPanelSpriteLists::Adopt(const std::vector<VZCDisplayObjectBase*>& objects, int32_t spriteZ) {
    for (VZCDisplayObjectBase* object : objects) {
        // The dynamic type and the type id must both agree; an object that matches only one of
        // them, or neither, is skipped.
        if (auto* sprite = dynamic_cast<VZCSprite*>(object); sprite != nullptr && object->GetTypeId() == ObjectTypeIds::Sprite) {
            m_Sprites.Append(sprite);
            sprite->m_ZOrder = spriteZ;
            // Reorder runs after m_ZOrder changes, so the panel can place the Sprite by its new
            // z-order.
            m_Panel->Objects().Reorder(sprite);
        } else if (auto* clip = dynamic_cast<VZCClipRect*>(object);
                   clip != nullptr && object->GetTypeId() == ObjectTypeIds::ClipRect) {
            m_ClipRects.Append(clip);
        }
    }
}

// Answers 1 only when both the sprite list and the clip rectangles are empty.
VZCBool TimedPanelSpriteLists::IsEmpty() { return m_Sprites.IsEmpty() && m_ClipRects.IsEmpty() ? 1 : 0; }

VZCBool TimedPanelSpriteLists::HasClipRects() { return !m_ClipRects.IsEmpty() ? 1 : 0; }

VZCBool TimedPanelSpriteLists::StartAutoPlay(uint32_t now) {
    VZCBool started = 0;
    for (VZCSprite* sprite : Snapshot(m_Sprites))
        if (sprite->TestStyle(kStyleAutoPlay)) {
            sprite->Start(now);
            sprite->m_StartTime = now;
            started = 1;
        }
    return started;
}

void TimedPanelSpriteLists::LinkSprites() {
    m_Sprites.HitList().m_Owner = m_Panel;
    for (VZCSprite* sprite = m_Sprites.First(); sprite != nullptr; sprite = m_Sprites.Next(sprite))
        sprite->SetHitList(&m_Sprites.HitList());
}

void TimedPanelSpriteLists::PrepareClipRects() {
    if (!m_ClipRects.IsEmpty())
        m_ClipRects.Prepare();
}

void TimedPanelSpriteLists::PreloadStep() {
    if (m_PreloadQueue.IsEmpty())
        return;
    // Preloading goes round the queue, and the index wraps to 0 once it reaches the queue's
    // length, also after the queue shrank. For example, with 3 queued Sprites, successive calls
    // preload indices 0, 1, 2, 0.
    m_CurrentStep = m_CurrentStep < m_PreloadQueue.Count() ? m_CurrentStep : 0;
    VZCSprite* next = m_PreloadQueue.GetAt(m_CurrentStep++);
    if (next != nullptr)
        next->PreloadNextFrame();
}

VZCBool TimedPanelSpriteLists::Spawn(uint32_t now, int32_t elapsed, int32_t spriteZ) {
    // The clip rectangles pick the Sprite for the elapsed time, and a Sprite already in the sprite
    // list is not spawned twice.
    VZCSprite* sprite = m_ClipRects.SpriteAt(elapsed);
    if (sprite == nullptr || m_Sprites.Contains(sprite))
        return 0;
    sprite->m_ZOrder = spriteZ;
    sprite->m_Spawned = 1;
    if (!m_Sprites.Append(sprite))
        return 0;
    // If the panel refuses the Sprite it is taken back out of the sprite list, so the two lists
    // stay in step.
    if (!m_Panel->AddObject(sprite)) {
        m_Sprites.Release(sprite);
        return 0;
    }
    // Once the Sprite is in both lists, the answer is whatever Start reports.
    return sprite->Start(now);
}

void TimedPanelSpriteLists::Unspawn(VZCSprite* sprite) {
    // Takes the Sprite out of the sprite list, the preload queue and the panel's objects. It then
    // clears m_Spawned, which Release and Step test before unspawning.
    m_Sprites.Release(sprite);
    m_PreloadQueue.Remove(sprite);
    m_Panel->ForgetObject(sprite);
    m_Panel->Objects().Release(sprite);
    sprite->m_Spawned = 0;
}

VZCBool TimedPanelSpriteLists::AnyActive() {
    for (VZCSprite* sprite = m_Sprites.First(); sprite != nullptr; sprite = m_Sprites.Next(sprite))
        if (sprite->IsActive())
            return 1;
    return 0;
}

TimedPanelSprites::StepResult TimedPanelSpriteLists::Step(uint32_t now) {
    StepResult result;
    const std::vector<VZCSprite*> sprites = Snapshot(m_Sprites);
    // Indexing the snapshot lets the collision pass look only at Sprites after i, so each pair is
    // tested once per step, from the earlier Sprite.
    for (size_t i = 0; i < sprites.size(); ++i) {
        VZCSprite* sprite = sprites[i];
        // A Sprite that left the list meanwhile no longer links to its hit list.
        if (sprite->GetHitList() != &m_Sprites.HitList() || !sprite->IsActive())
            continue;
        result.anyActive = true;
        // A nonzero Tick keeps the Sprite running and lets it collide; zero means it stopped
        // during this step.
        if (sprite->Tick(now)) {
            for (size_t j = i + 1; j < sprites.size(); ++j) {
                VZCSprite* other = sprites[j];
                if (other->GetHitList() == &m_Sprites.HitList() && other->IsActive() && sprite->Overlaps(other))
                    sprite->Collide(other);
            }
        } else if (!sprite->IsPersistent()) {
            sprite->SetState(kSpriteRunning, 0);
            if (sprite->m_Spawned) {
                Unspawn(sprite);
                m_ClipRects.Advance();
                result.spawnedLeft = true;
            }
        }
    }
    return result;
}

void TimedPanelSpriteLists::AddToPreloadQueue(VZCSprite* sprite) {
    // Null and duplicate Sprites are ignored, so each Sprite appears at most once in the preload
    // round.
    if (sprite != nullptr && m_PreloadQueue.FindNode(sprite) == nullptr)
        m_PreloadQueue.Append(sprite);
}

void TimedPanelSpriteLists::RemoveFromPreloadQueue(VZCSprite* sprite) { m_PreloadQueue.Remove(sprite); }
