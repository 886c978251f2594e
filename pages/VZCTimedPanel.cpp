/*
 * Animates Sprites through a TimedPanelSprites object from the page object services, and draws
 * changed areas through an offscreen surface onto the panel's canvas. LoadFromStream moves the
 * first Bitmap to the back and hands the objects to the sprite lists at a z above every other
 * non-Sprite object. QueryObjects starts the run and registers the panel for idle calls. Idle
 * calls and this panel's timer messages both reach OnIdle, which advances the bits in m_State
 * (running, spawn armed, spawn alive) and steps the Sprites. Changed areas collect in m_Dirty
 * through RedrawArea, and ComposeFrame merges them, clips them to the visible area, renders them
 * and blits them. Stop removes the panel from the timers.
 */
#include "pages/VZCTimedPanel.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCDispatchGuard.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/PageScriptServices.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <vector>

namespace {

// Where the first Bitmap goes: behind everything.
constexpr int32_t kBackmostZ = -30000;

} // namespace

// The sprite lists are made by the services and are given back through Release in the destructor,
// not deleted.
VZCTimedPanel::VZCTimedPanel() : m_SpriteLists(GetPageObjectServices()->NewTimedPanelSprites(this)) {}

VZCTimedPanel::~VZCTimedPanel() {
    // Stop runs first, so the idle list and the timer no longer refer to the panel while it is
    // torn down.
    Stop();
    delete m_Surface;
    m_Surface = nullptr;
    m_SpriteLists->Release();
}

void VZCTimedPanel::Stop() {
    if (VZCTitleTimers* title = GetTitleTimers()) {
        title->RemoveIdleClient(this);
        if (m_TimerId != -1)
            title->StopTimer(this, m_TimerId);
    }
    // -1 marks that no timer is set; clearing m_State drops running, armed and alive together.
    m_TimerId = -1;
    m_State = 0;
}

// ---- loading and activation ----

int32_t VZCTimedPanel::NextZValue() {
    // Example: non-Sprite objects at z 4 and 12 give 13; with none the result is 0, and it never
    // goes above 30000.
    int32_t top = INT32_MIN;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetTypeId() != ObjectTypeIds::Sprite)
            top = std::max(top, object->GetZOrder());
    return top == INT32_MIN ? 0 : std::min(top + 1, 30000);
}

VZCBool VZCTimedPanel::LoadFromStream(VZCBinaryStream& stream, VZCPage* page) {
    if (!VZCScrollPanelBase::LoadFromStream(stream, page))
        return 0;
    // The objects are copied first, so the walk below goes over a fixed list while z orders
    // change.
    std::vector<VZCDisplayObjectBase*> objects;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        objects.push_back(object);
    for (VZCDisplayObjectBase* object : objects)
        if (object->GetTypeId() == ObjectTypeIds::Bitmap) {
            // Only the first Bitmap becomes the backdrop.
            object->SetIntProperty(kPropertyIdZOrder, kBackmostZ);
            m_Backdrop = object;
            break;
        }
    // The z is computed after the backdrop moves, so its old z is not counted.
    m_SpriteZ = NextZValue();
    m_SpriteLists->Adopt(objects, m_SpriteZ);
    // Without Sprites the panel has no idle work and is not registered for idle calls.
    m_HasIdleWork = m_SpriteLists->IsEmpty() ? 0 : 1;
    return 1;
}

VZCBool VZCTimedPanel::Activate() {
    if (!VZCScrollPanelBase::Activate())
        return 0;
    if (m_SpriteLists->StartAutoPlay(GetTickCount()))
        m_State |= kTimedRunning;
    return 1;
}

VZCBool VZCTimedPanel::QueryObjects() {
    StartRun();
    return VZCScrollPanelBase::QueryObjects();
}

void VZCTimedPanel::StartRun() {
    m_SpriteLists->LinkSprites();
    // The HasIdleClient check keeps the panel from being added twice.
    if (VZCTitleTimers* title = GetTitleTimers(); title != nullptr && m_HasIdleWork && !title->HasIdleClient(this))
        title->AddIdleClient(this);
    // m_Area has the panel's size at the origin.
    m_Area = VZCRect(0, 0, static_cast<int16_t>(m_Rect.Width()), static_cast<int16_t>(m_Rect.Height()));
    m_StartTick = GetTickCount();
    m_SpriteLists->PrepareClipRects();
}

// ---- stepping ----

void VZCTimedPanel::HandleMessage(VZCMessageRecord* message) {
    // Only messages for this panel's timer id step it, with flag 1.
    if (message != nullptr && m_TimerId != -1 && message->m_WParam == m_TimerId)
        OnIdle(1);
}

VZCBool VZCTimedPanel::Idle(int32_t count) { return OnIdle(count); }

VZCBool VZCTimedPanel::OnIdle(int32_t flag) {
    VZCDispatchGuard guard;
    m_SpriteLists->PreloadStep();
    if (m_SpriteLists->IsEmpty())
        return 0;
    const uint32_t now = GetTickCount();
    // While no spawned Sprite is alive, a flag of 0 arms spawning and records the tick, and a
    // nonzero flag tries to spawn with the ticks elapsed since then. The unsigned difference
    // survives tick wrap-around; for example, now 5 and a spawn tick of 0xFFFFFFFB give 10.
    if ((m_State & kTimedSpawnAlive) == 0 && m_SpriteLists->HasClipRects()) {
        if (flag != 0) {
            if (m_SpriteLists->Spawn(now, static_cast<int32_t>(now - m_SpawnTick), m_SpriteZ))
                m_State |= kTimedSpawnAlive;
        } else {
            m_State |= kTimedSpawnArmed;
            m_SpawnTick = now;
        }
    }
    // A Sprite that a script started after the panel's activation runs too.
    if ((m_State & (kTimedRunning | kTimedSpawnAlive)) == 0 && m_SpriteLists->AnyActive())
        m_State |= kTimedRunning;
    // When nothing runs, pending changed areas are still drawn.
    if ((m_State & (kTimedRunning | kTimedSpawnAlive)) != 0)
        StepSprites(now);
    else if (!m_Dirty.empty())
        ComposeFrame();
    // The result is 1 while Sprites exist and 0 once there are none.
    return 1;
}

void VZCTimedPanel::StepSprites(uint32_t now) {
    const TimedPanelSprites::StepResult stepped = m_SpriteLists->Step(now);
    // A spawned Sprite that left lets the clip rectangles spawn again.
    if (stepped.spawnedLeft) {
        m_SpawnTick = now;
        m_State &= ~uint32_t{kTimedSpawnAlive};
    }
    ComposeFrame();
    // With no Sprite active, every state bit is cleared, including an armed spawn.
    if (!stepped.anyActive)
        m_State = 0;
}

// ---- composition ----

VZCBool VZCTimedPanel::FillBackground(VZCCanvas* canvas, const VZCRect& area) {
    // An opaque picture that covers the area hides the colour: the frame
    // need not fill what it draws over at once.
    VZCDisplayObjectBase* first = m_Objects.First();
    // The fill is skipped only when the first object is the backdrop and it covers the area
    // opaquely.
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
    // Rectangles in m_Dirty never meet one another. Example: with A (0,0,10,10) and B
    // (20,0,30,10), adding (8,0,22,10) first absorbs A to give (0,0,22,10), then the restart finds
    // B, and one rectangle (0,0,30,10) remains.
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

// 64 bits keep the width times height product from overflowing.
int64_t Area(const VZCRect& r) { return int64_t{r.Width()} * r.Height(); }

} // namespace

void VZCTimedPanel::MergeNearby(std::vector<VZCRect>& rects) {
    // Each rectangle drawn costs as much as some thousands of pixels: two
    // close ones are cheaper drawn as the one that holds both.
    constexpr int64_t kSlack = 4096;
    // Passes repeat until none merges a pair.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                VZCRect both = rects[i];
                both.UnionWith(rects[j]);
                // Example: 10x10 squares at (0,0) and (30,0) have a union of 400, which is at most
                // 100+100+4096, so they merge. 100x100 squares at (0,0) and (300,300) have a union
                // of 160000, which is more than 24096, so they stay separate.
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
    // The surface size is 16-bit, so sizes outside 1 to 32767 drop the frame.
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) {
        m_Dirty.clear();
        return 1;
    }
    VZCRect bounds;
    if (m_Surface != nullptr)
        m_Surface->GetBounds(bounds);
    // The surface is remade whenever the panel's size changes.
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
        // Low memory is reported once for each panel; the changed areas are dropped and the result
        // is 0.
        if (!m_LowMemoryReported) {
            m_LowMemoryReported = 1;
            OnLowMemory();
        }
        return 0;
    }
    // The member is cleared after the move because a moved-from vector is left in a valid but
    // unspecified state; areas added while drawing wait for the next frame.
    std::vector<VZCRect> dirty = std::move(m_Dirty);
    m_Dirty.clear();
    MergeNearby(dirty);
    // The surface shows the panel's content as the window does.
    m_Surface->ResetOrigin();
    // The scroll offset is applied so that content coordinates land on the surface.
    m_Surface->Offset(m_Scroll.m_X, m_Scroll.m_Y);
    // The current palette is used for drawing, and the surface's own palette is put back
    // afterwards.
    const HPALETTE surfacePalette = m_Surface->SwapPalette(GetCurrentPalette(), 0);
    const VZCRect visible(m_Scroll.m_X, m_Scroll.m_Y, static_cast<int16_t>(m_Scroll.m_X + width),
                          static_cast<int16_t>(m_Scroll.m_Y + height));
    std::vector<VZCRect> drawn;
    for (VZCRect rect : dirty) {
        // Example: scroll (0,100) and height 200 make y 100 to 300 visible, so a rect at y 250 to
        // 350 is drawn at 250 to 300.
        rect.Intersect(visible);
        if (rect.IsEmpty())
            continue;
        // Windows below are composed first, and the panel is rendered over them.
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
    // The pointer is published in panel coordinates even when the press is refused.
    PublishPointer(ToPanel(point));
    // When the window's AnyChildWants answers true, the press is refused with 0.
    if (m_Window != nullptr && m_Window->AnyChildWants())
        return 0;
    // Mouse down and move go straight to VZCPanel; only mouse up passes through VZCScrollPanelBase
    // and its closing of child windows.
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
