// Arrays of pointer cells kept in one locked block of moveable global memory,
// outside the small-object heap, so that the long arrays of the script
// runtime do not fragment it. They grow by a step that doubles as the array
// keeps growing, which keeps reallocations roughly logarithmic in the size.
//
// VZCGlobalArray holds strings, VZCPointerArray separately allocated 32-bit
// values; with the owns flag set, emptying the array deletes them. The flag
// is off after construction.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCString;

// The cells, their growth and their emptying; the element type only says how
// an owned element is disposed of.
class VZCGlobalCellArray {
public:
    VZCGlobalCellArray(const VZCGlobalCellArray&) = delete;
    VZCGlobalCellArray& operator=(const VZCGlobalCellArray&) = delete;

    // Step g: its shift is floor(log2 g) for g >= 2, else 0; the countdown
    // to the next doubling starts at the shift. The same step changes nothing.
    void SetGrowBy(int16_t growBy);
    // One growth: when the countdown runs out, the step doubles (while it
    // stays a positive 16-bit value) and the next period is one growth longer.
    void AdaptGrowth();
    // Room for n cells; the count stays (n = 0 empties the array). A
    // grow-by of -1 adapts the step, any other value sets it. New cells up
    // to n are zero. 0 when the block cannot be had: nothing changed.
    VZCBool SetSize(uint32_t n, int16_t growBy);
    // Empties the array: the elements go when it owns them, then the block.
    void RemoveAll();
    void SetOwnsElements() { m_OwnsElements = 1; }

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }
    int16_t GetGrowBy() const { return m_GrowBy; }
    VZCBool OwnsElements() const { return m_OwnsElements; }

protected:
    using Dispose = void (*)(void* element);
    explicit VZCGlobalCellArray(Dispose dispose) : m_Dispose(dispose) {}
    ~VZCGlobalCellArray();

    // The index the element went to, or -1 when the array cannot grow.
    int32_t AppendCell(void* element);
    // Cell i, or null for an index outside the cells in use.
    void** CellAt(int32_t i) const;
    // A first block of exactly n cells, not cleared; the capacity only when it was had.
    void AllocateInitial(uint32_t n);
    void SetGrowthState(int16_t growBy, int16_t shift, int16_t countdown);

private:
    void** m_Cells = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_Count = 0;
    VZCBool m_OwnsElements = 0;
    int16_t m_GrowBy = 0;
    int16_t m_Shift = 0;
    int16_t m_Countdown = 0;
    Dispose m_Dispose;
};

class VZCGlobalArray : public VZCGlobalCellArray {
public:
    // The owners make it with (0, 16).
    VZCGlobalArray(uint32_t initialCapacity, int16_t growBy);

    int32_t Append(VZCString* string) { return AppendCell(string); }
    // The cell of element i; null for an index outside the count.
    VZCString** GetAt(int32_t i) const { return reinterpret_cast<VZCString**>(CellAt(i)); }
    void Clear() { RemoveAll(); }
};

class VZCPointerArray : public VZCGlobalCellArray {
public:
    // Step 16 with no period yet: the step doubles at the first growth.
    VZCPointerArray();

    int32_t Append(int32_t* value) { return AppendCell(value); }
    int32_t** GetAt(int32_t i) const { return reinterpret_cast<int32_t**>(CellAt(i)); }
    void Destroy() { RemoveAll(); }
};

// Readers of the arrays from definition data: a 32-bit count, then the
// elements in stream order, each appended as a new object (strings by
// ReadString, values by ReadInt32BE or ReadInt16AsInt). A count that the
// bytes left cannot hold, a failed read or an array that cannot grow stops
// the reader with 0; what was appended before stays in the array.
VZCBool ReadStringArray(VZCBinaryStream& stream, VZCGlobalArray& array);
VZCBool ReadPointerArray(VZCBinaryStream& stream, VZCPointerArray& array);
VZCBool ReadInt16PointerArray(VZCBinaryStream& stream, VZCPointerArray& array);
