// What the rest of the layer asks of GDI. Internal to platform/.
#pragma once

#include "platform/gdi.h"
#include "platform/user.h"

#include <cstdint>
#include <string_view>

namespace platform::gdi {

// DefWindowProcA's WM_ERASEBKGND: fills what the DC may draw with the window
// class's brush. Answers 1 when it erased, 0 without a brush.
LRESULT EraseWithClassBrush(HWND hwnd, HDC dc);
// The host window became the foreground window: the active window gets
// WM_QUERYNEWPALETTE so that it can realise its palette.
void OnHostFocusGained();
// One line of code-page-1253 text in the caption font, straight onto the
// screen in one palette index: from the left of area (screen coordinates) and
// centred in its height, drawn only inside area and clip. For the frames the
// window manager draws.
void DrawCaptionText(const RECT& area, std::string_view text, uint8_t index, const RECT& clip);
// Code-page-1253 text of a dialog control in the dialog font, straight onto
// the screen in one palette index, drawn only inside area and clip: lines
// broken at line ends and, with wrap, between words at the area's width; each
// line centred when centre is set; the block centred in the area's height when
// middle is set, else from its top.
void DrawDialogText(const RECT& area, std::string_view text, uint8_t index, const RECT& clip, bool centre,
                    bool wrap, bool middle);
// The width of one line of code-page-1253 text in the dialog font (which the
// menus use too), and the font's line height; and the font's ascent.
SIZE DialogTextExtent(std::string_view text);
int DialogTextAscent();
// Drops every DC and object and puts the system palette back (tests).
void ResetForTesting();

} // namespace platform::gdi
