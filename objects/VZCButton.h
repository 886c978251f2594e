// The button of the keywords Button, MenuButton and NoCloseButton (they
// differ only by their type id): a collage button that takes the size of its
// image, can draw nothing (mode 1), stops the playing media on release unless
// told to keep them, and is enabled, disabled, shown and hidden by object
// messages. It raises on_create once loaded and on_load once its images are.
#pragma once

#include "foundation/VZCRect.h"
#include "objects/VZCCollButton.h"

#include <cstdint>

class VZCButton : public VZCCollButton {
public:
    // m_Mode: the button draws nothing and shows no press.
    static constexpr int32_t kModeNoDraw = 1;

    VZCButton() = default;

    // Sets AlwaysActive, loads the images, raises on_load and takes the
    // normal image's size at the button's top-left.
    VZCBool AcquireResources() override;
    // The collage button's record, then the four message ids, the mode and
    // the keep-media flag; then on_create.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Disabled image (when there is one), pressed image while down, else normal.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // Stops the media (unless kept), and inside raises on_click after the
    // item's command; the button is up again on every way out.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // Dragged out while holding the capture, the button comes up; coming back
    // does not press it again.
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // The enable, disable, show and hide messages (by id; a text names none
    // of them); any other message is ignored. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // Disabled or enabled by another object (a VR control at its grid's
    // limits): the button comes up and, while disabled so, is marked forced;
    // with redraw it is drawn again.
    void ForceDisable(VZCBool redraw);
    void ForceEnable(VZCBool redraw);
    VZCBool IsForced() const { return m_Forced; }

    int32_t m_EnableMessage = 0;
    int32_t m_DisableMessage = 0;
    int32_t m_ShowMessage = 0;
    int32_t m_HideMessage = 0;
    int32_t m_Mode = 0;
    int32_t m_Up = 1;
    VZCRect m_DrawRect;
    int16_t m_KeepMedia = 0;
    VZCBool m_Forced = 0;

protected:
    // The button comes up, and is drawn again when it was down.
    void ComeUp();
    // The end of a release that does nothing: the busy state ends and the arrow shows.
    void IgnoreRelease();
};
