// The more-information object: a multi-bitmap that starts disabled and shows
// its second picture when the quiz's more-information flag is set.
#pragma once

#include "objects/VZCMultiBitmap.h"

class VZCMoreInfo : public VZCMultiBitmap {
public:
    // The quiz's flag that asks for the second picture.
    static constexpr int32_t kQuizFlag = 8;

    // Loads as a multi-bitmap, then becomes Disabled.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Shows the picture of the index, redrawn, and enables the object.
    VZCBool ReceiveValue(int32_t index) override;
    // Shows picture 1 while the quiz's flag is set.
    VZCBool Refresh() override;
};
