// The base of every panel: a rectangle of a page that holds display objects,
// renders them into its slate and routes the mouse and keyboard to them.
//
// FIXME: only the members and operations that the shell, the windows and the
// graphics use; loading, rendering and input routing come with the panel base.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypeIds.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCDisplayObject;
class VZCKeyMessage;
class VZCPage;
class VZCWindowObject;

class VZCPanel : public VZCComponent {
public:
    VZCPanel() = default;
    ~VZCPanel() override = default;

    int32_t GetKind() override { return kKindPanel; }

    // Binds to the definition of the panel id in the page's template.
    virtual VZCBool InitFromDefinition(int32_t panelId, VZCPage* page);
    virtual VZCBool LoadFromStream(VZCBinaryStream& stream, VZCPage* page);
    // Asks the page window to close its child windows; the out flag tells
    // whether the title's window count fell. Answers 1.
    virtual VZCBool CloseChildWindows(VZCBool* closed, VZCBool closing);
    // Draws the panel's objects (canvas or none, area in panel coordinates or
    // none, slate flag). Without a window canvas it draws nothing and answers 1.
    virtual VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate);
    virtual VZCBool AcceptsFocus() { return 1; }
    virtual VZCBool OnMouseDown(const VZCPoint& point);
    virtual VZCBool OnMouseUp(const VZCPoint& point);
    virtual VZCBool OnDoubleClick(const VZCPoint& point);
    virtual VZCBool OnMouseMove(const VZCPoint& point);
    // Every object may refuse to let the page go on; 0 refuses.
    virtual VZCBool QueryObjects();
    virtual void OnKey(const VZCKeyMessage& key);
    virtual VZCBool OnMouseEnter() { return 1; }
    virtual void OnMouseLeave();
    // Printing moves its canvas by the scroll origin when this answers true.
    virtual VZCBool DrawsScrolled() { return 0; }
    VZCBool IsScrolling() { return DrawsScrolled(); }
    // Invalidates the panel's rectangle in its window.
    virtual void Refresh();

    // Nonzero when the window point lies in the panel.
    VZCBool PanelAt(const VZCPoint& windowPoint) const;
    VZCBool ClipCall(const VZCPoint& windowPoint) const { return PanelAt(windowPoint); }

    VZCPoint GetExtent() const { return m_Extent; }
    VZCPoint GetOrigin() const { return m_Scroll; }
    VZCRect GetRect() const { return m_Rect; }
    int32_t PanelId() const { return m_PanelId; }
    VZCDisplayObject* Capture() const { return m_Capture; }
    void ReleaseCapture() { m_Capture = nullptr; }
    // The object with the id, or null.
    VZCDisplayObject* FindObject(int32_t id);
    VZCListOf<VZCDisplayObject>& Objects() { return m_Objects; }
    VZCWindowObject* OwnerWindow() const { return m_Window; }
    VZCPage* OwnerPage() const { return m_Page; }
    void SetOwner(VZCWindowObject* window, VZCPage* page) {
        m_Window = window;
        m_Page = page;
    }
    void SetTransition(int32_t type) { m_PendingTransition = type; }
    // While a transition runs the repaint only copies its slate.
    void SetTransitionInProgress(VZCBool running) { m_Frozen = running; }
    VZCBool IsTransitionInProgress() const { return m_Frozen; }
    void SetRepaintSlate(VZCCanvas* slate) { m_FrozenImage = slate; }
    VZCCanvas* RepaintSlate() const { return m_FrozenImage; }
    // Set once the panel is removed from a live panel list: input walks stop here.
    VZCBool IsInputStopped() const { return m_Removed; }

    VZCBool m_FromTemplate = 0;
    VZCBool m_FirstRender = 0;
    VZCRect m_Rect;
    VZCPoint m_Scroll;
    VZCPoint m_Extent;
    int32_t m_PanelId = 0;
    VZCPanelTypeId m_PanelType;
    VZCListOf<VZCDisplayObject> m_Objects;
    VZCPage* m_Page = nullptr;
    VZCWindowObject* m_Window = nullptr;
    VZCDisplayObject* m_Capture = nullptr;
    int32_t m_PendingTransition = 0;
    VZCBool m_CloseIfClicked = 0;
    VZCDisplayObject* m_Hover = nullptr;
    VZCBool m_Frozen = 0;
    VZCCanvas* m_FrozenImage = nullptr;
    VZCDisplayObject* m_FocusObject = nullptr;
    VZCBool m_Removed = 0;
};
