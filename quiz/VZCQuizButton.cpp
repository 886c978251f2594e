/*
 * Implements the answer button. LoadFromDefinition reads its four picture names, its right flag
 * and its answer index. Pictures load lazily through EnsureImages on the first draw or mouse
 * event, and AcquireResources restores a remembered wrong answer as pressed and disabled. A
 * mouse-up presses the button for good, draws the right or wrong picture, records a wrong answer
 * in the quiz record's flags, and fires on_click when released inside the rectangle.
 */
#include "quiz/VZCQuizButton.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"

VZCQuizButton::VZCQuizButton() { m_CursorName = "Hand"; }

VZCQuizButton::~VZCQuizButton() { VZCQuizButton::ReleaseResources(); }

VZCBool VZCQuizButton::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_NormalName);
    ReadPooledString(stream, m_RightName);
    ReadPooledString(stream, m_WrongName);
    ReadPooledString(stream, m_DownName);
    ReadInt16BE(stream, m_IsRight);
    ReadInt16BE(stream, m_AnswerIndex);
    if (!stream)
        return 0;
    // The error is only logged; the load still answers 1.
    if (m_AnswerIndex < 0 || m_AnswerIndex >= VZCQuizRecord::kAnswerCount)
        OhNoItsAnError(1068, "VZCQuizButton: answer index outside the answer flags");
    return 1;
}

VZCBool VZCQuizButton::ReleaseResources() {
    DeleteImage(m_NormalImage);
    DeleteImage(m_DownImage);
    DeleteImage(m_RightImage);
    DeleteImage(m_WrongImage);
    // Cleared so that EnsureImages tries again after a release.
    m_LoadFailed = 0;
    return 1;
}

VZCBool VZCQuizButton::AcquireResources() {
    // Releasing first keeps a second acquire from leaking the earlier pictures.
    ReleaseResources();
    // m_LoadFailed stays 0 here, so EnsureImages calls again on each later draw or mouse event.
    if (m_NormalName.IsEmpty() || m_RightName.IsEmpty())
        return 1;
    m_NormalImage = LoadNamedImage(m_NormalName.Text());
    m_DownImage = LoadNamedImage(m_DownName.Text());
    m_RightImage = LoadNamedImage(m_RightName.Text());
    m_WrongImage = LoadNamedImage(m_WrongName.Text());
    m_LoadFailed = IsEmptyHandle(m_NormalImage) || IsEmptyHandle(m_DownImage) || IsEmptyHandle(m_RightImage) ||
                   IsEmptyHandle(m_WrongImage);
    const VZCQuizRecord* quiz = GetQuizHelper();
    // A flag of 1 means this answer was already tried wrong.
    if (quiz != nullptr && quiz->AnswerFlag(m_AnswerIndex) == 1) {
        m_Pressed = 1;
        SetState(kStateDisabled);
    }
    return m_LoadFailed ? 0 : 1;
}

void VZCQuizButton::EnsureImages() {
    if (IsEmptyHandle(m_NormalImage) && !m_LoadFailed)
        AcquireResources();
}

VZCBool VZCQuizButton::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    EnsureImages();
    const VZCImage& image = !m_Pressed ? m_NormalImage : (m_IsRight ? m_RightImage : m_WrongImage);
    if (IsEmptyHandle(image))
        return 1;
    return DrawImage(canvas, update, image, m_Transparent);
}

VZCBool VZCQuizButton::OnMouseDown(const VZCPoint&) {
    if (m_Pressed || !IsActive())
        return 1;
    EnsureImages();
    // Checked after EnsureImages, since loading may just have disabled the button.
    if (IsDisabled())
        return 1;
    StopAllMedia(0);
    if (!IsEmptyHandle(m_DownImage))
        DrawImage(nullptr, nullptr, m_DownImage, m_Transparent);
    return 1;
}

VZCBool VZCQuizButton::OnMouseUp(const VZCPoint& point, VZCBool) {
    if (m_Pressed || !IsActive())
        return 1;
    EnsureImages();
    // Set before the disabled check, so a disabled button also stays pressed.
    m_Pressed = 1;
    ClearState(kStateSelected);
    if (IsDisabled())
        return 1;
    if (m_IsRight) {
        DrawImage(nullptr, nullptr, m_RightImage, m_Transparent);
    } else {
        DrawImage(nullptr, nullptr, m_WrongImage, m_Transparent);
        // Only a wrong answer is flagged; a right one leaves the flags to the controller, which
        // clears them.
        if (VZCQuizRecord* quiz = GetQuizHelper())
            quiz->SetAnswerFlag(m_AnswerIndex);
    }
    // Releasing outside the rectangle still presses the button, but no on_click is raised.
    if (GetRect().Contains(point))
        FireEvent(EventIds::on_click, m_TypeId.Value());
    return 1;
}

VZCBool VZCQuizButton::OnMouseMove(const VZCPoint&) {
    EnsureImages();
    if (VZCTitleBusy* title = GetTitleBusy()) {
        if (IsDisabled())
            title->SelectDefaultCursor();
        else
            title->SetCursorByName(m_CursorName);
    }
    return 1;
}
