// A first page id and further page ids: a path through the pages, on which
// the help actions find where a page lies.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VZCPageIdSet : public VZCObject {
public:
    VZCPageIdSet() = default;
    VZCPageIdSet(int32_t first, std::vector<int32_t> further) : m_First(first), m_Further(std::move(further)) {}

    // The last id of the set (the first one when there are no others) is the id.
    VZCBool MatchesLast(int32_t id) const;
    // The first id or one of the others is the id.
    VZCBool Contains(int32_t id) const;
    // The ids from the first one up to the given one, in a set shared by every
    // caller (overwritten by the next call); null when the id is absent.
    const VZCPageIdSet* PathTo(int32_t id) const;

    int32_t First() const { return m_First; }
    int32_t Count() const { return static_cast<int32_t>(m_Further.size()); }
    // Further id n (0-based); 0 outside the set.
    int32_t At(int32_t index) const {
        return index >= 0 && index < Count() ? m_Further[static_cast<size_t>(index)] : 0;
    }

    int32_t m_First = 0;
    std::vector<int32_t> m_Further;
};
