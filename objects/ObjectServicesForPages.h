// The display objects' side of what the pages, panels and the magnifier ask
// of them.
#pragma once

#include "pages/PageObjectServices.h"

// InstallObjects keeps one static instance, so it lives for the rest of the run.
class ObjectServicesForPages : public PageObjectServices {
public:
    VZCBool HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) override;
    void RestoreCaretAfterPaint(VZCCaret* caret) override;
    std::unique_ptr<VZCDisplayObjectBase> NewScrollBarListener(ScrollBarClient* client) override;
    VZCBool IsScrollBar(VZCDisplayObjectBase* object) override;
    // Free means a scroll bar with no listener, target or controller attached.
    VZCBool IsFreeScrollBar(VZCDisplayObjectBase* object) override;
    VZCDisplayObjectBase* GetScrollBarListener(VZCDisplayObjectBase* bar) override;
    void SetScrollBarListener(VZCDisplayObjectBase* bar, VZCDisplayObjectBase* listener) override;
    void EnableScrollBar(VZCDisplayObjectBase* bar, VZCBool enabled) override;
    // Sets a range of 0 to maximum and the page step, and sets the value only when it differs from
    // the current one.
    void SetScrollBarPosition(VZCDisplayObjectBase* bar, int32_t maximum, int32_t pageStep, int32_t value) override;
    VZCBool GetScrollBarValue(VZCDisplayObjectBase* bar, int32_t& value) override;
    SysViewControl* GetSystemView() override;
    void SyncMapPanelToBox() override;
    const VZCString* CurrentMapLabel() override;
    // True only for an active, non-transparent bitmap that has an entry and whose rectangle passes
    // area.IsInside.
    VZCBool BitmapCoversOpaquely(VZCDisplayObjectBase* object, const VZCRect& area) override;
    VZCDisplayObjectBase* AsScrollingBitmap(VZCDisplayObjectBase* object) override;
    void SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) override;
    std::unique_ptr<TimedPanelSprites> NewTimedPanelSprites(VZCPanel* panel) override;
};
