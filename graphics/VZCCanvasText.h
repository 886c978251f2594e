// Styled text on a canvas: a text context on the canvas's DC whose start
// point and clip rectangle are given in the canvas's logical coordinates and
// which draws inside the canvas's clip, for objects that draw text runs into
// a panel's slate.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCTextContext.h"

class VZCTextStyle;

class VZCCanvasText {
public:
    VZCCanvasText(VZCCanvas& canvas, VZCTextStyle* style, const VZCPoint& start, const VZCRect& clip);
    VZCCanvasText(const VZCCanvasText&) = delete;
    VZCCanvasText& operator=(const VZCCanvasText&) = delete;

    VZCTextContext& Context() { return m_Context; }

private:
    static VZCPoint DevicePoint(VZCCanvas& canvas, const VZCPoint& point);
    static VZCRect DeviceRect(VZCCanvas& canvas, const VZCRect& rect);

    ClipScope m_Clip;
    VZCRect m_DeviceClip;
    VZCTextContext m_Context;
};
