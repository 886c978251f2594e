/*
 * Converts the start point and clip rectangle from the canvas's logical coordinates to device
 * coordinates and builds a text context on the canvas's DC from them, while a clip scope holds the
 * canvas's clip.
 */
#include "graphics/VZCCanvasText.h"

VZCPoint VZCCanvasText::DevicePoint(VZCCanvas& canvas, const VZCPoint& point) {
    VZCRect device;
    canvas.MapToDevice(device, VZCRect(point.m_X, point.m_Y, point.m_X, point.m_Y));
    return device.TopLeft();
}

VZCRect VZCCanvasText::DeviceRect(VZCCanvas& canvas, const VZCRect& rect) {
    VZCRect device;
    canvas.MapToDevice(device, rect);
    return device;
}

// The context keeps the address of m_DeviceClip, so the members must stay declared in this order:
// m_DeviceClip is set before m_Context is built.
VZCCanvasText::VZCCanvasText(VZCCanvas& canvas, VZCTextStyle* style, const VZCPoint& start, const VZCRect& clip)
    : m_Clip(canvas), m_DeviceClip(DeviceRect(canvas, clip)),
      m_Context(canvas.GetDC(), style, DevicePoint(canvas, start), &m_DeviceClip) {}
