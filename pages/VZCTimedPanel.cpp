#include "pages/VZCTimedPanel.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCDispatchGuard.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "objects/VZCSprite.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/PageScriptServices.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "shell/TitleParts.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <vector>

namespace {

// Where the first Bitmap goes: behind everything.
constexpr int32_t kBackmostZ = -30000;

// The Sprites of the list now: stepping one may take another out.
std::vector<VZCSprite*> Snapshot(VZCSpriteList& sprites) {
    std::vector<VZCSprite*> list;
    for (VZCSprite* sprite = sprites.First(); sprite != nullptr; sprite = sprites.Next(sprite))
        list.push_back(sprite);
    return list;
}

} // namespace

VZCTimedPanel::VZCTimedPanel() {
    m_PreloadQueue.SetOwnsElements(0);
    m_Sprites.HitList().m_Owner = this;
}

VZCTimedPanel::~VZCTimedPanel() {
    Stop();
    delete m_Surface;
    m_Surface = nullptr;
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
                if (sprite->GetPanel() == this)
                    sprite->DetachFromPanel();
        }
}

void VZCTimedPanel::Stop() {
    if (VZCTitleTimers* title = GetTitleTimers()) {
        title->RemoveIdleClient(this);
        if (m_TimerId != -1)
            title->StopTimer(this, m_TimerId);
    }
    m_TimerId = -1;
    m_State = 0;
}

// ---- loading and activation ----

int32_t VZCTimedPanel::NextZValue() {
    int32_t top = INT32_MIN;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetTypeId() != ObjectTypeIds::Sprite)
            top = std::max(top, object->GetZOrder());
    return top == INT32_MIN ? 0 : std::min(top + 1, 30000);
}

VZCBool VZCTimedPanel::LoadFromStream(VZCBinaryStream& stream, VZCPage* page) {
    if (!VZCScrollPanelBase::LoadFromStream(stream, page))
        return 0;
    std::vector<VZCDisplayObjectBase*> objects;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        objects.push_back(object);
    for (VZCDisplayObjectBase* object : objects)
        if (object->GetTypeId() == ObjectTypeIds::Bitmap) {
            object->SetIntProperty(kPropertyIdZOrder, kBackmostZ);
            m_Backdrop = object;
            break;
        }
    m_SpriteZ = NextZValue();
    for (VZCDisplayObjectBase* object : objects) {
        if (auto* sprite = dynamic_cast<VZCSprite*>(object); sprite != nullptr && object->GetTypeId() == ObjectTypeIds::Sprite) {
            m_Sprites.Append(sprite);
            sprite->m_ZOrder = m_SpriteZ;
            m_Objects.Reorder(sprite);
        } else if (auto* clip = dynamic_cast<VZCClipRect*>(object);
                   clip != nullptr && object->GetTypeId() == ObjectTypeIds::ClipRect) {
            m_ClipRects.Append(clip);
        }
    }
    m_HasIdleWork = !m_Sprites.IsEmpty() || !m_ClipRects.IsEmpty() ? 1 : 0;
    return 1;
}

VZCBool VZCTimedPanel::Activate() {
    if (!VZCScrollPanelBase::Activate())
        return 0;
    const uint32_t now = GetTickCount();
    for (VZCSprite* sprite : Snapshot(m_Sprites))
        if (sprite->TestStyle(kStyleAutoPlay)) {
            sprite->Start(now);
            sprite->m_StartTime = now;
            m_State |= kTimedRunning;
        }
    return 1;
}

VZCBool VZCTimedPanel::QueryObjects() {
    StartRun();
    return VZCScrollPanelBase::QueryObjects();
}

void VZCTimedPanel::StartRun() {
    m_Sprites.HitList().m_Owner = this;
    for (VZCSprite* sprite = m_Sprites.First(); sprite != nullptr; sprite = m_Sprites.Next(sprite))
        sprite->SetHitList(&m_Sprites.HitList());
    if (VZCTitleTimers* title = GetTitleTimers(); title != nullptr && m_HasIdleWork && !title->HasIdleClient(this))
        title->AddIdleClient(this);
    m_Area = VZCRect(0, 0, static_cast<int16_t>(m_Rect.Width()), static_cast<int16_t>(m_Rect.Height()));
    m_StartTick = GetTickCount();
    if (!m_ClipRects.IsEmpty())
        m_ClipRects.Prepare();
}

// ---- stepping ----

void VZCTimedPanel::HandleMessage(VZCMessageRecord* message) {
    if (message != nullptr && m_TimerId != -1 && message->m_WParam == m_TimerId)
        OnIdle(1);
}

VZCBool VZCTimedPanel::Idle(int32_t count) { return OnIdle(count); }

void VZCTimedPanel::AddToPreloadQueue(VZCSprite* sprite) {
    if (sprite != nullptr && m_PreloadQueue.FindNode(sprite) == nullptr)
        m_PreloadQueue.Append(sprite);
}

void VZCTimedPanel::RemoveFromPreloadQueue(VZCSprite* sprite) { m_PreloadQueue.Remove(sprite); }

VZCBool VZCTimedPanel::Spawn(VZCSprite* sprite, uint32_t now) {
    sprite->m_ZOrder = m_SpriteZ;
    sprite->m_Spawned = 1;
    if (!m_Sprites.Append(sprite))
        return 0;
    if (!AddObject(sprite)) {
        m_Sprites.Release(sprite);
        return 0;
    }
    return sprite->Start(now);
}

void VZCTimedPanel::Unspawn(VZCSprite* sprite) {
    m_Sprites.Release(sprite);
    m_PreloadQueue.Remove(sprite);
    ForgetObject(sprite);
    m_Objects.Release(sprite);
    sprite->m_Spawned = 0;
}

VZCBool VZCTimedPanel::OnIdle(int32_t flag) {
    VZCDispatchGuard guard;
    if (!m_PreloadQueue.IsEmpty()) {
        m_CurrentStep = m_CurrentStep < m_PreloadQueue.Count() ? m_CurrentStep : 0;
        VZCSprite* next = m_PreloadQueue.GetAt(m_CurrentStep++);
        if (next != nullptr)
            next->PreloadNextFrame();
    }
    if (m_Sprites.IsEmpty() && m_ClipRects.IsEmpty())
        return 0;
    const uint32_t now = GetTickCount();
    if ((m_State & kTimedSpawnAlive) == 0 && !m_ClipRects.IsEmpty()) {
        if (flag != 0) {
            VZCSprite* sprite = m_ClipRects.SpriteAt(static_cast<int32_t>(now - m_SpawnTick));
            if (sprite != nullptr && !m_Sprites.Contains(sprite) && Spawn(sprite, now))
                m_State |= kTimedSpawnAlive;
        } else {
            m_State |= kTimedSpawnArmed;
            m_SpawnTick = now;
        }
    }
    // A Sprite that a script started after the panel's activation runs too.
    if ((m_State & (kTimedRunning | kTimedSpawnAlive)) == 0)
        for (VZCSprite* sprite = m_Sprites.First(); sprite != nullptr; sprite = m_Sprites.Next(sprite))
            if (sprite->IsActive()) {
                m_State |= kTimedRunning;
                break;
            }
    if ((m_State & (kTimedRunning | kTimedSpawnAlive)) != 0)
        StepSprites(now);
    else if (!m_Dirty.empty())
        ComposeFrame();
    return 1;
}

void VZCTimedPanel::StepSprites(uint32_t now) {
    bool anyActive = false;
    const std::vector<VZCSprite*> sprites = Snapshot(m_Sprites);
    for (size_t i = 0; i < sprites.size(); ++i) {
        VZCSprite* sprite = sprites[i];
        // A Sprite that left the list meanwhile no longer links to its hit list.
        if (sprite->GetHitList() != &m_Sprites.HitList() || !sprite->IsActive())
            continue;
        anyActive = true;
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
                m_SpawnTick = now;
                m_ClipRects.Advance();
                m_State &= ~uint32_t{kTimedSpawnAlive};
            }
        }
    }
    ComposeFrame();
    if (!anyActive)
        m_State = 0;
}

// ---- composition ----

VZCBool VZCTimedPanel::FillBackground(VZCCanvas* canvas, const VZCRect& area) {
    // An opaque picture that covers the area hides the colour: the frame
    // need not fill what it draws over at once.
    VZCDisplayObjectBase* first = m_Objects.First();
    if (first != nullptr && first == m_Backdrop && GetPageObjectServices()->BitmapCoversOpaquely(first, area))
        return 1;
    return VZCScrollPanelBase::FillBackground(canvas, area);
}

void VZCTimedPanel::RedrawArea(const VZCRect& rect) {
    if (rect.IsEmpty())
        return;
    // Rectangles that meet are drawn as one: a moving Sprite's old and new
    // places become one rectangle, and so do Sprites that touch.
    VZCRect merged = rect;
    for (size_t i = 0; i < m_Dirty.size();) {
        if (m_Dirty[i].Intersects(merged)) {
            merged.UnionWith(m_Dirty[i]);
            m_Dirty[i] = m_Dirty.back();
            m_Dirty.pop_back();
            i = 0; // the larger rectangle may meet one passed before
        } else {
            ++i;
        }
    }
    m_Dirty.push_back(merged);
}

namespace {

int64_t Area(const VZCRect& r) { return int64_t{r.Width()} * r.Height(); }

} // namespace

void VZCTimedPanel::MergeNearby(std::vector<VZCRect>& rects) {
    // Each rectangle drawn costs as much as some thousands of pixels: two
    // close ones are cheaper drawn as the one that holds both.
    constexpr int64_t kSlack = 4096;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                VZCRect both = rects[i];
                both.UnionWith(rects[j]);
                if (Area(both) <= Area(rects[i]) + Area(rects[j]) + kSlack) {
                    rects[i] = both;
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                }
            }
    }
}

VZCBool VZCTimedPanel::ComposeFrame() {
    if (m_Dirty.empty())
        return 1;
    // Until the panel is on the screen its first render draws everything.
    if (m_Window == nullptr || m_FirstRender || m_Frozen) {
        m_Dirty.clear();
        return 1;
    }
    const int32_t width = m_Rect.Width(), height = m_Rect.Height();
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) {
        m_Dirty.clear();
        return 1;
    }
    VZCRect bounds;
    if (m_Surface != nullptr)
        m_Surface->GetBounds(bounds);
    if (m_Surface == nullptr || bounds.Width() != width || bounds.Height() != height) {
        delete m_Surface;
        m_Surface = VZCOffscreenCanvas::Create(static_cast<int16_t>(width), static_cast<int16_t>(height), 0);
        if (m_Surface != nullptr && !m_Surface->IsValid()) {
            delete m_Surface;
            m_Surface = nullptr;
        }
    }
    if (m_Surface == nullptr) {
        m_Dirty.clear();
        if (!m_LowMemoryReported) {
            m_LowMemoryReported = 1;
            OnLowMemory();
        }
        return 0;
    }
    std::vector<VZCRect> dirty = std::move(m_Dirty);
    m_Dirty.clear();
    MergeNearby(dirty);
    // The surface shows the panel's content as the window does.
    m_Surface->ResetOrigin();
    m_Surface->Offset(m_Scroll.m_X, m_Scroll.m_Y);
    const HPALETTE surfacePalette = m_Surface->SwapPalette(GetCurrentPalette(), 0);
    const VZCRect visible(m_Scroll.m_X, m_Scroll.m_Y, static_cast<int16_t>(m_Scroll.m_X + width),
                          static_cast<int16_t>(m_Scroll.m_Y + height));
    std::vector<VZCRect> drawn;
    for (VZCRect rect : dirty) {
        rect.Intersect(visible);
        if (rect.IsEmpty())
            continue;
        CompositeWindowsBelow(m_Surface, rect);
        Render(m_Surface, &rect, 0);
        drawn.push_back(rect);
    }
    m_Surface->SwapPalette(surfacePalette, 0);
    if (VZCCanvas* canvas = GetCanvas()) {
        const HPALETTE old = canvas->SwapPalette(GetCurrentPalette(), 0);
        for (const VZCRect& rect : drawn)
            canvas->Blit(m_Surface, &rect, &rect, 0);
        canvas->SwapPalette(old, 0);
        ReleaseCanvas(canvas);
    }
    return 1;
}

// ---- the mouse ----

void VZCTimedPanel::PublishPointer(const VZCPoint& point) { GetPageScriptServices()->PublishPointer(point); }

VZCBool VZCTimedPanel::OnMouseDown(const VZCPoint& point) {
    PublishPointer(ToPanel(point));
    if (m_Window != nullptr && m_Window->AnyChildWants())
        return 0;
    return VZCPanel::OnMouseDown(point);
}

VZCBool VZCTimedPanel::OnMouseUp(const VZCPoint& point) {
    PublishPointer(ToPanel(point));
    return VZCScrollPanelBase::OnMouseUp(point);
}

VZCBool VZCTimedPanel::OnMouseMove(const VZCPoint& point) {
    PublishPointer(ToPanel(point));
    return VZCPanel::OnMouseMove(point);
}
