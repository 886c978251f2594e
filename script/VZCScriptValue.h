// The one typed value of the page script language. Compiled expressions
// carry values as literal operands, as references to script variables and as
// references to display objects and their properties; evaluation works on
// copies of them on the value stack.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "script/ScriptRuntime.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;
class VZCComponent;
class VZCDisplayObjectBase;
class VZCVariable;

// Value types; real counts as number wherever two types must agree.
enum VZCValueType : int32_t {
    kValueNone = 0,
    kValueNumber = 1,
    kValueLogical = 2,
    kValueString = 3,
    kValuePoint = 4,
    kValueRect = 5,
    kValueObject = 6,
    kValueReal = 7,
};

// What a value names.
enum VZCValueBinding : int32_t {
    kBindingUnresolved = 0, // as read, before the variable lookup
    kBindingVariable = 1,   // a script variable by id (with a member id: a member or property)
    kBindingConstant = 2,   // the payload holds the value
    kBindingObject = 3,     // a display object by ids (with a member id: one of its properties)
};

// The fields that copy as plain data.
struct VZCScriptValueFields {
    int32_t m_PageId = -1;   // -1: the context object's page
    int32_t m_PanelId = -1;  // -1: the context object's panel
    int32_t m_ObjectId = -1; // the object's id (binding 3) or the variable's (0 and 1); -1: the context object
    int32_t m_Binding = kBindingUnresolved;
    int32_t m_Type = kValueNone;
    int32_t m_MemberId = 0; // 0: the whole value; else a property id or a member selector
    int16_t m_Logical = 0;
    int32_t m_Number = 0;
    int16_t m_PointX = 0, m_PointY = 0;
    int16_t m_RectLeft = 0, m_RectTop = 0, m_RectRight = 0, m_RectBottom = 0;
    double m_Real = 0;
    // The variable a binding-1 value found, while the scope generation stands.
    mutable VZCVariable* m_FoundVariable = nullptr;
    mutable uint64_t m_FoundGeneration = 0;
};

class VZCScriptValue : public VZCObject, public VZCScriptValueFields {
public:
    VZCScriptValue() = default;
    VZCScriptValue(const VZCScriptValue& other);
    VZCScriptValue(VZCScriptValue&& other) noexcept;
    VZCScriptValue& operator=(const VZCScriptValue& other);
    VZCScriptValue& operator=(VZCScriptValue&& other) noexcept;
    ~VZCScriptValue() override = default;

    // Every field equal (strings without regard to case, reals exactly).
    bool operator==(const VZCScriptValue& other) const;
    bool operator!=(const VZCScriptValue& other) const { return !(*this == other); }

    // Reads the stream record, then resolves binding 0: a variable with the
    // object id found through the scope list makes it a variable value,
    // else it names a display object. A binding outside 0 to 3 is logged
    // and becomes a constant. 0 when the stream fails.
    VZCBool Read(VZCBinaryStream& stream);

    // The effective type (0 when a property's object or type is missing).
    int32_t GetType(VZCComponent* context) const;
    int32_t AsNumber(VZCComponent* context) const;
    VZCBool AsLogical(VZCComponent* context) const;
    double AsReal(VZCComponent* context) const;
    VZCPoint AsPoint(VZCComponent* context) const;
    VZCRect AsRect(VZCComponent* context) const;
    VZCString AsString(VZCComponent* context) const;
    VZCBool IsTrue(VZCComponent* context) const;
    // Becomes a constant of its stored type; a whole object reference held
    // by a variable becomes a reference to that object.
    void Resolve(VZCComponent* context);
    // The display object a binding-3 value names, or null.
    VZCDisplayObjectBase* ResolveObject(VZCComponent* context) const;
    // A variable value takes the index (read as a number) as its next subscript.
    void AddSubscript(const VZCScriptValue& index, VZCComponent* context);

    // The variable a binding-1 value names, or null.
    VZCVariable* FindVariable() const {
        return m_Binding == kBindingVariable && m_FoundGeneration == ScopeGeneration() ? m_FoundVariable
                                                                                      : LookUpVariable();
    }
    // The element index of the value's subscripts in its variable; -1 (and
    // the script fault raised) when they do not address an element.
    int32_t ElementIndex(const VZCVariable& variable) const;

    // Constants of each type.
    void SetNumber(int32_t value);
    void SetLogical(VZCBool value);
    void SetReal(double value);
    void SetString(const VZCStringView& value);
    void SetPoint(const VZCPoint& value);
    void SetRect(const VZCRect& value);
    VZCPoint Point() const { return VZCPoint(m_PointX, m_PointY); }
    VZCRect Rect() const { return VZCRect(m_RectLeft, m_RectTop, m_RectRight, m_RectBottom); }

    VZCString m_String;
    // The 1-based subscripts of a variable element; not stored.
    std::vector<int32_t> m_Subscripts;

private:
    VZCVariable* LookUpVariable() const;
    // What the binding names: the variable's element (ofElement), the member
    // of the object a variable element or the binding names (ofObject), or
    // the value itself (own). A missing variable raises the script fault.
    template <typename T, typename OfObject, typename OfElement, typename Own>
    T Bound(VZCComponent* context, OfObject ofObject, OfElement ofElement, Own own) const;
};

// A real as a number: toward zero, clamped to the 32-bit range, NaN as 0.
int32_t ClampRealToNumber(double value);
// Whether the ids name a Sprite's point (57, 98, 105) or rect (62, 63) property.
int32_t SpritePropertyType(int32_t propertyId);
// The display object that page, panel and object ids name from the context
// (-1 ids: the context's own page, panel or the context itself); null when
// a step finds nothing.
VZCDisplayObjectBase* FindScriptObject(VZCComponent* context, int32_t pageId, int32_t panelId, int32_t objectId);
