// The window of a pop-up or menu page: a pop-up window over the window that
// was active, opened and closed through the zoom box, with a caption strip
// and its close box above the page.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>
#include <functional>

class VZCCaptionWindow : public VZCWindowObject {
public:
    VZCCaptionWindow() = default;
    // Closes the child windows of its own page kind and those its first
    // panel holds, lowers the owner's hold counter (unless a hold flag kept
    // it), zooms the window out (destroys it at once while the title closes
    // every window and the template set says so) and gives the owner the
    // focus and activity.
    ~VZCCaptionWindow() override;

    // Takes the six window options of the page's template: option 1, the
    // two hold flags (options 2 and 3; option 4 also sets the second),
    // option 4, and options 5 and 6 for the window object's option queries.
    VZCBool SetPage() override;
    // Creates the window, then raises "on_preopen" and "on_open" with the
    // pop-up page type and asks for a refresh of this window.
    VZCBool Activate() override;
    // The caption height minus 1, or 0 without a caption.
    int32_t GetCaptionHeight() override { return m_HasCaption && m_CaptionHeight > 0 ? m_CaptionHeight - 1 : 0; }
    // The panels, the caption and the shadow strips that meet the update
    // area; then a refresh still waiting for this window is carried out and
    // the window goes back to the top.
    VZCBool PaintWithContext(VZCCanvas* canvas) override;
    // Follows the main window (placement flag 0x2000) or its owner (0x1000)
    // when that moved; when it moved itself, its owned windows follow, the
    // shadow is drawn again and the focus window takes the keyboard focus.
    VZCBool OnMove(HWND moved) override;
    // 3 on the close box and on the shadow strips of a window that may
    // close, 2 on the rest of the caption band, else 1.
    LRESULT HitTestFrame(const VZCPoint& screenPoint) override;

    // The strip in the caption colour and the close box; 1 without a caption.
    VZCBool PaintCaption();
    // The close box of a caption strip of the height, on the window's DC at
    // (1, 1) to (height + 4, height): a frame in the window-frame colour, a
    // light grey face and, when the strip is taller than 4, a bar across it.
    static void PaintCloseBox(HDC dc, int32_t captionHeight);
    // A captioned window's strip: 1, and nothing drawn, without a caption or
    // a window; 0 without a DC. Else the painter draws on the window's own DC
    // (its origin at the top of the client area) with the client rectangle
    // and the caption colour, active while the window is the title's focus
    // window and enabled; its answer is the answer.
    static VZCBool PaintCaptionStrip(VZCWindowObject* window, VZCBool hasCaption,
                                     const std::function<VZCBool(HDC, const RECT&, COLORREF)>& paint);
    // The last steps of closing a window over its owner: the owner's hold
    // is lowered when the window raised it and the owner takes the focus
    // when asked; the window is destroyed at once while the title closes
    // every window and the template set says so, else zoomed out to the
    // zoom point; the owner becomes the active window. An owner that is no
    // longer the title's is left alone.
    static void CloseOverOwner(VZCWindowObject* window, VZCWindowObject* owner, VZCBool held, VZCBool giveFocus,
                               int32_t zoomIndex, VZCPoint* zoomPoint);
    // The window's top-left on the screen: the template's position (from the
    // main window's client origin); else placed in a reference area, the
    // client area below the caption of the window the placement flags choose
    // (0x1: a window showing the host template; 0x2, or 0x1 without such a
    // window: the owner; else the first window), narrowed to the host panel
    // of that window's page with 0x100. There the page is centred when the
    // template says so, else it goes to the area's origin moved by the
    // default placement point. The page position is added.
    VZCPoint Layout(const VZCPoint& extent);
    // Where a window of this kind goes in its reference area when it is not
    // centred, from the area's origin; (0, 0) for none.
    virtual VZCPoint GetDefaultPlacement() { return VZCPoint(); }
    // Re-creates the window under the new parent's: a new window for the
    // page over the old one's rectangle, shown, and the old one destroyed;
    // the new parent becomes the owner (and takes over a raised hold).
    // 0 when there is no window to replace or the new one cannot be made.
    VZCBool ReplaceWindow(VZCWindowObject* newParent);

    // Draws the right and bottom shadow strips that meet the client-coordinate
    // area (all of them without one): what lies beneath, dimmed through the
    // title's shadow table, or a plain shadow where a strip leaves the main
    // window.
    void PaintShadow(const VZCRect* area);

    // The strip (client coordinates of the window) shows what lies beneath
    // it: the title's windows below paint their part, dimmed through the
    // title's shadow table when asked; a strip that leaves the main window
    // gets a plain shadow.
    static void PaintStripFromBeneath(VZCWindowObject* window, const VZCRect& strip, VZCBool dim);

    // Every visible window below the given one in the Z order whose window
    // rectangle meets the screen rectangle (edges included) is painted now.
    static void UpdateWindowsBelow(HWND window, const VZCRect& screenRect);
    // Grows the window by (dw, dh) keeping its top-left corner; 0, and the
    // window unchanged, when a side would come to 0 or less.
    static VZCBool ResizeWindowBy(HWND window, int32_t dw, int32_t dh, VZCBool repaint);

    int32_t GetBoxWidth() const { return m_BoxWidth; }
    VZCBool HasCaption() const { return m_HasCaption; }
    void SetFlags(uint32_t flags) { m_FlagsWord = flags; }
    void AddFlags(uint32_t flags) { m_FlagsWord |= flags; }

protected:
    // Shows the panels, takes the caption from the template, raises the
    // owner's hold counter (unless a hold flag says not to), lays the page
    // out and zooms the window in; it becomes the title's active and focus
    // window. 0 when a panel or the window cannot be shown.
    VZCBool Create();

private:
    int16_t ShadowWidth();
    int32_t PlacementFlags();
    // The window whose client area the layout places this one in.
    VZCWindowObject* PlacementReference();
    // Moves the window by (dx, dy) on the screen.
    void MoveBy(int32_t dx, int32_t dy);
    // Notes where the owner's client area and the main window's client origin
    // are now, to follow them when they move.
    void RememberPlaces();

    VZCWindowObject* m_Owner = nullptr;
    VZCRect m_ZoomRect;
    VZCPoint m_ZoomPoint;
    int16_t m_Option1 = 0;
    int16_t m_HoldFlags[2] = {};
    int16_t m_Option4 = 0;
    VZCBool m_Held = 0;
    uint32_t m_FlagsWord = 0x80000000u;
    int32_t m_CaptionHeight = 0;
    int32_t m_BoxWidth = 0;
    int32_t m_ZoomIndex = 0;
    VZCBool m_HasCaption = 0;
    VZCPoint m_MainOrigin; // the main window's client origin on the screen, as last seen
};
