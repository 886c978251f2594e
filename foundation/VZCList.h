// The general container: a doubly linked list of element pointers with a
// count, an owns-elements flag and a cursor that makes First/Next walks cheap.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCPoint;

class VZCListNode : public VZCObject {
public:
    VZCListNode* m_Next = nullptr;
    VZCListNode* m_Prev = nullptr;
    void* m_Element = nullptr;

    // Exchanges the element pointers of two nodes.
    void SwapElements(VZCListNode* other);
};

class VZCList : public VZCObject {
public:
    VZCList() = default;
    VZCList(const VZCList&) = delete;
    VZCList& operator=(const VZCList&) = delete;
    ~VZCList() override;

    // Deletes every element (when owning) and every node.
    virtual void RemoveAll();

    VZCBool Append(void* element);
    VZCBool Prepend(void* element);
    // Inserts before the existing element; appends when it is not in the list.
    // Answers the new count (or Append's answer), 0 when no node could be made.
    int32_t InsertBefore(void* existing, void* element);
    void AttachNode(VZCListNode* node);
    VZCBool DetachNode(VZCListNode* node);
    VZCBool ContainsNode(VZCListNode* node) const;
    VZCListNode* FindNode(void* element) const;
    VZCBool Remove(void* element);

    void* First();
    void* Last();
    void* Next(void* element);
    void* Prev(void* element);
    void* GetAt(int32_t index) const;

    int32_t Count() const { return m_Count; }
    VZCBool IsEmpty() const { return m_Count == 0; }
    void SetOwnsElements(VZCBool owns) { m_OwnsElements = owns; }
    VZCBool OwnsElements() const { return m_OwnsElements; }
    VZCListNode* Head() const { return m_Head; }

protected:
    // Frees one element of an owning list. Plain-value lists free storage.
    virtual void DisposeElement(void* element);
    // Empties the list, freeing elements with DisposeElement.
    void Empty();

private:
    void Unlink(VZCListNode* node);

    VZCListNode* m_Head = nullptr;
    VZCListNode* m_Tail = nullptr;
    int32_t m_Count = 0;
    VZCBool m_OwnsElements = 1;
    mutable VZCListNode* m_Cursor = nullptr;
};

// A list of objects with a virtual destructor.
class VZCObjectList : public VZCList {
public:
    VZCBool Append(VZCObject* object) { return VZCList::Append(object); }
    VZCBool Remove(VZCObject* object) { return VZCList::Remove(object); }
    VZCObject* First() { return static_cast<VZCObject*>(VZCList::First()); }
    VZCObject* Next(VZCObject* object) { return static_cast<VZCObject*>(VZCList::Next(object)); }
};

// A typed view of an object list, for the engine's own collections.
template <class T>
class VZCListOf : public VZCObjectList {
public:
    VZCBool Append(T* object) { return VZCList::Append(object); }
    VZCBool Prepend(T* object) { return VZCList::Prepend(object); }
    VZCBool Remove(T* object) { return VZCList::Remove(object); }
    int32_t InsertBefore(T* existing, T* object) { return VZCList::InsertBefore(existing, object); }
    T* First() { return static_cast<T*>(VZCList::First()); }
    T* Last() { return static_cast<T*>(VZCList::Last()); }
    T* Next(T* object) { return static_cast<T*>(VZCList::Next(object)); }
    T* Prev(T* object) { return static_cast<T*>(VZCList::Prev(object)); }
    T* GetAt(int32_t index) const { return static_cast<T*>(VZCList::GetAt(index)); }
};

// Separately allocated signed 32-bit values (ids or indices).
class VZCElementList : public VZCList {
public:
    ~VZCElementList() override;
    void RemoveAll() override;
    VZCBool Append(int32_t* value) { return VZCList::Append(value); }
    VZCBool Remove(int32_t* value) { return VZCList::Remove(value); }
    int32_t* First() { return static_cast<int32_t*>(VZCList::First()); }
    int32_t* Next(int32_t* value) { return static_cast<int32_t*>(VZCList::Next(value)); }
    int32_t* GetAt(int32_t index) const { return static_cast<int32_t*>(VZCList::GetAt(index)); }

protected:
    void DisposeElement(void* element) override;
};

// Separately allocated 16-bit or 32-bit values.
template <class T>
class VZCValueList : public VZCList {
public:
    ~VZCValueList() override { Empty(); }
    void RemoveAll() override { Empty(); }
    VZCBool Append(T* value) { return VZCList::Append(value); }
    VZCBool Remove(T* value) { return VZCList::Remove(value); }
    T* First() { return static_cast<T*>(VZCList::First()); }
    T* Next(T* value) { return static_cast<T*>(VZCList::Next(value)); }
    T* GetAt(int32_t index) const { return static_cast<T*>(VZCList::GetAt(index)); }

protected:
    void DisposeElement(void* element) override { delete static_cast<T*>(element); }
};

// Points, each allocated on its own and owned by the list.
class VZCPointList : public VZCList {
public:
    VZCPointList() = default;
    ~VZCPointList() override = default;
    // Copies the other's points in order; stops at the first point that
    // cannot be allocated (the list then holds those copied so far).
    VZCPointList& operator=(const VZCPointList& other);

    VZCBool Append(VZCPoint* point);
    VZCBool Remove(VZCPoint* point);
    VZCPoint* First();
    VZCPoint* Next(VZCPoint* point);
    VZCPoint* GetAt(int32_t index) const;
};

using VZCValueList16 = VZCValueList<int16_t>;
using VZCValueList32 = VZCValueList<int32_t>;
