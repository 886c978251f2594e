// The display objects' side of what the pages, panels and the magnifier ask
// of them.
#pragma once

#include "pages/PageObjectServices.h"

class ObjectServicesForPages : public PageObjectServices {
public:
    VZCBool HideCaretForPaint(VZCCaret* caret, HWND window, const VZCRect* area) override;
    void RestoreCaretAfterPaint(VZCCaret* caret) override;
    SysViewControl* GetSystemView() override;
    void SyncMapPanelToBox() override;
    const VZCString* CurrentMapLabel() override;
    VZCDisplayObjectBase* AsScrollingBitmap(VZCDisplayObjectBase* object) override;
    void SetScrollOffset(VZCDisplayObjectBase* scrollingBitmap, const VZCPoint& offset) override;
};
