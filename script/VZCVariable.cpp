/*
 * Stores each script variable's elements in the one vector that matches its type; the elements
 * come from a binary record or start empty after Define, and the getters read empty past the
 * stored cells while the setters grow storage up to the element count. Read and Define both derive
 * the element count from the dimensions, and ReadElements raises it to the largest array stored
 * for the variable's own type. Getters convert between number, logical and real, and member
 * selectors reach the coordinates of point and rect elements. VZCVariableSet owns a list of
 * variables that it reads, copies, compares and searches in list order, calling
 * AdvanceScopeGeneration before each change.
 */
#include "script/VZCVariable.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/VZCPanel.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScriptValue.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <new>

namespace {

// Relies on the value types being numbered contiguously from kValueNumber to kValueReal; any type
// outside that range is refused by Read and Define.
bool IsValueType(int32_t type) { return type >= kValueNumber && type <= kValueReal; }

// A stored element count, checked against the bytes that remain and the cap.
bool ReadCount(VZCBinaryStream& stream, bool wide, int64_t elementBytes, int32_t& count) {
    // Widened to 64 bits so that n * elementBytes cannot overflow, since n is already capped when
    // the product is taken.
    int64_t n = 0;
    if (wide) {
        int32_t value = 0;
        if (!ReadInt32BE(stream, value))
            return false;
        n = value;
    } else {
        int16_t value = 0;
        if (!ReadInt16BE(stream, value))
            return false;
        n = value;
    }
    // elementBytes is the smallest size the caller allows per element, so a count whose elements
    // cannot fit in the remaining bytes fails before anything is allocated; a 16-bit count of
    // 0x8000 reads as -32768 and fails as negative.
    if (n < 0 || n > VZCVariable::kMaxElements || n * elementBytes > stream.Remaining()) {
        stream.Fail();
        return false;
    }
    count = static_cast<int32_t>(n);
    return true;
}

// Reads count elements with the reader into the vector, or skips them when
// the vector is null (elements of another type carry nothing).
template <class T, class Reader>
bool ReadArray(VZCBinaryStream& stream, int32_t count, std::vector<T>* into, Reader read) {
    // Sizing the vector first lets each element be stored by index; a read that stops part-way
    // leaves the rest default-valued.
    if (into != nullptr)
        into->assign(static_cast<size_t>(count), T{});
    for (int32_t i = 0; i < count; ++i) {
        T value{};
        if (!read(value))
            return false;
        if (into != nullptr)
            (*into)[static_cast<size_t>(i)] = std::move(value);
    }
    // Ends on the stream's state; with a count of zero, this alone reports a stream that had
    // already failed.
    return static_cast<bool>(stream);
}

template <class T>
T Cell(const std::vector<T>& cells, int32_t index, T empty) {
    // Any index outside the cells, negative or past the end, yields the caller's empty value
    // instead of reading.
    return index >= 0 && static_cast<size_t>(index) < cells.size() ? cells[static_cast<size_t>(index)] : empty;
}

// Grows the cells so that the index is in them; false when memory runs out.
template <class T>
bool Reach(std::vector<T>& cells, int32_t index, T empty) {
    // Callers check Holds first, so the index is non-negative here and the cast to size_t keeps
    // its value.
    if (static_cast<size_t>(index) < cells.size())
        return true;
    try {
        // Cells between the old end and the index take the empty value: writing index 5 of a
        // 2-cell vector adds cells 2 to 5.
        cells.resize(static_cast<size_t>(index) + 1, empty);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Keeps the low 16 bits as a signed value: 70000 becomes 4464 and 40000 becomes -25536.
int16_t Wrap16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value))); }

} // namespace

VZCBool VZCVariable::Read(VZCBinaryStream& stream) {
    int32_t id = 0, type = 0;
    // Id and type are 16-bit fields read into ints; the nested call reads them in that order.
    if (!ReadInt16AsInt(ReadInt16AsInt(stream, id), type))
        return 0;
    if (!IsValueType(type)) {
        stream.Fail();
        return 0;
    }
    int32_t dimensions = 0;
    // The dimension count is 16-bit with 2 bytes per size, so a count that the remaining bytes
    // cannot hold fails here.
    if (!ReadCount(stream, false, 2, dimensions))
        return 0;
    std::vector<int32_t> sizes;
    // No dimensions start the product at 0, which the max below turns into one element, a scalar;
    // sizes 3 and 4 give 12.
    int64_t product = dimensions > 0 ? 1 : 0;
    for (int32_t i = 0; i < dimensions; ++i) {
        int32_t size = 0;
        if (!ReadInt16AsInt(stream, size) || size < 0) {
            stream.Fail();
            return 0;
        }
        product *= size;
        // The cap is checked after each factor, so the product stays far from int64 overflow; a
        // zero size makes it 0 and the variable a single element.
        if (product > kMaxElements) {
            stream.Fail();
            return 0;
        }
        sizes.push_back(size);
    }
    // The fields change only after the whole header has been read and checked; ReadElements then
    // fills the element vectors.
    m_Id = id;
    m_Type = type;
    m_Dimensions = std::move(sizes);
    m_ElementCount = static_cast<int32_t>(std::max<int64_t>(1, product));
    if (!ReadElements(stream))
        return 0;
    return 1;
}

VZCBool VZCVariable::ReadElements(VZCBinaryStream& stream) {
    // own yields the member vector only when its type is the variable's, so ReadArray keeps that
    // array and reads past every other one.
    const auto own = [this](int32_t type, auto& cells) { return m_Type == type ? &cells : nullptr; };
    const bool reference = m_Type == kValueObject;
    int32_t count = 0;
    int32_t stored = 0;
    // note keeps the largest count among the arrays the variable keeps; it runs after each read,
    // while count still holds that array's count.
    const auto note = [&](bool mine) {
        if (mine)
            stored = std::max(stored, count);
    };

    // The arrays come in a fixed order: logicals, numbers, points, rects, strings, reals, then
    // object, panel and page cells; strings and the three cell arrays have 32-bit counts, the rest
    // 16-bit.
    if (!ReadCount(stream, false, 2, count) || !ReadArray(stream, count, own(kValueLogical, m_Logicals), [&](int16_t& v) {
            return static_cast<bool>(ReadInt16BE(stream, v));
        }))
        return 0;
    note(m_Type == kValueLogical);
    if (!ReadCount(stream, false, 4, count) || !ReadArray(stream, count, own(kValueNumber, m_Numbers), [&](int32_t& v) {
            return static_cast<bool>(ReadInt32BE(stream, v));
        }))
        return 0;
    note(m_Type == kValueNumber);
    if (!ReadCount(stream, false, 4, count) || !ReadArray(stream, count, own(kValuePoint, m_Points), [&](PointCell& v) {
            // A point is two 16-bit values, x then y; a rect below is left, top, right, bottom.
            return static_cast<bool>(ReadInt16BE(ReadInt16BE(stream, v.x), v.y));
        }))
        return 0;
    note(m_Type == kValuePoint);
    if (!ReadCount(stream, false, 8, count) || !ReadArray(stream, count, own(kValueRect, m_Rects), [&](RectCell& v) {
            return static_cast<bool>(ReadInt16BE(ReadInt16BE(ReadInt16BE(ReadInt16BE(stream, v.left), v.top), v.right),
                                                 v.bottom));
        }))
        return 0;
    note(m_Type == kValueRect);
    if (!ReadCount(stream, true, 2, count) || !ReadArray(stream, count, own(kValueString, m_Strings), [&](VZCString& v) {
            return static_cast<bool>(ReadString(stream, v));
        }))
        return 0;
    note(m_Type == kValueString);
    if (!ReadCount(stream, false, 8, count) || !ReadArray(stream, count, own(kValueReal, m_Reals), [&](double& v) {
            return static_cast<bool>(ReadDoubleBE(stream, v));
        }))
        return 0;
    note(m_Type == kValueReal);
    // Object and panel cells are 16-bit on the stream but kept as int32_t; page cells are 32-bit.
    const auto readCell16 = [&](int32_t& v) { return static_cast<bool>(ReadInt16AsInt(stream, v)); };
    // All three cell arrays are kept only for an object-reference variable.
    if (!ReadCount(stream, true, 2, count) || !ReadArray(stream, count, reference ? &m_ObjectCells : nullptr, readCell16))
        return 0;
    note(reference);
    if (!ReadCount(stream, true, 2, count) || !ReadArray(stream, count, reference ? &m_PanelCells : nullptr, readCell16))
        return 0;
    note(reference);
    if (!ReadCount(stream, true, 4, count) || !ReadArray(stream, count, reference ? &m_PageCells : nullptr, [&](int32_t& v) {
            return static_cast<bool>(ReadInt32BE(stream, v));
        }))
        return 0;
    note(reference);
    // Stored elements can exceed the dimensions' product: a scalar with 5 stored numbers gets an
    // element count of 5, so all of them stay reachable.
    m_ElementCount = std::max(m_ElementCount, stored);
    KeepScalarCell();
    return 1;
}

void VZCVariable::KeepScalarCell() {
    // Gives ScalarNumberCell a cell to point at; a scalar number variable that stored a value
    // already has one.
    if (m_Type == kValueNumber && m_ElementCount == 1 && m_Numbers.empty())
        m_Numbers.push_back(0);
}

bool VZCVariable::operator==(const VZCVariable& other) const {
    return m_Id == other.m_Id && m_Type == other.m_Type && m_Dimensions == other.m_Dimensions &&
           m_Logicals == other.m_Logicals && m_Numbers == other.m_Numbers && m_Points == other.m_Points &&
           m_Rects == other.m_Rects && m_Reals == other.m_Reals;
}

VZCBool VZCVariable::Define(int32_t id, int32_t type, const std::vector<int32_t>& dimensions) {
    if (!IsValueType(type))
        return 0;
    // All checks run before the reset below, so a refused definition leaves the variable
    // unchanged.
    int64_t product = dimensions.empty() ? 0 : 1;
    for (int32_t size : dimensions) {
        if (size < 0)
            return 0;
        product *= size;
        if (product > kMaxElements)
            return 0;
    }
    *this = VZCVariable();
    // The reset cleared every element vector and the element count, so no values of the old
    // definition remain.
    m_Id = id;
    m_Type = type;
    m_Dimensions = dimensions;
    m_ElementCount = static_cast<int32_t>(std::max<int64_t>(1, product));
    KeepScalarCell();
    return 1;
}

int32_t VZCVariable::IndexOf(const std::vector<int32_t>& subscripts) const {
    // No subscripts address element 0, even of an array variable; otherwise there must be one
    // subscript per dimension.
    if (subscripts.empty())
        return 0;
    if (subscripts.size() != m_Dimensions.size())
        return -1;
    int64_t index = 0;
    for (size_t i = 0; i < subscripts.size(); ++i) {
        const int32_t s = subscripts[i];
        if (s < 1 || s > m_Dimensions[i])
            return -1;
        // Row-major with 1-based subscripts: for dimensions 3 and 4, subscripts 2 and 3 give (0 +
        // 1) * 4 + 2 = 6.
        index = index * m_Dimensions[i] + (s - 1);
    }
    return index < m_ElementCount ? static_cast<int32_t>(index) : -1;
}

int32_t VZCVariable::ConvertedNumber(int32_t index) const {
    // Reached from GetNumber when the variable is not a number variable or the index is past its
    // cells; a number variable past its cells falls to the default and reads 0.
    switch (m_Type) {
    case kValueReal:
        return ClampRealToNumber(GetReal(index));
    case kValueLogical:
        // A logical reads as 1 or 0, whatever value is stored.
        return GetLogical(index) != 0 ? 1 : 0;
    default:
        // Other types read m_Numbers, which only SetNumber fills for them, and 0 past its end.
        return Cell<int32_t>(m_Numbers, index, 0);
    }
}

VZCBool VZCVariable::GetLogical(int32_t index) const { return Cell<int16_t>(m_Logicals, index, 0); }

VZCPoint VZCVariable::GetPoint(int32_t index) const {
    const PointCell cell = Cell<PointCell>(m_Points, index, PointCell{});
    return VZCPoint(cell.x, cell.y);
}

VZCRect VZCVariable::GetRect(int32_t index) const {
    const RectCell cell = Cell<RectCell>(m_Rects, index, RectCell{});
    return VZCRect(cell.left, cell.top, cell.right, cell.bottom);
}

VZCString VZCVariable::GetString(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_Strings.size())
        return VZCString();
    return m_Strings[static_cast<size_t>(index)];
}

double VZCVariable::GetReal(int32_t index) const {
    // Number and logical variables convert through GetNumber; no loop forms, since GetNumber of a
    // real variable comes back only to the m_Reals read below.
    if (m_Type == kValueNumber || m_Type == kValueLogical)
        return GetNumber(index);
    return Cell<double>(m_Reals, index, 0.0);
}

// -1 marks an unset cell: IsTrue treats an object cell of -1 as false, and FindObject takes a page
// or panel of -1 as the context's.
int32_t VZCVariable::GetObjectCell(int32_t index) const { return Cell<int32_t>(m_ObjectCells, index, -1); }
int32_t VZCVariable::GetPanelCell(int32_t index) const { return Cell<int32_t>(m_PanelCells, index, -1); }
int32_t VZCVariable::GetPageCell(int32_t index) const { return Cell<int32_t>(m_PageCells, index, -1); }

VZCBool VZCVariable::GrowAndSetNumber(int32_t index, int32_t value) {
    // Holds bounds the index by the element count before the number cells grow to reach it.
    if (!Holds(index) || !Reach<int32_t>(m_Numbers, index, 0))
        return 0;
    m_Numbers[static_cast<size_t>(index)] = value;
    return 1;
}

VZCBool VZCVariable::SetLogical(int32_t index, VZCBool value) {
    if (!Holds(index) || !Reach<int16_t>(m_Logicals, index, 0))
        return 0;
    // Stores 1 for any non-zero value, so 5 is kept as 1.
    m_Logicals[static_cast<size_t>(index)] = value != 0 ? 1 : 0;
    return 1;
}

VZCBool VZCVariable::SetPoint(int32_t index, const VZCPoint& value) {
    if (!Holds(index) || !Reach<PointCell>(m_Points, index, PointCell{}))
        return 0;
    m_Points[static_cast<size_t>(index)] = PointCell{value.m_X, value.m_Y};
    return 1;
}

VZCBool VZCVariable::SetRect(int32_t index, const VZCRect& value) {
    if (!Holds(index) || !Reach<RectCell>(m_Rects, index, RectCell{}))
        return 0;
    m_Rects[static_cast<size_t>(index)] = RectCell{value.m_Left, value.m_Top, value.m_Right, value.m_Bottom};
    return 1;
}

VZCBool VZCVariable::SetString(int32_t index, const VZCStringView& value) {
    if (!Holds(index))
        return 0;
    // Grown here rather than by Reach, so new string cells take VZCString's default value.
    if (static_cast<size_t>(index) >= m_Strings.size()) {
        try {
            m_Strings.resize(static_cast<size_t>(index) + 1);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    // Returns Assign's answer; cells grown above stay grown either way.
    return m_Strings[static_cast<size_t>(index)].Assign(value);
}

VZCBool VZCVariable::SetReal(int32_t index, double value) {
    if (!Holds(index) || !Reach<double>(m_Reals, index, 0.0))
        return 0;
    m_Reals[static_cast<size_t>(index)] = value;
    return 1;
}

VZCBool VZCVariable::SetCells(int32_t index, int32_t objectId, int32_t panelId, int32_t pageId) {
    // All three cell arrays grow to the same index, so an element's object, panel and page ids sit
    // at one position; if a later Reach fails, the earlier arrays stay grown and nothing is
    // written.
    if (!Holds(index) || !Reach<int32_t>(m_ObjectCells, index, -1) || !Reach<int32_t>(m_PanelCells, index, -1) ||
        !Reach<int32_t>(m_PageCells, index, -1))
        return 0;
    m_ObjectCells[static_cast<size_t>(index)] = objectId;
    m_PanelCells[static_cast<size_t>(index)] = panelId;
    m_PageCells[static_cast<size_t>(index)] = pageId;
    return 1;
}

int32_t VZCVariable::GetMember(int32_t index, int32_t selector, int32_t* out) const {
    const bool point = m_Type == kValuePoint;
    const bool rect = m_Type == kValueRect;
    int32_t value = 0;
    switch (selector) {
    // The whole element reads as a number, for a variable of any type.
    case kMemberWhole:
        value = GetNumber(index);
        break;
    case kMemberX:
    case kMemberY:
    case kMemberRange:
    case kMemberHeight:
    case kMemberRight:
    case kMemberBottom: {
        // Coordinate selectors apply only to point and rect variables; this check comes before out
        // is used, so an unknown or inapplicable selector reports that even with a null out.
        if (!point && !rect)
            return kMemberNotApplicable;
        // Both cells are read and the variable's type picks one; the other reads empty.
        const VZCPoint p = GetPoint(index);
        const VZCRect r = GetRect(index);
        switch (selector) {
        case kMemberX:
            value = point ? p.m_X : r.m_Left;
            break;
        case kMemberY:
            value = point ? p.m_Y : r.m_Top;
            break;
        case kMemberRange:
            // A point's range is y minus x: (10, 25) gives 15.
            value = point ? p.m_Y - p.m_X : r.Width();
            break;
        case kMemberHeight:
            if (point)
                return kMemberNotApplicable;
            value = r.Height();
            break;
        case kMemberRight:
            // On a point, right is the same y as kMemberY.
            value = point ? p.m_Y : r.m_Right;
            break;
        default: // bottom
            if (point)
                return kMemberNotApplicable;
            value = r.m_Bottom;
            break;
        }
        break;
    }
    default:
        return kMemberUnknown;
    }
    if (out == nullptr)
        return kMemberNoOutput;
    *out = value;
    return kMemberOk;
}

void VZCVariable::SetMember(int32_t index, int32_t selector, int32_t value) {
    // The value is cut to 16 bits, as the cells store it.
    const int16_t v = Wrap16(value);
    if (m_Type == kValuePoint) {
        VZCPoint p = GetPoint(index);
        // For a point, X writes x, Y and Right both write y, and any other selector leaves the
        // element as it is.
        if (selector == kMemberX)
            p.m_X = v;
        else if (selector == kMemberY || selector == kMemberRight)
            p.m_Y = v;
        else
            return;
        // SetPoint's answer is dropped; an index outside the element count writes nothing.
        SetPoint(index, p);
    } else if (m_Type == kValueRect) {
        VZCRect r = GetRect(index);
        // For a rect, X, Y, Right and Bottom write left, top, right and bottom; Range, Height and
        // Whole change nothing.
        if (selector == kMemberX)
            r.m_Left = v;
        else if (selector == kMemberY)
            r.m_Top = v;
        else if (selector == kMemberRight)
            r.m_Right = v;
        else if (selector == kMemberBottom)
            r.m_Bottom = v;
        else
            return;
        SetRect(index, r);
    }
}

VZCBool VZCVariable::IsTrue(int32_t index) const {
    switch (m_Type) {
    case kValueNumber:
        return GetNumber(index) != 0;
    case kValueLogical:
        return GetLogical(index) != 0;
    case kValueString:
        return GetString(index).Length() > 0;
    case kValuePoint: {
        const VZCPoint p = GetPoint(index);
        // A point is true only when both coordinates are non-zero, so (0, 5) is false.
        return p.m_X != 0 && p.m_Y != 0;
    }
    case kValueRect:
        return !GetRect(index).IsEmpty();
    case kValueObject:
        // An object element is true when its object cell is not -1.
        return GetObjectCell(index) != -1;
    case kValueReal:
        return GetReal(index) != 0.0;
    default:
        return 0;
    }
}

VZCDisplayObjectBase* VZCVariable::FindObject(int32_t index, VZCComponent* context) const {
    const int32_t pageId = GetPageCell(index);
    const int32_t panelId = GetPanelCell(index);
    VZCPanel* panel = nullptr;
    VZCWindowObject* window = nullptr;
    // A page of -1 means the context's own panel and that panel's window; otherwise the window
    // comes from the title windows by page id.
    if (pageId == -1) {
        panel = context != nullptr ? context->GetPanel() : nullptr;
        window = panel != nullptr ? panel->OwnerWindow() : nullptr;
    } else if (VZCTitleWindows* title = GetTitleWindows()) {
        window = title->FindWindowByPageId(pageId);
    }
    // A panel id searches the chosen window; with a page id but a panel of -1, no panel is found
    // and the result is null.
    if (panelId != -1)
        panel = window != nullptr ? window->FindPanel(panelId) : nullptr;
    return panel != nullptr ? panel->FindObject(GetObjectCell(index)) : nullptr;
}

VZCBool VZCVariable::Assign(const VZCScriptValue& value, VZCComponent* context) {
    // Only element 0 is written, with the value converted to the variable's type through the
    // context.
    switch (m_Type) {
    case kValueNumber:
        return SetNumber(0, value.AsNumber(context));
    case kValueLogical:
        return SetLogical(0, value.AsLogical(context));
    case kValueString:
        return SetString(0, value.AsString(context));
    case kValuePoint:
        return SetPoint(0, value.AsPoint(context));
    case kValueRect:
        return SetRect(0, value.AsRect(context));
    case kValueReal:
        return SetReal(0, value.AsReal(context));
    case kValueObject:
        // An object value gives its three ids directly.
        if (value.m_Binding == kBindingObject && value.m_Type == kValueObject)
            return SetCells(0, value.m_ObjectId, value.m_PanelId, value.m_PageId);
        if (value.m_Binding == kBindingVariable) {
            const VZCVariable* other = value.FindVariable();
            if (other == nullptr || other->m_Type != kValueObject)
                return 0;
            // The value's element index in the other variable; a negative index refuses the
            // assignment.
            const int32_t index = value.ElementIndex(*other);
            if (index < 0)
                return 0;
            return SetCells(0, other->GetObjectCell(index), other->GetPanelCell(index), other->GetPageCell(index));
        }
        return 0;
    default:
        return 0;
    }
}

// ---- VZCVariableSet ---------------------------------------------------------------

VZCVariableSet::~VZCVariableSet() {
    // Each change to the set's contents calls AdvanceScopeGeneration first, here before the
    // variables are emptied.
    AdvanceScopeGeneration();
    Empty();
}

void VZCVariableSet::RemoveAll() {
    AdvanceScopeGeneration();
    Empty();
}

VZCBool VZCVariableSet::Add(VZCVariable* variable) {
    AdvanceScopeGeneration();
    return Append(variable);
}

VZCBool VZCVariableSet::Read(VZCBinaryStream& stream) {
    // A variable record is at least 32 bytes: id, type and the ten counts.
    int32_t count = 0;
    // Refuses a count that 32-byte records could not fit in the remaining stream, before any
    // variable is made.
    if (!ReadFittingCount(stream, 32, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        // A failed allocation gives null and ends the read like a bad record.
        auto* variable = new (std::nothrow) VZCVariable;
        if (variable == nullptr || !variable->Read(stream) || !Add(variable)) {
            // A variable that fails to read or to join is deleted here; deleting null does
            // nothing.
            delete variable;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCBool VZCVariableSet::CopyFrom(const VZCVariableSet& other) {
    for (VZCListNode* node = other.Head(); node != nullptr; node = node->m_Next) {
        // The defaulted copy constructor copies every field, element vectors included; copies made
        // before a failure stay in this set.
        auto* copy = new (std::nothrow) VZCVariable(*static_cast<const VZCVariable*>(node->m_Element));
        if (copy == nullptr || !Add(copy)) {
            delete copy;
            return 0;
        }
    }
    return 1;
}

bool VZCVariableSet::Equals(const VZCVariableSet& other) const {
    // Equal counts let b advance in step with a without running out; variables compare in list
    // order, so the same variables in another order are unequal.
    if (Count() != other.Count())
        return false;
    for (VZCListNode *a = Head(), *b = other.Head(); a != nullptr; a = a->m_Next, b = b->m_Next)
        if (!(*static_cast<const VZCVariable*>(a->m_Element) == *static_cast<const VZCVariable*>(b->m_Element)))
            return false;
    return true;
}

VZCVariable* VZCVariableSet::FindById(int32_t id) const {
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next) {
        auto* variable = static_cast<VZCVariable*>(node->m_Element);
        // A linear scan in list order, so a later variable with the same id is never found.
        if (variable->m_Id == id)
            return variable;
    }
    return nullptr;
}
