/*
 * Keeps the entries that make objects by name in one singly linked list, whose head is a pointer
 * in this file. Each new entry pushes itself onto the front, so a lookup walks from the newest
 * entry first. The test reset unlinks entries back to the head it saw on its first call.
 */
#include "objects/VZCCreatorRegistry.h"

#include <new>

namespace {
// Constant-initialised, so registrars in any order find it ready.
VZCCreatorRegistry* g_Head = nullptr;
} // namespace

VZCCreatorRegistry::VZCCreatorRegistry(const char* name, Creator creator)
    : m_Name(name), m_NameKey(KeyOf(name)), m_Next(g_Head), m_Creator(creator) {
    g_Head = this;
}

int32_t VZCCreatorRegistry::KeyOf(const char* name) {
    uint32_t key = 0;
    if (name == nullptr)
        return 0;
    for (uint32_t i = 0; name[i] != 0 && i < 32; ++i)
        key += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(name[i]))) << i;
    return static_cast<int32_t>(key);
}

VZCCreatorRegistry* VZCCreatorRegistry::Head() { return g_Head; }

VZCDisplayObject* VZCCreatorRegistry::Create(const char* name) {
    if (name == nullptr)
        return nullptr;
    const int32_t key = KeyOf(name);
    // The key is only a quick filter: two names with the same key are told apart by the full text
    // comparison.
    for (VZCCreatorRegistry* entry = g_Head; entry != nullptr; entry = entry->m_Next)
        if (entry->m_NameKey == key && CompareText(entry->m_Name.Text(), name) == 0)
            return entry->m_Creator != nullptr ? entry->m_Creator() : nullptr;
    return nullptr;
}

void VZCCreatorRegistry::ResetForTesting() {
    // This is set only on the first call, so every later call deletes back to that same head.
    static VZCCreatorRegistry* const programHead = g_Head;
    while (g_Head != programHead) {
        VZCCreatorRegistry* next = g_Head->m_Next;
        delete g_Head;
        g_Head = next;
    }
}

VZCCreatorRegistrar::VZCCreatorRegistrar(const char* name, VZCCreatorRegistry::Creator creator) {
    // Never deleted: the list holds it for the program's life.
    new (std::nothrow) VZCCreatorRegistry(name, creator);
}
