// A plain button with a roll-over image: it shows that image while the
// pointer is over it and raises on_rollover and on_rolloff as the pointer
// enters and leaves. Its record adds the roll-over image's name.
#pragma once

#include "objects/VZCButtonNormal.h"

class VZCRolloverButton : public VZCButtonNormal {
public:
    VZCRolloverButton() = default;
    ~VZCRolloverButton() override;

    // The plain button's images, then the roll-over image when it is named;
    // a named image that does not load has been reported and is done without.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Unless Disabled, the roll-over image; then on_rollover. Answers the drawing's result.
    VZCBool Highlight() override;
    // Unless Disabled, the normal image; then on_rolloff. Answers the drawing's result.
    VZCBool Unhighlight() override;

    VZCImage m_RollImage;
    VZCString m_RollName;
};
