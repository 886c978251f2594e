/*
 * Looks up display objects across the pages shown in the title's windows. FindFirst walks the
 * window list in order, skips windows without a page, and hands each panel of the page to a test.
 * The first non-null object the test returns ends the search. The two finders differ only in their
 * test: one asks the panel for an id, the other scans the panel's objects for a type id.
 */
#include "objects/OpenPageObjects.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

namespace {

// The first object of an open page that the test accepts.
template <class Test>
VZCDisplayObjectBase* FindFirst(const Test& test) {
    VZCTitleWindows* title = GetTitleWindows();
    // With no title windows there is nothing to search, so the answer is null.
    if (title == nullptr)
        return nullptr;
    VZCWindowList& windows = title->GetWindowList();
    for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window)) {
        VZCPage* page = window->GetPage();
        if (page == nullptr)
            continue;
        for (VZCPanel* panel = page->m_Panels.First(); panel != nullptr; panel = page->m_Panels.Next(panel))
            if (VZCDisplayObjectBase* object = test(panel))
                return object;
    }
    return nullptr;
}

} // namespace

VZCDisplayObjectBase* FindOpenObject(int32_t id) {
    return FindFirst([id](VZCPanel* panel) { return panel->FindObject(id); });
}

VZCDisplayObjectBase* FindOpenObjectOfType(VZCObjectTypeId type) {
    return FindFirst([type](VZCPanel* panel) -> VZCDisplayObjectBase* {
        VZCDisplayObjectList& objects = panel->Objects();
        // Objects are checked in the panel's list order, so of two objects of one type the earlier
        // in the list wins.
        for (VZCDisplayObjectBase* object = objects.First(); object != nullptr; object = objects.Next(object))
            if (object->GetTypeId() == type)
                return object;
        return nullptr;
    });
}
