// The window of a navigation page: a pop-up over the window that holds the
// keyboard focus (its host), with an optional 8-pixel caption strip and close
// box and a dithered drop shadow, opened and closed through the zoom box. Its
// template places it: at a fixed position, centred in the host's client area
// (or a rectangle of it), or centred on one of the host's panels.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>

class VZCNavPageWndBase : public VZCWindowObject {
public:
    static constexpr int32_t kCaption = 8;

    VZCNavPageWndBase() = default;
    // Closes the windows over it, releases the host's hold, gives the host
    // the focus (unless it never took it) and zooms the window shut.
    ~VZCNavPageWndBase() override;

    // The host is the title's active window; the template's window options
    // 1, 2, 3 and 5 are kept.
    VZCBool SetPage() override;
    // Shows the panels, lays the page out, zooms the window open over the
    // active window, takes the focus (unless option 1 says not to) and holds
    // the host; raises "on_preopen" and "on_open". 0 when a panel cannot
    // show or no window is made.
    VZCBool Activate() override;
    int32_t GetCaptionHeight() override { return m_HasCaption ? kCaption : 0; }
    // The panels, the caption and the shadow strips that meet the update
    // area; then a refresh still waiting for this window is carried out.
    VZCBool PaintWithContext(VZCCanvas* canvas) override;
    // Moved: the shadow is drawn again and the focus window takes the focus.
    VZCBool OnMove(HWND moved) override;
    // 3 on the shadow and the close box, 2 on the rest of the caption, else 1.
    LRESULT HitTestFrame(const VZCPoint& screenPoint) override;
    VZCBool CanTakeFocus() override { return MayActivate(); }

    VZCBool MayActivate() const { return m_NoActivate == 0 ? 1 : 0; }
    // Where the window goes on the screen for content of the size: its
    // top-left (the caption strip lies above the placed content). The page's
    // position is rewritten, relative to the main window's client area.
    VZCPoint Layout(const VZCPoint& size);
    // The strip in the caption colour and the close box; 1 without a caption.
    VZCBool PaintCaption();
    // The right (1) and bottom (2) strips show the windows beneath, dotted
    // with black through a checkerboard that keeps its phase on the screen.
    VZCBool PaintShadow(int32_t strips);
    VZCWindowObject* Host() const { return m_Host; }
    VZCBool HasCaption() const { return m_HasCaption; }

protected:
    VZCWindowObject* m_Host = nullptr;

private:
    int16_t ShadowWidth();

    int16_t m_NoActivate = 0;
    VZCPoint m_ZoomPoint;
    int16_t m_HoldFlags[2] = {};
    VZCBool m_HasCaption = 0;
    VZCBool m_Held = 0;
    int32_t m_ZoomIndex = 0;
    // The page's position as it came, from which every layout starts.
    VZCPoint m_PagePosition;
    VZCBool m_HasPagePosition = 0;
};

// The navigation page's window: its host is the title's focus window.
class VZCNavPageWnd : public VZCNavPageWndBase {
public:
    VZCBool SetPage() override;
};
