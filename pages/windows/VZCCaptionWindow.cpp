#include "pages/windows/VZCCaptionWindow.h"

#include "graphics/ZoomBox.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "shell/WindowClasses.h"

#include <algorithm>

namespace {

VZCTemplateDefinition* TemplateOf(VZCPage* page) {
    VZCTitle* title = GetTitle();
    VZCTemplateSet* set = title != nullptr ? title->GetTemplateSet() : nullptr;
    return set != nullptr && page != nullptr ? set->FindTemplate(page->m_TemplateId) : nullptr;
}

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
    VZCTitle* title = GetTitle();
    const bool ownerLives = title != nullptr && m_Owner != nullptr && title->HasWindow(m_Owner);
    if (m_Held && ownerLives)
        m_Owner->ReleaseHold();
    if (ownerLives) {
        title->SetFocusWindow(m_Owner);
        if (m_Owner->GetHwnd() != nullptr)
            SetFocus(m_Owner->GetHwnd());
    }
    HWND hwnd = GetHwnd();
    if (hwnd != nullptr && IsWindow(hwnd)) {
        VZCTemplateSet* set = title != nullptr ? title->GetTemplateSet() : nullptr;
        if (title != nullptr && title->IsClosingWindows() && set != nullptr && set->m_CloseWithoutZoom)
            DestroyWindow(hwnd);
        else
            ZoomBox::ZoomOut(hwnd, m_ZoomIndex, &m_ZoomPoint);
    }
    SetHwnd(nullptr);
    if (ownerLives)
        title->SetActiveWindow(m_Owner);
}

int16_t VZCCaptionWindow::ShadowWidth() {
    VZCTemplateDefinition* definition = TemplateOf(GetPage());
    return definition != nullptr ? definition->m_ShadowWidth : 0;
}

VZCPoint VZCCaptionWindow::Layout(const VZCPoint& extent) {
    VZCPage* page = GetPage();
    VZCTemplateDefinition* definition = TemplateOf(page);
    VZCWindowObject* reference = m_Owner;
    VZCTitle* title = GetTitle();
    if ((reference == nullptr || reference->GetHwnd() == nullptr) && title != nullptr)
        reference = title->GetFirstWindow();
    HWND referenceHwnd = reference != nullptr ? reference->GetHwnd() : GetMainWindow();
    if (definition != nullptr && definition->m_HasPosition) {
        POINT origin{0, 0};
        ClientToScreen(GetMainWindow(), &origin);
        return VZCPoint(static_cast<int16_t>(origin.x + definition->m_PagePosition.m_X),
                        static_cast<int16_t>(origin.y + definition->m_PagePosition.m_Y));
    }
    RECT client{};
    GetClientRect(referenceHwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(referenceHwnd, &origin);
    const int32_t referenceCaption = reference != nullptr ? reference->GetCaptionHeight() : 0;
    int32_t left = origin.x;
    int32_t top = origin.y + referenceCaption;
    int32_t width = client.right;
    int32_t height = client.bottom - referenceCaption;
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
    }
    const VZCPoint position = page != nullptr ? page->m_Position : VZCPoint();
    return VZCPoint(static_cast<int16_t>(left + position.m_X), static_cast<int16_t>(top + position.m_Y));
}

VZCBool VZCCaptionWindow::Activate() {
    VZCTitle* title = GetTitle();
    if (title == nullptr)
        return 0;
    m_Owner = GetParent() != nullptr ? GetParent() : title->GetFirstWindow();
    if (m_Owner == this)
        m_Owner = nullptr;
    VZCPage* page = GetPage();
    VZCTemplateDefinition* definition = TemplateOf(page);
    if (definition != nullptr) {
        m_Option1 = definition->m_WindowOptions[0];
        m_HoldFlags[0] = definition->m_WindowOptions[1];
        m_HoldFlags[1] = definition->m_WindowOptions[2];
        if (definition->m_WindowOptions[3] != 0)
            m_HoldFlags[1] = 1;
    }
    if (!ShowPanels())
        return 0;
    if (definition != nullptr && definition->m_CaptionHeight != 0) {
        m_HasCaption = 1;
        m_CaptionHeight = definition->m_CaptionHeight;
        m_BoxWidth = std::max<int32_t>(m_CaptionHeight, 12);
    }
    if (definition != nullptr && definition->m_CaptionKind == 1)
        m_HasCaption = 1;
    if (m_Owner != nullptr && m_HoldFlags[0] == 0 && m_HoldFlags[1] == 0) {
        m_Owner->AddHold();
        m_Held = 1;
    }
    const VZCPoint extent = GetPageExtent();
    const VZCPoint at = Layout(extent);
    const int32_t shadow = ShadowWidth();
    m_ZoomIndex = page != nullptr ? page->m_OpenValue : 0;
    HWND parent = m_Owner != nullptr && m_Owner->GetHwnd() != nullptr ? m_Owner->GetHwnd() : GetMainWindow();
    HWND hwnd = ZoomBox::ZoomIn("", at.m_X, at.m_Y, extent.m_X + shadow, extent.m_Y + m_CaptionHeight + shadow,
                                parent, m_ZoomIndex, &m_ZoomPoint, static_cast<int32_t>(WS_POPUP));
    if (hwnd == nullptr)
        return 0;
    SetHwnd(hwnd);
    SetOwnsWindow(1);
    // The zoom showed the window before it was this object's: paint it anew.
    InvalidateRect(hwnd, nullptr, FALSE);
    title->SetActiveWindow(this);
    // The windows set aside come under this one, each in a window of its own.
    VZCWindowList& setAside = title->GetClosedWindowList();
    while (VZCWindowObject* kept = setAside.First()) {
        setAside.Remove(kept);
        if (kept == this || !title->HasWindow(kept))
            continue;
        if (VZCWindowObject* former = kept->GetParent(); former != nullptr && title->HasWindow(former))
            former->RemoveChild(kept);
        kept->SetParent(this);
        AppendChild(kept);
        if (auto* caption = dynamic_cast<VZCCaptionWindow*>(kept))
            caption->ReplaceWindow(this);
    }
    VZCWindowObject* previous = title->SetFocusWindow(this);
    if (previous != nullptr && previous != this && previous->GetHwnd() != nullptr) {
        RECT strip{0, 0, 32000, previous->GetCaptionHeight()};
        InvalidateRect(previous->GetHwnd(), &strip, FALSE);
    }
    SetFocus(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    return FinishOpening();
}

VZCBool VZCCaptionWindow::PaintWithContext(VZCCanvas* canvas) {
    const VZCBool painted = VZCWindowObject::PaintWithContext(canvas);
    return PaintCaption() && painted;
}

VZCBool VZCCaptionWindow::PaintCaption() {
    HWND hwnd = GetHwnd();
    if (!m_HasCaption || hwnd == nullptr)
        return 1;
    HDC dc = ::GetDC(hwnd);
    if (dc == nullptr)
        return 0;
    RECT client{};
    GetClientRect(hwnd, &client);
    VZCTitle* title = GetTitle();
    const bool active = title != nullptr && title->GetFocusWindow() == this && IsWindowEnabled(hwnd);
    const int32_t h = m_CaptionHeight;
    Fill(dc, m_BoxWidth - 1, 0, client.right - ShadowWidth(), h + 1,
         GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The close box: a frame, a light grey face and, when there is room, a bar.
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
    ::ReleaseDC(hwnd, dc);
    return 1;
}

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
    if (hwnd == nullptr)
        return 0;
    VZCTitle* title = GetTitle();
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
    ShowWindow(hwnd, SW_SHOWNA);
    InvalidateRect(hwnd, nullptr, FALSE);
    DestroyWindow(old);
    return 1;
}
