// The title's table of strings: a list of owned strings, or, while the title
// has its string pool loaded, the pool's entries first and the strings added
// since after them.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCString.h"

#include <cstdint>

class VZCTableString : public VZCList {
public:
    VZCTableString() = default;
    ~VZCTableString() override;

    // Pooled mode: entry n (0-based) below the count is pool entry n. The
    // pool stays the caller's; it is read-only here. Null leaves pooled mode.
    void SetPool(const VZCStringView* entries, int32_t count);
    VZCBool IsPooled() const { return m_Pool != nullptr; }

    // Appends a copy of the text. In pooled mode the change is reported, and
    // the string is entry PoolCount() + its place in the list.
    VZCBool add(const VZCStringView& view);
    // Removes and destroys the string.
    VZCBool Remove(VZCString* string);
    // The first added string whose text is the text (same pointer, or equal
    // ignoring case) with its index; an empty view, index unchanged, when none.
    VZCStringView Find(const char* text, int32_t* index);
    VZCStringView First();
    // The entry after s; an empty view after the last and for a string not in the table.
    VZCStringView Next(const VZCStringView& s);
    // Entry n; an empty view outside the table.
    VZCStringView GetAt(int32_t n);
    void RemoveAll() override;

    int32_t PoolCount() const { return m_PoolCount; }

private:
    VZCString* StringAt(VZCListNode* node) const;
    VZCListNode* FindEqualNode(const VZCStringView& s) const;
    int32_t FindPoolEntry(const VZCStringView& s) const;

    VZCListNode* m_WalkNode = nullptr;
    const VZCStringView* m_Pool = nullptr;
    int32_t m_PoolCount = 0;
    int32_t m_PoolWalk = -1;
};
