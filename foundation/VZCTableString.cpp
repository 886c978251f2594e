/*
 * Keeps the title's strings in a list that owns them; while a pool is set, entries below the pool
 * count are read from the caller's pool, and list strings follow at pool count plus list position.
 * First and Next walk either the pool, tracked by m_PoolWalk, or the list, tracked by m_WalkNode.
 * In pooled mode, add, Remove and Find report the change but still act on the list.
 */
#include "foundation/VZCTableString.h"

#include "foundation/ErrorReporter.h"

#include <new>

namespace {

// The pool is the title's: working on the table's own strings while it is
// loaded is noted in the developer's log (the change is still made).
void ReportPooledChange() { OhNoItsAnError(1068, "VZCTableString::add"); }

} // namespace

VZCTableString::~VZCTableString() { RemoveAll(); }

void VZCTableString::SetPool(const VZCStringView* entries, int32_t count) {
    m_Pool = entries;
    // A null pool or a non-positive count gives count 0, so GetAt then treats n as a plain list
    // index.
    m_PoolCount = entries != nullptr && count > 0 ? count : 0;
    m_PoolWalk = -1;
}

void VZCTableString::RemoveAll() {
    m_WalkNode = nullptr;
    VZCList::RemoveAll();
}

VZCString* VZCTableString::StringAt(VZCListNode* node) const {
    return node ? static_cast<VZCString*>(static_cast<VZCObject*>(node->m_Element)) : nullptr;
}

VZCBool VZCTableString::add(const VZCStringView& view) {
    if (IsPooled())
        ReportPooledChange();
    auto* string = new (std::nothrow) VZCString(view);
    if (string == nullptr)
        return 0;
    // When Append fails the list has not taken the string, so it is deleted here.
    if (!VZCList::Append(static_cast<VZCObject*>(string))) {
        delete string;
        return 0;
    }
    return 1;
}

VZCBool VZCTableString::Remove(VZCString* string) {
    if (IsPooled())
        ReportPooledChange();
    // The walk node is cleared before the list destroys the string, so Next never reads a freed
    // node.
    if (m_WalkNode != nullptr && StringAt(m_WalkNode) == string)
        m_WalkNode = nullptr;
    return VZCList::Remove(static_cast<VZCObject*>(string));
}

VZCStringView VZCTableString::Find(const char* text, int32_t* index) {
    if (IsPooled())
        ReportPooledChange();
    int32_t i = 0;
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next, ++i) {
        VZCString* s = StringAt(node);
        if ((text != nullptr && s->RawText() == text) || TextEqualNoCase(s->RawText(), text)) {
            if (index != nullptr)
                *index = m_PoolCount + i;
            return *s;
        }
    }
    return VZCStringView();
}

VZCStringView VZCTableString::First() {
    if (IsPooled()) {
        m_PoolWalk = 0;
        return m_PoolCount > 0 ? m_Pool[0] : VZCStringView();
    }
    m_WalkNode = Head();
    return m_WalkNode ? VZCStringView(*StringAt(m_WalkNode)) : VZCStringView();
}

int32_t VZCTableString::FindPoolEntry(const VZCStringView& s) const {
    // A walk asks for the entry it was given last: try that one first.
    if (m_PoolWalk >= 0 && m_PoolWalk < m_PoolCount && m_Pool[m_PoolWalk].RawText() == s.RawText() &&
        m_Pool[m_PoolWalk].Length() == s.Length())
        return m_PoolWalk;
    for (int32_t i = 0; i < m_PoolCount; ++i)
        if (m_Pool[i].RawText() == s.RawText() && m_Pool[i].Length() == s.Length())
            return i;
    // Matching by pointer and length first finds the exact entry even when an earlier entry has
    // equal text.
    for (int32_t i = 0; i < m_PoolCount; ++i)
        if (StringsEqual(m_Pool[i], s))
            return i;
    return -1;
}

VZCListNode* VZCTableString::FindEqualNode(const VZCStringView& s) const {
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next)
        if (StringsEqual(*StringAt(node), s))
            return node;
    return nullptr;
}

VZCStringView VZCTableString::Next(const VZCStringView& s) {
    if (IsPooled()) {
        const int32_t i = FindPoolEntry(s);
        if (i < 0 || i + 1 >= m_PoolCount) {
            m_PoolWalk = -1;
            return VZCStringView();
        }
        m_PoolWalk = i + 1;
        return m_Pool[i + 1];
    }
    VZCString* current = StringAt(m_WalkNode);
    // When s is not the walk's current string, the walk restarts at the first list string equal to
    // s.
    if (current == nullptr || (current->RawText() != s.RawText() && !StringsEqual(*current, s)))
        m_WalkNode = FindEqualNode(s);
    if (m_WalkNode == nullptr)
        return VZCStringView();
    m_WalkNode = m_WalkNode->m_Next;
    return m_WalkNode ? VZCStringView(*StringAt(m_WalkNode)) : VZCStringView();
}

VZCStringView VZCTableString::GetAt(int32_t n) {
    if (n < 0)
        return VZCStringView();
    if (IsPooled() && n < m_PoolCount)
        return m_Pool[n];
    // Indices past the pool move into the list: pool count 5 and n 7 read list index 2.
    VZCString* s = static_cast<VZCString*>(static_cast<VZCObject*>(VZCList::GetAt(n - m_PoolCount)));
    return s ? VZCStringView(*s) : VZCStringView();
}
