/*
 * Reads lists of actions from page data and compares two lists. Read takes a count, checked
 * against a per-action minimum of 2 bytes. For each entry it reads a type id, makes the action
 * through the factory and lets the action read its own parameters. Equals walks two lists in step.
 */
#include "script/VZCActionList.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/Factories.h"

// The fewest bytes an action takes: its type id.
constexpr int64_t kActionBytes = 2;

VZCBool VZCActionList::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t count = 0;
    // kActionBytes is the per-action minimum that ReadFittingCount checks the count against.
    if (!ReadFittingCount(stream, kActionBytes, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        VZCActionTypeId id;
        if (!ReadActionTypeId(stream, id))
            return 0;
        VZCAction* action = NewActionById(id);
        if (action == nullptr) {
            // An unknown id reports error 1126 and fails the stream.
            OhNoItsAnError(1126);
            stream.Fail();
            return 0;
        }
        // The stream is checked after ReadParams, which may answer 1 yet leave the stream failed.
        // An action the list does not hold is deleted here, and the failed stream stops later
        // readers.
        if (!action->ReadParams(stream, owner) || !stream || !Append(action)) {
            delete action;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCBool VZCActionList::Equals(VZCActionList& other) {
    // Different counts answer 0 at once, so the loop below ends on both lists together.
    if (Count() != other.Count())
        return 0;
    for (VZCListNode *a = Head(), *b = other.Head(); a != nullptr && b != nullptr; a = a->m_Next, b = b->m_Next) {
        auto* first = static_cast<VZCAction*>(static_cast<VZCObject*>(a->m_Element));
        auto* second = static_cast<VZCAction*>(static_cast<VZCObject*>(b->m_Element));
        // Type ids are compared first, so ActionsEqual only ever sees two actions of the same
        // type.
        if (!(first->GetTypeId() == second->GetTypeId()) || !ActionsEqual(first->GetTypeId(), first, second))
            return 0;
    }
    return 1;
}
