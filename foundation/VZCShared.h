// Objects that several holders use at once and that die with their last
// holder. A new object is unshared; put into a handle, it is replaced by a
// shareable clone with a count of 1, so the creator's copy and the shared one
// never alias.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCComparePolicy;
class VZCFunctionComparer;
class VZCSharedRef;

class VZCShared {
public:
    VZCShared() = default;
    // A copy keeps the shareable flag and starts uncounted by any holder.
    VZCShared(const VZCShared& other) : m_Shareable(other.m_Shareable) {}
    VZCShared& operator=(const VZCShared&) = delete;
    virtual ~VZCShared() = default;

    // Kind queries: each kind answers itself in its own.
    virtual VZCComparePolicy* AsComparePolicy() { return nullptr; }
    virtual VZCFunctionComparer* AsFunctionComparer() { return nullptr; }
    // The object itself when shareable, else a new shareable copy (null when
    // none can be made).
    virtual VZCShared* Clone() = 0;

    VZCBool IsCounted() const { return m_Counted; }
    VZCBool IsShareable() const { return m_Shareable; }
    void SetShareable(VZCBool shareable) { m_Shareable = shareable; }
    int32_t RefCount() const { return m_Count; }

    int32_t AddRef() { return ++m_Count; }
    // Never deletes.
    int32_t DropRef() { return --m_Count; }
    // Shareable: drops a reference and answers 1 when none is left.
    // Unshared: answers 0 and leaves the count.
    VZCBool ReleaseAndTest();
    // Puts the object (or, when unshared, its shareable clone) into the
    // handle with one reference; the handle's old object is released first.
    void MakeUnique(VZCSharedRef& handle);

private:
    VZCBool m_Counted = 1;
    VZCBool m_Shareable = 0;
    int32_t m_Count = 0;
};

// A one-pointer handle that holds a reference.
class VZCSharedRef {
public:
    VZCSharedRef() = default;
    VZCSharedRef(const VZCSharedRef& other);
    VZCSharedRef& operator=(const VZCSharedRef& other);
    ~VZCSharedRef() { Release(); }

    // Gives the reference back; the object is deleted when it was the last.
    void Release();
    VZCShared* Get() const { return m_Object; }
    // Stores the object without adding a reference.
    void Set(VZCShared* object) { m_Object = object; }
    bool IsEmpty() const { return m_Object == nullptr; }

private:
    VZCShared* m_Object = nullptr;
};
