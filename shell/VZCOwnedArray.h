// The user state's lists of navigation records (page sets): each record has a
// pooled name, two values and a set of page ids. The array owns its records.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;

class VZCNavigationRecord : public VZCObject {
public:
    VZCNavigationRecord() = default;
    ~VZCNavigationRecord() override;
    VZCNavigationRecord(const VZCNavigationRecord&) = delete;
    VZCNavigationRecord& operator=(const VZCNavigationRecord&) = delete;

    // A pooled name, two 16-bit values, the first page id (32-bit), a 16-bit
    // count and that many further page ids. 0 when cut short or without memory.
    VZCBool Read(VZCBinaryStream& stream);

    int32_t GetPageCount() const { return m_PageCount; }
    // Page n of the set (0 is the first page id); 0 outside the set.
    int32_t GetPage(int32_t n) const { return n >= 0 && n < m_PageCount ? m_Pages[n] : 0; }

    VZCString m_Name;
    int16_t m_First = 0;
    int16_t m_Second = 0;

private:
    int32_t* m_Pages = nullptr;
    int32_t m_PageCount = 0;
};

class VZCOwnedArray : public VZCObject {
public:
    VZCOwnedArray() = default;
    ~VZCOwnedArray() override;
    VZCOwnedArray(const VZCOwnedArray&) = delete;
    VZCOwnedArray& operator=(const VZCOwnedArray&) = delete;

    // Appends a 16-bit count of records and the records; 0 when the count is
    // bad, a record is cut short or memory runs out (the records read whole stay).
    VZCBool Read(VZCBinaryStream& stream);

    int32_t Count() const { return m_Count; }
    VZCNavigationRecord* At(int32_t n) const { return n >= 0 && n < m_Count ? m_Elements[n] : nullptr; }

private:
    VZCNavigationRecord** m_Elements = nullptr;
    int32_t m_Count = 0;
};
