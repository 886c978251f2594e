// Typed arrays in ordinary heap memory that grow by a fixed step: the value
// tables of the script runtime's variable sets and the operand tables of
// compiled expressions. They never shrink except when set to size 0, and a
// copy holds exactly the elements in use.
//
// Indices are checked: a negative index is refused everywhere, and GetAt and
// SetAt refuse an index at or past the size (GetAt then answers a zero value).
// An array that cannot have its memory stays as it was and answers 0.
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"

#include <cstddef>
#include <cstdint>

// The untyped part: a block of fixed-size elements, its size, capacity and step.
class VZCDynArrayStorage {
public:
    VZCDynArrayStorage(const VZCDynArrayStorage&) = delete;
    VZCDynArrayStorage& operator=(const VZCDynArrayStorage&) = delete;

    // No block, size, capacity and step 0.
    void Init();
    // Frees the block (the destructor does too).
    void Free();
    // Size n. A grow-by other than -1 becomes the step first. Growing past
    // the capacity takes the larger of n and capacity + step; new elements
    // are zero; n = 0 frees the block.
    VZCBool SetSize(int32_t n, int32_t growBy = -1);

    int32_t GetSize() const { return m_Size; }
    int32_t GetCapacity() const { return m_Capacity; }
    int32_t GetGrowBy() const { return m_GrowBy; }
    VZCBool IsEmpty() const { return m_Size == 0; }

protected:
    explicit VZCDynArrayStorage(size_t elementSize) : m_ElementSize(elementSize) {}
    ~VZCDynArrayStorage() { Free(); }

    // count zero elements at i: the elements from i move up, or the array
    // grows to i + count when i is at or past its size.
    VZCBool OpenGap(int32_t i, int32_t count);
    // A block of exactly the other's size with its elements; the step stays.
    VZCBool CopyFrom(const VZCDynArrayStorage& other);
    void* Element(int32_t i) const { return static_cast<char*>(m_Data) + static_cast<size_t>(i) * m_ElementSize; }

private:
    void* m_Data = nullptr;
    int32_t m_Size = 0;
    int32_t m_Capacity = 0;
    int32_t m_GrowBy = 0;
    size_t m_ElementSize;
};

// One kind of array: Traits gives the value type, the cell stored (plain
// data), the conversions and the element reader of definition data.
template <class Traits>
class VZCTypedArray : public VZCDynArrayStorage {
public:
    using Value = typename Traits::Value;
    using Cell = typename Traits::Cell;

    VZCTypedArray() : VZCDynArrayStorage(sizeof(Cell)) {}
    VZCTypedArray(const VZCTypedArray& other) : VZCDynArrayStorage(sizeof(Cell)) { Copy(other); }
    VZCTypedArray& operator=(const VZCTypedArray& other) {
        Copy(other);
        return *this;
    }

    VZCBool SetAt(int32_t i, const Value& value) {
        if (i < 0 || i >= GetSize())
            return 0;
        Store(i, value);
        return 1;
    }
    Value GetAt(int32_t i) const {
        if (i < 0 || i >= GetSize())
            return Traits::FromCell(Cell{});
        return Traits::FromCell(*static_cast<const Cell*>(Element(i)));
    }
    // Grows the array to i + 1 first when i is at or past the size.
    VZCBool SetAtGrow(int32_t i, const Value& value) {
        if (i < 0 || (i >= GetSize() && (i == INT32_MAX || !SetSize(i + 1, -1))))
            return 0;
        Store(i, value);
        return 1;
    }
    // count copies of the value at i; the elements from i move up by count.
    // With i past the size the elements between are zero.
    VZCBool InsertAt(int32_t i, const Value& value, int32_t count = 1) {
        if (!OpenGap(i, count))
            return 0;
        for (int32_t k = 0; k < count; ++k)
            Store(i + k, value);
        return 1;
    }
    // Equal sizes and elements; the elements are compared from the last down.
    VZCBool operator==(const VZCTypedArray& other) const {
        if (GetSize() != other.GetSize())
            return 0;
        for (int32_t i = GetSize() - 1; i >= 0; --i)
            if (!(*static_cast<const Cell*>(Element(i)) == *static_cast<const Cell*>(other.Element(i))))
                return 0;
        return 1;
    }
    VZCBool Copy(const VZCTypedArray& other) { return this == &other ? 1 : CopyFrom(other); }
    // A 16-bit count, then that many elements from index 0 on. A negative
    // count, or one the bytes left cannot hold, fails the stream.
    VZCBool Read(VZCBinaryStream& stream) {
        int32_t count = 0;
        if (!ReadInt16AsInt(stream, count))
            return 0;
        if (count < 0 || static_cast<int64_t>(count) * Traits::kWireBytes > stream.Remaining()) {
            stream.Fail();
            return 0;
        }
        if (!SetSize(count, -1))
            return 0;
        for (int32_t i = 0; i < count; ++i) {
            Cell cell{};
            if (!Traits::Read(stream, cell))
                return 0;
            *static_cast<Cell*>(Element(i)) = cell;
        }
        return 1;
    }

private:
    void Store(int32_t i, const Value& value) { *static_cast<Cell*>(Element(i)) = Traits::ToCell(value); }
};

namespace dynarray {

// Values that are their own cells.
template <class T, int WireBytes, VZCBinaryStream& (*Reader)(VZCBinaryStream&, T&)>
struct Plain {
    using Value = T;
    using Cell = T;
    static constexpr int kWireBytes = WireBytes;
    static Cell ToCell(const Value& value) { return value; }
    static Value FromCell(const Cell& cell) { return cell; }
    static bool Read(VZCBinaryStream& stream, Cell& cell) { return static_cast<bool>(Reader(stream, cell)); }
};

// 16-bit cells, read back unsigned.
struct Short {
    using Value = uint16_t;
    using Cell = uint16_t;
    static constexpr int kWireBytes = 2;
    static Cell ToCell(const Value& value) { return value; }
    static Value FromCell(const Cell& cell) { return cell; }
    static bool Read(VZCBinaryStream& stream, Cell& cell) { return static_cast<bool>(ReadUInt16BE(stream, cell)); }
};

// A point or rectangle keeps only its coordinates.
struct PointCell {
    int16_t x, y;
    bool operator==(const PointCell&) const = default;
};
struct Point {
    using Value = VZCPoint;
    using Cell = PointCell;
    static constexpr int kWireBytes = 4;
    static Cell ToCell(const Value& value) { return {value.m_X, value.m_Y}; }
    static Value FromCell(const Cell& cell) { return VZCPoint(cell.x, cell.y); }
    static bool Read(VZCBinaryStream& stream, Cell& cell) {
        VZCPoint point;
        const bool read = static_cast<bool>(ReadPoint(stream, point));
        cell = ToCell(point);
        return read;
    }
};

struct RectCell {
    int16_t left, top, right, bottom;
    bool operator==(const RectCell&) const = default;
};
struct Rect {
    using Value = VZCRect;
    using Cell = RectCell;
    static constexpr int kWireBytes = 8;
    static Cell ToCell(const Value& value) { return {value.m_Left, value.m_Top, value.m_Right, value.m_Bottom}; }
    static Value FromCell(const Cell& cell) { return VZCRect(cell.left, cell.top, cell.right, cell.bottom); }
    static bool Read(VZCBinaryStream& stream, Cell& cell) {
        VZCRect rect;
        const bool read = static_cast<bool>(ReadRect(stream, rect));
        cell = ToCell(rect);
        return read;
    }
};

} // namespace dynarray

// 32-bit values, 16-bit on the wire.
class VZCDynArray : public VZCTypedArray<dynarray::Plain<int32_t, 2, ReadInt16AsInt>> {};
// 32-bit values, 32-bit on the wire.
class VZCDynArray7 : public VZCTypedArray<dynarray::Plain<int32_t, 4, ReadInt32BE>> {};
class VZCShortArray : public VZCTypedArray<dynarray::Short> {};
class VZCPointArray : public VZCTypedArray<dynarray::Point> {};
class VZCRectArray : public VZCTypedArray<dynarray::Rect> {};
class VZCRealArray : public VZCTypedArray<dynarray::Plain<double, 8, ReadDoubleBE>> {};
