// The zoom box: a page opened as a zoomed pop-up window grows out of the point
// that was clicked as an outline on the screen, with a navigation sound, and
// shrinks back to it when it closes.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCPoint;

// The zoom keywords of page opening: "none" (kind 0), "zoom" (kind 1, sound
// folder prefix "zm"), "mutt" (kind 1, "muttley"). A negative index counts as
// 0; an index past the table gives kind 0 and no prefix.
void LookupZoomEffect(int32_t index, int32_t* outKind, const char** outPrefix);
int32_t ZoomEffectCount();

// The file a navigation sound name ("nav\zm") plays from: the name under the
// template set's data root, with the sound files' extension. Empty without a
// template set.
VZCString NavigationSoundPath(const char* name);

// The outline animation of one zoom, made for it and deleted after it.
class ZoomBox : public VZCComponent {
public:
    static constexpr int32_t kOutlineCount = 10;
    static constexpr int32_t kTicks = 12;
    static constexpr uint32_t kTickMilliseconds = 50;

    ZoomBox() = default;
    ~ZoomBox() override;

    // Opens the window of class "VZOrvik" at (x, y, width, height) (screen)
    // over the parent, after the outline and the sound of the zoom keyword;
    // the zoom origin (the last mouse point on the parent) goes into point
    // when given. The new window's handle, or null (also when the parent is
    // no longer a window).
    static HWND ZoomIn(const char* caption, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent,
                       int32_t zoomIndex, VZCPoint* point, int32_t style);
    // Hides and destroys the window and shrinks the outline back to the point
    // that ZoomIn stored. 0 when the window no longer exists.
    static VZCBool ZoomOut(HWND window, int32_t zoomIndex, const VZCPoint* point);

    int32_t m_Tick = 0;
    HDC m_ScreenDC = nullptr;
    VZCRect m_Outlines[kOutlineCount];
};

// Runs the outline animation between the two screen rectangles: 12 ticks of
// 50 ms with at most three outlines on the screen, drawn inverted so the
// screen ends as it began. Messages other than mouse, keyboard and close
// messages are dispatched meanwhile; a quit message is put back and ends it.
void AnimateZoomRect(const VZCRect& from, const VZCRect& to, VZCBool zoomIn);
