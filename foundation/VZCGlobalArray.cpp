/*
 * Keeps pointer cells in one locked block of moveable global memory, grown by a step that
 * AdaptGrowth doubles after a countdown of growths. The two subclasses differ only in the dispose
 * function their constructors pass. AppendCell grows through SetSize with -1, which adapts the
 * step, and RemoveAll disposes of owned elements before the block goes. The readers check a count
 * against the bytes left before any allocation, then append freshly allocated elements one at a
 * time.
 */
#include "foundation/VZCGlobalArray.h"

#include "foundation/PlatformWrappers.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCString.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A locked block of n cells, or null.
void** AllocateCells(uint64_t n) {
    // A wrapped product is caught by dividing back. Zero cells are refused as well, so a null
    // result covers both cases.
    const uint64_t bytes = n * sizeof(void*);
    if (n == 0 || bytes / sizeof(void*) != n)
        return nullptr;
    // A moveable block has no address until it is locked; it stays locked for as long as the array
    // holds it.
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes));
    if (handle == nullptr)
        return nullptr;
    void* cells = GlobalLock(handle);
    if (cells == nullptr)
        GlobalFree(handle);
    return static_cast<void**>(cells);
}

void DisposeString(void* element) { delete static_cast<VZCString*>(element); }
void DisposeValue(void* element) { delete static_cast<int32_t*>(element); }

} // namespace

VZCGlobalCellArray::~VZCGlobalCellArray() { RemoveAll(); }

void VZCGlobalCellArray::SetGrowthState(int16_t growBy, int16_t shift, int16_t countdown) {
    m_GrowBy = growBy;
    m_Shift = shift;
    m_Countdown = countdown;
}

void VZCGlobalCellArray::SetGrowBy(int16_t growBy) {
    if (growBy == m_GrowBy)
        return;
    int16_t shift = 0;
    // The shift is the number of halvings down to 1: for a step of 16, 16→8→4→2→1 gives a shift of
    // 4, and 5 also gives 2.
    for (int32_t g = growBy; g > 1; g /= 2)
        ++shift;
    SetGrowthState(growBy, shift, shift);
}

void VZCGlobalCellArray::AdaptGrowth() {
    // Step 16 with shift 4 and countdown 4: after four growths the step becomes 32 with countdown
    // 5, and after five more it becomes 64.
    m_Countdown = static_cast<int16_t>(m_Countdown - 1);
    if (m_Countdown > 0)
        return;
    const auto doubled = static_cast<int16_t>(2 * m_GrowBy);
    // Once the step reaches 16384, doubling overflows int16 to a value at or below 0, so the step
    // stays. The countdown also stays at or below 0, so each later growth checks again.
    if (doubled <= 0)
        return;
    m_GrowBy = doubled;
    m_Shift = static_cast<int16_t>(m_Shift + 1);
    m_Countdown = m_Shift;
}

void VZCGlobalCellArray::AllocateInitial(uint32_t n) {
    if (void** cells = AllocateCells(n)) {
        m_Cells = cells;
        m_Capacity = n;
    }
}

VZCBool VZCGlobalCellArray::SetSize(uint32_t n, int16_t growBy) {
    // Only AppendCell passes -1; any explicit step goes through SetGrowBy.
    if (growBy == -1)
        AdaptGrowth();
    else
        SetGrowBy(growBy);
    if (n == 0) {
        RemoveAll();
        return 1;
    }
    // The first block is cleared whole and the count starts at 0.
    if (m_Cells == nullptr) {
        void** cells = AllocateCells(n);
        if (cells == nullptr)
            return 0;
        std::memset(cells, 0, n * sizeof(void*));
        m_Cells = cells;
        m_Capacity = n;
        m_Count = 0;
        return 1;
    }
    if (m_Capacity < n) {
        // The new capacity is the larger of n and the old capacity plus the step, capped at 32
        // bits. With capacity 16, step 32 and n 17, it is 48.
        const int64_t stepped = static_cast<int64_t>(m_Capacity) + m_GrowBy;
        const uint64_t capacity = std::min<uint64_t>(std::max<int64_t>(n, stepped), UINT32_MAX);
        void** cells = AllocateCells(capacity);
        if (cells == nullptr)
            return 0;
        // Only the cells in use are copied; the rest of the new block is zeroed.
        std::memcpy(cells, m_Cells, m_Count * sizeof(void*));
        std::memset(cells + m_Count, 0, (capacity - m_Count) * sizeof(void*));
        FreeGlobalPointer(m_Cells);
        m_Cells = cells;
        m_Capacity = static_cast<uint32_t>(capacity);
        return 1;
    }
    // The capacity is already enough: cells from the count up to n are cleared, and the count
    // stays.
    if (m_Count < n)
        std::memset(m_Cells + m_Count, 0, (n - m_Count) * sizeof(void*));
    return 1;
}

int32_t VZCGlobalCellArray::AppendCell(void* element) {
    // The index is returned as int32_t with -1 meaning failure, so the count may not pass
    // INT32_MAX.
    if (m_Count >= static_cast<uint32_t>(INT32_MAX))
        return -1;
    // Growth happens only when the block is full and asks for just one more cell; the step decides
    // how much extra room comes with it.
    if (m_Count >= m_Capacity && !SetSize(m_Count + 1, -1))
        return -1;
    m_Cells[m_Count] = element;
    return static_cast<int32_t>(m_Count++);
}

void** VZCGlobalCellArray::CellAt(int32_t i) const {
    // A negative index or one at or past the count gives null, even when the capacity covers it.
    if (i < 0 || static_cast<uint32_t>(i) >= m_Count)
        return nullptr;
    return m_Cells + i;
}

void VZCGlobalCellArray::RemoveAll() {
    // Without the owns flag, the elements are left to whoever made them; only the cell block is
    // freed.
    if (m_Count > 0 && m_OwnsElements && m_Cells != nullptr)
        for (uint32_t i = 0; i < m_Count; ++i)
            if (m_Cells[i] != nullptr)
                m_Dispose(m_Cells[i]);
    FreeGlobalPointer(m_Cells);
    m_Cells = nullptr;
    m_Capacity = 0;
    m_Count = 0;
}

// A step of 0 matches the initial step, so SetGrowBy changes nothing and the shift stays 0.
VZCGlobalArray::VZCGlobalArray(uint32_t initialCapacity, int16_t growBy) : VZCGlobalCellArray(DisposeString) {
    if (initialCapacity != 0)
        AllocateInitial(initialCapacity);
    SetGrowBy(growBy);
}

// With countdown 0, the first AdaptGrowth takes it to -1 and doubles the step to 32 with countdown
// 1. The next growth doubles it to 64 with countdown 2.
VZCPointerArray::VZCPointerArray() : VZCGlobalCellArray(DisposeValue) { SetGrowthState(16, 0, 0); }

namespace {

// A 32-bit count of elements of at least minimumBytes each, then the elements.
template <class Array, class Element, class ReadOne>
VZCBool ReadCells(VZCBinaryStream& stream, Array& array, int64_t minimumBytes, ReadOne readOne) {
    uint32_t count = 0;
    if (!ReadUInt32BE(stream, count))
        return 0;
    // An impossible count is rejected before anything is allocated: 1000 strings of at least 2
    // bytes need 2000 bytes, so 1500 left fails the stream.
    if (static_cast<int64_t>(count) * minimumBytes > stream.Remaining()) {
        stream.Fail();
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Allocation failure returns 0 without failing the stream.
        auto* element = new (std::nothrow) Element();
        if (element == nullptr)
            return 0;
        // The array does not hold the element until Append succeeds, so a failed read or append
        // deletes it here.
        if (!readOne(stream, *element) || array.Append(element) < 0) {
            delete element;
            return 0;
        }
    }
    return 1;
}

} // namespace

VZCBool ReadStringArray(VZCBinaryStream& stream, VZCGlobalArray& array) {
    // Each string is counted at 2 bytes at least for the length check.
    return ReadCells<VZCGlobalArray, VZCString>(stream, array, 2, [](VZCBinaryStream& s, VZCString& value) {
        return static_cast<bool>(ReadString(s, value));
    });
}

VZCBool ReadPointerArray(VZCBinaryStream& stream, VZCPointerArray& array) {
    // Each value takes 4 bytes.
    return ReadCells<VZCPointerArray, int32_t>(stream, array, 4, [](VZCBinaryStream& s, int32_t& value) {
        return static_cast<bool>(ReadInt32BE(s, value));
    });
}

VZCBool ReadInt16PointerArray(VZCBinaryStream& stream, VZCPointerArray& array) {
    // Each value is read from 2 bytes and widened into a separately allocated int32_t.
    return ReadCells<VZCPointerArray, int32_t>(stream, array, 2, [](VZCBinaryStream& s, int32_t& value) {
        return static_cast<bool>(ReadInt16AsInt(s, value));
    });
}
