// The magnifier windows (MAGPAGE, XMAGPAGE): a small captioned window that
// the user drags over the page below it. Its own page holds a scroll panel
// with a scrolling bitmap; as the window moves, the bitmap shows the part of
// its picture that lies under the window on the scrolled panel of the page
// below, and pushing the window past that panel's edges scrolls the panel
// instead. The system view labels it (names the picture to show) and the
// overview map lays it out again when it scrolls. While it lives the user
// state points at it.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypeIds.h"
#include "pages/windows/VZCCaptionWindow.h"

#include <cstdint>

class VZCPanel;
class VZCDisplayObjectBase;

class VZCMagPageWnd : public VZCCaptionWindow {
public:
    // Becomes the user state's magnifier.
    VZCMagPageWnd();
    // Lets go of the capture and the user state, unbinds itself from the
    // system view (which goes back to mode 0), stops its timer, then closes
    // as a caption window.
    ~VZCMagPageWnd() override;

    // Creates its window as a caption window, finds its panels, binds
    // itself to the system view, raises on_load, starts its 100 ms timer and
    // shows its first picture; then raises on_preopen, asks the panels,
    // raises on_open and lays the view out. 0 when the window cannot be made
    // or a panel refuses.
    VZCBool Activate() override;
    // The window's own press; in the topmost window it also starts a drag.
    VZCBool OnButtonDown(const VZCPoint& point) override;
    // A press on the caption drags the topmost window as a press on its
    // lens does; the release comes back to it and ends the drag.
    VZCBool OnCaptionClick() override;
    VZCBool OnButtonUp(const VZCPoint& point) override;
    // While dragging, the drag step; else the window's own move handling.
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Its timer's tick: while dragging, the cursor's place is a move.
    void HandleMessage(VZCMessageRecord* message) override;
    // The text form names the picture to show. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;

    // The scrolled and own panels found again, then the layout; 0 without
    // an own panel.
    VZCBool SelectPanel(VZCBool redraw);
    // The target found again; it shows the named picture. 0 without a
    // target or with an empty name.
    VZCBool FindTargetObject(const char* name, VZCBool redraw);
    // The target shows the part of its picture under the window.
    void LayoutView(VZCBool redraw);
    // The scrolled panel of the parent window's page and its screen rectangle.
    void FindScrolledPanel();

    VZCDisplayObjectBase* Target() const { return m_Target; }
    VZCPanel* ScrolledPanel() const { return m_ScrolledPanel; }
    VZCPanel* OwnPanel() const { return m_OwnPanel; }
    VZCBool IsDragging() const { return m_Dragging; }
    // How far each window edge may pass the scrolled panel's: left, right, top, bottom.
    const int16_t* Limits() const { return m_Limits; }

protected:
    VZCMagPageWnd(VZCPanelTypeId ownType, VZCPanelTypeId scrolledType, int16_t bottomLimit);
    // The last step of making the window: the first picture. MAGPAGE finds
    // its target and lays the view out again.
    virtual void ShowFirstPicture();

private:
    void OnTimerTick();
    // The drag from the point (client coordinates) starts when this is the
    // topmost window; false when it is not.
    bool BeginDrag(const VZCPoint& point);
    // One move of a drag to the cursor's place.
    void DragStep();
    // The first panel of the page whose type is the one given, or null.
    static VZCPanel* FirstPanelOfType(VZCPage* page, VZCPanelTypeId type);

    VZCDisplayObjectBase* m_Target = nullptr;
    VZCBool m_Dragging = 0;
    VZCPoint m_DragStart;
    VZCRect m_ScrolledRect;
    VZCPanel* m_ScrolledPanel = nullptr;
    VZCPanel* m_OwnPanel = nullptr;
    VZCPanelTypeId m_OwnPanelType;
    VZCPanelTypeId m_ScrolledPanelType;
    VZCBool m_TimerRunning = 0;
    int16_t m_Limits[4] = {13, 13, 40, 18};
};

// The magnifier of the x-ray view: its page is shown over a viewer panel,
// and it opens on the label of the overview map's current record.
class VZCXMagPageWnd : public VZCMagPageWnd {
public:
    VZCXMagPageWnd();

protected:
    void ShowFirstPicture() override;
};
