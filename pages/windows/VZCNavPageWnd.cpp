/*
 * Places a navigation page's pop-up window, opens and closes it through the zoom box, and paints
 * its caption strip and dithered shadow. SetPage must run before Activate: it picks the host and
 * keeps the template options that Activate reads to decide on focus and on holding the host.
 * Activate calls ShowPanels, then Layout for the screen position, then ZoomIn, and stores the zoom
 * index and point that the destructor hands back to CloseOverOwner. PaintWithContext, OnMove and
 * HitTestFrame all take the shadow width from the page template, so a width of 0 turns the shadow
 * off everywhere.
 */
#include "pages/windows/VZCNavPageWnd.h"

#include "foundation/TitleGlobals.h"
#include "graphics/ZoomBox.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "pages/windows/VZCCaptionWindow.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleWindows.h"
#include "shell/WindowClasses.h"

namespace {

// The shadow's checkerboards (8 by 8, one bit a pixel, rows padded to 16
// bits): the first has a white top-left pixel, the second a black one.
constexpr uint8_t kShadowRows[2][16] = {
    {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0},
    {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0},
};
// Pattern AND destination.
constexpr DWORD kPatternAnd = 0x00A000C9;

// Edges are inclusive, so rectangles that only touch still meet: a strip with right edge 200 meets
// an update area whose left edge is 200.
bool Meets(const VZCRect& a, const VZCRect& b) {
    return a.m_Left <= b.m_Right && a.m_Right >= b.m_Left && a.m_Top <= b.m_Bottom && a.m_Bottom >= b.m_Top;
}

// Saturates rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value); }

} // namespace

// Without a template the width is 0, which disables shadow painting and shadow hit-testing.
int16_t VZCNavPageWndBase::ShadowWidth() {
    VZCTemplateDefinition* definition = GetPageTemplate();
    return definition != nullptr ? definition->m_ShadowWidth : 0;
}

// Options are read by 0-based index, so the fourth is skipped. Always answers 1, even without a
// template.
VZCBool VZCNavPageWndBase::SetPage() {
    VZCTitleWindows* title = GetTitleWindows();
    m_Host = title != nullptr ? title->GetActiveWindow() : nullptr;
    if (VZCTemplateDefinition* definition = GetPageTemplate()) {
        m_NoActivate = definition->m_WindowOptions[0];
        m_HoldFlags[0] = definition->m_WindowOptions[1];
        m_HoldFlags[1] = definition->m_WindowOptions[2];
        SetOption5(definition->m_WindowOptions[4]);
    }
    return 1;
}

// The base call still copies the options; only its choice of host is replaced.
VZCBool VZCNavPageWnd::SetPage() {
    VZCNavPageWndBase::SetPage();
    VZCTitleWindows* title = GetTitleWindows();
    m_Host = title != nullptr ? title->GetFocusWindow() : nullptr;
    return 1;
}

VZCPoint VZCNavPageWndBase::Layout(const VZCPoint& size) {
    VZCTitleWindows* title = GetTitleWindows();
    VZCPage* page = GetPage();
    VZCTemplateDefinition* definition = GetPageTemplate();
    VZCTemplateSet* set = GetTitleTemplateSet();
    if (page == nullptr || definition == nullptr || title == nullptr)
        return VZCPoint();
    // The first position seen is kept, and every later layout starts again from it. Otherwise the
    // caption shift below would add up on each call.
    if (!m_HasPagePosition) {
        m_PagePosition = page->m_Position;
        m_HasPagePosition = 1;
    }
    page->m_Position = m_PagePosition;
    // A host that is no longer registered, or that has no window, counts as no host.
    VZCWindowObject* host = m_Host != nullptr && title->HasWindow(m_Host) && m_Host->GetHwnd() != nullptr ? m_Host : nullptr;
    const VZCRect o = GetMainClientScreenRect();
    VZCPoint a;
    if (definition->m_HasHost && set != nullptr)
        if (VZCPanelDefinition* panel = set->FindPanelDefinition(definition->m_HostTemplateId, definition->m_HostPanelId, 1))
            a = panel->m_Position;
    // Without a title position, the page moves down by the title's caption height.
    if (title->GetPagePosition() != VZCPoint())
        page->m_Position = title->GetPagePosition();
    else
        page->m_Position.m_Y = Clamp16(page->m_Position.m_Y + title->GetCaptionHeight());
    if (definition->m_Centred || definition->m_CentreInNavigation || definition->m_HasCentringRect) {
        // Without a host the main window's client area is the reference.
        VZCRect reference = o;
        // The host's client area, turned into screen coordinates.
        if (host != nullptr) {
            RECT client{};
            GetClientRect(host->GetHwnd(), &client);
            POINT origin{0, 0};
            ClientToScreen(host->GetHwnd(), &origin);
            reference = VZCRect(Clamp16(origin.x), Clamp16(origin.y), Clamp16(origin.x + client.right),
                                Clamp16(origin.y + client.bottom));
        }
        // The centring rectangle is relative to the reference's top-left corner.
        if (definition->m_HasCentringRect) {
            const VZCRect& r = definition->m_CentringRect;
            reference = VZCRect(Clamp16(reference.m_Left + r.m_Left), Clamp16(reference.m_Top + r.m_Top),
                                Clamp16(reference.m_Left + r.m_Right), Clamp16(reference.m_Top + r.m_Bottom));
        }
        VZCPanel* hostPanel = nullptr;
        // Centring on a host panel applies only when neither centring in the navigation nor a
        // centring rectangle was asked for.
        if (definition->m_HasHost && !definition->m_CentreInNavigation && !definition->m_HasCentringRect &&
            host != nullptr && host->GetPage() != nullptr && set != nullptr) {
            if (VZCPanelDefinition* panel =
                    set->FindPanelDefinition(host->GetPage()->m_TemplateId, definition->m_HostPanelId, 1))
                a = panel->m_Position;
            const int32_t hostCaption = host->GetCaptionHeight();
            hostPanel = host->PanelAtPoint(VZCPoint(Clamp16(a.m_X + 1), Clamp16(a.m_Y + 1 + hostCaption)), 0);
        }
        int32_t x = 0, y = 0;
        if (hostPanel != nullptr) {
            const VZCRect panel = hostPanel->GetRect();
            // Example: reference left 100, panel offset 20, panel width 200, content width 120
            // gives x = 100 + 20 + 40 = 160.
            x = reference.m_Left + a.m_X + (panel.Width() - size.m_X) / 2;
            y = reference.m_Top + a.m_Y + (panel.Height() - size.m_Y) / 2;
        } else {
            // No panel at the host's place: the page centres on the reference.
            x = reference.m_Left + (reference.Width() - size.m_X) / 2;
            y = reference.m_Top + (reference.Height() - size.m_Y) / 2;
        }
        // x and y are already absolute, so the offset is cleared before it can be added a second
        // time.
        a = VZCPoint();
        page->m_Position = VZCPoint(Clamp16(x - o.m_Left), Clamp16(y - o.m_Top));
    }
    // A fixed position in the template overrides both the title position and any centring.
    if (definition->m_HasPosition)
        page->m_Position = definition->m_PagePosition;
    // The window's own caption height is taken off so that the content, not the caption, lands at
    // the page position. Example: client top 30, position y 50 and caption 8 put the window at 72
    // and the content at 80.
    return VZCPoint(Clamp16(o.m_Left + a.m_X + page->m_Position.m_X),
                    Clamp16(o.m_Top + a.m_Y - GetCaptionHeight() + page->m_Position.m_Y));
}

VZCBool VZCNavPageWndBase::Activate() {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr || !ShowPanels())
        return 0;
    VZCTemplateDefinition* definition = GetPageTemplate();
    // This must come before Layout and the window height, both of which read GetCaptionHeight.
    if (definition != nullptr && definition->m_CaptionKind == 1)
        m_HasCaption = 1;
    const VZCPoint size = GetPageExtent();
    const VZCPoint at = Layout(size);
    const int32_t shadow = ShadowWidth();
    VZCPage* page = GetPage();
    m_ZoomIndex = page != nullptr ? page->m_OpenValue : 0;
    VZCWindowObject* active = title->GetActiveWindow();
    HWND parent = active != nullptr && active != this && active->GetHwnd() != nullptr ? active->GetHwnd() : GetMainWindow();
    // The window covers the caption, the content and the shadow. The parent is the active window
    // unless that is this window or has no HWND, in which case it is the main window.
    HWND hwnd = ZoomBox::ZoomIn("", at.m_X, at.m_Y, size.m_X + shadow, GetCaptionHeight() + size.m_Y + shadow, parent,
                                m_ZoomIndex, &m_ZoomPoint, static_cast<int32_t>(WS_POPUP));
    if (hwnd == nullptr)
        return 0;
    // The zoom let messages through: the page may have been closed meanwhile.
    if (IsRemoved()) {
        DestroyWindow(hwnd);
        return 0;
    }
    SetHwnd(hwnd);
    SetOwnsWindow(1);
    InvalidateRect(hwnd, nullptr, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    // Becomes the active window whether or not it may take the focus.
    title->SetActiveWindow(this);
    if (MayActivate()) {
        VZCWindowObject* previous = title->SetFocusWindow(this);
        // The caption strip of the window that had the focus is invalidated so that it repaints.
        if (previous != nullptr && previous != this && title->HasWindow(previous) && previous->GetHwnd() != nullptr)
            if (const int32_t h = previous->GetCaptionHeight(); h != 0) {
                RECT strip{0, 0, 32000, h - 1};
                InvalidateRect(previous->GetHwnd(), &strip, FALSE);
            }
        SetFocus(hwnd);
    }
    // The host is held only when both hold options are 0. m_Held records this so that the
    // destructor releases exactly what was taken.
    if (m_HoldFlags[0] == 0 && m_HoldFlags[1] == 0 && m_Host != nullptr && title->HasWindow(m_Host)) {
        m_Host->AddHold();
        m_Held = 1;
    }
    UpdateWindow(hwnd);
    return FinishOpening(PageTypeIds::POPUP_PAGE.Value(), 1);
}

VZCNavPageWndBase::~VZCNavPageWndBase() {
    VZCTitleWindows* title = GetTitleWindows();
    HWND hwnd = GetHwnd();
    if (title != nullptr && hwnd != nullptr) {
        // The windows over this one go with it.
        for (VZCWindowObject* window : title->GetWindowList().Snapshot())
            if (window != this && title->HasWindow(window) && window->GetHwnd() != nullptr &&
                IsChild(hwnd, window->GetHwnd()))
                title->GetWindowList().Remove(window);
        // The closing state is ended only if this call began it, so nested closes leave the outer
        // one running.
        const VZCBool wasClosing = title->IsClosingWindows();
        title->BeginClosingWindows();
        if (VZCPanel* first = GetPage() != nullptr ? GetPage()->m_Panels.First() : nullptr;
            first != nullptr && first->OwnerWindow() == this) {
            VZCBool closed = 0;
            first->CloseChildWindows(&closed, 1);
        }
        if (!wasClosing)
            title->EndClosingWindows();
    }
    // This runs even without a title or window, so the host's hold and the zoom are always handed
    // back.
    VZCCaptionWindow::CloseOverOwner(this, m_Host, m_Held, MayActivate(), m_ZoomIndex, &m_ZoomPoint);
}

VZCBool VZCNavPageWndBase::PaintWithContext(VZCCanvas* canvas) {
    HWND hwnd = GetHwnd();
    RECT box{};
    // The update area is read before the panels paint, so the shadow test below uses the area that
    // was first asked for.
    const bool hasUpdate = hwnd != nullptr && GetUpdateRect(hwnd, &box, FALSE) != 0;
    const VZCRect update(box);
    if (!VZCWindowObject::PaintWithContext(canvas))
        return 0;
    VZCBool answer = PaintCaption();
    if (!answer)
        return 0;
    const int32_t w = ShadowWidth();
    if (hasUpdate && w != 0 && hwnd != nullptr) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const VZCRect right(Clamp16(client.right - w), 0, Clamp16(client.right), Clamp16(client.bottom));
        const VZCRect bottom(0, Clamp16(client.bottom - w), Clamp16(client.right), Clamp16(client.bottom));
        // Bit 1 is the right strip and bit 2 the bottom one. With a 200×150 client and w = 4,
        // these are x 196–200 and y 146–150.
        const int32_t strips = (Meets(right, update) ? 1 : 0) | (Meets(bottom, update) ? 2 : 0);
        if (strips != 0)
            answer = PaintShadow(strips);
    }
    // A waiting refresh pumps this window's messages and then brings it to the top of the z-order,
    // if it still exists.
    if (IsRepaintPending() && hwnd != nullptr) {
        SetRepaintPending(0);
        if (VZCTitleWindows* title = GetTitleWindows())
            title->PumpWindowMessages(this);
        if (IsWindow(hwnd))
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return answer;
}

VZCBool VZCNavPageWndBase::PaintCaption() {
    return VZCCaptionWindow::PaintCaptionStrip(this, m_HasCaption,
                                               [this](HDC dc, const RECT& client, COLORREF colour) -> VZCBool {
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ old = brush != nullptr ? SelectObject(dc, brush) : nullptr;
        // The strip is outlined in the DC's pen; the close box, not pressed.
        const BOOL drawn = Rectangle(dc, 11, 0, client.right - ShadowWidth(), kCaption + 1);
        if (drawn)
            VZCCaptionWindow::PaintCloseBox(dc, kCaption);
        // The old brush is selected back before the new one is deleted, since a GDI object must
        // not be deleted while it is selected.
        if (old != nullptr)
            SelectObject(dc, old);
        if (brush != nullptr)
            DeleteObject(brush);
        return drawn ? 1 : 0;
    });
}

VZCBool VZCNavPageWndBase::PaintShadow(int32_t strips) {
    HWND hwnd = GetHwnd();
    const int32_t w = ShadowWidth();
    if (hwnd == nullptr || w <= 0 || (strips & 3) == 0)
        return 1;
    RECT window{};
    GetWindowRect(hwnd, &window);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int32_t x = client.right - w, y = client.bottom - w;
    // What lies beneath shows through the strips first.
    if ((strips & 1) != 0)
        VZCCaptionWindow::PaintStripFromBeneath(this, VZCRect(Clamp16(x), 0, Clamp16(client.right), Clamp16(client.bottom)), 0);
    if ((strips & 2) != 0)
        VZCCaptionWindow::PaintStripFromBeneath(this, VZCRect(0, Clamp16(y), Clamp16(x), Clamp16(client.bottom)), 0);
    // The phase follows the parity of the window's screen position, so the dots stay aligned with
    // screen pixels as the window moves.
    const int phase = ((window.left ^ window.top) & 1) == 0 ? 0 : 1;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kShadowRows[phase]);
    HBRUSH brush = pattern != nullptr ? CreatePatternBrush(pattern) : nullptr;
    HDC dc = ::GetDC(hwnd);
    if (dc != nullptr && brush != nullptr) {
        HGDIOBJ old = SelectObject(dc, brush);
        if ((strips & 1) != 0)
            PatBlt(dc, x, w, w, y, kPatternAnd);
        if ((strips & 2) != 0)
            PatBlt(dc, w, y, x, w, kPatternAnd);
        SelectObject(dc, old);
    }
    if (dc != nullptr)
        ::ReleaseDC(hwnd, dc);
    // The brush is freed before the bitmap it was made from.
    if (brush != nullptr)
        DeleteObject(brush);
    if (pattern != nullptr)
        DeleteObject(pattern);
    return 1;
}

VZCBool VZCNavPageWndBase::OnMove(HWND moved) {
    HWND hwnd = GetHwnd();
    // Moves of other windows are ignored.
    if (hwnd == nullptr || moved != hwnd)
        return 1;
    // Both strips are repainted because what lies beneath has changed.
    if (ShadowWidth() != 0)
        PaintShadow(3);
    VZCTitleWindows* title = GetTitleWindows();
    if (VZCWindowObject* focus = title != nullptr ? title->GetFocusWindow() : nullptr)
        if (focus->GetHwnd() != nullptr)
            SetFocus(focus->GetHwnd());
    return 1;
}

LRESULT VZCNavPageWndBase::HitTestFrame(const VZCPoint& screenPoint) {
    HWND hwnd = GetHwnd();
    RECT r{};
    if (hwnd != nullptr)
        GetWindowRect(hwnd, &r);
    const int32_t x = screenPoint.m_X, y = screenPoint.m_Y;
    const int32_t w = ShadowWidth();
    // The shadow is tested first, so it wins over the caption. With right 300, bottom 200 and w =
    // 4, the point (298,50) answers 3.
    if (w != 0 && x <= r.right && y <= r.bottom && (x >= r.right - w || y >= r.bottom - w))
        return 3;
    if (m_HasCaption && x >= r.left && y >= r.top && y <= r.top + kCaption)
        return x < r.left + 12 ? 3 : 2;
    return 1;
}
