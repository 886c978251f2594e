/*
 * A plain button that, while the pointer is over it, draws an extra roll-over image loaded from
 * the name in its record. The image is loaded and released through the shared-image calls
 * alongside the plain button's own images. Highlight and Unhighlight swap between that image and
 * the normal one and raise on_rollover and on_rolloff; both events are raised even when the button
 * is disabled.
 */
#include "objects/VZCRolloverButton.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCTitleData.h"

// The image is released through the shared-image call, the same call that loaded it.
VZCRolloverButton::~VZCRolloverButton() { ReleaseSharedImage(m_RollImage); }

VZCBool VZCRolloverButton::AcquireResources() {
    // A base failure stops acquisition before the roll-over image is loaded.
    if (!VZCButtonNormal::AcquireResources())
        return 0;
    // An unnamed roll-over image is not an error; the button works as a plain one.
    if (m_RollName.IsEmpty())
        return 1;
    // A roll-over picture that does not load has been reported; the button
    // goes on without it.
    m_RollImage = LoadSharedImage(m_RollName.Text());
    return 1;
}

VZCBool VZCRolloverButton::ReleaseResources() {
    VZCButtonNormal::ReleaseResources();
    ReleaseSharedImage(m_RollImage);
    return 1;
}

VZCBool VZCRolloverButton::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCButtonNormal::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_RollName);
    return stream ? 1 : 0;
}

VZCBool VZCRolloverButton::Highlight() {
    // An inactive button neither draws nor raises the event.
    if (!IsActive())
        return 1;
    EnsureImages();
    // A disabled button keeps its look, but the event below is still raised, with the object's
    // type id as its argument.
    const VZCBool drawn = IsDisabled() ? 1 : DrawLook(m_RollImage, 0);
    FireEvent(EventIds::on_rollover, m_TypeId.Value());
    return drawn;
}

VZCBool VZCRolloverButton::Unhighlight() {
    if (!IsActive())
        return 1;
    EnsureImages();
    const VZCBool drawn = IsDisabled() ? 1 : DrawLook(m_NormalImage, 0);
    FireEvent(EventIds::on_rolloff, m_TypeId.Value());
    return drawn;
}
