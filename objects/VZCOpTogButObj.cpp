/*
 * Keeps an option-toggle button's look in step with its toggle in the user state. The button's
 * normal and pressed images are kept as the on and off looks. ApplyToggle picks the resting look
 * from the toggle's current value, and each release flips the toggle before the plain button
 * handles it.
 */
#include "objects/VZCOpTogButObj.h"

#include "pages/VZCPanel.h"
#include "shell/TitleParts.h"
#include "shell/VZCToggleHolder.h"
#include "shell/VZCUserState.h"

namespace {

// Null when there is no user state, so each caller must check before flipping or reading a toggle.
VZCToggleHolder* Toggles() {
    VZCUserState* state = GetTitleUserState();
    return state != nullptr ? &state->GetToggles() : nullptr;
}

} // namespace

// The base call loads the normal and pressed images first; they are copied into the looks before
// ApplyToggle swaps them, so the looks always hold the images as loaded.
VZCBool VZCOpTogButObj::AcquireResources() {
    const VZCBool acquired = VZCButtonNormal::AcquireResources();
    m_OnImage = m_NormalImage;
    m_OffImage = m_PressedImage;
    ApplyToggle();
    return acquired;
}

VZCBool VZCOpTogButObj::ReleaseResources() {
    VZCButtonNormal::ReleaseResources();
    m_OnImage.Clear();
    m_OffImage.Clear();
    return 1;
}

void VZCOpTogButObj::ApplyToggle() {
    VZCToggleHolder* toggles = Toggles();
    // Only a value of exactly 1 counts as on; a missing holder shows the off look.
    const bool on = toggles != nullptr && toggles->GetValue(m_Id) == 1;
    m_NormalImage = on ? m_OnImage : m_OffImage;
    m_PressedImage = on ? m_OffImage : m_OnImage;
}

void VZCOpTogButObj::ApplyAndRedraw() {
    ApplyToggle();
    if (m_Owner != nullptr)
        m_Owner->Refresh();
}

VZCBool VZCOpTogButObj::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    // An inactive button takes the release without flipping its toggle.
    if (!IsActive())
        return 1;
    EnsureImages();
    if (VZCToggleHolder* toggles = Toggles())
        toggles->Flip(m_Id);
    // The look is swapped before the base release, so the button draws the new state at rest.
    ApplyToggle();
    return VZCButtonNormal::OnMouseUp(point, keepMedia);
}
