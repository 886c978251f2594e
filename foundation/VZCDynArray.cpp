/*
 * Holds the untyped block behind VZCTypedArray. Elements are plain bytes: they are copied with
 * memcpy or memmove and new ones are zeroed. The capacity grows by a step and only shrinks when
 * the size is set to 0.
 */
#include "foundation/VZCDynArray.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A block of n elements, or null; n > 0.
void* AllocateElements(int64_t n, size_t elementSize) {
    // The product is taken in 64 bits, and callers cap the count at INT32_MAX.
    const uint64_t bytes = static_cast<uint64_t>(n) * elementSize;
    return ::operator new(static_cast<size_t>(bytes), std::nothrow);
}

} // namespace

void VZCDynArrayStorage::Init() {
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
    m_GrowBy = 0;
}

void VZCDynArrayStorage::Free() {
    ::operator delete(m_Data);
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
}

VZCBool VZCDynArrayStorage::SetSize(int32_t n, int32_t growBy) {
    if (n < 0)
        return 0;
    // A growBy of -1 keeps the current step.
    const int32_t step = growBy != -1 ? growBy : m_GrowBy;
    if (n == 0) {
        Free();
        m_GrowBy = step;
        return 1;
    }
    char* data = static_cast<char*>(m_Data);
    if (data == nullptr || m_Capacity < n) {
        // A first block is exactly n. With capacity 10 and step 8, n = 12 gives 18, while n = 30
        // gives 30.
        const int64_t stepped = data == nullptr ? n : static_cast<int64_t>(m_Capacity) + step;
        const int64_t capacity = std::min<int64_t>(std::max<int64_t>(n, stepped), INT32_MAX);
        char* block = static_cast<char*>(AllocateElements(capacity, m_ElementSize));
        if (block == nullptr)
            return 0;
        const size_t kept = static_cast<size_t>(m_Size) * m_ElementSize;
        if (kept != 0)
            std::memcpy(block, data, kept);
        // Everything past the copied elements is zeroed, including the spare capacity.
        std::memset(block + kept, 0, static_cast<size_t>(capacity) * m_ElementSize - kept);
        ::operator delete(m_Data);
        m_Data = block;
        m_Capacity = static_cast<int32_t>(capacity);
    } else if (m_Size < n) {
        std::memset(data + static_cast<size_t>(m_Size) * m_ElementSize, 0,
                    static_cast<size_t>(n - m_Size) * m_ElementSize);
    }
    m_Size = n;
    m_GrowBy = step;
    return 1;
}

VZCBool VZCDynArrayStorage::OpenGap(int32_t i, int32_t count) {
    if (i < 0 || count < 0)
        return 0;
    const int32_t size = m_Size;
    // With size 5, i = 2 and count 3, the size becomes 8, elements 2 to 4 move to 5 to 7, and
    // slots 2 to 4 are zeroed.
    const int64_t end = static_cast<int64_t>(std::max(i, size)) + count;
    if (end > INT32_MAX || !SetSize(static_cast<int32_t>(end), -1))
        return 0;
    if (i < size && count > 0) {
        char* at = static_cast<char*>(Element(i));
        std::memmove(at + static_cast<size_t>(count) * m_ElementSize, at, static_cast<size_t>(size - i) * m_ElementSize);
        std::memset(at, 0, static_cast<size_t>(count) * m_ElementSize);
    }
    return 1;
}

VZCBool VZCDynArrayStorage::CopyFrom(const VZCDynArrayStorage& other) {
    if (other.m_Size == 0) {
        Free();
        return 1;
    }
    void* block = AllocateElements(other.m_Size, m_ElementSize);
    if (block == nullptr)
        return 0;
    std::memcpy(block, other.m_Data, static_cast<size_t>(other.m_Size) * m_ElementSize);
    ::operator delete(m_Data);
    m_Data = block;
    m_Size = other.m_Size;
    // The copy has no spare room beyond the other array's size.
    m_Capacity = other.m_Size;
    return 1;
}
