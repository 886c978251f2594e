/*
 * Lets a base page live in the title's main window instead of a window of its own: the handle is
 * borrowed and marked as not owned, the page sits at the client origin, and painting first carries
 * out any pending refresh.
 */
#include "pages/windows/VZCBasePageWnd.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCTypeIds.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"

VZCRect VZCBasePageWnd::Layout() {
    RECT client{};
    if (GetMainWindow() != nullptr)
        GetClientRect(GetMainWindow(), &client);
    if (VZCPage* page = GetPage())
        page->m_Position = VZCPoint(0, 0);
    return VZCRect(client);
}

VZCBool VZCBasePageWnd::SetPage() {
    if (VZCTemplateDefinition* definition = GetPageTemplate()) {
        // Only indexes 4 and 5, that is options 5 and 6, are taken; the rest of the template's
        // window options are not read here.
        SetOption5(definition->m_WindowOptions[4]);
        SetOption6(definition->m_WindowOptions[5]);
    }
    return 1;
}

VZCBool VZCBasePageWnd::Activate() {
    SetHwnd(GetMainWindow());
    SetOwnsWindow(0);
    Layout();
    if (!ShowPanels())
        return 0;
    return FinishOpening();
}

VZCBool VZCBasePageWnd::PaintNow() {
    if (!FlushPendingRepaint())
        return 0;
    return VZCWindowObject::PaintNow();
}
