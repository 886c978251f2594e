/*
 * Holds one panel of a page: a rectangle of the page's window that owns display objects kept in z
 * order. A page record calls LoadFromStream once per panel, which binds the panel to its template
 * definition, builds its objects and reads its event table and handler; Activate then has each
 * object acquire its resources and sizes the panel, Render draws, and Deactivate releases the
 * resources. Render can draw through an offscreen slate handed to the file-wide transition runner,
 * which plays a screen or slide transition on the first render only. Mouse and key input reach
 * objects through the capture, hover and focus pointers, which ForgetObject and the destructor
 * clear.
 */
#include "pages/VZCPanel.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "graphics/SlateTransition.h"
#include "graphics/SpareSlate.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCWindowCanvas.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/PageScriptServices.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Property ids of the panel, and the message ids of their names.
constexpr int32_t kPropLeft = 1, kPropTop = 2, kPropWidth = 3, kPropHeight = 4;
constexpr int32_t kPropScrollWidth = 6, kPropScrollHeight = 7;
constexpr int32_t kPropCloseIfClicked = 22, kPropName = 23;

// Copies the slate to the window at the same rectangle on both sides; its signature matches the
// runner's, so it can stand in for the transition.
VZCBool PlainCopy(VZCPanel*, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t) {
    return window->Blit(slate, &area, &area, 0);
}

// The screen transition of the slate's picture; a plain copy where either
// canvas is not of the kinds the effects draw with.
VZCBool Transition(VZCPanel* panel, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t type) {
    // Both casts must succeed for the effects to run; any other pair of canvases gets a plain copy
    // instead.
    auto* onScreen = dynamic_cast<VZCWindowCanvas*>(window);
    auto* picture = dynamic_cast<VZCOffscreenCanvas*>(slate);
    if (onScreen == nullptr || picture == nullptr)
        return PlainCopy(panel, window, area, slate, type);
    // The transition's own result is not passed on: once it has been started, this runner answers
    // 1.
    RunSlateTransition(panel, onScreen, area, picture, type, 0);
    return 1;
}

// Every panel transition goes through this pointer; Render compares it with Transition to tell
// whether drawing straight onto the window would give the same pixels as the slate.
VZCSlateTransitionRunner g_SlateRunner = &Transition;

// Saturates instead of wrapping: 30000 + 5000 gives 32767, not a negative coordinate.
int16_t Clamp16(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Null without a template set or page; the report flag goes to the lookup, so the quiet callers
// below pass 0.
VZCPanelDefinition* DefinitionOf(VZCPage* page, int32_t panelId, VZCBool report) {
    VZCTemplateSet* set = GetTitleTemplateSet();
    if (set == nullptr || page == nullptr)
        return nullptr;
    return set->FindPanelDefinition(page->m_TemplateId, panelId, report);
}

// The objects at the start of a walk: a handler may delete or add objects
// while the walk goes on, so the walk checks each is still held.
std::vector<VZCDisplayObjectBase*> Snapshot(VZCDisplayObjectList& objects) {
    std::vector<VZCDisplayObjectBase*> list;
    list.reserve(static_cast<size_t>(objects.Count()));
    for (VZCListNode* node = objects.Head(); node != nullptr; node = node->m_Next)
        list.push_back(static_cast<VZCDisplayObjectBase*>(static_cast<VZCObject*>(node->m_Element)));
    return list;
}

} // namespace

// A null runner puts the default transition back, so the pointer is never null.
void SetSlateTransitionRunner(VZCSlateTransitionRunner runner) {
    g_SlateRunner = runner != nullptr ? runner : &Transition;
}

// Neither canvas may be null; then the runner is not called and the answer is 0.
VZCBool RunPanelTransition(VZCPanel* panel, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t type) {
    if (window == nullptr || slate == nullptr)
        return 0;
    return g_SlateRunner(panel, window, area, slate, type);
}

// ---- lifetime ----

VZCPanel::VZCPanel() = default;

// The page is cast to VZCPage without a check.
void VZCPanel::SetOwner(VZCWindowObject* window, VZCPageBase* page) {
    m_Window = window;
    m_Page = static_cast<VZCPage*>(page);
}

VZCPanel::~VZCPanel() {
    // The three input pointers name objects about to be removed, so they are cleared before the
    // list goes.
    m_Capture = nullptr;
    m_Hover = nullptr;
    m_FocusObject = nullptr;
    // The objects go in list order; none of them reaches back into the panel.
    for (VZCListNode* node = m_Objects.Head(); node != nullptr; node = node->m_Next)
        static_cast<VZCDisplayObjectBase*>(static_cast<VZCObject*>(node->m_Element))->DetachOwner();
    m_Objects.RemoveAll();
    // The window may already have left the title, so membership is checked before its capture
    // panel is asked; the title's capture is released only when it belongs to this panel.
    if (VZCTitleWindows* title = GetTitleWindows())
        if (m_Window != nullptr && title->HasWindow(m_Window) && m_Window->GetCapturePanel() == this)
            title->ReleaseCaptureObject();
}

// An object can be capture, hover and focus at once, so each pointer is checked on its own.
void VZCPanel::ForgetObject(VZCDisplayObjectBase* object) {
    if (m_Capture == object)
        m_Capture = nullptr;
    if (m_Hover == object)
        m_Hover = nullptr;
    if (m_FocusObject == object)
        m_FocusObject = nullptr;
}

// ---- binding and loading ----

VZCBool VZCPanel::Bind(int32_t panelId, VZCPage* page) {
    // Scroll, extent, window and capture start afresh; m_FirstRender set lets the next slate
    // render play the pending transition.
    m_PanelId = panelId;
    m_Page = page;
    m_Scroll = VZCPoint();
    m_Extent = VZCPoint();
    m_Window = nullptr;
    m_Capture = nullptr;
    m_FirstRender = 1;
    VZCPanelDefinition* definition = DefinitionOf(page, panelId, 1);
    // Without a definition the fields above are reset, but the type and rectangle keep their old
    // values.
    if (definition == nullptr)
        return 0;
    m_PanelType = definition->m_PanelType;
    // The rectangle is the definition's position plus its size: position (10,20) and size (100,50)
    // give 10,20 to 110,70.
    m_Rect.Set(definition->m_Position.m_X, definition->m_Position.m_Y,
               Clamp16(int32_t{definition->m_Position.m_X} + definition->m_Size.m_X),
               Clamp16(int32_t{definition->m_Position.m_Y} + definition->m_Size.m_Y));
    // 1 when the definition says the panel has no separate record of its own.
    m_FromTemplate = definition->m_SeparateRecord ? 0 : 1;
    return 1;
}

VZCBool VZCPanel::InitFromDefinition(int32_t panelId, VZCPage* page) {
    // Bind's result is ignored: this always answers 1, even without a definition.
    Bind(panelId, page);
    return 1;
}

VZCDisplayObjectBase* VZCPanel::CreateObjectByType(VZCObjectTypeId type) {
    VZCDisplayObjectBase* object = CreateDisplayObject(type);
    // Message 1030 carries the type's value when the factory makes no object.
    if (object == nullptr)
        OhNoItsAnError(1030, type.Value());
    return object;
}

VZCBool VZCPanel::AddObject(VZCDisplayObjectBase* object) {
    // Owner and extent change only when the insertion succeeded; a null object answers 0.
    if (object == nullptr || !m_Objects.InsertByZOrder(object))
        return 0;
    object->m_Owner = this;
    GrowExtent(object->GetRect());
    return 1;
}

// The extent only grows: it is the largest right and bottom edge seen, so objects ending at 120
// and 80 leave an extent x of 120.
void VZCPanel::GrowExtent(const VZCRect& rect) {
    if (rect.m_Right > m_Extent.m_X)
        m_Extent.m_X = rect.m_Right;
    if (rect.m_Bottom > m_Extent.m_Y)
        m_Extent.m_Y = rect.m_Bottom;
}

// The record: a 16-bit panel id, a 16-bit object count, each object's type id and record, then the
// event table and the handler. Bind reports a missing definition; the second lookup stays quiet
// and may give null.
VZCBool VZCPanel::LoadFromStream(VZCBinaryStream& stream, VZCPage* page) {
    VZCPanelDefinition* definition = nullptr;
    int16_t id = 0;
    if (!stream.ReadInt16BE(id))
        return 0;
    Bind(id, page);
    definition = DefinitionOf(page, id, 0);
    int16_t count = 0;
    if (!stream.ReadInt16BE(count))
        return 0;
    // Every object takes at least its type id and the fixed part of its record.
    if (count < 0 || int64_t{count} * 2 > stream.Remaining()) {
        // Failing the stream stops the caller too: the page's panel loop checks the stream after
        // each panel.
        stream.Fail();
        return 0;
    }
    // Each object is owned by the panel only once AddObject accepts it; before that a failure
    // leaves it to this loop to delete.
    for (int32_t i = 0; i < count; ++i) {
        VZCObjectTypeId type;
        if (!ReadObjectTypeId(stream, type))
            return 0;
        VZCDisplayObjectBase* object = CreateObjectByType(type);
        if (object == nullptr) {
            stream.Fail();
            return 0;
        }
        // An object that loaded but could not be inserted, or did not load, is detached and
        // deleted here, and the stream is failed so nothing after it is read out of place.
        if (!object->LoadFromDefinition(stream, this, type) || !AddObject(object)) {
            object->DetachOwner();
            delete object;
            stream.Fail();
            return 0;
        }
    }
    // The panel's event handlers go into its own child list, with the panel as their owner.
    if (!GetPageScriptServices()->ReadEventTable(stream, m_Children, this))
        return 0;
    if (!ReadHandler(stream))
        return 0;
    // The template's panel type is applied after the records; without a definition the type Bind
    // left stays.
    if (definition != nullptr)
        m_PanelType = definition->m_PanelType;
    return 1;
}

// ---- activation ----

VZCBool VZCPanel::Activate() {
    // Looked up quietly before the walk, as only its size fields are needed afterwards.
    VZCPanelDefinition* definition = DefinitionOf(m_Page, m_PanelId, 0);
    // Walks a copy, since dispatched messages or an object's acquisition may remove objects; each
    // is looked up again before use.
    for (VZCDisplayObjectBase* object : Snapshot(m_Objects)) {
        if (m_Objects.FindNode(object) == nullptr)
            continue;
        // Paint, timer and wave-out messages go through between the objects;
        // the queue's, the refresh and WM_CLOSE wait for the run loop.
        MSG msg;
        // At most one message of each of the three kinds is taken per object, so painting, timers
        // and finished wave output keep going during a long activation.
        for (UINT only : {UINT(WM_PAINT), UINT(WM_TIMER), UINT(MM_WOM_DONE)})
            if (PeekMessageA(&msg, nullptr, only, only, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // Not ours to take: the run loop ends on it.
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    // Leaves the three-kind loop for this object only; the walk over the objects
                    // goes on.
                    break;
                }
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        // A dispatched message may have removed the object.
        if (m_Objects.FindNode(object) == nullptr)
            continue;
        GrowExtent(object->GetRect());
        // Stops at the first object that cannot acquire its resources; the objects before it keep
        // theirs.
        if (!object->AcquireResources())
            return 0;
        // A picture's object takes its size from the picture it acquired.
        GrowExtent(object->GetRect());
    }
    // A zero size in the definition means the panel takes the size of its content: left 10 with an
    // extent x of 200 gives a right edge of 210.
    if (definition != nullptr) {
        if (definition->m_Size.m_X == 0)
            m_Rect.m_Right = Clamp16(int32_t{m_Rect.m_Left} + m_Extent.m_X);
        if (definition->m_Size.m_Y == 0)
            m_Rect.m_Bottom = Clamp16(int32_t{m_Rect.m_Top} + m_Extent.m_Y);
    }
    return 1;
}

// Always answers 1, whatever each object's release does.
VZCBool VZCPanel::Deactivate() {
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        object->ReleaseResources();
    return 1;
}

// ---- device context, canvas, data path ----

VZCString VZCPanel::GetDataPath() { return m_Page != nullptr ? m_Page->GetDataPath() : VZCString(); }

// The window origin moves by scroll minus the panel's corner: with left 50 and scroll x 20, panel
// x 20 (the left edge of what is shown) lands at window x 50. The clip is the panel's rectangle in
// device units; GDI keeps a copy of the region, so it is deleted at once. The DC goes back through
// ReleaseDC.
HDC VZCPanel::GetDC() {
    if (m_Window == nullptr)
        return nullptr;
    HDC dc = m_Window->GetDC();
    if (dc == nullptr)
        return nullptr;
    OffsetWindowOrgEx(dc, m_Scroll.m_X - m_Rect.m_Left, m_Scroll.m_Y - m_Rect.m_Top, nullptr);
    HRGN clip = CreateRectRgn(m_Rect.m_Left, m_Rect.m_Top, m_Rect.m_Right, m_Rect.m_Bottom);
    if (clip != nullptr) {
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
    }
    return dc;
}

// 0 when the panel has no window.
VZCBool VZCPanel::ReleaseDC(HDC dc) { return m_Window != nullptr ? m_Window->ReleaseDC(dc) : 0; }

// The two offsets add up to scroll minus the panel's corner, the same shift GetDC applies; the
// canvas goes back through ReleaseCanvas.
VZCCanvas* VZCPanel::GetCanvas() {
    if (m_Window == nullptr)
        return nullptr;
    VZCCanvas* canvas = m_Window->GetCanvas();
    if (canvas == nullptr)
        return nullptr;
    canvas->Offset(static_cast<int16_t>(-m_Rect.m_Left), static_cast<int16_t>(-m_Rect.m_Top));
    canvas->Offset(m_Scroll.m_X, m_Scroll.m_Y);
    return canvas;
}

// Without a window the canvas is deleted here and the answer is 1.
VZCBool VZCPanel::ReleaseCanvas(VZCCanvas* canvas) {
    if (m_Window != nullptr)
        return m_Window->ReleaseCanvas(canvas);
    delete canvas;
    return 1;
}

// ---- rendering ----

VZCBool VZCPanel::FillBackground(VZCCanvas* canvas, const VZCRect& area) {
    // Nothing is filled without a canvas or definition, and the answer is always 1. An area of 0,0
    // to 100,50 is filled as 0,0 to 101,51.
    VZCPanelDefinition* definition = DefinitionOf(m_Page, m_PanelId, 0);
    // The canvas fills as GDI's Rectangle does, one pixel short of the right
    // and bottom edges: the rectangle is one larger to cover all of the area.
    if (canvas != nullptr && definition != nullptr)
        canvas->FillRect(VZCRect(area.m_Left, area.m_Top, Clamp16(int32_t{area.m_Right} + 1),
                                 Clamp16(int32_t{area.m_Bottom} + 1)),
                         definition->m_Color);
    return 1;
}

namespace {

// What a render holds until it ends, given back on every way out: the
// caret, the palette, the canvas it took and the slate.
struct RenderScope {
    // The panel whose ReleaseCanvas gives back a canvas the render took itself.
    VZCPanel* panel = nullptr;
    VZCCaret* caret = nullptr;
    VZCCanvas* canvas = nullptr;
    bool tookCanvas = false;
    bool swappedPalette = false;
    HPALETTE oldPalette = nullptr;
    VZCOffscreenCanvas* slate = nullptr;
    bool spareSlate = false; // the slate goes back as the spare

    // Undone in order: the slate goes first (back as the spare or deleted), then the palette is
    // swapped back and a canvas taken here released, and the caret shows again last, once nothing
    // more is painted.
    ~RenderScope() {
        if (spareSlate)
            GiveBackSlate(slate);
        else
            delete slate;
        if (canvas != nullptr) {
            if (swappedPalette)
                canvas->SwapPalette(oldPalette, 0);
            if (tookCanvas)
                panel->ReleaseCanvas(canvas);
        }
        if (caret != nullptr)
            GetPageObjectServices()->RestoreCaretAfterPaint(caret);
    }
};

// Sizes must be positive and fit in 16 bits; a slate that comes out invalid is deleted and null is
// answered.
VZCOffscreenCanvas* MakeSlate(int32_t width, int32_t height, VZCBool option) {
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX)
        return nullptr;
    VZCOffscreenCanvas* slate =
        VZCOffscreenCanvas::Create(static_cast<int16_t>(width), static_cast<int16_t>(height), option);
    if (slate != nullptr && !slate->IsValid()) {
        delete slate;
        return nullptr;
    }
    return slate;
}

} // namespace

VZCBool VZCPanel::Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) {
    VZCDispatchGuard guard;
    // A forced screen paint overrides the caller and draws straight onto the canvas.
    if (GetForceScreenPaint())
        useSlate = 0;
    // The definition's slate option goes to every slate made below; without a definition it is 0.
    VZCPanelDefinition* definition = DefinitionOf(m_Page, m_PanelId, 0);
    const VZCBool slateOption = definition != nullptr ? definition->m_SlateOption : 0;
    VZCCaret* caret = GetTitleCaret();

    RenderScope scope;
    scope.panel = this;

    // What the panel shows, in panel coordinates: scroll (20,0) with a 100 by 50 panel gives 20,0
    // to 120,50.
    const VZCRect visible(m_Scroll.m_X, m_Scroll.m_Y, Clamp16(int32_t{m_Scroll.m_X} + m_Rect.Width()),
                          Clamp16(int32_t{m_Scroll.m_Y} + m_Rect.Height()));
    VZCRect draw = area != nullptr ? *area : visible;
    draw.Intersect(visible);
    // Nothing outside the shown part is drawn: an empty intersection ends the render before the
    // caret or a canvas is touched.
    if (draw.IsEmpty())
        return 1;

    if (caret != nullptr && m_Window != nullptr) {
        // The caret hides while the area under it is copied.
        VZCRect client = draw;
        // Panel coordinates go to the window's client area: with left 50 and scroll x 20, x 20 to
        // 120 becomes 50 to 150, and y moves down by the caption too.
        client.Offset(int32_t{m_Rect.m_Left} - m_Scroll.m_X,
                      int32_t{m_Rect.m_Top} - m_Scroll.m_Y + m_Window->GetCaptionHeight());
        GetPageObjectServices()->HideCaretForPaint(caret, m_Window->GetHwnd(), &client);
        scope.caret = caret;
    }

    // Without a canvas from the caller the panel takes the window's own and the scope gives it
    // back.
    if (canvas == nullptr) {
        canvas = GetCanvas();
        if (canvas == nullptr)
            return 1;
        scope.tookCanvas = true;
    }
    scope.canvas = canvas;
    // The old palette is kept so the scope can swap it back on every way out.
    scope.oldPalette = canvas->SwapPalette(GetCurrentPalette(), 0);
    scope.swappedPalette = true;

    // A frozen panel shows only its frozen image, or nothing when it has none, and draws no
    // objects.
    if (m_Frozen) {
        if (m_FrozenImage != nullptr)
            canvas->Blit(m_FrozenImage, &draw, &draw, 0);
        return 1;
    }

    // A slide needs the outgoing panel's picture; without a panel to draw it from the slide is
    // dropped.
    auto* source = dynamic_cast<VZCPanel*>(m_OutgoingSource);
    const bool sliding = m_PendingTransition >= kTransitionSlideDown && m_PendingTransition <= kTransitionSlideLeft;
    if (source == nullptr && sliding)
        m_PendingTransition = 0;

    // One object alone draws the whole area opaquely, and the slate would
    // only be copied plainly to a window canvas taken here, pixel values
    // kept: it draws straight onto the window, where a copy of the slate
    // would have put the same pixels.
    if (useSlate && scope.tookCanvas && (m_FirstRender ? m_PendingTransition : 0) == 0 && slateOption == 0 &&
        g_SlateRunner == &Transition && UseWinG() && dynamic_cast<VZCWindowCanvas*>(canvas) != nullptr &&
        SoleOpaqueCover(draw)) {
        // No transition would have run here, since the condition requires none; the first render
        // is spent as the slate path would spend it.
        useSlate = 0;
        m_FirstRender = 0;
        // What the copy of the slate sets on its way.
        HPALETTE palette = GetTitlePalette();
        // The palette of the title is made current and realized on the window's DC, as the slate
        // copy would have done.
        SetCurrentPalette(palette, 1);
        if (palette != nullptr) {
            canvas->SelectPalette(palette, 0);
            RealizePalette(canvas->GetDC());
        }
    }

    const int32_t w = draw.Width(), h = draw.Height();
    // Transitions play only on the first render and never while another transition runs.
    const bool effects = !TransitionRunning(GetTitleMediaState()) && m_FirstRender;
    int16_t undoX = 0, undoY = 0;
    if (useSlate) {
        // A plain slate of the drawn area's size is taken when no slide is to play; it goes back
        // as the spare afterwards.
        if (!effects || !(source != nullptr && sliding)) {
            // The background fill covers the slate; without one it starts
            // cleared, as a new one does.
            if (w <= INT16_MAX && h <= INT16_MAX)
                scope.slate = TakeSlate(static_cast<int16_t>(w), static_cast<int16_t>(h), slateOption,
                                        definition == nullptr ? 1 : 0);
            scope.spareSlate = true;
        } else {
            const bool vertical =
                m_PendingTransition == kTransitionSlideDown || m_PendingTransition == kTransitionSlideUp;
            // A slide slate is twice as long along its axis: a slide down over 100 by 50 takes a
            // 100 by 100 slate.
            scope.slate = vertical ? MakeSlate(w, 2 * h, slateOption) : MakeSlate(2 * w, h, slateOption);
            if (scope.slate == nullptr) {
                // Without room for the double slate the slide is dropped and a plain-sized slate
                // is made, deleted rather than kept as the spare.
                ReportMessage(1098, "Cannot Create Slate!");
                m_PendingTransition = 0;
                scope.slate = MakeSlate(w, h, slateOption);
            } else {
                // The outgoing picture takes one half of the slate, the new
                // content the other.
                const int16_t dx = vertical ? 0 : static_cast<int16_t>(w);
                const int16_t dy = vertical ? static_cast<int16_t>(h) : 0;
                // Offsetting by the area's corner puts the area's top-left at the slate's origin.
                scope.slate->Offset(static_cast<int16_t>(draw.m_Left), static_cast<int16_t>(draw.m_Top));
                // Slide down or right: the outgoing picture fills the first half and the offset
                // then moves the new content to the second half, an offset undone before the
                // transition. Up or left: the outgoing picture goes to the second half and the
                // offset is put back, so the new content fills the first.
                if (m_PendingTransition == kTransitionSlideDown || m_PendingTransition == kTransitionSlideRight) {
                    source->Render(scope.slate, &draw, 0);
                    scope.slate->Offset(static_cast<int16_t>(-dx), static_cast<int16_t>(-dy));
                    undoX = dx;
                    undoY = dy;
                } else {
                    scope.slate->Offset(static_cast<int16_t>(-dx), static_cast<int16_t>(-dy));
                    source->Render(scope.slate, &draw, 0);
                    scope.slate->Offset(dx, dy);
                }
                scope.slate->Offset(static_cast<int16_t>(-draw.m_Left), static_cast<int16_t>(-draw.m_Top));
            }
        }
        if (scope.slate != nullptr) {
            // The offset of the area's corner stays on the slate while the objects draw, so they
            // draw in panel coordinates.
            scope.slate->Offset(draw.m_Left, draw.m_Top);
            scope.slate->SwapPalette(GetCurrentPalette(), 0);
        }
    }

    VZCCanvas* target = scope.slate != nullptr ? static_cast<VZCCanvas*>(scope.slate) : canvas;
    VZCCanvasState targetState(target);
    // A slate is exactly the drawn area, so only the window canvas needs clipping.
    if (scope.slate == nullptr)
        targetState.SetClipRect(draw);

    // The background shows nowhere an opaque object covers the whole area.
    if (!CoveredOpaquely(draw))
        FillBackground(target, draw);
    // The list's cursor follows the walk, so that finding each object still
    // held takes one look while nothing changes the list.
    m_Objects.First();
    // Walks a copy: a drawing object may change the list, and each is checked to be still held.
    for (VZCDisplayObjectBase* object : Snapshot(m_Objects)) {
        if (m_Objects.FindNode(object) == nullptr)
            continue;
        // Each object draws clipped to its own rectangle within the area; the clip is undone when
        // its state goes out of scope.
        VZCRect clip = object->GetRect();
        if (clip.Intersects(draw)) {
            clip.Intersect(draw);
            VZCCanvasState objectState(target);
            objectState.SetClipRect(clip);
            object->Draw(target, &clip);
        }
        m_Objects.Next(object);
    }
    AfterDraw(target, draw);
    // The canvas state is put back before the slate is copied to the window.
    targetState.Restore();

    if (scope.slate != nullptr) {
        if (effects && (undoX != 0 || undoY != 0))
            scope.slate->Offset(undoX, undoY);
        // The pending transition plays only on the first render; later renders pass 0, and
        // first-render is spent either way.
        RunPanelTransition(this, canvas, draw, scope.slate, m_FirstRender ? m_PendingTransition : 0);
        m_FirstRender = 0;
    }
    return 1;
}

// Exactly one object may meet the area: a second one answers 0 at once, none answers 0, and the
// one there must cover the area opaquely.
VZCBool VZCPanel::SoleOpaqueCover(const VZCRect& area) {
    VZCDisplayObjectBase* cover = nullptr;
    for (VZCListNode* node = m_Objects.Head(); node != nullptr; node = node->m_Next) {
        auto* object = static_cast<VZCDisplayObjectBase*>(static_cast<VZCObject*>(node->m_Element));
        if (!object->GetRect().Intersects(area))
            continue;
        if (cover != nullptr)
            return 0;
        cover = object;
    }
    return cover != nullptr && cover->CoversOpaquely(area) ? 1 : 0;
}

// Any single object covering the whole area opaquely is enough to skip the background.
VZCBool VZCPanel::CoveredOpaquely(const VZCRect& area) {
    for (VZCListNode* node = m_Objects.Head(); node != nullptr; node = node->m_Next)
        if (static_cast<VZCDisplayObjectBase*>(static_cast<VZCObject*>(node->m_Element))->CoversOpaquely(area))
            return 1;
    return 0;
}

// Draws the area at once through the slate, without going through the window's invalidation.
void VZCPanel::InvalidateRect(const VZCRect& rect) { Render(nullptr, &rect, 1); }

// Marks the panel's rectangle, moved below the caption, for the window to repaint later, without
// erasing the background.
void VZCPanel::Refresh() {
    if (m_Window == nullptr || m_Window->GetHwnd() == nullptr)
        return;
    RECT rect{m_Rect.m_Left, m_Rect.m_Top + m_Window->GetCaptionHeight(), m_Rect.m_Right,
              m_Rect.m_Bottom + m_Window->GetCaptionHeight()};
    ::InvalidateRect(m_Window->GetHwnd(), &rect, FALSE);
}

// ---- scrolling ----

void VZCPanel::PlaceObjects() {
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        object->MoveWithOrigin(m_Scroll);
}

// Only the first object of the type gets the picture. The extent is then rebuilt from the panel's
// own size and the objects' origin rectangles, so unlike GrowExtent it can shrink, though never
// below the panel's size.
void VZCPanel::SetObjectPicture(VZCObjectTypeId type, const char* name) {
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetTypeId() == type) {
            object->SetPicture(name, 1);
            break;
        }
    m_Extent = VZCPoint(static_cast<int16_t>(m_Rect.Width()), static_cast<int16_t>(m_Rect.Height()));
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        GrowExtent(object->GetOriginRect());
}

// Moves the objects with the new origin but draws nothing; callers render afterwards.
void VZCPanel::SetScroll(const VZCPoint& point) {
    m_Scroll = point;
    PlaceObjects();
}

void VZCPanel::ScrollBy(int32_t xPerMille, int32_t yPerMille) {
    // The scroll range is the extent beyond the panel's size, never negative: an extent of 400 in
    // a 100-wide panel gives 300, and 500 per mille scrolls to 150.
    const int64_t rangeX = std::max<int64_t>(0, int64_t{m_Extent.m_X} - m_Rect.Width());
    const int64_t rangeY = std::max<int64_t>(0, int64_t{m_Extent.m_Y} - m_Rect.Height());
    const VZCPoint next(Clamp16(xPerMille * rangeX / 1000), Clamp16(yPerMille * rangeY / 1000));
    const int32_t dx = m_Scroll.m_X - next.m_X;
    const int32_t dy = m_Scroll.m_Y - next.m_Y;
    if (dx == 0 && dy == 0)
        return;
    SetScroll(next);
    const VZCRect visible(m_Scroll.m_X, m_Scroll.m_Y, Clamp16(int32_t{m_Scroll.m_X} + m_Rect.Width()),
                          Clamp16(int32_t{m_Scroll.m_Y} + m_Rect.Height()));
    // A move along both axes redraws everything; along one the window's pixels are moved instead.
    VZCCanvas* canvas = dx != 0 && dy != 0 ? nullptr : GetCanvas();
    if (canvas == nullptr) {
        Render(nullptr, nullptr, 1);
        return;
    }
    // Along one axis the pixels on the screen move with the content, and
    // only the strip that comes into view is drawn.
    VZCRect uncovered;
    const BOOL scrolled = canvas->Scroll(Clamp16(dx), Clamp16(dy), visible, &uncovered);
    ReleaseCanvas(canvas);
    // When the pixels cannot be moved, the whole panel is drawn.
    if (!scrolled) {
        Render(nullptr, nullptr, 1);
        return;
    }
    // Only the uncovered strip within what is shown is drawn.
    uncovered.Intersect(visible);
    if (!uncovered.IsEmpty())
        Render(nullptr, &uncovered, 1);
}

VZCPoint VZCPanel::CursorPos() {
    VZCTitleWindows* title = GetTitleWindows();
    return ToPanel(title != nullptr ? title->GetCursorClientPos() : VZCPoint());
}

// Paints the windows earlier in the title's list than the panel's own into the canvas at the area,
// so it shows what lies beneath; the walk stops at the panel's window. Always answers 1.
VZCBool VZCPanel::CompositeWindowsBelow(VZCCanvas* canvas, const VZCRect& area) {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr || canvas == nullptr || m_Window == nullptr || m_Window->GetHwnd() == nullptr)
        return 1;
    // The area's top-left on the screen.
    POINT corner{int32_t{area.m_Left} - m_Scroll.m_X + m_Rect.m_Left,
                 int32_t{area.m_Top} - m_Scroll.m_Y + m_Rect.m_Top + m_Window->GetCaptionHeight()};
    // The area's corner goes through screen coordinates into each window's client area, so windows
    // at different places line up.
    ClientToScreen(m_Window->GetHwnd(), &corner);
    VZCWindowList& windows = title->GetWindowList();
    for (VZCWindowObject* window = windows.First(); window != nullptr && window != m_Window;
         window = windows.Next(window)) {
        HWND below = window->GetHwnd();
        if (below == nullptr || !IsWindowVisible(below))
            continue;
        POINT at = corner;
        ScreenToClient(below, &at);
        // The view moves to the window's client area (its page below the
        // caption) while the window paints the same pixels.
        const int32_t dx = at.x - area.m_Left, dy = at.y - window->GetCaptionHeight() - area.m_Top;
        VZCRect client = area;
        client.Offset(dx, dy + window->GetCaptionHeight());
        // The canvas offset is undone after each window so the next one starts from the same view.
        canvas->Offset(Clamp16(dx), Clamp16(dy));
        window->PaintInto(canvas, client, 0);
        canvas->Offset(Clamp16(-dx), Clamp16(-dy));
    }
    return 1;
}

// ---- input ----

VZCPoint VZCPanel::ToPanel(const VZCPoint& windowPoint) {
    // Window client point to panel point: with left 50, top 10, scroll (20,0) and a caption of 18,
    // window (60,40) becomes (30,12); ToWindow turns it back.
    const int32_t caption = m_Window != nullptr ? m_Window->GetCaptionHeight() : 0;
    return VZCPoint(Clamp16(int32_t{windowPoint.m_X} - m_Rect.m_Left + m_Scroll.m_X),
                    Clamp16(int32_t{windowPoint.m_Y} - m_Rect.m_Top + m_Scroll.m_Y - caption));
}

VZCPoint VZCPanel::ToWindow(const VZCPoint& panelPoint) {
    const int32_t caption = m_Window != nullptr ? m_Window->GetCaptionHeight() : 0;
    return VZCPoint(Clamp16(int32_t{panelPoint.m_X} + m_Rect.m_Left - m_Scroll.m_X),
                    Clamp16(int32_t{panelPoint.m_Y} + m_Rect.m_Top - m_Scroll.m_Y + caption));
}

VZCDisplayObjectBase* VZCPanel::HitObject(const VZCPoint& panelPoint) {
    // Walks from the last object, the topmost, so the object drawn on top is hit first; objects
    // whose type the type table knows are never hit.
    for (VZCDisplayObjectBase* object = m_Objects.Last(); object != nullptr; object = m_Objects.Prev(object)) {
        if (LookupTypeTable(object->GetTypeId()) != 0)
            continue;
        if (object->HitTest(panelPoint))
            return object;
    }
    return nullptr;
}

VZCDisplayObjectBase* VZCPanel::FindObject(int32_t id) {
    // An id of -1 never names an object.
    if (id == -1)
        return nullptr;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetId() == id)
            return object;
    return nullptr;
}

VZCDisplayObjectBase* VZCPanel::SetCapture(VZCDisplayObjectBase* object) {
    VZCDisplayObjectBase* previous = m_Capture;
    m_Capture = object;
    // The window is told this panel holds the capture even when the object is null; the previous
    // capture is answered.
    if (m_Window != nullptr)
        m_Window->SetCapturePanel(this);
    return previous;
}

VZCBool VZCPanel::OnMouseDown(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    VZCDisplayObjectBase* object = HitObject(at);
    if (object == nullptr)
        return 0;
    // An object with the own-capture style is not made the panel's capture here.
    if (!object->TestStyle(kStyleOwnCapture))
        SetCapture(object);
    object->OnMouseDown(at);
    return 1;
}

VZCBool VZCPanel::OnMouseUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    // A captured object with the own-capture style takes the release alone, and the capture stays.
    if (m_Capture != nullptr && m_Capture->TestStyle(kStyleOwnCapture))
        return m_Capture->OnMouseUp(at, 0);
    VZCTitleWindows* title = GetTitleWindows();
    // Otherwise the capture ends, and the release goes to the object under the point, which need
    // not be the one pressed.
    if (title != nullptr && title->GetCaptureObject() != nullptr)
        title->ReleaseCaptureObject();
    m_Capture = nullptr;
    if (!m_Objects.IsEmpty())
        if (VZCDisplayObjectBase* object = HitObject(at))
            object->OnMouseUp(at, 0);
    return 1;
}

VZCBool VZCPanel::OnDoubleClick(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    if (VZCDisplayObjectBase* object = HitObject(at)) {
        object->OnDoubleClick(at);
        return 1;
    }
    return 0;
}

VZCBool VZCPanel::OnMouseMove(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    // A captured object gets every move, and hovering does not change.
    if (m_Capture != nullptr)
        return m_Capture->OnMouseMove(at);
    VZCDisplayObjectBase* object = HitObject(at);
    if (object != m_Hover) {
        if (VZCDisplayObjectBase* old = m_Hover) {
            // The hover is cleared before Unhighlight so that anything Unhighlight sets off sees
            // no hovered object.
            m_Hover = nullptr;
            old->Unhighlight();
        }
        m_Hover = object;
        if (object != nullptr)
            object->Highlight();
    }
    // Highlight may have taken the object away.
    if (object != nullptr && m_Hover == object)
        return object->OnMouseMove(at);
    // Over no object the title's default cursor is selected.
    if (object == nullptr)
        if (VZCTitleBusy* title = GetTitleBusy())
            title->SelectDefaultCursor();
    return 1;
}

void VZCPanel::OnMouseLeave() {
    VZCDisplayObjectBase* old = m_Hover;
    // Cleared first for the same reason as in OnMouseMove.
    m_Hover = nullptr;
    if (old != nullptr)
        old->Unhighlight();
}

void VZCPanel::OnKey(const VZCKeyMessage& key) {
    VZCDispatchGuard guard;
    // Keys go to the focus object, else the capture, else to every object still held.
    if (m_FocusObject != nullptr) {
        m_FocusObject->OnKey(key);
        return;
    }
    if (m_Capture != nullptr) {
        m_Capture->OnKey(key);
        return;
    }
    for (VZCDisplayObjectBase* object : Snapshot(m_Objects))
        if (m_Objects.FindNode(object) != nullptr)
            object->OnKey(key);
}

VZCBool VZCPanel::QueryObjects() {
    // Objects the type table knows are skipped; the first failing refresh answers 0 and the rest
    // are not refreshed.
    for (VZCDisplayObjectBase* object : Snapshot(m_Objects)) {
        if (m_Objects.FindNode(object) == nullptr || LookupTypeTable(object->GetTypeId()) != 0)
            continue;
        if (!object->Refresh())
            return 0;
    }
    return 1;
}

VZCBool VZCPanel::CloseChildWindows(VZCBool* closed, VZCBool closing) {
    VZCTitleWindows* title = GetTitleWindows();
    if (closed != nullptr)
        *closed = 0;
    if (title == nullptr || m_Window == nullptr)
        return 1;
    // The close count is raised around the closing and lowered after; closed is set when the title
    // holds fewer windows afterwards. Always answers 1.
    title->RaiseCloseCount();
    const int32_t before = title->GetWindowCount();
    m_Window->CloseChildren(closing);
    if (closed != nullptr)
        *closed = title->GetWindowCount() < before ? 1 : 0;
    title->LowerCloseCount();
    return 1;
}

VZCBool VZCPanel::QueryCloseOnClick() {
    // 1 only when the panel has a window and one of its children wants it.
    m_CloseIfClicked = m_Window != nullptr && m_Window->AnyChildWants() ? 1 : 0;
    return 1;
}

// ---- properties ----

int32_t VZCPanel::GetIntProperty(int32_t id, int32_t* out) {
    if (out == nullptr)
        return kPropertyInvalidParameter;
    switch (id) {
    case kPropLeft: *out = m_Rect.m_Left; return kPropertyOk;
    case kPropTop: *out = m_Rect.m_Top; return kPropertyOk;
    case kPropWidth: *out = m_Rect.Width(); return kPropertyOk;
    case kPropHeight: *out = m_Rect.Height(); return kPropertyOk;
    // The scroll properties answer the scroll offset, not a size.
    case kPropScrollWidth: *out = m_Scroll.m_X; return kPropertyOk;
    case kPropScrollHeight: *out = m_Scroll.m_Y; return kPropertyOk;
    default: return VZCComponent::GetIntProperty(id, out);
    }
}

// Left and top move the panel and keep its size; width and height move the right or bottom edge;
// any other id is taken as height.
int32_t VZCPanel::MoveEdge(int32_t id, int32_t value) {
    VZCRect next = m_Rect;
    switch (id) {
    case kPropLeft: next.Set(Clamp16(value), m_Rect.m_Top, Clamp16(int64_t{value} + m_Rect.Width()), m_Rect.m_Bottom); break;
    case kPropTop: next.Set(m_Rect.m_Left, Clamp16(value), m_Rect.m_Right, Clamp16(int64_t{value} + m_Rect.Height())); break;
    case kPropWidth: next.m_Right = Clamp16(int64_t{m_Rect.m_Left} + value); break;
    default: next.m_Bottom = Clamp16(int64_t{m_Rect.m_Top} + value); break;
    }
    int32_t current = 0;
    GetIntProperty(id, &current);
    // A value equal to the current one is accepted without a repaint.
    if (current == value)
        return kPropertyOk;
    // Bounded by the window's client area (by the panel itself without a window).
    VZCRect bounds = m_Rect;
    if (m_Window != nullptr && m_Window->GetHwnd() != nullptr) {
        RECT client{};
        GetClientRect(m_Window->GetHwnd(), &client);
        bounds = VZCRect(client);
    }
    // The unclamped edge is compared, so a move that clamping would hide is still refused: with a
    // 640-wide client, left 600 and width 100 give 700 and the answer is an invalid coordinate.
    const int64_t right = id == kPropLeft ? int64_t{value} + m_Rect.Width() : next.m_Right;
    const int64_t bottom = id == kPropTop ? int64_t{value} + m_Rect.Height() : next.m_Bottom;
    if (value < 0 || right > bounds.m_Right || bottom > bounds.m_Bottom || next.m_Left < bounds.m_Left ||
        next.m_Top < bounds.m_Top)
        return kPropertyInvalidCoordinate;
    // The window repaints old and new rectangles together, so the area the panel leaves is drawn
    // too.
    VZCRect both = m_Rect;
    both.UnionWith(next);
    m_Rect = next;
    if (m_Window != nullptr)
        m_Window->PaintInto(nullptr, both, 1);
    return kPropertyOk;
}

int32_t VZCPanel::SetIntProperty(int32_t id, int32_t value) {
    switch (id) {
    case kPropLeft:
    case kPropTop:
    case kPropWidth:
    case kPropHeight:
        return MoveEdge(id, value);
    case kPropScrollWidth:
        // Scrolling sets the offset (clamped to 16 bits) and redraws the whole panel at once.
        SetScroll(VZCPoint(Clamp16(value), m_Scroll.m_Y));
        Render(nullptr, nullptr, 1);
        return kPropertyOk;
    case kPropScrollHeight:
        SetScroll(VZCPoint(m_Scroll.m_X, Clamp16(value)));
        Render(nullptr, nullptr, 1);
        return kPropertyOk;
    default:
        return VZCComponent::SetIntProperty(id, value);
    }
}

int32_t VZCPanel::GetBoolProperty(int32_t id, VZCBool* out) {
    if (id != kPropCloseIfClicked)
        return VZCComponent::GetBoolProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = m_CloseIfClicked;
    return kPropertyOk;
}

int32_t VZCPanel::SetBoolProperty(int32_t id, VZCBool value) {
    if (id != kPropCloseIfClicked)
        return VZCComponent::SetBoolProperty(id, value);
    // Only exactly 1 counts as true; any other value stores 0.
    m_CloseIfClicked = value == 1 ? 1 : 0;
    return kPropertyOk;
}

int32_t VZCPanel::GetStringProperty(int32_t id, VZCString* out) {
    if (id != kPropName)
        return VZCComponent::GetStringProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = "m_Name";
    return kPropertyOk;
}

int32_t VZCPanel::SetStringProperty(int32_t id, const char* text) {
    if (id != kPropName)
        return VZCComponent::SetStringProperty(id, text);
    // The name cannot be set while running.
    return kPropertyReadOnlyRunning;
}

int32_t VZCPanel::DescribeProperty(int32_t id, int32_t* nameId) {
    // Each row gives the property's type and the message id of its name; ids not in the table go
    // to the component.
    static const struct {
        int32_t id, name, type;
    } kRows[] = {
        {kPropLeft, 1300, kPropertyTypeInteger},        {kPropTop, 1301, kPropertyTypeInteger},
        {kPropWidth, 1302, kPropertyTypeInteger},       {kPropHeight, 1303, kPropertyTypeInteger},
        {kPropScrollWidth, 1305, kPropertyTypeInteger}, {kPropScrollHeight, 1306, kPropertyTypeInteger},
        {kPropCloseIfClicked, 1321, kPropertyTypeLogical}, {kPropName, 1322, kPropertyTypeString},
    };
    for (const auto& row : kRows)
        if (row.id == id) {
            if (nameId != nullptr)
                *nameId = row.name;
            return row.type;
        }
    return VZCComponent::DescribeProperty(id, nameId);
}
