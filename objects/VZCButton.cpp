/*
 * Adds to the collage button a press state in m_Up, a no-draw mode and message-driven enabling and
 * hiding. A press sets m_Up to 0 and a release or drag out calls ComeUp, which redraws only when
 * the button was down. A release stops the media unless they are kept. An enabled release inside
 * runs the item's command and then raises on_click. Loading raises on_create and acquiring raises
 * on_load, after which the rectangle takes the normal image's size.
 */
#include "objects/VZCButton.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleBusy.h"

namespace {

// The logical property that lets an object show its cursor while media play.
constexpr int32_t kAlwaysActiveProperty = 11;

} // namespace

VZCBool VZCButton::AcquireResources() {
    // Set on every acquire, before the base load, so it holds even when that load fails.
    SetBoolProperty(kAlwaysActiveProperty, 1);
    if (!VZCCollButton::AcquireResources())
        return 0;
    FireEvent(EventIds::on_load, m_TypeId.Value());
    // A button without images keeps the rectangle of its record.
    if (IsEmptyHandle(m_NormalImage))
        return 1;
    // The top-left stays and the size comes from the image: left 10, top 20 and a 64 by 32 image
    // give (10, 20, 74, 52).
    m_DrawRect = VZCRect(m_Rect.m_Left, m_Rect.m_Top, static_cast<int16_t>(m_Rect.m_Left + ImageWidth(m_NormalImage)),
                         static_cast<int16_t>(m_Rect.m_Top + ImageHeight(m_NormalImage)));
    m_Rect = m_DrawRect;
    return 1;
}

VZCBool VZCButton::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCCollButton::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // Each field is read as a 16-bit big-endian value.
    ReadInt16BEToLong(stream, m_EnableMessage);
    ReadInt16BEToLong(stream, m_DisableMessage);
    ReadInt16BEToLong(stream, m_ShowMessage);
    ReadInt16BEToLong(stream, m_HideMessage);
    ReadInt16BEToLong(stream, m_Mode);
    ReadInt16BE(stream, m_KeepMedia);
    // A short read fails the whole load, and no on_create is raised.
    if (!stream)
        return 0;
    FireEvent(EventIds::on_create, m_TypeId.Value());
    return 1;
}

VZCBool VZCButton::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    // Images load even in no-draw mode, because the hit tests below use the normal image.
    EnsureImages();
    if (m_Mode == kModeNoDraw)
        return 1;
    const VZCImage* image = &m_NormalImage;
    // Disabled wins over pressed. A disabled button without a disabled image goes on to the
    // pressed check.
    if (IsDisabled() && !IsEmptyHandle(m_DisabledImage))
        image = &m_DisabledImage;
    else if (m_Up == 0 && !IsEmptyHandle(m_PressedImage))
        image = &m_PressedImage;
    if (IsEmptyHandle(*image))
        return 1;
    return DrawImage(canvas, update, *image, m_DrawMode);
}

void VZCButton::ComeUp() {
    if (m_Up == 1)
        return;
    m_Up = 1;
    Invalidate();
}

void VZCButton::IgnoreRelease() {
    if (VZCTitleBusy* title = GetTitleBusy()) {
        title->EndBusy();
        title->SetCursorByName("Arrow");
    }
}

VZCBool VZCButton::OnMouseDown(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    EnsureImages();
    if (IsDisabled() || OnTransparentPixel(point))
        return 1;
    if (m_Mode != kModeNoDraw)
        m_Up = 0;
    Invalidate();
    return 1;
}

VZCBool VZCButton::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    if (!IsActive() || IsDisabled()) {
        IgnoreRelease();
        ComeUp();
        return 1;
    }
    EnsureImages();
    // Media stop before the transparency test, so a release on a transparent pixel still stops
    // them.
    if (!m_KeepMedia && !keepMedia)
        StopAllMedia(0);
    if (OnTransparentPixel(point)) {
        IgnoreRelease();
        ComeUp();
        return 1;
    }
    ClearState(kStateSelected);
    if (GetRect().Contains(point)) {
        // The button is up before the command runs. The ComeUp below is then a no-op, and it
        // covers a release outside the rectangle.
        ComeUp();
        if (m_CollageLink != nullptr)
            m_CollageLink->RunCommand(0);
        FireEvent(EventIds::on_click, m_TypeId.Value());
    }
    ComeUp();
    return 1;
}

VZCBool VZCButton::OnMouseMove(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    EnsureImages();
    const VZCBool transparent = OnTransparentPixel(point);
    // m_Up only drops in OnMouseDown, so moving back inside leaves the button up.
    if (!IsDisabled() && IsCaptureHolder() && (transparent || !GetRect().Contains(point)))
        ComeUp();
    if (transparent) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->SetCursorByName("Arrow");
        return 1;
    }
    SelectCursor();
    return 1;
}

VZCBool VZCButton::ReceiveMessage(const VZCScriptMessage* message) {
    switch (MatchObjectMessage(message, m_EnableMessage, m_DisableMessage, m_ShowMessage, m_HideMessage)) {
    case VZCObjectMessage::kEnable:
        // Coming up before the state changes keeps a button that was disabled while down from
        // drawing pressed.
        m_Up = 1;
        Enable(1);
        break;
    case VZCObjectMessage::kDisable:
        m_Up = 1;
        Disable(1);
        break;
    case VZCObjectMessage::kShow: ShowAndInvalidate(1); break;
    case VZCObjectMessage::kHide: ShowAndInvalidate(0); break;
    case VZCObjectMessage::kNone: break;
    }
    return 1;
}

void VZCButton::ForceDisable(VZCBool redraw) {
    m_Up = 1;
    m_Forced = 1;
    Disable(redraw);
}

void VZCButton::ForceEnable(VZCBool redraw) {
    m_Up = 1;
    m_Forced = 0;
    Enable(redraw);
}
