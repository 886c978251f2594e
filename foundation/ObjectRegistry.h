// The process-wide registries: the one that finds display objects by their
// numeric id (objects that have an id register when they load and unregister
// when they are destroyed; the send-message action finds its target here),
// and the list of open menu controllers.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class ObjectRegistry {
public:
    // Registers the object under the key read through the pointer, newest
    // first; 0 when no node could be made (nothing changes).
    static VZCBool Add(VZCObject* object, const int32_t* key);
    // The object registered last under the key, or null.
    static VZCObject* Find(const int32_t* key);
    // Unregisters the object's newest entry; 0 when it has none.
    static VZCBool Remove(VZCObject* object);
    // Forgets every entry (tests).
    static void ResetForTesting();
};

// The menu controllers of the open menus, in the order they were made: each
// adds itself when it is made and takes itself out when it goes. The list
// does not own them.
VZCList& MenuControllerList();

// 1 when the two 32-bit values are equal: a compare callback.
VZCBool IntEquals(const void* a, const void* b);
