// What the pages, panels and the magnifier need of the display objects: the
// text caret a panel's paint hides, the scroll bar a scroll panel is bound
// to, the Bitmap a timed panel keeps at the back, the system view the user
// state keeps, the overview map that lives now, the scrolling bitmap the
// magnifier shows its picture in, and the Sprite lists of a timed panel. The display objects install it at start-up.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/win.h"

#include <cstdint>
#include <memory>

class SysViewControl;
class TimedPanelSprites;
class VZCCaret;
class VZCDisplayObjectBase;
class VZCPanel;

// What the scroll bar a panel is bound to tells the panel.
class ScrollBarClient {
public:
    virtual ~ScrollBarClient() = default;
    // The bar's value changed.
    virtual void OnBarValue() = 0;
    // The bar goes.
    virtual void OnBarGoing() = 0;
};

class PageObjectServices {
public:
    virtual ~PageObjectServices() = default;

    // The caret hides while the area (client coordinates of the window)
    // under it is copied; each hiding is followed by one restoring.
    virtual VZCBool HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) = 0;
    virtual void RestoreCaretAfterPaint(VZCCaret* caret) = 0;

    // An object that, set as a scroll bar's listener, tells the client what
    // the bar does.
    virtual std::unique_ptr<VZCDisplayObjectBase> NewScrollBarListener(ScrollBarClient* client) = 0;
    virtual VZCBool IsScrollBar(VZCDisplayObjectBase* object) = 0;
    // A scroll bar that nothing listens to, drives or follows.
    virtual VZCBool IsFreeScrollBar(VZCDisplayObjectBase* object) = 0;
    // The scroll bar's listener; null for another object.
    virtual VZCDisplayObjectBase* GetScrollBarListener(VZCDisplayObjectBase* bar) = 0;
    // The rest change nothing on another object than a scroll bar.
    virtual void SetScrollBarListener(VZCDisplayObjectBase* bar, VZCDisplayObjectBase* listener) = 0;
    virtual void EnableScrollBar(VZCDisplayObjectBase* bar, VZCBool enabled) = 0;
    // The range 0 to the maximum, the page step, then the value where it differs.
    virtual void SetScrollBarPosition(VZCDisplayObjectBase* bar, int32_t maximum, int32_t pageStep,
                                      int32_t value) = 0;
    // 0 for another object.
    virtual VZCBool GetScrollBarValue(VZCDisplayObjectBase* bar, int32_t& value) = 0;

    // The running title's system view, or null.
    virtual SysViewControl* GetSystemView() = 0;

    // The overview map that lives now, when there is one, scrolls its panel
    // to its box.
    virtual void SyncMapPanelToBox() = 0;
    // The label of the current record of the overview map that lives now;
    // null unless it is a map with records.
    virtual const VZCString* CurrentMapLabel() = 0;

    // Whether the object is a Bitmap that shows an opaque picture over the
    // whole area, so that nothing below it shows there.
    virtual VZCBool BitmapCoversOpaquely(VZCDisplayObjectBase* object, const VZCRect& area) = 0;

    // The object when it is a scrolling bitmap, else null.
    virtual VZCDisplayObjectBase* AsScrollingBitmap(VZCDisplayObjectBase* object) = 0;
    // Where the scrolling bitmap (as answered above) draws its picture from.
    virtual void SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) = 0;

    // The empty Sprite lists and clip rectangles of a timed panel.
    virtual std::unique_ptr<TimedPanelSprites> NewTimedPanelSprites(VZCPanel* panel) = 0;
};

// The display objects' services, or null before they are installed.
PageObjectServices* GetPageObjectServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetPageObjectServices(PageObjectServices* services);
