// The base of every object that owns a window handle: it joins one window to
// the page shown in it, keeps the page's panels, the child windows, the panel
// holding the mouse capture, the panel under the pointer and the keyboard
// focus object, and turns the window messages the main window procedure
// forwards into calls on the panels.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"
#include "shell/VZCPageBase.h"
#include "shell/VZCPanelBase.h"

#include <cstdint>
#include <vector>

class VZCCanvas;
class VZCDisplayObjectBase;
class VZCKeyMessage;
class VZCPage;
class VZCPanel;
class VZCTemplateDefinition;
class VZCWindowObject;
struct VZCFocusRecord;

// A list of window objects. On a list that owns its elements (the title's
// window list) Remove also detaches the window from its parent, moves its
// listed windows and releases the capture before deleting it.
class VZCWindowList : public VZCListOf<VZCWindowObject> {
public:
    VZCWindowList() = default;
    explicit VZCWindowList(VZCBool owns) { SetOwnsElements(owns); }
    ~VZCWindowList() override;

    VZCBool Remove(VZCWindowObject* window);
    void RemoveAll() override;
    VZCBool Contains(VZCWindowObject* window) const { return window != nullptr && FindNode(window) != nullptr; }
    // Every window of the list at this moment, so that the list may change under the walk.
    std::vector<VZCWindowObject*> Snapshot();
};

class VZCWindowObject : public VZCComponent {
public:
    VZCWindowObject();
    ~VZCWindowObject() override;

    // ---- component operations ----
    // The page's asset path: the template set's data root joined with the
    // page's name (empty without a page).
    VZCString GetDataPath() override;
    HDC GetDC() override;
    VZCBool ReleaseDC(HDC dc) override;
    // A window canvas whose origin is moved up by the caption height; null
    // without a window.
    VZCCanvas* GetCanvas() override;
    VZCBool ReleaseCanvas(VZCCanvas* canvas) override;
    int32_t GetKind() override { return kKindWindowObject; }
    // Window kinds show their page here; the base has nothing to show.
    VZCBool Activate() override;
    VZCBool Deactivate() override;

    // ---- window operations ----
    virtual VZCBool OnActivationPaint() { return 1; }
    // The height of the caption strip above the client area.
    virtual int32_t GetCaptionHeight() { return 0; }
    virtual int32_t Reserved30() { return 0; }
    virtual VZCPoint GetPagePosition();
    // This window's client origin in the client coordinates of another window.
    virtual VZCPoint GetOriginIn(VZCWindowObject* other);
    virtual void ResetRect(VZCRect& rect) { rect.Set(0, 0, 0, 0); }
    // The window kind takes what it keeps of the page's template (its window
    // options) when a page is attached; answers 1.
    virtual VZCBool SetPage() { return 1; }
    virtual VZCBool PaintNow();
    virtual VZCBool PaintWithContext(VZCCanvas* canvas);
    virtual VZCBool PaintPanels(VZCCanvas* canvas, int16_t mode);
    virtual VZCBool PaintInto(VZCCanvas* canvas, const VZCRect& area, int16_t mode);
    virtual VZCBool Reserved39() { return 1; }
    virtual VZCBool OnCaptionClick() { return 1; }
    virtual VZCBool OnMove(HWND mainWindow);
    virtual VZCBool Reserved42() { return 1; }
    virtual VZCBool OnButtonDown(const VZCPoint& point);
    virtual VZCBool OnButtonUp(const VZCPoint& point);
    virtual VZCBool OnDoubleClick(const VZCPoint& point);
    virtual VZCBool OnMouseMove(const VZCPoint& point);
    // The frame part at the screen point (a hit-test code), 0 for none.
    virtual LRESULT HitTestFrame(const VZCPoint&) { return 0; }
    // Every panel may refuse to let the page go on; 0 when one refuses.
    virtual VZCBool QueryPanels();
    virtual VZCBool AcceptsFocusAt(const VZCPoint& point);
    virtual VZCBool CanTakeFocus() { return 1; }
    virtual VZCBool OnKey(const VZCKeyMessage& key);
    // Nonzero when the window may be closed.
    virtual int16_t QueryClose() { return m_Flags[kFlagKeepOnClose] == 0 ? 1 : 0; }
    virtual int16_t IsChildWindow() { return m_Flags[kFlagChildWindow]; }
    virtual int16_t IsListed() { return m_Flags[kFlagListed]; }
    // Window options 5 and 6 of the page's template, as the window kind keeps them.
    virtual int16_t GetOption5() { return m_Flags[kFlagOption5]; }
    virtual int16_t GetOption6() { return m_Flags[kFlagOption6]; }
    virtual VZCBool OnMouseEnter() { return 1; }
    virtual VZCBool OnMouseLeave();

    // ---- accessors ----
    HWND GetHwnd() const { return m_Hwnd; }
    void SetHwnd(HWND hwnd) { m_Hwnd = hwnd; }
    // Set when the window was made by this object and must be destroyed with it.
    void SetOwnsWindow(VZCBool owns) { m_OwnsWindow = owns; }
    // The page and panels are the page engine's classes, which derive from
    // the bases held here: the accessors that answer them are templates only
    // so that the cast is made where the caller sees those classes. The
    // shell's own code takes the bases.
    template <class Page = VZCPage>
    Page* GetPage() const {
        return static_cast<Page*>(m_Page);
    }
    VZCPageBase* GetPageBase() const { return m_Page; }
    int32_t GetPageId() const;
    template <class Panel = VZCPanel>
    Panel* GetCapturePanel() const {
        return static_cast<Panel*>(m_CapturePanel);
    }
    template <class Panel = VZCPanel>
    Panel* GetHoverPanel() const {
        return static_cast<Panel*>(m_HoverPanel);
    }
    VZCWindowObject* GetParent() const { return m_Parent; }
    void SetParent(VZCWindowObject* parent) { m_Parent = parent; }
    VZCRect& Rect() { return m_Rect; }
    // The asset path again (the page's folder under the data root), and a
    // copy of the page's name; both empty without a page.
    VZCString GetAssetPath();
    VZCString GetPageName() const;
    // The template of the page shown, or null.
    VZCTemplateDefinition* GetPageTemplate() const;

    // The page: stores it, makes this window the owner of its panels, clears
    // the hover panel and lets the window kind take its options (SetPage);
    // answers the previous page (the caller owns it).
    VZCPageBase* AttachPage(VZCPageBase* page);
    // Every panel of the page shows itself; 0 at the first that fails.
    VZCBool ShowPanels();
    // Whether the last opening failed because a panel refused (to show or
    // when asked), rather than for want of a window.
    VZCBool PanelsRefused() const { return m_PanelsRefused; }
    // The last step of a page window's opening: raises "on_open" (with the
    // page type id given; a pop-up raises "on_preopen" before asking the
    // panels and "on_open" after) and asks the panels; the main window then
    // ends the busy state once the messages waiting now are handled. 0 when a
    // panel refuses.
    VZCBool FinishOpening(int32_t pageTypeId = 0, VZCBool preopen = 0);
    template <class Panel = VZCPanel>
    Panel* FindPanel(int32_t panelId) {
        return static_cast<Panel*>(FindPanelBase(panelId));
    }
    VZCPanelBase* FindPanelBase(int32_t panelId);
    VZCPoint GetPageExtent();
    // The first panel whose rectangle holds the point (moved up by the caption
    // height); with stopAtInputStopped the walk ends at a panel that stopped input.
    template <class Panel = VZCPanel>
    Panel* PanelAtPoint(const VZCPoint& point, VZCBool stopAtInputStopped) {
        return static_cast<Panel*>(PanelAtPointBase(point, stopAtInputStopped));
    }
    VZCPanelBase* PanelAtPointBase(const VZCPoint& point, VZCBool stopAtInputStopped);
    // The page's panels leave it; each is deleted once the handler that runs
    // now returns (at once when none runs).
    void DeletePanels();

    // Keyboard focus.
    VZCDisplayObjectBase* SetFocusObject(VZCDisplayObjectBase* object);
    void ClearFocusObject();
    VZCDisplayObjectBase* GetFocusObject() const;
    // The object goes away: forget it without touching it further.
    void ForgetFocusObject(VZCDisplayObjectBase* object);

    // Mouse capture by a panel; the title's capture object becomes this window.
    void SetCapturePanel(VZCPanelBase* panel);
    void ReleaseCapturePanel();

    // Child windows: never owned, removing one never deletes it.
    VZCBool HasChild(VZCWindowObject* child) const { return m_ChildWindows.Contains(child); }
    VZCBool AppendChild(VZCWindowObject* child);
    VZCBool RemoveChild(VZCWindowObject* child);
    int32_t AnyChildWants();
    VZCWindowObject* FirstChild() { return m_ChildWindows.First(); }
    VZCWindowObject* NextChild(VZCWindowObject* child) { return m_ChildWindows.Next(child); }
    VZCWindowList& ChildWindows() { return m_ChildWindows; }
    void CloseChildren(int16_t flag);
    void CloseChildrenOfKind(int32_t templateKind);

    void ClearMark() { m_Flags[kFlagChildWindow] = 0; }
    void SetChildWindowMark(int16_t value) { m_Flags[kFlagChildWindow] = value; }
    void SetListed(int16_t value) { m_Flags[kFlagListed] = value; }
    void SetKeepOnClose(int16_t value) { m_Flags[kFlagKeepOnClose] = value; }
    void SetOption5(int16_t value) { m_Flags[kFlagOption5] = value; }
    void SetOption6(int16_t value) { m_Flags[kFlagOption6] = value; }
    int16_t GetKeepOpen() const { return m_KeepOpen; }
    void SetKeepOpen(int16_t value) { m_KeepOpen = value; }
    int16_t IsRemoved() const { return m_Removed; }
    void SetRemoved() { m_Removed = 1; }
    void AddHold() { ++m_Holds; }
    void ReleaseHold() {
        if (m_Holds != 0)
            --m_Holds;
    }
    int32_t GetHolds() const { return m_Holds; }
    // Set while a refresh posted for this window waits in the queue.
    VZCBool IsRepaintPending() const { return m_RepaintPending; }
    void SetRepaintPending(VZCBool pending) { m_RepaintPending = pending; }

protected:
    // A refresh still waiting for this window is carried out first; 0 when
    // the title cannot (then nothing may be painted yet).
    VZCBool FlushPendingRepaint();

private:
    enum { kFlagKeepOnClose, kFlagChildWindow, kFlagListed, kFlagOption5, kFlagOption6, kFlagCount = 9 };

    // Closes one child: every panel is told the page closes, then the window
    // leaves the title's window list.
    static void CloseWindow(VZCWindowObject* window);
    VZCBool PaintWalk(VZCCanvas* canvas, VZCRect update, int16_t mode);

    VZCWindowList m_ChildWindows{0};
    VZCWindowObject* m_Parent = nullptr;
    VZCRect m_Rect;
    VZCPageBase* m_Page = nullptr;
    VZCPanelBase* m_CapturePanel = nullptr;
    HWND m_Hwnd = nullptr;
    VZCBool m_OwnsWindow = 0;
    int16_t m_Value = 1;
    int16_t m_Flags[kFlagCount] = {};
    VZCFocusRecord* m_Focus = nullptr;
    VZCPanelBase* m_HoverPanel = nullptr;
    int16_t m_KeepOpen = 0;
    int16_t m_Removed = 0;
    int32_t m_Holds = 0;
    VZCBool m_RepaintPending = 0;
    VZCBool m_PanelsRefused = 0;
};

// The client rectangle of the title's first window in screen coordinates.
VZCRect GetMainClientScreenRect();
