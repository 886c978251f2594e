// What the pages, panels and the magnifier need of the display objects: the
// text caret a panel's paint hides, the system view the user state keeps, the overview map that lives now, and the
// scrolling bitmap the magnifier shows its picture in. The display objects
// install it at start-up.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/win.h"

class SysViewControl;
class VZCCaret;
class VZCDisplayObjectBase;

class PageObjectServices {
public:
    virtual ~PageObjectServices() = default;

    // The caret hides while the area (client coordinates of the window)
    // under it is copied; each hiding is followed by one restoring.
    virtual VZCBool HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) = 0;
    virtual void RestoreCaretAfterPaint(VZCCaret* caret) = 0;

    // The running title's system view, or null.
    virtual SysViewControl* GetSystemView() = 0;

    // The overview map that lives now, when there is one, scrolls its panel
    // to its box.
    virtual void SyncMapPanelToBox() = 0;
    // The label of the current record of the overview map that lives now;
    // null unless it is a map with records.
    virtual const VZCString* CurrentMapLabel() = 0;

    // The object when it is a scrolling bitmap, else null.
    virtual VZCDisplayObjectBase* AsScrollingBitmap(VZCDisplayObjectBase* object) = 0;
    // Where the scrolling bitmap (as answered above) draws its picture from.
    virtual void SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) = 0;
};

// The display objects' services, or null before they are installed.
PageObjectServices* GetPageObjectServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetPageObjectServices(PageObjectServices* services);
