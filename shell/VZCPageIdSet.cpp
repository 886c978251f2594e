/*
 * Answers questions about a first page id plus further ids taken as a path.
 */
#include "shell/VZCPageIdSet.h"

VZCBool VZCPageIdSet::MatchesLast(int32_t id) const {
    return (m_Further.empty() ? m_First : m_Further.back()) == id ? 1 : 0;
}

VZCBool VZCPageIdSet::Contains(int32_t id) const {
    if (m_First == id)
        return 1;
    for (int32_t page : m_Further)
        if (page == id)
            return 1;
    return 0;
}

// For first 10 and further {20, 30, 40}, PathTo(30) gives 10 then {20, 30}, and PathTo(10) gives
// 10 alone.
const VZCPageIdSet* VZCPageIdSet::PathTo(int32_t id) const {
    static VZCPageIdSet path;
    if (!Contains(id))
        return nullptr;
    path.m_First = m_First;
    path.m_Further.clear();
    if (m_First == id)
        return &path;
    for (int32_t page : m_Further) {
        path.m_Further.push_back(page);
        if (page == id)
            break;
    }
    return &path;
}
