// An owning list of actions, as one entry of an event table holds them.
#pragma once

#include "foundation/VZCList.h"
#include "script/VZCAction.h"

class VZCBinaryStream;
class VZCComponent;

class VZCActionList : public VZCListOf<VZCAction> {
public:
    // Reads a 16-bit count and that many actions (a 16-bit action type id,
    // then the class's parameters). The first action that cannot be made or
    // read fails the list and the stream: the bytes after it are not taken
    // for more actions. The actions read before stay in the list.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);
    // Same count, and pairwise the same id and ActionsEqual.
    VZCBool Equals(VZCActionList& other);
};
