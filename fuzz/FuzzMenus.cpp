// The menus' records as page data holds them: the first byte of the input
// picks the kind (a menu controller, menu item, x-ray menu item, menu
// roll-over or hotspot record after the common record; or the parameters of
// POPUPMENU, HELP, OPENMENU, DoContext or GoToQuestionHelp), the rest is the
// record. What reads is cloned and compared as the action lists do.
#include "FuzzSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCDisplayObject.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCAction.h"

#include <memory>

namespace {

const VZCObjectTypeId* const kObjects[] = {&ObjectTypeIds::MenuController, &ObjectTypeIds::MenuItem,
                                           &ObjectTypeIds::XRayMenuItem, &ObjectTypeIds::MenuRoll,
                                           &ObjectTypeIds::Hotspot};
const VZCActionTypeId* const kActions[] = {&ActionIds::POPUPMENU, &ActionIds::HELP, &ActionIds::OPENMENU,
                                           &ActionIds::DoContext, &ActionIds::GoToQuestionHelp};
constexpr size_t kObjectCount = sizeof kObjects / sizeof kObjects[0];
constexpr size_t kKindCount = kObjectCount + sizeof kActions / sizeof kActions[0];

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    NumberTypeIds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t kind = data[0] % kKindCount;
    VZCBinaryStream stream(data + 1, size - 1);
    if (kind < kObjectCount) {
        const VZCObjectTypeId type = *kObjects[kind];
        std::unique_ptr<VZCDisplayObject> object(CreateDisplayObject(type));
        if (object != nullptr)
            object->LoadFromDefinition(stream, nullptr, type);
        return 0;
    }
    std::unique_ptr<VZCAction> action(NewActionById(*kActions[kind - kObjectCount]));
    if (action == nullptr || !action->ReadParams(stream, nullptr))
        return 0;
    std::unique_ptr<VZCAction> clone(CloneAction(*action));
    if (clone != nullptr)
        ActionsEqual(action->GetTypeId(), action.get(), clone.get());
    return 0;
}
