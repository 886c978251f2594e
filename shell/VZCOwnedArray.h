// The user state's lists of navigation records (page sets): each record has a
// pooled name, two values and a set of page ids. The array owns its records.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "shell/VZCPageIdSet.h"

#include <cstdint>

class VZCBinaryStream;

class VZCNavigationRecord : public VZCObject {
public:
    VZCNavigationRecord() = default;
    VZCNavigationRecord(const VZCNavigationRecord&) = delete;
    VZCNavigationRecord& operator=(const VZCNavigationRecord&) = delete;

    // A pooled name, two 16-bit values and the page-id set: the first page id
    // (32-bit), a 16-bit count and that many further page ids. 0 when cut
    // short or without memory (the page ids read before stay).
    VZCBool Read(VZCBinaryStream& stream);

    // The number of page ids, the first one included; 0 until a read succeeds.
    int32_t GetPageCount() const { return m_HasPages ? m_Pages.Count() + 1 : 0; }
    // Page n of the set (0 is the first page id); 0 outside the set.
    int32_t GetPage(int32_t n) const {
        if (n < 0 || n >= GetPageCount())
            return 0;
        return n == 0 ? m_Pages.First() : m_Pages.At(n - 1);
    }

    // The page-id set, or null until a read succeeds.
    const VZCPageIdSet* GetPageIdSet() const { return m_HasPages ? &m_Pages : nullptr; }

    VZCString m_Name;
    int16_t m_First = 0;
    int16_t m_Second = 0;

private:
    VZCPageIdSet m_Pages;
    VZCBool m_HasPages = 0;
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
