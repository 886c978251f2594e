/*
 * Keeps a process-wide doubly linked list of object and key pairs, with the newest entry at the
 * head. Add pushes at the head, and Find and Remove both walk from it, so each meets the most
 * recent entry first; an object added twice needs two removals.
 */
#include "foundation/ObjectRegistry.h"

#include <new>

namespace {

struct Node {
    VZCObject* object;
    int32_t key;
    Node* next;
    Node* previous;
};

Node* g_Head = nullptr;

} // namespace

VZCBool ObjectRegistry::Add(VZCObject* object, const int32_t* key) {
    if (key == nullptr)
        return 0;
    // The key is copied by value, so the caller's pointer need not stay valid after the call.
    Node* node = new (std::nothrow) Node{object, *key, g_Head, nullptr};
    if (node == nullptr)
        return 0;
    if (g_Head != nullptr)
        g_Head->previous = node;
    g_Head = node;
    return 1;
}

VZCObject* ObjectRegistry::Find(const int32_t* key) {
    if (key == nullptr)
        return nullptr;
    for (Node* n = g_Head; n != nullptr; n = n->next)
        if (n->key == *key)
            return n->object;
    return nullptr;
}

VZCBool ObjectRegistry::Remove(VZCObject* object) {
    for (Node* n = g_Head; n != nullptr; n = n->next) {
        if (n->object != object)
            continue;
        // Unlinking the head moves g_Head on; any other node is bridged by its neighbours.
        if (n->previous != nullptr)
            n->previous->next = n->next;
        else
            g_Head = n->next;
        if (n->next != nullptr)
            n->next->previous = n->previous;
        delete n;
        return 1;
    }
    return 0;
}

void ObjectRegistry::ResetForTesting() {
    while (g_Head != nullptr) {
        Node* next = g_Head->next;
        delete g_Head;
        g_Head = next;
    }
}

VZCList& MenuControllerList() {
    static VZCList* list = [] {
        auto* made = new VZCList;
        made->SetOwnsElements(0);
        return made;
    }();
    return *list;
}

// Two nulls compare equal and one null compares unequal; only two non-null pointers are read.
VZCBool IntEquals(const void* a, const void* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 1 : 0;
    return *static_cast<const int32_t*>(a) == *static_cast<const int32_t*>(b) ? 1 : 0;
}
