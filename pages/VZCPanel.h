// The base of every panel: a rectangle of a page that holds display objects
// in Z order, renders them into an off-screen slate that it copies to its
// page window (through a screen transition on the first render after it was
// loaded or bound), scrolls its content, and routes the mouse and keyboard
// to the object under the pointer with capture and roll-over.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypeIds.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCPanelBase.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCKeyMessage;
class VZCPage;
class VZCPanel;
class VZCWindowObject;

// Copies a panel's slate to its window canvas for the area (panel content
// coordinates) with a screen transition; type 0 is a plain copy. The runner is
// the slate transitions' own unless another is set (null sets it back).
using VZCSlateTransitionRunner = VZCBool (*)(VZCPanel* panel, VZCCanvas* window, const VZCRect& area,
                                             VZCCanvas* slate, int32_t type);
void SetSlateTransitionRunner(VZCSlateTransitionRunner runner);
VZCBool RunPanelTransition(VZCPanel* panel, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t type);

class VZCPanel : public VZCPanelBase {
public:
    VZCPanel();
    // Deletes the objects (list order) and the event table; every object
    // forgets the panel first.
    ~VZCPanel() override;
    VZCPanel(const VZCPanel&) = delete;
    VZCPanel& operator=(const VZCPanel&) = delete;

    int32_t GetKind() override { return kKindPanel; }
    VZCString GetDataPath() override;
    // The window's DC, its origin at the panel's content and clipped to the panel.
    HDC GetDC() override;
    VZCBool ReleaseDC(HDC dc) override;
    // The window's canvas with its origin moved to the panel's content.
    VZCCanvas* GetCanvas() override;
    VZCBool ReleaseCanvas(VZCCanvas* canvas) override;
    VZCPanel* GetPanel() override { return this; }
    int32_t GetIntProperty(int32_t id, int32_t* out) override;
    int32_t SetIntProperty(int32_t id, int32_t value) override;
    int32_t GetBoolProperty(int32_t id, VZCBool* out) override;
    int32_t SetBoolProperty(int32_t id, VZCBool value) override;
    int32_t GetStringProperty(int32_t id, VZCString* out) override;
    int32_t SetStringProperty(int32_t id, const char* text) override;
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;
    // Each object acquires its resources; the first refusal answers 0. A
    // panel whose definition has no size takes it from its objects.
    VZCBool Activate() override;
    // Each object releases its resources.
    VZCBool Deactivate() override;

    // Binds to the definition of the panel id in the page's template
    // (message 1012 when there is none). No objects.
    virtual VZCBool InitFromDefinition(int32_t panelId, VZCPage* page);
    // As InitFromDefinition, then the panel stream: id, objects, event table, script.
    virtual VZCBool LoadFromStream(VZCBinaryStream& stream, VZCPage* page);
    // Asks the page window to close its child windows; the out flag tells
    // whether the title's window count fell. Answers 1.
    VZCBool CloseChildWindows(VZCBool* closed, VZCBool closing) override;
    virtual VZCBool QueryCloseOnClick();
    // Draws the panel's objects (canvas or none, area in panel coordinates or
    // none, slate flag). Without a window canvas it draws nothing and answers 1.
    VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) override;
    virtual VZCBool FillBackground(VZCCanvas* canvas, const VZCRect& area);
    VZCBool AcceptsFocus() override { return 1; }
    virtual VZCBool AfterDraw(VZCCanvas*, const VZCRect&) { return 1; }
    // Window client points; each answers as the panel base describes.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point) override;
    VZCBool OnDoubleClick(const VZCPoint& point) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Every object may refuse to let the page go on; 0 refuses.
    VZCBool QueryObjects() override;
    void OnKey(const VZCKeyMessage& key) override;
    VZCBool OnMouseEnter() override { return 1; }
    void OnMouseLeave() override;
    // Printing moves its canvas by the scroll origin when this answers true.
    VZCBool DrawsScrolled() override { return 0; }
    // Brings the panel's moving objects onto the screen (the timed panel
    // composes its frame); the base has nothing to compose.
    virtual VZCBool ComposeFrame() { return 1; }
    // Invalidates the panel's rectangle in its window.
    void Refresh() override;
    // An object's rectangle (content coordinates) is to be drawn again: at
    // once here; the timed panel gathers them for its next frame.
    virtual void RedrawArea(const VZCRect& rect) { InvalidateRect(rect); }

    // ---- coordinates and objects ----
    // A page-window client point in the panel's content coordinates.
    VZCPoint ToPanel(const VZCPoint& windowPoint);
    // A content point in the page window's client coordinates.
    VZCPoint ToWindow(const VZCPoint& panelPoint);
    // Where the pointer is, in the panel's content coordinates (through the
    // client area of the window under it).
    VZCPoint CursorPos();
    // The topmost object whose hit test answers true (content coordinates).
    VZCDisplayObjectBase* HitObject(const VZCPoint& panelPoint);
    // The title's windows below the panel's own, from the first, paint the
    // area (content coordinates) into the canvas, as they show it under the
    // panel. Answers 1.
    VZCBool CompositeWindowsBelow(VZCCanvas* canvas, const VZCRect& area);
    // The object with the id, or null (also for -1).
    VZCDisplayObjectBase* FindObject(int32_t id);
    // A new object of the type by the object factory; null with message 1030.
    VZCDisplayObjectBase* CreateObjectByType(VZCObjectTypeId type);
    // Inserts the object by Z order and grows the extent; the panel owns it.
    VZCBool AddObject(VZCDisplayObjectBase* object);
    // The object goes: every link of the panel to it is cleared.
    void ForgetObject(VZCDisplayObjectBase* object);
    // Whether one of the objects covers the area (content coordinates) opaquely.
    VZCBool CoveredOpaquely(const VZCRect& area);
    // Whether one object alone meets the area and covers it opaquely.
    VZCBool SoleOpaqueCover(const VZCRect& area);
    // Redraws the content rectangle (through the slate).
    void InvalidateRect(const VZCRect& rect);
    // Every FixedPosition object moves with the scroll offset.
    void PlaceObjects();
    // The first object of the type shows the named picture; the extent is
    // then the panel's size grown by the objects' origin rectangles.
    void SetObjectPicture(VZCObjectTypeId type, const char* name);
    // Scroll by per mille of the scrollable range; SetScroll to a point.
    void ScrollBy(int32_t xPerMille, int32_t yPerMille);
    void SetScroll(const VZCPoint& point);

    // The object takes the mouse capture through the window; answers the previous holder.
    VZCDisplayObjectBase* SetCapture(VZCDisplayObjectBase* object);
    VZCDisplayObjectBase* Hover() const { return m_Hover; }

    VZCDisplayObjectList& Objects() { return m_Objects; }
    VZCPage* OwnerPage() const { return m_Page; }
    void SetOwner(VZCWindowObject* window, VZCPageBase* page) override;
    void SetTransition(int32_t type) { m_PendingTransition = type; }
    void SetOutgoingSource(VZCComponent* source) { m_OutgoingSource = source; }
    void SetFocusObject(VZCDisplayObjectBase* object) { m_FocusObject = object; }
    // While a transition runs the repaint only copies its slate.
    void SetTransitionInProgress(VZCBool running) { m_Frozen = running; }
    VZCBool IsTransitionInProgress() const { return m_Frozen; }
    void SetRepaintSlate(VZCCanvas* slate) { m_FrozenImage = slate; }
    VZCCanvas* RepaintSlate() const { return m_FrozenImage; }

    VZCBool m_FromTemplate = 0;
    VZCBool m_FirstRender = 0;
    VZCPanelTypeId m_PanelType;
    VZCDisplayObjectList m_Objects;
    VZCPage* m_Page = nullptr;
    int32_t m_PendingTransition = 0;
    VZCBool m_CloseIfClicked = 0;
    VZCDisplayObjectBase* m_Hover = nullptr;
    VZCBool m_Frozen = 0;
    VZCCanvas* m_FrozenImage = nullptr;
    // Draws the outgoing picture of the sliding transitions 6 to 9 (not owned).
    VZCComponent* m_OutgoingSource = nullptr;
    VZCDisplayObjectBase* m_FocusObject = nullptr;

private:
    // Binds type, rectangle and flags from the definition; 0 when missing.
    VZCBool Bind(int32_t panelId, VZCPage* page);
    void GrowExtent(const VZCRect& rect);
    // The setters of Left, Top, Width and Height.
    int32_t MoveEdge(int32_t id, int32_t value);
};
