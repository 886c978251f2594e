/*
 * Draws a button from up to three shared images loaded by name, and shows the pressed look
 * directly on the window while the mouse holds it. Every draw and mouse handler first calls
 * EnsureImages. That call acquires the images only while the normal image is empty and no failed
 * load is recorded. m_LoadFailed is raised during an acquire and cleared only when every named
 * image is in, so a failure is not retried on each move. A release clears it and lets the next
 * call try again.
 */
#include "objects/VZCButtonNormal.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"

VZCButtonNormal::VZCButtonNormal() { m_CursorName = "Hand"; }

VZCButtonNormal::~VZCButtonNormal() { VZCButtonNormal::ReleaseResources(); }

VZCBool VZCButtonNormal::AcquireResources() {
    // Each acquire first gives back the previous uses and clears m_LoadFailed.
    ReleaseResources();
    // With either required name empty, nothing loads, the flag stays clear and the answer is 1.
    if (m_NormalName.IsEmpty() || m_PressedName.IsEmpty())
        return 1;
    // Counted as failed until every picture is in: a failed load reports its
    // error, the report ends the busy state, and the cursor refresh that
    // follows moves the mouse over this button, which must not load again.
    m_LoadFailed = 1;
    m_NormalImage = LoadSharedImage(m_NormalName.Text());
    if (!IsEmptyHandle(m_NormalImage))
        m_PressedImage = LoadSharedImage(m_PressedName.Text());
    if (!IsEmptyHandle(m_PressedImage) && !m_DisabledName.IsEmpty())
        m_DisabledImage = LoadSharedImage(m_DisabledName.Text());
    if (!IsEmptyHandle(m_NormalImage) && !IsEmptyHandle(m_PressedImage) &&
        (m_DisabledName.IsEmpty() || !IsEmptyHandle(m_DisabledImage)))
        m_LoadFailed = 0;
    // A picture that failed has been reported; the button goes on without
    // it, so that its page still opens.
    if (m_StartDisabled == 1)
        Disable(0);
    return 1;
}

VZCBool VZCButtonNormal::ReleaseResources() {
    // Each field holds one use of a shared picture, also when two name the
    // same file; the option-toggle button only swaps its two looks between
    // the fields.
    ReleaseSharedImage(m_NormalImage);
    ReleaseSharedImage(m_PressedImage);
    ReleaseSharedImage(m_DisabledImage);
    // Lets the next EnsureImages try to load again.
    m_LoadFailed = 0;
    return 1;
}

VZCBool VZCButtonNormal::ResetFlags() {
    VZCDisplayObject::ResetFlags();
    // Set after the base clears the style, so every reset button stops the media on press.
    m_Style |= kStyleResetResources;
    return 1;
}

VZCBool VZCButtonNormal::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // Record order: three pooled names, start-disabled, then the draw mode, each number being
    // 16-bit big-endian.
    ReadPooledString(stream, m_NormalName);
    ReadPooledString(stream, m_PressedName);
    ReadPooledString(stream, m_DisabledName);
    ReadInt16BE(stream, m_StartDisabled);
    ReadInt16BE(stream, m_DrawMode);
    return stream ? 1 : 0;
}

void VZCButtonNormal::EnsureImages() {
    if (IsEmptyHandle(m_NormalImage) && !m_LoadFailed)
        AcquireResources();
}

VZCBool VZCButtonNormal::OnTransparentPixel(const VZCPoint& point) {
    // Hit-tested against the normal image even while another look is shown.
    return m_DrawMode != 0 && IsTransparentAt(m_NormalImage, point);
}

VZCBool VZCButtonNormal::DrawLook(const VZCImage& image, int16_t drawMode) {
    if (IsEmptyHandle(image))
        return 1;
    // A null canvas and area draw outside the panel's paint pass.
    return DrawImage(nullptr, nullptr, image, drawMode);
}

void VZCButtonNormal::SelectCursor() {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SetCursorByName(IsDisabled() ? VZCStringView("Arrow") : VZCStringView(m_CursorName));
}

void VZCButtonNormal::Disable(VZCBool redraw) {
    SetState(kStateDisabled);
    if (redraw)
        Invalidate();
}

void VZCButtonNormal::Enable(VZCBool redraw) {
    ClearState(kStateDisabled);
    if (redraw)
        Invalidate();
}

VZCBool VZCButtonNormal::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    EnsureImages();
    const VZCImage& image = IsDisabled() && !IsEmptyHandle(m_DisabledImage) ? m_DisabledImage : m_NormalImage;
    if (IsEmptyHandle(image))
        return 1;
    return DrawImage(canvas, update, image, m_DrawMode);
}

VZCBool VZCButtonNormal::OnMouseDown(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    EnsureImages();
    if (OnTransparentPixel(point) || IsDisabled())
        return 1;
    if ((m_Style & kStyleResetResources) != 0)
        StopAllMedia(0);
    // Draw never picks the pressed image, so a later panel redraw shows the normal one again.
    DrawLook(m_PressedImage, m_DrawMode);
    return 1;
}

VZCBool VZCButtonNormal::OnMouseUp(const VZCPoint& point, VZCBool) {
    if (!IsActive())
        return 1;
    EnsureImages();
    if (OnTransparentPixel(point))
        return 1;
    // Selection is cleared even for a disabled button, but not for a release on a transparent
    // pixel.
    ClearState(kStateSelected);
    if (IsDisabled())
        return 1;
    // When the normal look cannot be drawn, the answer is 0 and no click is raised.
    if (!DrawLook(m_NormalImage, m_DrawMode))
        return 0;
    if (GetRect().Contains(point))
        FireEvent(EventIds::on_click, m_TypeId.Value());
    return 1;
}

VZCBool VZCButtonNormal::OnMouseMove(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    EnsureImages();
    if (OnTransparentPixel(point)) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->SetCursorByName("Arrow");
        return 1;
    }
    if (IsCaptureHolder() && !IsDisabled())
        DrawLook(GetRect().Contains(point) ? m_PressedImage : m_NormalImage, m_DrawMode);
    SelectCursor();
    return 1;
}
