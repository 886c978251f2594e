// FIXME: the shapes and text of the canvas (filled and outlined rectangles,
// text at a point and in a rectangle, text measuring) come with the pens,
// brushes and text drawing of the platform. Until then they draw nothing.
#include "graphics/VZCCanvas.h"

void VZCCanvas::FillRect(const VZCRect&, const VZCColor&) {}

void VZCCanvas::DrawTextInRect(const VZCRect&, const char*, int32_t, int32_t, int32_t) {}

int16_t VZCCanvas::TextWidth(const char*, int32_t) { return 0; }
