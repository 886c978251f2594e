// The name registries of the list box's companions: creators of list styles
// and of list data, found by name (case ignored) when a list box's record
// names them. A name registered again only counts one more use; it goes when
// its uses are unregistered. The style "Regular" and the data "SimpleLBData"
// are registered when a registry is first used.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCListData;
class VZCListStyle;

template <class T>
class VZCNameRegistry {
public:
    // Makes a companion; null when memory runs out.
    using Creator = T* (*)();

    VZCNameRegistry() = default;
    ~VZCNameRegistry();
    VZCNameRegistry(const VZCNameRegistry&) = delete;
    VZCNameRegistry& operator=(const VZCNameRegistry&) = delete;

    // A new name goes first with one use; a known one gets one more use.
    VZCBool Register(const char* name, Creator creator);
    // One use less; the name goes at none. 0 when the name is not registered.
    VZCBool Unregister(const char* name);
    // The creator of the name, or null.
    Creator Find(const char* name) const;
    // What the creator of the name makes, or null.
    T* Create(const char* name) const;
    int32_t Uses(const char* name) const;

private:
    struct Entry {
        VZCString m_Name;
        Creator m_Creator = nullptr;
        int32_t m_Uses = 0;
        Entry* m_Next = nullptr;
    };
    Entry* FindEntry(const char* name) const;

    Entry* m_Head = nullptr;
};

VZCNameRegistry<VZCListStyle>& ListStyleRegistry();
VZCNameRegistry<VZCListData>& ListDataRegistry();
