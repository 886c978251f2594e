// Display-object kinds that can be made by name: each entry pairs a name with
// a function that makes a new object of the kind. Entries are made by static
// registrars before the program runs and stay until it ends; the newest entry
// comes first and a name may be registered more than once.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCDisplayObject;

class VZCCreatorRegistry : public VZCObject {
public:
    using Creator = VZCDisplayObject* (*)();

    // Takes the name, its key and the creator and links the entry at the head
    // of the list.
    VZCCreatorRegistry(const char* name, Creator creator);

    // The key of a name: the sum of each character's signed code times 2 to
    // the power of its position (from 0), in wrapping 32-bit arithmetic, so
    // that characters after the 32nd add nothing. "abc" is 689.
    static int32_t KeyOf(const char* name);
    // The newest entry, and the one registered before an entry.
    static VZCCreatorRegistry* Head();
    VZCCreatorRegistry* Next() const { return m_Next; }
    // A new object from the newest entry of the name (case counts); null when
    // no entry has it or the creator fails.
    static VZCDisplayObject* Create(const char* name);
    // Deletes the entries made since the first call: those of the program's
    // registrars, made before it runs, stay (tests).
    static void ResetForTesting();

    VZCString m_Name;
    int32_t m_NameKey = 0;
    VZCCreatorRegistry* m_Next = nullptr;
    Creator m_Creator = nullptr;
};

// Registers a kind when the program starts. The entry outlives the registrar:
// the list keeps it until the program ends.
class VZCCreatorRegistrar {
public:
    VZCCreatorRegistrar(const char* name, VZCCreatorRegistry::Creator creator);
};
