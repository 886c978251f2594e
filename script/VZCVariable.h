// Script variables: typed, optionally multi-dimensional arrays with a
// numeric id, and the owning sets that scopes keep them in.
//
// A variable's elements are addressed by 1-based subscripts, row-major; no
// subscripts address element 0, which every variable has. Element storage
// grows as elements are written: an element never written reads 0, false,
// "" or the empty point and rect, and an object-reference element reads -1.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;
class VZCComponent;
class VZCDisplayObjectBase;
class VZCScriptValue;

// Answers of the member-selector reads.
enum VZCMemberStatus : int32_t {
    kMemberOk = 0,
    kMemberUnknown = 1,
    kMemberNoOutput = 2,
    kMemberNotApplicable = 7,
};

// Member selectors of point and rect variables.
enum VZCMemberSelector : int32_t {
    kMemberWhole = 0,
    kMemberX = 1,      // left of a rect
    kMemberY = 2,      // top of a rect
    kMemberRange = 3,  // y - x of a point, width of a rect
    kMemberHeight = 4,
    kMemberRight = 43, // y of a point
    kMemberBottom = 101,
};

class VZCVariable : public VZCObject {
public:
    // The most elements a variable holds.
    static constexpr int64_t kMaxElements = 1048576;

    VZCVariable() = default;
    VZCVariable(const VZCVariable& other) = default;
    VZCVariable& operator=(const VZCVariable& other) = default;
    ~VZCVariable() override = default;

    // Reads the variable's record (all twelve fields). 0 when the stream
    // fails, a count does not fit, the dimensions are too many elements or
    // the type is not a value type.
    VZCBool Read(VZCBinaryStream& stream);
    // Same id, type, dimensions and logical, number, point, rect and real
    // elements (strings and object cells are not compared).
    bool operator==(const VZCVariable& other) const;

    // Makes a variable of the type with the dimensions (none: a scalar).
    // 0 when the type is not a value type or the element count is too big.
    VZCBool Define(int32_t id, int32_t type, const std::vector<int32_t>& dimensions);

    // Where a scalar number variable keeps its one element, or null: that
    // cell stays where it is for the variable's life.
    int32_t* ScalarNumberCell() {
        return m_Type == 1 && m_ElementCount == 1 && !m_Numbers.empty() ? m_Numbers.data() : nullptr;
    }
    // The element that the subscripts address, or -1.
    int32_t IndexOf(const std::vector<int32_t>& subscripts) const;
    int32_t ElementCount() const { return m_ElementCount; }

    // Element access by index (0 .. ElementCount() - 1; others read as empty
    // and are not written).
    int32_t GetNumber(int32_t index) const {
        if (m_Type == 1 && index >= 0 && static_cast<size_t>(index) < m_Numbers.size())
            return m_Numbers[static_cast<size_t>(index)];
        return ConvertedNumber(index);
    }
    VZCBool GetLogical(int32_t index) const;
    VZCPoint GetPoint(int32_t index) const;
    VZCRect GetRect(int32_t index) const;
    VZCString GetString(int32_t index) const;
    double GetReal(int32_t index) const;
    int32_t GetObjectCell(int32_t index) const;
    int32_t GetPanelCell(int32_t index) const;
    int32_t GetPageCell(int32_t index) const;
    VZCBool SetNumber(int32_t index, int32_t value) {
        if (index >= 0 && static_cast<size_t>(index) < m_Numbers.size() && index < m_ElementCount) {
            m_Numbers[static_cast<size_t>(index)] = value;
            return 1;
        }
        return GrowAndSetNumber(index, value);
    }
    VZCBool SetLogical(int32_t index, VZCBool value);
    VZCBool SetPoint(int32_t index, const VZCPoint& value);
    VZCBool SetRect(int32_t index, const VZCRect& value);
    VZCBool SetString(int32_t index, const VZCStringView& value);
    VZCBool SetReal(int32_t index, double value);
    VZCBool SetCells(int32_t index, int32_t objectId, int32_t panelId, int32_t pageId);
    // A member of a point or rect element by selector: a status of VZCMemberStatus.
    int32_t GetMember(int32_t index, int32_t selector, int32_t* out) const;
    // Writes a member; selectors that do not apply leave the element as it is.
    void SetMember(int32_t index, int32_t selector, int32_t value);
    // The element's truth value by the variable's type.
    VZCBool IsTrue(int32_t index) const;
    // The display object an object-reference element names, or null.
    VZCDisplayObjectBase* FindObject(int32_t index, VZCComponent* context) const;

    // Element 0 takes the value read as this variable's type; an
    // object-reference variable takes the ids of an object value or of
    // another object-reference variable's element and refuses the rest (0).
    VZCBool Assign(const VZCScriptValue& value, VZCComponent* context);

    int32_t m_Id = -1;
    int32_t m_Type = 0;
    std::vector<int32_t> m_Dimensions;

private:
    struct PointCell {
        int16_t x = 0, y = 0;
        bool operator==(const PointCell&) const = default;
    };
    struct RectCell {
        int16_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const RectCell&) const = default;
    };

    bool Holds(int32_t index) const { return index >= 0 && index < m_ElementCount; }
    int32_t ConvertedNumber(int32_t index) const;
    VZCBool GrowAndSetNumber(int32_t index, int32_t value);
    // A scalar number variable holds its element from the start.
    void KeepScalarCell();
    VZCBool ReadElements(VZCBinaryStream& stream);

    int32_t m_ElementCount = 1;
    std::vector<int16_t> m_Logicals;
    std::vector<int32_t> m_Numbers;
    std::vector<PointCell> m_Points;
    std::vector<RectCell> m_Rects;
    std::vector<VZCString> m_Strings;
    std::vector<double> m_Reals;
    std::vector<int32_t> m_ObjectCells, m_PanelCells, m_PageCells;
};

// An owning list of variables.
class VZCVariableSet : public VZCListOf<VZCVariable> {
public:
    VZCVariableSet() = default;
    ~VZCVariableSet() override;
    VZCVariableSet(const VZCVariableSet&) = delete;
    VZCVariableSet& operator=(const VZCVariableSet&) = delete;

    // A 16-bit count, then the variables. A variable that fails is deleted
    // and ends the read with 0; those read before stay.
    VZCBool Read(VZCBinaryStream& stream);
    // Appends a copy of each of the other's variables; 0 when one cannot be made.
    VZCBool CopyFrom(const VZCVariableSet& other);
    bool Equals(const VZCVariableSet& other) const;
    VZCBool Add(VZCVariable* variable);
    void RemoveAll() override;
    // The first variable with the id, or null.
    VZCVariable* FindById(int32_t id) const;
};
