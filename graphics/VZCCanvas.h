// The drawing surface of the engine. A canvas holds a device context, a
// drawing state (clip region, the mapping between the logical coordinates that
// callers draw in and the DC's device coordinates, pen, brush, colours, font),
// the palette selected into its DC and the scopes that will put an earlier
// drawing state back. Window canvases draw on a window, off-screen canvases on
// an image; copies between canvases go through VZCCanvas::Blit.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

class FontRef;
class VZCCanvasState;
class VZCFontEntry;
class VZCOffscreenCanvas;

// A 2D mapping: (x, y) goes to (x·a + y·b + tx, x·c + y·d + ty).
struct Transform2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // Maps the rectangle from onto the rectangle to. A side of from without
    // extent keeps the scale 1 on that axis.
    static Transform2D FromRects(const VZCRect& from, const VZCRect& to);
    // Truncates toward zero; results beyond 16 bits are clamped.
    void MapPoint(int16_t& x, int16_t& y) const;
    // Maps the two corners.
    void MapRect(VZCRect& out, const VZCRect& in) const;
};

// Pen: width, colour, style (0 solid, 1 dashed, 2 dotted).
class VZCPenRecord {
public:
    VZCPenRecord() = default;
    VZCPenRecord(int32_t width, const VZCColor& colour, int32_t style)
        : m_Width(width), m_Color(colour), m_Style(style) {}

    int32_t m_Width = 1;
    VZCColor m_Color;
    int32_t m_Style = 0;
};

// Brush: colour, style (0 solid) and an 8-by-8 pattern.
class VZCBrushRecord {
public:
    VZCColor m_Color;
    int32_t m_Style = 0;
    uint8_t m_Pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
};

// What a scope saves and puts back. The clip region (device coordinates) is
// copied by shape into the region of whoever holds the state.
class VZCDrawState {
public:
    HRGN m_Clip = nullptr;
    VZCRect m_DeviceRect;
    VZCRect m_Bounds; // the logical bounds
    Transform2D m_Forward; // logical to device
    Transform2D m_Inverse; // device to logical
    VZCPenRecord m_Pen;
    VZCBrushRecord m_Brush;
    VZCColor m_TextColor;
    VZCColor m_BackColor;
    int32_t m_Transparent = 1; // text and gaps drawn without a background
    VZCFontEntry* m_Font = nullptr;

    // Every member but the clip region, whose shape goes into this state's own region.
    void CopyFrom(const VZCDrawState& other);
};

class VZCCanvas : public VZCObject {
public:
    VZCCanvas();
    // Detaches the scopes still open on it: their later Restore changes nothing.
    ~VZCCanvas() override;
    VZCCanvas(const VZCCanvas&) = delete;
    VZCCanvas& operator=(const VZCCanvas&) = delete;

    virtual VZCBool IsOnScreen() = 0;
    virtual int32_t BitsPerPixel() = 0;
    // Replaces every pixel inside the logical rectangle by the low byte of
    // table[pixel] (256 entries).
    virtual VZCBool RemapColors(const VZCRect& rect, const uint16_t* table) = 0;
    // Copies from a window canvas; both rectangles in device coordinates.
    virtual VZCBool CopyFromScreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                   VZCBool transparent) = 0;
    // Copies from an off-screen canvas; both rectangles in device coordinates.
    virtual VZCBool CopyFromOffscreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                                      VZCBool transparent) = 0;
    virtual void SelectPalette(HPALETTE palette, VZCBool forceBackground) = 0;

    HDC GetDC() const { return m_DC; }
    VZCPoint GetOrigin() const { return m_State.m_Bounds.TopLeft(); }
    void GetBounds(VZCRect& out) const { out = m_State.m_Bounds; }
    HPALETTE GetPalette() const { return m_Palette; }
    // Selects the palette and answers the one selected before.
    HPALETTE SwapPalette(HPALETTE palette, VZCBool force);
    VZCDrawState& DrawState() { return m_State; }

    void SetMapping(const VZCRect& deviceRect, const VZCRect& bounds);
    void SetView(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Moves the logical origin: the bounds move by (dx, dy), device pixels stay.
    VZCBool Offset(int16_t dx, int16_t dy);
    void ResetOrigin();
    void MapToDevice(VZCRect& out, const VZCRect& rect) const;
    void MapToLogical(VZCRect& out, const VZCRect& rect) const;
    VZCBool SetClipRect(const VZCRect& rect);

    // Copies the source's srcRect (default: the source's bounds) to dstRect
    // (default: srcRect) on this canvas. Both rectangles move together until
    // they lie inside their canvases and this canvas's clip, and the copy is
    // the part both hold.
    VZCBool Blit(VZCCanvas* source, const VZCRect* srcRect, const VZCRect* dstRect, VZCBool transparent);
    // Scrolls the pixels of the logical rectangle by (dx, dy); out receives
    // the uncovered part (logical).
    BOOL Scroll(int16_t dx, int16_t dy, const VZCRect& rect, VZCRect* out);

    // ---- shapes and text, in logical coordinates, inside the canvas's clip ----
    // Rectangles are drawn as GDI's Rectangle draws them: a fill has no
    // outline and covers one pixel less in width and height, so a W by H area
    // from (x, y) is filled with (x, y, x + W + 1, y + H + 1).
    // In the colour, or in the drawing state's brush.
    void FillRect(const VZCRect& rect, const VZCColor& colour);
    void FillRectCurrent(const VZCRect& rect);
    // An outline in a pen of the colour, or in the drawing state's pen.
    void FrameRect(const VZCRect& rect, const VZCColor& colour);
    void FrameRectCurrent(const VZCRect& rect);
    // 8-bit text whose baseline starts at (x, y); a negative length draws up
    // to the terminating zero.
    void DrawText(int16_t x, int16_t y, const char* text, int32_t length);
    // One line placed in the rectangle: horizontal 0 left, 1 centred, 2 right;
    // vertical 0 top, 1 centred, 2 bottom. Text wider than the rectangle
    // reaches out of it.
    void DrawTextInRect(const VZCRect& rect, const char* text, int32_t length, int32_t horizontal, int32_t vertical);
    // Pixels, in the drawing state's font; a negative length measures up to the zero.
    int16_t TextWidth(const char* text, int32_t length);
    // Of the drawing state's font.
    struct TextMetrics {
        int16_t m_Ascent = 0;
        int16_t m_Descent = 0;
        int16_t m_ExternalLeading = 0;
        int16_t m_MaxCharWidth = 0;
    };
    void GetTextMetrics(TextMetrics& out);

protected:
    HDC m_DC = nullptr;
    VZCDrawState m_State;
    HPALETTE m_Palette = nullptr;

private:
    friend class VZCCanvasState;
    friend class ClipScope;
    VZCCanvasState* m_Scopes = nullptr; // newest first
    HRGN m_Spare = nullptr; // a region to select a box through: the DC keeps a copy
};

// A scope over a canvas's drawing state: opened on the stack, it puts the
// state as it was back when restored or destroyed. It may outlive the canvas.
class VZCCanvasState : public VZCObject {
public:
    explicit VZCCanvasState(VZCCanvas* canvas);
    ~VZCCanvasState() override;
    VZCCanvasState(const VZCCanvasState&) = delete;
    VZCCanvasState& operator=(const VZCCanvasState&) = delete;

    // Puts the saved state back once; later calls do nothing. Selected into
    // the DC by the next drawing operation.
    void Restore();
    VZCCanvas* GetCanvas() const { return m_Canvas; }
    VZCBool Offset(int16_t dx, int16_t dy);
    VZCBool SetClipRect(const VZCRect& rect);
    void SetFont(const FontRef& font);
    void GetPen(VZCPenRecord& out) const;

private:
    friend class VZCCanvas;
    VZCCanvas* m_Canvas = nullptr;
    VZCDrawState* m_State = nullptr;
    VZCDrawState m_Snapshot; // without a region: a canvas's clip is a box, kept below
    RECT m_ClipBox{};
    VZCCanvasState* m_Next = nullptr;
};

// A clip rectangle to be selected into a canvas through a scope.
class VZCRegion : public VZCObject {
public:
    void SetFromRect(const VZCRect& rect) { m_Rect = rect; }
    VZCBool SelectInto(VZCCanvasState& scope) const { return scope.SetClipRect(m_Rect); }
    const VZCRect& GetRect() const { return m_Rect; }

private:
    VZCRect m_Rect;
};

// Selects the region (device coordinates) as the DC's clip, or no clip at all
// for the "everything" regions and for a box that covers all the DC can draw.
void SelectClipRegion(HRGN region, HDC dc);

// Brackets a drawing call: the canvas's clip is selected into its DC, and the
// DC's own clip is put back at the end.
class ClipScope {
public:
    explicit ClipScope(VZCCanvas& canvas);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    VZCCanvas& m_Canvas;
    HDC m_DC = nullptr;
    RECT m_Kept{}; // the DC's clip box, device coordinates
};

// An 8-by-8 off-screen canvas kept for the whole run, for measuring and
// rendering text where there is no canvas to draw on.
VZCOffscreenCanvas* GetScratchCanvas();
// Deletes the scratch canvas; the next use makes a new one (tests).
void ResetScratchCanvasForTesting();
