// What the window objects, input routing and printing hold of a panel: its
// place in the page window, its scroll origin and extent, its owner, the
// object holding its mouse capture and its input-stopped mark, as data read
// where it lies, and the operations they call (showing, painting, the mouse,
// the keyboard and the questions asked before a page goes on), which the
// page engine's panels carry out.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCCanvas;
class VZCDisplayObjectBase;
class VZCKeyMessage;
class VZCPageBase;
class VZCWindowObject;

class VZCPanelBase : public VZCComponent {
public:
    // Asks the page window to close its child windows; the out flag tells
    // whether the title's window count fell.
    virtual VZCBool CloseChildWindows(VZCBool* closed, VZCBool closing) = 0;
    // Draws the panel's objects (canvas or none, area in panel coordinates or
    // none, slate flag).
    virtual VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) = 0;
    virtual VZCBool AcceptsFocus() = 0;
    // Window client points.
    virtual VZCBool OnMouseDown(const VZCPoint& point) = 0;
    virtual VZCBool OnMouseUp(const VZCPoint& point) = 0;
    virtual VZCBool OnDoubleClick(const VZCPoint& point) = 0;
    virtual VZCBool OnMouseMove(const VZCPoint& point) = 0;
    // Every object may refuse to let the page go on; 0 refuses.
    virtual VZCBool QueryObjects() = 0;
    virtual void OnKey(const VZCKeyMessage& key) = 0;
    virtual VZCBool OnMouseEnter() = 0;
    virtual void OnMouseLeave() = 0;
    // Printing moves its canvas by the scroll origin when this answers true.
    virtual VZCBool DrawsScrolled() = 0;
    VZCBool IsScrolling() { return DrawsScrolled(); }
    // Invalidates the panel's rectangle in its window.
    virtual void Refresh() = 0;
    // Makes the window object the owner of the panel and of its page.
    virtual void SetOwner(VZCWindowObject* window, VZCPageBase* page) = 0;

    // Nonzero when the window point lies in the panel.
    VZCBool PanelAt(const VZCPoint& windowPoint) const { return m_Rect.Contains(windowPoint); }
    VZCBool ClipCall(const VZCPoint& windowPoint) const { return PanelAt(windowPoint); }

    void ReleaseCapture() { m_Capture = nullptr; }
    VZCDisplayObjectBase* Capture() const { return m_Capture; }
    VZCPoint GetExtent() const { return m_Extent; }
    VZCPoint GetOrigin() const { return m_Scroll; }
    VZCRect GetRect() const { return m_Rect; }
    int32_t PanelId() const { return m_PanelId; }
    VZCWindowObject* OwnerWindow() const { return m_Window; }
    // Set once the panel is removed from a live panel list: input walks stop here.
    VZCBool IsInputStopped() const { return m_Removed; }
    void StopInput() { m_Removed = 1; }
    // The panel is back in a live list (a page change that failed put it back).
    void ResumeInput() { m_Removed = 0; }

    VZCRect m_Rect;
    VZCPoint m_Scroll;
    VZCPoint m_Extent;
    int32_t m_PanelId = 0;
    VZCWindowObject* m_Window = nullptr;
    VZCDisplayObjectBase* m_Capture = nullptr;
    VZCBool m_Removed = 0;
};
