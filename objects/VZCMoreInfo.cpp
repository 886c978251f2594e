/*
 * A multi-bitmap that loads disabled, becomes enabled once it is given a picture index, and on
 * refresh shows picture 1 when the user's quiz record has the more-information flag.
 */
#include "objects/VZCMoreInfo.h"

#include "objects/ObjectsQuizServices.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

VZCBool VZCMoreInfo::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCMultiBitmap::LoadFromDefinition(stream, owner, typeId))
        return 0;
    SetState(kStateDisabled);
    return 1;
}

VZCBool VZCMoreInfo::ReceiveValue(int32_t index) {
    // The picture is chosen before the object is enabled, and the object is enabled even when the
    // index is out of range.
    const VZCBool result = SelectPicture(index, 1);
    ClearState(kStateDisabled);
    return result;
}

VZCBool VZCMoreInfo::Refresh() {
    const VZCUserState* user = GetTitleUserState();
    const VZCQuizRecord* quiz = user != nullptr ? user->GetQuizRecord() : nullptr;
    ObjectsQuizServices* quizServices = GetObjectsQuizServices();
    // The user state, the quiz record and the quiz services must all exist; a clear flag leaves
    // the current picture.
    if (quiz != nullptr && quizServices != nullptr && quizServices->IsFlagSet(*quiz, kQuizFlag))
        SelectPicture(1, 1);
    return 1;
}
