/*
 * Implements the stack's moves on one slot vector: Push reuses a slot left below the vector's size
 * before growing the vector, and Pop, Drop and UnwindTo only lower the depth, never below the
 * floor.
 */
#include "script/VZCValueStack.h"

#include <new>

VZCBool VZCValueStack::Push(const VZCScriptValue& value) {
    if (m_Depth >= kMaxDepth)
        return 0;
    if (static_cast<size_t>(m_Depth) < m_Slots.size()) {
        m_Slots[static_cast<size_t>(m_Depth)] = value;
    } else {
        try {
            m_Slots.push_back(value);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    ++m_Depth;
    return 1;
}

VZCBool VZCValueStack::Pop(VZCScriptValue& out) {
    if (m_Depth <= m_Floor)
        return 0;
    // Moving out leaves this slot's old contents unspecified; the next Push into it overwrites
    // them before they are read.
    out = std::move(Top());
    --m_Depth;
    return 1;
}

VZCBool VZCValueStack::Drop() {
    if (m_Depth <= m_Floor)
        return 0;
    --m_Depth;
    return 1;
}

void VZCValueStack::UnwindTo(int32_t depth) {
    if (depth < m_Floor)
        depth = m_Floor;
    if (depth < m_Depth)
        m_Depth = depth;
}

void VZCValueStack::Clear() {
    m_Slots.clear();
    m_Depth = 0;
    m_Floor = 0;
}
