/*
 * Keeps a child page in a WS_CHILD window inside the window that was active when the page opened.
 * Activate remembers that window as the parent, shows the panels, and checks again that the parent
 * still exists. It then takes its position from Layout and creates the window. The destructor
 * gives activity back to the parent, but only while the title still lists it.
 */
#include "pages/windows/VZCChildPageWnd.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleWindows.h"
#include "shell/WindowClasses.h"

VZCChildPageWnd::~VZCChildPageWnd() {
    if (GetHwnd() != nullptr && IsWindow(GetHwnd()))
        DestroyWindow(GetHwnd());
    SetHwnd(nullptr);
    VZCTitleWindows* title = GetTitleWindows();
    // The parent may have closed before this window did. It is made active again only while the
    // title still holds it.
    if (title != nullptr && m_ParentWindow != nullptr && title->HasWindow(m_ParentWindow))
        title->SetActiveWindow(m_ParentWindow);
}

VZCBool VZCChildPageWnd::SetPage() {
    if (VZCTemplateDefinition* definition = GetPageTemplate())
        SetOption5(definition->m_WindowOptions[4]);
    return 1;
}

VZCPoint VZCChildPageWnd::Layout() {
    VZCPoint position;
    VZCPage* page = GetPage();
    VZCTemplateSet* set = GetTitleTemplateSet();
    VZCTemplateDefinition* definition = GetPageTemplate();
    if (definition == nullptr || set == nullptr)
        return position;
    if (definition->m_HasHost) {
        VZCPanelDefinition* host = set->FindPanelDefinition(definition->m_HostTemplateId, definition->m_HostPanelId, 0);
        if (host != nullptr)
            position = host->m_Position;
    }
    if (definition->m_HasPosition) {
        const int32_t caption = m_ParentWindow != nullptr ? m_ParentWindow->GetCaptionHeight() : 0;
        // The parent's caption height is added before the value is narrowed to 16 bits. For
        // example, a template y of 10 under a parent caption of 19 puts the page at y 29.
        page->m_Position = VZCPoint(definition->m_PagePosition.m_X,
                                    static_cast<int16_t>(definition->m_PagePosition.m_Y + caption));
    }
    return position;
}

VZCBool VZCChildPageWnd::Activate() {
    VZCTitleWindows* title = GetTitleWindows();
    m_ParentWindow = title != nullptr ? title->GetActiveWindow() : nullptr;
    // If the active window is this object, there is no separate window to hold it, so Activate
    // answers 0.
    if (m_ParentWindow == this)
        m_ParentWindow = nullptr;
    if (m_ParentWindow == nullptr || m_ParentWindow->GetHwnd() == nullptr)
        return 0;
    // The panels let messages through as they came up: the parent may have
    // closed meanwhile.
    if (!ShowPanels() || title == nullptr || !title->HasWindow(m_ParentWindow) || m_ParentWindow->GetHwnd() == nullptr)
        return 0;
    const VZCPoint extent = GetPageExtent();
    // Layout runs before the page position is read, because the position flag makes Layout change
    // that position.
    const VZCPoint position = Layout();
    const VZCPoint page = GetPagePosition();
    VZCWindowParams params;
    params.m_Caption.Assign("");
    // A child window's coordinates are taken in the parent's client area. With the host at (40,
    // 60) and the page at (10, 29), the window goes to (50, 89).
    params.m_X = position.m_X + page.m_X;
    params.m_Y = position.m_Y + page.m_Y;
    params.m_Width = extent.m_X;
    params.m_Height = extent.m_Y;
    params.m_Style = static_cast<int32_t>(WS_CHILD | WS_VISIBLE);
    params.m_Parent = m_ParentWindow->GetHwnd();
    HWND hwnd = CreateObjectWindow("VZOrvik", params);
    if (hwnd == nullptr)
        return 0;
    SetHwnd(hwnd);
    SetOwnsWindow(1);
    return FinishOpening();
}

VZCBool VZCChildPageWnd::PaintNow() {
    // When the waiting refresh fails, the answer is 0 and the panels are not painted.
    if (!FlushPendingRepaint())
        return 0;
    return VZCWindowObject::PaintNow() ? 1 : 0;
}
