// The root of the button family: a display object drawn from three named
// images (at rest, pressed, disabled), optionally drawn transparently, that
// shows its pressed look while the mouse holds it and raises on_click on a
// release inside it. Its record adds the three image names, whether it starts
// disabled and the draw mode.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCButtonNormal : public VZCDisplayObject {
public:
    // The cursor is "Hand" until the record names its own.
    VZCButtonNormal();
    // Deletes the images.
    ~VZCButtonNormal() override;

    // Loads the three images by name (none at all while the normal or the
    // pressed name is empty). A named image that does not load has been
    // reported: the button goes on without it, and the answer is still 1. A
    // button that starts disabled becomes Disabled here.
    VZCBool AcquireResources() override;
    // Deletes the images and empties them.
    VZCBool ReleaseResources() override;
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Clears style and state, then sets ResetResources.
    VZCBool ResetFlags() override;
    // The disabled image while Disabled (when there is one), else the normal one.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Shows the pressed image, stopping the media first under ResetResources.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // Shows the normal image and raises on_click when the point is inside;
    // 0 when the image cannot be drawn.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // While the button holds the capture: pressed inside, normal outside.
    VZCBool OnMouseMove(const VZCPoint& point) override;

    // Set or clear Disabled, and with redraw have the panel draw the button again.
    void Disable(VZCBool redraw);
    void Enable(VZCBool redraw);

    VZCImage m_NormalImage;
    VZCImage m_PressedImage;
    VZCImage m_DisabledImage;
    VZCString m_NormalName;
    VZCString m_PressedName;
    VZCString m_DisabledName;
    int16_t m_StartDisabled = 0;
    int16_t m_DrawMode = 0;

protected:
    // Every mouse and draw operation loads the images first while the normal
    // image is still empty. A load that failed (or is still under way) is not
    // tried again from there until the resources are acquired or released
    // again: the failure is reported once, not on every move.
    void EnsureImages();
    // Nonzero when the button draws transparently and the point falls on a
    // transparent pixel of its normal image.
    VZCBool OnTransparentPixel(const VZCPoint& point);
    // Draws the image at the button's place straight onto the panel's window.
    // An empty image draws nothing and answers 1.
    VZCBool DrawLook(const VZCImage& image, int16_t drawMode);
    // The cursor of a move: "Arrow" while Disabled, else the button's own.
    void SelectCursor();

private:
    VZCBool m_LoadFailed = 0;
};
