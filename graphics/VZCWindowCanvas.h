// A canvas on the client area of a window, drawing through the window's own DC.
#pragma once

#include "graphics/VZCCanvas.h"

class VZCWindowCanvas : public VZCCanvas {
public:
    // The logical bounds are the client area moved by (dx, dy). An empty
    // client area counts as one pixel wide and high, so the mapping stays finite.
    explicit VZCWindowCanvas(HWND window, int16_t dx = 0, int16_t dy = 0);
    ~VZCWindowCanvas() override;

    VZCBool IsOnScreen() override { return 1; }
    int32_t BitsPerPixel() override;
    VZCBool RemapColors(const VZCRect& rect, const uint16_t* table) override;
    VZCBool CopyFromScreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                           VZCBool transparent) override;
    VZCBool CopyFromOffscreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                              VZCBool transparent) override;
    void SelectPalette(HPALETTE palette, VZCBool forceBackground) override;

    // Repaints the logical rectangle (none: all of the canvas) at once; 0 when
    // it lies outside the canvas.
    VZCBool Refresh(const VZCRect* rect, VZCBool erase);
    HWND GetWindow() const { return m_Window; }

private:
    HWND m_Window = nullptr;
};
