/*
 * Implements reference counting for shared objects and the one-pointer handle that holds a
 * reference. A handle receives its object through MakeUnique, and each copy of a handle adds a
 * reference. Release deletes the object once ReleaseAndTest reports the last reference gone, which
 * an unshareable object never reports.
 */
#include "foundation/VZCShared.h"

VZCBool VZCShared::ReleaseAndTest() {
    if (!m_Shareable)
        return 0;
    return DropRef() <= 0;
}

void VZCShared::MakeUnique(VZCSharedRef& handle) {
    handle.Release();
    VZCShared* taken = this;
    if (m_Counted) {
        if (!m_Shareable)
            taken = Clone();
        if (taken != nullptr)
            taken->AddRef();
    }
    handle.Set(taken);
}

VZCSharedRef::VZCSharedRef(const VZCSharedRef& other) : m_Object(other.m_Object) {
    if (m_Object != nullptr)
        m_Object->AddRef();
}

VZCSharedRef& VZCSharedRef::operator=(const VZCSharedRef& other) {
    // Covers both self-assignment and two handles holding the same object, null included.
    if (other.m_Object == m_Object)
        return *this;
    // The old object goes as on Release: an object whose last holder is
    // overwritten is deleted, not leaked.
    Release();
    m_Object = other.m_Object;
    if (m_Object != nullptr)
        m_Object->AddRef();
    return *this;
}

void VZCSharedRef::Release() {
    VZCShared* object = m_Object;
    m_Object = nullptr;
    if (object != nullptr && object->ReleaseAndTest())
        delete object;
}
