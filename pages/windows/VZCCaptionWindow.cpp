/*
 * Runs pop-up caption windows that zoom in over an owner window, are placed from their page
 * template, and draw a caption strip, a close box and a shadow copied from the windows beneath.
 * Create picks the owner, shows the panels, places the window through Layout and
 * PlacementReference, zooms it in and adopts the windows set aside. The destructor closes
 * dependent windows, and CloseOverOwner zooms the window out and hands focus back. OnMove keeps
 * following windows in step using the origins RememberPlaces stored. The owner's hold is taken
 * only when both hold flags from SetPage are zero, and it is released on close or moved by
 * ReplaceWindow.
 */
#include "pages/windows/VZCCaptionWindow.h"

#include "foundation/TitleGlobals.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCWindowCanvas.h"
#include "graphics/ZoomBox.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleWindows.h"
#include "shell/WindowClasses.h"

#include <algorithm>

namespace {

// A brush is made and deleted on each call; if it cannot be made, nothing is drawn and no error is
// reported. Right and bottom are exclusive, as FillRect treats them.
void Fill(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush == nullptr)
        return;
    RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

VZCCaptionWindow::~VZCCaptionWindow() {
    // The windows over this one of its own kind close with it, and so do
    // those that its first panel holds.
    if (VZCTemplateDefinition* definition = GetPageTemplate())
        CloseChildrenOfKind(definition->m_PageType.Value());
    // The first panel's child windows close only when that panel's owner window is this one; the
    // closed flag it reports back is not read.
    if (VZCPanel* first = GetPage() != nullptr ? GetPage()->m_Panels.First() : nullptr;
        first != nullptr && first->OwnerWindow() == this) {
        VZCBool closed = 0;
        first->CloseChildWindows(&closed, 1);
    }
    // Runs last, giving back the hold and focus and zooming out to the index and point Create
    // zoomed in from, so m_ZoomIndex and m_ZoomPoint must still hold those values.
    CloseOverOwner(this, m_Owner, m_Held, 1, m_ZoomIndex, &m_ZoomPoint);
}

// Works on the given window, not on this object. The owner is used only while the title still
// lists it, so an owner already gone is neither released, focused nor made active.
void VZCCaptionWindow::CloseOverOwner(VZCWindowObject* window, VZCWindowObject* owner, VZCBool held,
                                      VZCBool giveFocus, int32_t zoomIndex, VZCPoint* zoomPoint) {
    VZCTitleWindows* title = GetTitleWindows();
    const bool ownerLives = title != nullptr && owner != nullptr && title->HasWindow(owner);
    if (held && ownerLives)
        owner->ReleaseHold();
    if (giveFocus && ownerLives) {
        title->SetFocusWindow(owner);
        if (owner->GetHwnd() != nullptr)
            SetFocus(owner->GetHwnd());
    }
    // A handle already gone is skipped. While the title closes windows and the template set asks
    // for no zoom, the window is destroyed at once; otherwise ZoomOut closes it. The object's
    // handle is cleared in every case.
    HWND hwnd = window->GetHwnd();
    if (hwnd != nullptr && IsWindow(hwnd)) {
        VZCTemplateSet* set = GetTitleTemplateSet();
        if (title != nullptr && title->IsClosingWindows() && set != nullptr && set->m_CloseWithoutZoom)
            DestroyWindow(hwnd);
        else
            ZoomBox::ZoomOut(hwnd, zoomIndex, zoomPoint);
    }
    window->SetHwnd(nullptr);
    // The owner becomes the active window only after this window's handle is cleared.
    if (ownerLives)
        title->SetActiveWindow(owner);
}

// 0 without a template, which turns off shadow painting, the shadow band of the hit test and the
// extra size added at creation.
int16_t VZCCaptionWindow::ShadowWidth() {
    VZCTemplateDefinition* definition = GetPageTemplate();
    return definition != nullptr ? definition->m_ShadowWidth : 0;
}

// 0 without a template: no host search, no owner as reference, no host-panel placement and no
// following of the owner or the main window.
int32_t VZCCaptionWindow::PlacementFlags() {
    VZCTemplateDefinition* definition = GetPageTemplate();
    return definition != nullptr ? definition->m_PlacementFlags : 0;
}

// Without a template the fields keep their values. A nonzero option 4 forces the second hold flag
// on, so such a window never holds its owner.
VZCBool VZCCaptionWindow::SetPage() {
    if (VZCTemplateDefinition* definition = GetPageTemplate()) {
        const int16_t* options = definition->m_WindowOptions;
        m_Option1 = options[0];
        m_HoldFlags[0] = options[1];
        m_HoldFlags[1] = options[2];
        m_Option4 = options[3];
        if (m_Option4 != 0)
            m_HoldFlags[1] = 1;
        SetOption5(options[4]);
        SetOption6(options[5]);
    }
    return 1;
}

// Picks the window a page is placed against. With bit 0x1 and a host template, it is the first
// other window with a handle whose page uses that template. Otherwise, with bit 0x1 or 0x2, it is
// the owner while it lives and has a handle. Otherwise it is the title's first window. Answers
// null when there is no title.
VZCWindowObject* VZCCaptionWindow::PlacementReference() {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return nullptr;
    const int32_t flags = PlacementFlags();
    VZCTemplateDefinition* definition = GetPageTemplate();
    if ((flags & 0x1) != 0 && definition != nullptr && definition->m_HasHost) {
        VZCWindowList& windows = title->GetWindowList();
        for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window))
            if (window != this && window->GetHwnd() != nullptr && window->GetPage() != nullptr &&
                window->GetPage()->m_TemplateId == definition->m_HostTemplateId)
                return window;
    }
    if ((flags & 0x3) != 0 && m_Owner != nullptr && title->HasWindow(m_Owner) && m_Owner->GetHwnd() != nullptr)
        return m_Owner;
    return title->GetFirstWindow();
}

// Answers the screen point for the window's top-left. A template with a fixed position wins
// outright and skips everything else, the page's own position included. For example, a main client
// origin of (100, 50) and a template position of (20, 30) give (120, 80).
VZCPoint VZCCaptionWindow::Layout(const VZCPoint& extent) {
    VZCPage* page = GetPage();
    VZCTemplateDefinition* definition = GetPageTemplate();
    if (definition != nullptr && definition->m_HasPosition) {
        POINT origin{0, 0};
        ClientToScreen(GetMainWindow(), &origin);
        // The results are narrowed to int16_t, so screen coordinates must stay within that range.
        return VZCPoint(static_cast<int16_t>(origin.x + definition->m_PagePosition.m_X),
                        static_cast<int16_t>(origin.y + definition->m_PagePosition.m_Y));
    }
    VZCWindowObject* reference = PlacementReference();
    // Without a reference, or with one that has no handle, the main window's client area is the
    // frame.
    HWND referenceHwnd = reference != nullptr && reference->GetHwnd() != nullptr ? reference->GetHwnd() : GetMainWindow();
    RECT client{};
    GetClientRect(referenceHwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(referenceHwnd, &origin);
    // The reference's caption strip is cut from the top of the frame. A 400×300 client with an
    // 18-pixel caption gives a frame that starts 18 lower and is 282 high.
    const int32_t referenceCaption = reference != nullptr ? reference->GetCaptionHeight() : 0;
    int32_t left = origin.x;
    int32_t top = origin.y + referenceCaption;
    int32_t width = client.right;
    int32_t height = client.bottom - referenceCaption;
    // Within the host panel of the reference window's page.
    if ((PlacementFlags() & 0x100) != 0 && definition != nullptr && reference != nullptr &&
        reference->GetPage() != nullptr) {
        VZCTemplateSet* set = GetTitleTemplateSet();
        VZCPanelDefinition* host =
            set != nullptr ? set->FindPanelDefinition(reference->GetPage()->m_TemplateId, definition->m_HostPanelId, 0)
                           : nullptr;
        // Without a host definition the frame stays the reference's whole client area.
        if (host != nullptr) {
            left += host->m_Position.m_X;
            top += host->m_Position.m_Y;
            // A size the definition leaves at 0 is the live panel's.
            const VZCPanel* live = reference->FindPanel(definition->m_HostPanelId);
            // Example: a host size of (0, 120) with a live panel 200 wide gives width 200 and
            // height 120; with no live panel, a 0 stays 0.
            width = host->m_Size.m_X != 0 || live == nullptr ? host->m_Size.m_X : live->GetRect().Width();
            height = host->m_Size.m_Y != 0 || live == nullptr ? host->m_Size.m_Y : live->GetRect().Height();
        }
    }
    // Centring uses the frame as it stands after the host step, or the template's centring
    // rectangle offset within it. Integer division rounds odd differences toward zero. A 400×300
    // frame, a 200×100 extent and a 20 caption put the window 100 right and 90 down.
    if (definition != nullptr && (definition->m_Centred || definition->m_HasCentringRect)) {
        if (definition->m_HasCentringRect) {
            const VZCRect& r = definition->m_CentringRect;
            left += r.m_Left;
            top += r.m_Top;
            width = r.Width();
            height = r.Height();
        }
        const int32_t caption = m_HasCaption ? m_CaptionHeight : 0;
        left += (width - extent.m_X) / 2;
        top += (height - extent.m_Y - caption) / 2;
    } else if (const VZCPoint point = GetDefaultPlacement(); point.m_X != 0 || point.m_Y != 0) {
        left += point.m_X;
        top += point.m_Y;
    }
    // A page-opening action that placed the next page (OPENMENU beside its
    // item, a cascade of pop-up pages) puts an uncentred page there.
    if (VZCTitleWindows* placing = GetTitleWindows(); page != nullptr && placing != nullptr &&
                                        placing->GetPagePosition() != VZCPoint() && definition != nullptr &&
                                        !definition->m_Centred && !definition->m_HasCentringRect)
        page->m_Position = placing->GetPagePosition();
    // The page's own position, which may just have been set from the title's, is added last; for a
    // centred page it shifts the centred spot.
    const VZCPoint position = page != nullptr ? page->m_Position : VZCPoint();
    return VZCPoint(static_cast<int16_t>(left + position.m_X), static_cast<int16_t>(top + position.m_Y));
}

// FinishOpening runs only after creation succeeds, and it always gets the pop-up page type and 1,
// whatever this page's type.
VZCBool VZCCaptionWindow::Activate() { return Create() && FinishOpening(PageTypeIds::POPUP_PAGE.Value(), 1); }

VZCBool VZCCaptionWindow::Create() {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return 0;
    // The owner is the parent, or else the title's first window; a window never owns itself.
    m_Owner = GetParent() != nullptr ? GetParent() : title->GetFirstWindow();
    if (m_Owner == this)
        m_Owner = nullptr;
    VZCPage* page = GetPage();
    VZCTemplateDefinition* definition = GetPageTemplate();
    // Panels are shown before the caption and size are known. A failure here returns before any
    // hold is taken or any window is made.
    if (!ShowPanels())
        return 0;
    // A caption height in the template turns the caption on and makes the close box at least 12
    // wide. Caption kind 1 turns the caption on alone, keeping whatever m_CaptionHeight already
    // holds.
    if (definition != nullptr && definition->m_CaptionHeight != 0) {
        m_HasCaption = 1;
        m_CaptionHeight = definition->m_CaptionHeight;
        m_BoxWidth = std::max<int32_t>(m_CaptionHeight, 12);
    }
    if (definition != nullptr && definition->m_CaptionKind == 1)
        m_HasCaption = 1;
    // m_Held records the hold, so closing and ReplaceWindow release exactly what was taken.
    if (m_Owner != nullptr && m_HoldFlags[0] == 0 && m_HoldFlags[1] == 0) {
        m_Owner->AddHold();
        m_Held = 1;
    }
    const VZCPoint extent = GetPageExtent();
    const VZCPoint at = Layout(extent);
    const int32_t shadow = ShadowWidth();
    // Kept so the zoom out on close uses the same index.
    m_ZoomIndex = page != nullptr ? page->m_OpenValue : 0;
    HWND parent = m_Owner != nullptr && m_Owner->GetHwnd() != nullptr ? m_Owner->GetHwnd() : GetMainWindow();
    // The window covers the page plus the caption, plus the shadow on the right and bottom. A
    // 300×200 page with an 18 caption and a shadow of 4 gives 304×222.
    HWND hwnd = ZoomBox::ZoomIn("", at.m_X, at.m_Y, extent.m_X + shadow, extent.m_Y + m_CaptionHeight + shadow,
                                parent, m_ZoomIndex, &m_ZoomPoint, static_cast<int32_t>(WS_POPUP));
    if (hwnd == nullptr)
        return 0;
    // The zoom let messages through: the page may have been closed meanwhile.
    if (IsRemoved()) {
        DestroyWindow(hwnd);
        return 0;
    }
    SetHwnd(hwnd);
    SetOwnsWindow(1);
    // Stores the owner's client rectangle on screen and the main window's origin, which OnMove
    // compares against later.
    RememberPlaces();
    // The zoom showed the window before it was this object's: paint it anew.
    InvalidateRect(hwnd, nullptr, FALSE);
    title->SetActiveWindow(this);
    // The windows set aside come under this one, each in a window of its own.
    VZCWindowList& setAside = title->GetClosedWindowList();
    while (VZCWindowObject* kept = setAside.First()) {
        setAside.Remove(kept);
        // Each entry is taken off the list before the checks, so the loop ends even when entries
        // are skipped. This window itself and windows the title no longer has are dropped.
        if (kept == this || !title->HasWindow(kept))
            continue;
        if (VZCWindowObject* former = kept->GetParent(); former != nullptr && title->HasWindow(former))
            former->RemoveChild(kept);
        kept->SetParent(this);
        AppendChild(kept);
        // A caption window moves into a new native window parented here, and moves its hold to
        // this window if it held its former owner.
        if (auto* caption = dynamic_cast<VZCCaptionWindow*>(kept))
            caption->ReplaceWindow(this);
    }
    // The window that had focus gets its caption strip invalidated, with a width reaching any
    // right edge, so it redraws in the inactive colour.
    VZCWindowObject* previous = title->SetFocusWindow(this);
    if (previous != nullptr && previous != this && previous->GetHwnd() != nullptr) {
        RECT strip{0, 0, 32000, previous->GetCaptionHeight()};
        InvalidateRect(previous->GetHwnd(), &strip, FALSE);
    }
    SetFocus(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    return 1;
}

VZCBool VZCCaptionWindow::PaintWithContext(VZCCanvas* canvas) {
    HWND hwnd = GetHwnd();
    VZCRect update;
    bool hasUpdate = false;
    // The update area is read before the base paint runs: from the canvas bounds when painting
    // into a canvas, otherwise from the window's update region.
    if (canvas != nullptr) {
        canvas->GetBounds(update);
        hasUpdate = !update.IsEmpty();
    } else if (hwnd != nullptr) {
        RECT box{};
        hasUpdate = GetUpdateRect(hwnd, &box, FALSE) != 0;
        update = VZCRect(box);
    }
    const VZCBool painted = VZCWindowObject::PaintWithContext(canvas);
    const VZCBool caption = PaintCaption();
    // The shadow is repainted only when the caption paint succeeded and there was an area to
    // update.
    if (caption && hasUpdate && ShadowWidth() != 0)
        PaintShadow(&update);
    // A pending repaint pumps this window's messages. The window is raised to the top only if it
    // still exists after the pump.
    if (IsRepaintPending() && hwnd != nullptr) {
        if (VZCTitleWindows* title = GetTitleWindows())
            title->PumpWindowMessages(this);
        SetRepaintPending(0);
        if (IsWindow(hwnd))
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // Both the base paint and the caption must succeed; a window with no caption counts its
    // caption as painted.
    return caption && painted;
}

VZCBool VZCCaptionWindow::PaintCaption() {
    return PaintCaptionStrip(this, m_HasCaption, [this](HDC dc, const RECT& client, COLORREF colour) -> VZCBool {
        // The strip starts one pixel inside the close box's right edge, stops at the shadow, and
        // covers the caption height plus one row.
        Fill(dc, m_BoxWidth - 1, 0, client.right - ShadowWidth(), m_CaptionHeight + 1, colour);
        PaintCloseBox(dc, m_CaptionHeight);
        return 1;
    });
}

// Answers 1 without drawing when there is no caption or no handle, 0 only when no device context
// can be had, and otherwise what the painter answers. The active colour goes only to the title's
// focus window while it is enabled.
VZCBool VZCCaptionWindow::PaintCaptionStrip(VZCWindowObject* window, VZCBool hasCaption,
                                            const std::function<VZCBool(HDC, const RECT&, COLORREF)>& paint) {
    HWND hwnd = window->GetHwnd();
    if (!hasCaption || hwnd == nullptr)
        return 1;
    HDC dc = ::GetDC(hwnd);
    if (dc == nullptr)
        return 0;
    RECT client{};
    GetClientRect(hwnd, &client);
    VZCTitleWindows* title = GetTitleWindows();
    const bool active = title != nullptr && title->GetFocusWindow() == window && IsWindowEnabled(hwnd);
    const VZCBool painted = paint(dc, client, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    ::ReleaseDC(hwnd, dc);
    return painted;
}

// Draws a box from (1, 1) to (h + 4, h) with a one-pixel frame and a grey face. When h is over 4,
// three offset fills form a bar across it. For h = 18 the bar's top is 1 + 17 / 2 = 9.
void VZCCaptionWindow::PaintCloseBox(HDC dc, int32_t captionHeight) {
    const int32_t h = captionHeight;
    const RECT box{1, 1, h + 4, h};
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    Fill(dc, box.left - 1, box.top - 1, box.right, box.top, frame);
    Fill(dc, box.left - 1, box.top - 1, box.left, box.bottom + 1, frame);
    Fill(dc, box.right, box.top, box.right + 1, box.bottom, frame);
    Fill(dc, box.left, box.bottom, box.right, box.bottom + 1, frame);
    Fill(dc, box.left, box.top, box.right, box.bottom, GetNearestColor(dc, RGB(0xC0, 0xC0, 0xC0)));
    if (h > 4) {
        const int32_t barTop = box.top + (h - 1) / 2;
        const int32_t barLeft = box.left + 3, barRight = box.right - 1;
        Fill(dc, barLeft, barTop, barRight, barTop + 3, RGB(0x80, 0x80, 0x80));
        Fill(dc, barLeft - 1, barTop - 1, barRight - 1, barTop + 2, RGB(0, 0, 0));
        Fill(dc, barLeft, barTop, barRight - 2, barTop + 1, RGB(0xFF, 0xFF, 0xFF));
    }
}

// ---- the shadow ----

void VZCCaptionWindow::PaintShadow(const VZCRect* area) {
    HWND hwnd = GetHwnd();
    const int32_t w = ShadowWidth();
    if (hwnd == nullptr || w <= 0)
        return;
    // Example: a 304×222 client with a shadow of 4 gives a right strip at x 300–304 over the full
    // height and a bottom strip at y 218–222 from x 0 to 300.
    RECT client{};
    GetClientRect(hwnd, &client);
    // The corner belongs to the right strip only, so no pixel is dimmed twice.
    const VZCRect strips[2] = {
        VZCRect(static_cast<int16_t>(client.right - w), 0, static_cast<int16_t>(client.right),
                static_cast<int16_t>(client.bottom)),
        VZCRect(0, static_cast<int16_t>(client.bottom - w), static_cast<int16_t>(client.right - w),
                static_cast<int16_t>(client.bottom)),
    };
    // With a null area every non-empty strip paints; otherwise only the strips that meet it paint.
    for (const VZCRect& strip : strips)
        if (!strip.IsEmpty() && (area == nullptr || strip.Intersects(*area)))
            PaintStripFromBeneath(this, strip, 1);
}

// Builds the strip's pixels off screen, then blits them onto the strip in this window. The slate
// is deleted on every path once it has been made.
void VZCCaptionWindow::PaintStripFromBeneath(VZCWindowObject* self, const VZCRect& strip, VZCBool dim) {
    HWND hwnd = self->GetHwnd();
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    VZCRect screen = strip;
    screen.Offset(origin.x, origin.y);
    const int16_t width = static_cast<int16_t>(strip.Width()), height = static_cast<int16_t>(strip.Height());
    VZCOffscreenCanvas* slate = VZCOffscreenCanvas::Create(width, height, 0);
    // A slate that cannot be made, or is not valid, leaves the strip unpainted.
    if (slate == nullptr)
        return;
    if (!slate->IsValid()) {
        delete slate;
        return;
    }
    // The slate takes the current palette, and its old palette is put back before the slate is
    // deleted.
    HPALETTE oldPalette = slate->SwapPalette(GetCurrentPalette(), 0);
    const VZCRect bounds(0, 0, width, height);
    VZCRect inside = screen;
    inside.Intersect(GetMainClientScreenRect());
    // Only a strip lying wholly inside the main client area on screen is copied from the windows
    // beneath. A strip partly outside gets a flat fill and frame in the system shadow colour
    // instead.
    if (inside == screen) {
        // The windows beneath, bottom first, paint their part of the strip.
        VZCWindowList& windows = title->GetWindowList();
        // The list is walked only up to this window. Child windows, hidden windows and this
        // window's own handle are skipped.
        for (VZCWindowObject* window = windows.First(); window != nullptr && window != self;
             window = windows.Next(window)) {
            HWND below = window->GetHwnd();
            if (below == nullptr || below == hwnd || window->IsChildWindow() != 0 || !IsWindowVisible(below))
                continue;
            POINT at{0, 0};
            ClientToScreen(below, &at);
            RECT belowClient{};
            GetClientRect(below, &belowClient);
            VZCRect area = screen;
            area.Offset(-at.x, -at.y);
            area.Intersect(VZCRect(belowClient));
            if (area.IsEmpty())
                continue;
            // The strip's top-left in the page coordinates of the window below.
            slate->ResetOrigin();
            slate->Offset(static_cast<int16_t>(screen.m_Left - at.x),
                          static_cast<int16_t>(screen.m_Top - at.y - window->GetCaptionHeight()));
            // Example: a strip at screen (300, 100) over a window whose client origin is (50, 40)
            // and whose caption is 18 puts the slate's offset at (250, 42). Each window paints
            // only its own client part of the strip.
            window->PaintInto(slate, area, 0);
        }
        slate->ResetOrigin();
        // The colours are remapped through the title's shadow table. When dimming is off or there
        // is no table, the copy stays as painted.
        if (const uint16_t* table = dim ? GetTitleShadowTable() : nullptr)
            slate->RemapColors(bounds, table);
    } else {
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const VZCColor colour(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
        slate->FillRect(VZCRect(0, 0, static_cast<int16_t>(width + 1), static_cast<int16_t>(height + 1)), colour);
        slate->FrameRect(bounds, colour);
    }
    {
        // The window canvas lives only for this block, and its palette is restored before the
        // block ends.
        VZCWindowCanvas canvas(hwnd);
        HPALETTE previous = canvas.SwapPalette(GetCurrentPalette(), 0);
        canvas.Blit(slate, &bounds, &strip, 0);
        canvas.SwapPalette(previous, 0);
    }
    slate->SwapPalette(oldPalette, 0);
    delete slate;
}

// ---- moving ----

void VZCCaptionWindow::RememberPlaces() {
    // Rect() gets the owner's client rectangle in screen coordinates, but only while the owner
    // lives and has a handle; otherwise the old value stays. m_MainOrigin becomes the main client
    // origin on screen, or (0, 0) when there is no main window.
    VZCTitleWindows* title = GetTitleWindows();
    if (title != nullptr && title->HasWindow(m_Owner) && m_Owner->GetHwnd() != nullptr) {
        HWND owner = m_Owner->GetHwnd();
        RECT client{};
        GetClientRect(owner, &client);
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        VZCRect rect(client);
        rect.Offset(origin.x, origin.y);
        Rect() = rect;
    }
    POINT mainOrigin{0, 0};
    if (GetMainWindow() != nullptr)
        ClientToScreen(GetMainWindow(), &mainOrigin);
    m_MainOrigin = VZCPoint(static_cast<int16_t>(mainOrigin.x), static_cast<int16_t>(mainOrigin.y));
}

// Moves the window by a screen delta and does nothing without a handle or with a zero delta. For a
// child-style window, the new top-left is converted to parent client coordinates, since
// SetWindowPos takes those for child windows.
void VZCCaptionWindow::MoveBy(int32_t dx, int32_t dy) {
    HWND hwnd = GetHwnd();
    if (hwnd == nullptr || (dx == 0 && dy == 0))
        return;
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    POINT topLeft{rect.left + dx, rect.top + dy};
    if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        if (HWND parent = ::GetParent(hwnd))
            ScreenToClient(parent, &topLeft);
    SetWindowPos(hwnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// moved is the window that moved. The answer is 1 on every path.
VZCBool VZCCaptionWindow::OnMove(HWND moved) {
    HWND hwnd = GetHwnd();
    VZCTitleWindows* title = GetTitleWindows();
    if (hwnd == nullptr || moved == nullptr || title == nullptr || !IsWindow(hwnd))
        return 1;
    const int32_t flags = PlacementFlags();
    if (moved != hwnd) {
        // With bit 0x2000 this window follows the main window by the change in the main window's
        // origin. A move from (100, 50) to (130, 40) moves this window by (30, -10).
        if (moved == GetMainWindow() && (flags & 0x2000) != 0) {
            POINT mainOrigin{0, 0};
            ClientToScreen(moved, &mainOrigin);
            MoveBy(mainOrigin.x - m_MainOrigin.m_X, mainOrigin.y - m_MainOrigin.m_Y);
        } else if (m_Owner != nullptr && title->HasWindow(m_Owner) && moved == m_Owner->GetHwnd() &&
                   (flags & 0x1000) != 0) {
            // With bit 0x1000 it follows its owner by the owner's new client origin less the one
            // stored in Rect().
            POINT owner{0, 0};
            ClientToScreen(moved, &owner);
            MoveBy(owner.x - Rect().m_Left, owner.y - Rect().m_Top);
        }
        // What this window follows is where it is now, moved or not.
        RememberPlaces();
        return 1;
    }
    // Dragged or put elsewhere: the windows it owns that follow it come along.
    for (VZCWindowObject* child = FirstChild(); child != nullptr; child = NextChild(child))
        if (title->HasWindow(child) && child->GetHwnd() != nullptr && child->GetHwnd() != hwnd)
            child->OnMove(hwnd);
    // The places are stored after the children have moved. The shadow is then repainted over what
    // now lies beneath, and focus goes back to the title's focus window.
    RememberPlaces();
    if (ShadowWidth() != 0)
        PaintShadow(nullptr);
    if (VZCWindowObject* focus = title->GetFocusWindow())
        if (focus->GetHwnd() != nullptr)
            SetFocus(focus->GetHwnd());
    return 1;
}

// ---- windows on the screen ----

void VZCCaptionWindow::UpdateWindowsBelow(HWND window, const VZCRect& screenRect) {
    // Walks the windows below the given one in Z order and repaints at once each visible one whose
    // window rectangle touches the screen rectangle. Edges that only meet count as touching.
    if (window == nullptr)
        return;
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT)) {
        if (!IsWindowVisible(below))
            continue;
        RECT rect{};
        GetWindowRect(below, &rect);
        if (rect.left <= screenRect.m_Right && rect.right >= screenRect.m_Left && rect.top <= screenRect.m_Bottom &&
            rect.bottom >= screenRect.m_Top)
            UpdateWindow(below);
    }
}

// Keeps the top-left and changes the size by (dw, dh). It answers 0 for a missing handle, or when
// the width or height would not be above zero. For example, 200×100 with dh = -100 gives height 0,
// and the window stays as it is.
VZCBool VZCCaptionWindow::ResizeWindowBy(HWND window, int32_t dw, int32_t dh, VZCBool repaint) {
    if (window == nullptr || !IsWindow(window))
        return 0;
    RECT rect{};
    GetWindowRect(window, &rect);
    const int32_t width = rect.right - rect.left + dw, height = rect.bottom - rect.top + dh;
    if (width <= 0 || height <= 0)
        return 0;
    POINT topLeft{rect.left, rect.top};
    if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0)
        if (HWND parent = ::GetParent(window))
            ScreenToClient(parent, &topLeft);
    return MoveWindow(window, topLeft.x, topLeft.y, width, height, repaint ? TRUE : FALSE) ? 1 : 0;
}

// Without a handle the rectangle stays empty. QueryClose is asked only for a point in the shadow
// band, and its agreement answers 3. With no caption, or left of the window, the answer is 1. In
// the caption row it is 3 within the close box width and 2 beyond it; for a left edge of 100 and a
// box width of 18, x = 110 gives 3 and x = 130 gives 2.
LRESULT VZCCaptionWindow::HitTestFrame(const VZCPoint& screenPoint) {
    HWND hwnd = GetHwnd();
    RECT rect{};
    if (hwnd != nullptr)
        GetWindowRect(hwnd, &rect);
    const int32_t x = screenPoint.m_X, y = screenPoint.m_Y;
    const int32_t shadow = ShadowWidth();
    const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    if (shadow != 0 && inside && (x >= rect.right - shadow || y >= rect.bottom - shadow) && QueryClose())
        return 3;
    if (!m_HasCaption || x < rect.left)
        return 1;
    if (y >= rect.top && y < rect.top + m_CaptionHeight)
        return x < rect.left + m_BoxWidth ? 3 : 2;
    return 1;
}

// Swaps the native window for a new pop-up with the same screen rectangle, parented to the new
// parent's window or else the main window. The old window is destroyed last, after the new one is
// shown.
VZCBool VZCCaptionWindow::ReplaceWindow(VZCWindowObject* newParent) {
    HWND old = GetHwnd();
    if (old == nullptr || !IsWindow(old))
        return 0;
    RECT rect{};
    GetWindowRect(old, &rect);
    VZCWindowParams params;
    params.m_Caption.Assign("");
    params.m_X = rect.left;
    params.m_Y = rect.top;
    params.m_Width = rect.right - rect.left;
    params.m_Height = rect.bottom - rect.top;
    params.m_Style = static_cast<int32_t>(WS_POPUP);
    params.m_Parent = newParent != nullptr && newParent->GetHwnd() != nullptr ? newParent->GetHwnd() : GetMainWindow();
    HWND hwnd = CreateObjectWindow("VZOrvik", params);
    // If the new window cannot be made, the old one stays and nothing changes.
    if (hwnd == nullptr)
        return 0;
    VZCTitleWindows* title = GetTitleWindows();
    // A null newParent, this window or the current owner leaves the owner as it is. Otherwise the
    // hold moves only if one was held.
    if (newParent != nullptr && newParent != this && newParent != m_Owner) {
        if (m_Held) {
            if (title != nullptr && m_Owner != nullptr && title->HasWindow(m_Owner))
                m_Owner->ReleaseHold();
            newParent->AddHold();
        }
        m_Owner = newParent;
    }
    SetHwnd(hwnd);
    SetOwnsWindow(1);
    // Following the owner goes from where the new owner is now.
    RememberPlaces();
    // Shown without being activated, then invalidated in full so it paints anew.
    ShowWindow(hwnd, SW_SHOWNA);
    InvalidateRect(hwnd, nullptr, FALSE);
    DestroyWindow(old);
    return 1;
}
