/*
 * A singly linked registry that maps names to creator functions, with case-insensitive lookup and
 * a use count per name, and the two shared registries for list styles and list data. Register puts
 * new names at the head; Unregister unlinks and frees an entry once its count reaches zero. The
 * template's members are defined here and instantiated for the two element types.
 */
#include "objects/VZCListRegistry.h"

#include "objects/VZCBasicListBox.h"
#include "objects/VZCListStyle.h"

#include <new>

template <class T>
VZCNameRegistry<T>::~VZCNameRegistry() {
    // Frees every entry, whatever its count.
    while (Entry* entry = m_Head) {
        m_Head = entry->m_Next;
        delete entry;
    }
}

template <class T>
typename VZCNameRegistry<T>::Entry* VZCNameRegistry<T>::FindEntry(const char* name) const {
    // A null name finds nothing.
    if (name == nullptr)
        return nullptr;
    for (Entry* entry = m_Head; entry != nullptr; entry = entry->m_Next)
        if (TextEqualNoCase(entry->m_Name.Text(), name))
            return entry;
    return nullptr;
}

template <class T>
VZCBool VZCNameRegistry<T>::Register(const char* name, Creator creator) {
    if (name == nullptr || creator == nullptr)
        return 0;
    // A known name keeps its first creator, and the new one is ignored. Example:
    // Register("Regular", A) then Register("regular", B) leaves 2 uses, and Create returns what A
    // makes.
    if (Entry* known = FindEntry(name)) {
        ++known->m_Uses;
        return 1;
    }
    auto* entry = new (std::nothrow) Entry;
    // When allocation fails, the list stays unchanged and the call answers 0.
    if (entry == nullptr)
        return 0;
    entry->m_Name = name;
    entry->m_Creator = creator;
    entry->m_Uses = 1;
    entry->m_Next = m_Head;
    m_Head = entry;
    return 1;
}

template <class T>
VZCBool VZCNameRegistry<T>::Unregister(const char* name) {
    // Walking by a pointer to the link lets the head and an inner entry be unlinked the same way.
    for (Entry** link = &m_Head; *link != nullptr; link = &(*link)->m_Next) {
        Entry* entry = *link;
        if (!TextEqualNoCase(entry->m_Name.Text(), name != nullptr ? name : ""))
            continue;
        // Example: after two Registers, the first Unregister leaves 1 use and answers 1, and the
        // second removes the entry.
        if (--entry->m_Uses <= 0) {
            *link = entry->m_Next;
            delete entry;
        }
        return 1;
    }
    return 0;
}

template <class T>
typename VZCNameRegistry<T>::Creator VZCNameRegistry<T>::Find(const char* name) const {
    const Entry* entry = FindEntry(name);
    return entry != nullptr ? entry->m_Creator : nullptr;
}

template <class T>
T* VZCNameRegistry<T>::Create(const char* name) const {
    const Creator creator = Find(name);
    return creator != nullptr ? creator() : nullptr;
}

template <class T>
int32_t VZCNameRegistry<T>::Uses(const char* name) const {
    const Entry* entry = FindEntry(name);
    return entry != nullptr ? entry->m_Uses : 0;
}

template class VZCNameRegistry<VZCListStyle>;
template class VZCNameRegistry<VZCListData>;

namespace {

template <class Base, class Kind>
Base* Make() {
    // Null when allocation fails, as the Creator contract states.
    return new (std::nothrow) Kind;
}

} // namespace

VZCNameRegistry<VZCListStyle>& ListStyleRegistry() {
    // The local static is built once, on the first call, and that is when the built-in name is
    // registered.
    static VZCNameRegistry<VZCListStyle>& registry = [] () -> VZCNameRegistry<VZCListStyle>& {
        static VZCNameRegistry<VZCListStyle> made;
        made.Register("Regular", &Make<VZCListStyle, VZCRegularListStyle>);
        return made;
    }();
    return registry;
}

VZCNameRegistry<VZCListData>& ListDataRegistry() {
    static VZCNameRegistry<VZCListData>& registry = [] () -> VZCNameRegistry<VZCListData>& {
        static VZCNameRegistry<VZCListData> made;
        made.Register("SimpleLBData", &Make<VZCListData, VZCBasicListBox>);
        return made;
    }();
    return registry;
}
