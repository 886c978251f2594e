/*
 * Implements a doubly linked list of untyped element pointers and the members of its typed
 * subclasses. Nodes are allocated without throwing, so each insertion reports failure by answering
 * 0 rather than by an exception. A cursor node remembers the last position reached by First, Last,
 * Next or Prev, and FindNode tries it before scanning, so a walk of Next calls on the element just
 * answered costs one step each. Remove, RemoveAll, Empty and the destructor dispose elements
 * through the virtual DisposeElement while the list owns them, but DetachNode only unlinks.
 */
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"

#include <new>

// Only the element pointers move. The links stay, so both positions and the cursor node are
// unchanged.
void VZCListNode::SwapElements(VZCListNode* other) {
    if (other == nullptr)
        return;
    void* e = m_Element;
    m_Element = other->m_Element;
    other->m_Element = e;
}

// Inside this destructor, the virtual call made in Empty reaches only VZCList::DisposeElement. For
// that reason, subclasses that free elements another way call Empty from their own destructors.
VZCList::~VZCList() { Empty(); }

// Elements are deleted through VZCObject, whose destructor is virtual, so each element's own
// destructor runs.
void VZCList::DisposeElement(void* element) { delete static_cast<VZCObject*>(element); }

void VZCList::Empty() {
    // Take the chain off the list first: an element's destructor may look at
    // the list while it is being emptied.
    VZCListNode* node = m_Head;
    m_Head = m_Tail = m_Cursor = nullptr;
    m_Count = 0;
    while (node != nullptr) {
        // The successor is read before the node is deleted.
        VZCListNode* next = node->m_Next;
        // Null elements are skipped, and nothing is disposed while ownership is off. The node
        // itself is freed in every case.
        if (m_OwnsElements && node->m_Element != nullptr)
            DisposeElement(node->m_Element);
        delete node;
        node = next;
    }
}

void VZCList::RemoveAll() { Empty(); }

// Answers 1 on success and 0 when no node could be allocated. On failure the element is not
// disposed, so the caller still holds it.
VZCBool VZCList::Append(void* element) {
    auto* node = new (std::nothrow) VZCListNode;
    if (node == nullptr)
        return 0;
    node->m_Element = element;
    AttachNode(node);
    return 1;
}

VZCBool VZCList::Prepend(void* element) {
    // An empty list goes through Append, so that the tail and the count start correctly.
    if (m_Head == nullptr)
        return Append(element);
    auto* node = new (std::nothrow) VZCListNode;
    if (node == nullptr)
        return 0;
    node->m_Element = element;
    // The new node's m_Prev stays at its default null, which makes it the head.
    node->m_Next = m_Head;
    m_Head->m_Prev = node;
    m_Head = node;
    ++m_Count;
    return 1;
}

int32_t VZCList::InsertBefore(void* existing, void* element) {
    VZCListNode* at = FindNode(existing);
    // A missing existing element, null included, falls back to Append, and the answer is then 1 or
    // 0 rather than the count.
    if (at == nullptr)
        return Append(element);
    auto* node = new (std::nothrow) VZCListNode;
    if (node == nullptr)
        return 0;
    node->m_Element = element;
    node->m_Next = at;
    node->m_Prev = at->m_Prev;
    if (at->m_Prev != nullptr)
        at->m_Prev->m_Next = node;
    else
        m_Head = node;
    at->m_Prev = node;
    // For example, inserting into a list of 3 answers 4.
    return ++m_Count;
}

// Appends a node the caller has already built. The first node put into an empty list sets the
// head, the tail and a count of 1.
void VZCList::AttachNode(VZCListNode* node) {
    if (node == nullptr)
        return;
    // Whatever links the node had before are overwritten.
    node->m_Next = nullptr;
    if (m_Tail == nullptr) {
        node->m_Prev = nullptr;
        m_Head = m_Tail = node;
        m_Count = 1;
        return;
    }
    node->m_Prev = m_Tail;
    m_Tail->m_Next = node;
    m_Tail = node;
    ++m_Count;
}

// Mends the neighbours, or the head and tail, around the node. It expects the node to be in this
// list, because the count drops and head or tail are replaced without any check.
void VZCList::Unlink(VZCListNode* node) {
    if (node->m_Prev != nullptr)
        node->m_Prev->m_Next = node->m_Next;
    else
        m_Head = node->m_Next;
    if (node->m_Next != nullptr)
        node->m_Next->m_Prev = node->m_Prev;
    else
        m_Tail = node->m_Prev;
    // The cursor is cleared so that a later Next or Prev does not start from a removed node. Those
    // calls then fall back to FindNode.
    if (m_Cursor == node)
        m_Cursor = nullptr;
    node->m_Next = node->m_Prev = nullptr;
    --m_Count;
}

// Unlinks the node without disposing its element or deleting it, leaving both to the caller.
VZCBool VZCList::DetachNode(VZCListNode* node) {
    if (!ContainsNode(node))
        return 0;
    Unlink(node);
    return 1;
}

// Walks back through m_Prev to the first node of the node's chain and compares that node with
// m_Head, taking as many steps as the node's position. The cursor is a shortcut, because Unlink
// and Empty clear it, so it is always in this list.
VZCBool VZCList::ContainsNode(VZCListNode* node) const {
    if (m_Count == 0 || node == nullptr)
        return 0;
    if (node == m_Cursor)
        return 1;
    const VZCListNode* n = node;
    while (n->m_Prev != nullptr)
        n = n->m_Prev;
    return n == m_Head ? 1 : 0;
}

// Matches by pointer identity, not by value. When an element appears more than once, the cursor's
// node can be answered ahead of an earlier duplicate.
VZCListNode* VZCList::FindNode(void* element) const {
    if (m_Head == nullptr)
        return nullptr;
    if (m_Cursor != nullptr && m_Cursor->m_Element == element)
        return m_Cursor;
    for (VZCListNode* n = m_Head; n != nullptr; n = n->m_Next)
        if (n->m_Element == element)
            return n;
    return nullptr;
}

// Only one matching node is removed, the one FindNode answers, and any duplicates stay.
VZCBool VZCList::Remove(void* element) {
    VZCListNode* node = FindNode(element);
    if (node == nullptr)
        return 0;
    Unlink(node);
    // The node is unlinked before the element is disposed, so an element destructor sees the list
    // without it.
    if (m_OwnsElements && element != nullptr)
        DisposeElement(element);
    delete node;
    return 1;
}

// Setting the cursor lets a following Next(element) continue without a search.
void* VZCList::First() {
    if (m_Head == nullptr)
        return nullptr;
    m_Cursor = m_Head;
    return m_Cursor->m_Element;
}

void* VZCList::Last() {
    if (m_Tail == nullptr)
        return nullptr;
    m_Cursor = m_Tail;
    return m_Cursor->m_Element;
}

// When the element is not the cursor's, a linear FindNode locates it, and an unknown element
// clears the cursor and answers null. Example: in A, B, C, after First() answers A, Next(A) moves
// the cursor to B in one step.
void* VZCList::Next(void* element) {
    if (m_Cursor == nullptr || m_Cursor->m_Element != element)
        m_Cursor = FindNode(element);
    if (m_Cursor == nullptr)
        return nullptr;
    m_Cursor = m_Cursor->m_Next;
    // Past the tail the cursor becomes null and null is answered, which ends a walk. A stored null
    // element looks the same as this end.
    return m_Cursor ? m_Cursor->m_Element : nullptr;
}

// Mirrors Next, stepping through m_Prev. Prev of the head answers null and leaves the cursor null.
void* VZCList::Prev(void* element) {
    if (m_Cursor == nullptr || m_Cursor->m_Element != element)
        m_Cursor = FindNode(element);
    if (m_Cursor == nullptr)
        return nullptr;
    m_Cursor = m_Cursor->m_Prev;
    return m_Cursor ? m_Cursor->m_Element : nullptr;
}

// Walks from the head and leaves the cursor untouched. Example: index 2 in A, B, C steps twice and
// answers C, while an index below 0 or at Count() or above answers null.
void* VZCList::GetAt(int32_t index) const {
    if (index < 0 || index >= m_Count)
        return nullptr;
    VZCListNode* n = m_Head;
    while (index-- > 0 && n != nullptr)
        n = n->m_Next;
    return n ? n->m_Element : nullptr;
}

// Calls Empty here so that the virtual call reaches this class's DisposeElement while the object
// is still a VZCElementList.
VZCElementList::~VZCElementList() { Empty(); }
void VZCElementList::RemoveAll() { Empty(); }
void VZCElementList::DisposeElement(void* element) { delete static_cast<int32_t*>(element); }

// ---- VZCPointList -----------------------------------------------------------------
VZCPointList& VZCPointList::operator=(const VZCPointList& other) {
    // Self-assignment is skipped, because RemoveAll would otherwise dispose the very points about
    // to be copied.
    if (this == &other)
        return *this;
    // The old points are disposed first, while the list owns them.
    RemoveAll();
    for (VZCListNode* node = other.Head(); node != nullptr; node = node->m_Next) {
        // Each element is taken to be a VZCPoint stored as a VZCObject pointer, which is how this
        // class's Append stores it.
        const auto* point = static_cast<const VZCPoint*>(static_cast<VZCObject*>(node->m_Element));
        auto* copy = new (std::nothrow) VZCPoint(point->m_X, point->m_Y);
        if (copy == nullptr)
            break;
        if (!Append(copy)) {
            // A copy the list could not take is deleted here, because no node holds it.
            delete copy;
            break;
        }
    }
    return *this;
}

// Points are stored as VZCObject pointers, so the base DisposeElement and the casts back in First,
// Next and GetAt all agree on the same pointer.
VZCBool VZCPointList::Append(VZCPoint* point) { return VZCList::Append(static_cast<VZCObject*>(point)); }
VZCBool VZCPointList::Remove(VZCPoint* point) { return VZCList::Remove(static_cast<VZCObject*>(point)); }

VZCPoint* VZCPointList::First() { return static_cast<VZCPoint*>(static_cast<VZCObject*>(VZCList::First())); }

VZCPoint* VZCPointList::Next(VZCPoint* point) {
    return static_cast<VZCPoint*>(static_cast<VZCObject*>(VZCList::Next(static_cast<VZCObject*>(point))));
}

VZCPoint* VZCPointList::GetAt(int32_t index) const {
    return static_cast<VZCPoint*>(static_cast<VZCObject*>(VZCList::GetAt(index)));
}
