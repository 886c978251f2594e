// The display objects' side of a timed panel's Sprites: its sprite list
// (which does not own), the queue of Sprites that preload their frames, and
// its clip rectangles.
#pragma once

#include "foundation/VZCList.h"
#include "objects/VZCClipRect.h"
#include "objects/VZCSpriteList.h"
#include "pages/TimedPanelSprites.h"

class VZCPanel;

class TimedPanelSpriteLists final : public TimedPanelSprites {
public:
    explicit TimedPanelSpriteLists(VZCPanel* panel);
    TimedPanelSpriteLists(const TimedPanelSpriteLists&) = delete;
    TimedPanelSpriteLists& operator=(const TimedPanelSpriteLists&) = delete;

    void Release() override;
    void Adopt(const std::vector<VZCDisplayObjectBase*>& objects, int32_t spriteZ) override;
    VZCBool IsEmpty() override;
    VZCBool HasClipRects() override;
    VZCBool StartAutoPlay(uint32_t now) override;
    void LinkSprites() override;
    void PrepareClipRects() override;
    void PreloadStep() override;
    VZCBool Spawn(uint32_t now, int32_t elapsed, int32_t spriteZ) override;
    VZCBool AnyActive() override;
    StepResult Step(uint32_t now) override;
    void AddToPreloadQueue(VZCSprite* sprite) override;
    void RemoveFromPreloadQueue(VZCSprite* sprite) override;
    VZCSpriteList& Sprites() override { return m_Sprites; }
    VZCClipRectList& ClipRects() override { return m_ClipRects; }

private:
    // The spawned Sprite leaves the panel's lists and objects.
    void Unspawn(VZCSprite* sprite);

    VZCPanel* m_Panel;
    VZCSpriteList m_Sprites{0};
    VZCListOf<VZCSprite> m_PreloadQueue;
    VZCClipRectList m_ClipRects;
    int32_t m_CurrentStep = 0;
};
