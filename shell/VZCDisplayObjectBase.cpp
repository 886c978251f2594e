/*
 * Keeps a panel's display objects in Z order; Reorder takes an object out through Release and puts
 * it back through InsertByZOrder.
 */
#include "shell/VZCDisplayObjectBase.h"

VZCBool VZCDisplayObjectList::InsertByZOrder(VZCDisplayObjectBase* object) {
    if (object == nullptr)
        return 0;
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next) {
        auto* child = static_cast<VZCDisplayObjectBase*>(static_cast<VZCObject*>(node->m_Element));
        // The comparison is strictly greater: with Z orders 1, 2, 2, 3 in the list, a new 2 goes
        // in just before the 3.
        if (child->GetZOrder() > object->GetZOrder())
            return InsertBefore(child, object) != 0;
    }
    return Append(object);
}

VZCBool VZCDisplayObjectList::Release(VZCDisplayObjectBase* object) {
    const VZCBool owns = OwnsElements();
    // Ownership is off only during the removal, so Remove does not delete the object.
    SetOwnsElements(0);
    const VZCBool removed = Remove(object);
    SetOwnsElements(owns);
    return removed;
}

VZCBool VZCDisplayObjectList::Reorder(VZCDisplayObjectBase* object) {
    return Release(object) ? InsertByZOrder(object) : 0;
}
