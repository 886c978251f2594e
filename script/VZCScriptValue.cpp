/*
 * Implements the script value: reading its stream record and resolving what it names, reading it
 * as each type, and turning it into a constant. Each typed read goes through Bound, which picks
 * the variable element, the object property or the value's own payload according to the binding. A
 * value caches the variable it looked up and looks again when the scope generation changes, which
 * Add, Remove, Detach and Clear advance. Objects are found from the context component through
 * FindScriptObject: a page id leads to a window, then a panel id to a panel, then an object id to
 * the object.
 */
#include "script/VZCScriptValue.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCComponent.h"
#include "pages/VZCPanel.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptSprite.h"
#include "script/VZCVariable.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <cmath>
#include <limits>

namespace {

// More subscripts than any variable has dimensions for.
constexpr size_t kMaxSubscripts = 64;

// An integer property of the object. It gives 0 when there is no object or the read does not
// report success, so a missing object reads the same as a property that is 0.
int32_t ObjectNumber(VZCDisplayObjectBase* object, int32_t propertyId) {
    int32_t value = 0;
    if (object == nullptr || object->GetIntProperty(propertyId, &value) != kPropertyOk)
        return 0;
    return value;
}

// Any nonzero logical becomes 1; a missing object or a failed read gives 0.
VZCBool ObjectLogical(VZCDisplayObjectBase* object, int32_t propertyId) {
    VZCBool value = 0;
    if (object == nullptr || object->GetBoolProperty(propertyId, &value) != kPropertyOk)
        return 0;
    return value != 0 ? 1 : 0;
}

// An empty string when there is no object or the read fails.
VZCString ObjectString(VZCDisplayObjectBase* object, int32_t propertyId) {
    VZCString value;
    if (object == nullptr || object->GetStringProperty(propertyId, &value) != kPropertyOk)
        return VZCString();
    return value;
}

// Only the Sprite's position (57) and hot point (105) are asked for. Any other id, an object that
// is not a Sprite, or a refused read gives a default point.
VZCPoint ObjectPoint(VZCDisplayObjectBase* object, int32_t propertyId) {
    VZCPoint point;
    if (propertyId == kSpritePosition || propertyId == kSpriteHotPoint)
        if (VZCScriptSprite* sprite = AsScriptSprite(object); sprite != nullptr && sprite->GetScriptPoint(propertyId, point))
            return point;
    return VZCPoint();
}

// A Sprite answers the clip area (63) and bounds id (62) itself. Any other id, any other object,
// or a refused read gives the object's own rect instead.
VZCRect ObjectRect(VZCDisplayObjectBase* object, int32_t propertyId) {
    if (object == nullptr)
        return VZCRect();
    VZCRect rect;
    if (propertyId == kSpriteClipArea || propertyId == kSpriteBoundsRect)
        if (VZCScriptSprite* sprite = AsScriptSprite(object); sprite != nullptr && sprite->GetScriptRect(propertyId, rect))
            return rect;
    return object->GetRect();
}

} // namespace

// ---- construction and comparison ------------------------------------------------

VZCScriptValue::VZCScriptValue(const VZCScriptValue& other)
    : VZCObject(), VZCScriptValueFields(other), m_String(other.m_String), m_Subscripts(other.m_Subscripts) {}

// The plain fields, including the cached variable, are copied from the source; only the string and
// the subscripts are moved.
VZCScriptValue::VZCScriptValue(VZCScriptValue&& other) noexcept
    : VZCObject(), VZCScriptValueFields(other), m_String(std::move(other.m_String)),
      m_Subscripts(std::move(other.m_Subscripts)) {}

VZCScriptValue& VZCScriptValue::operator=(const VZCScriptValue& other) {
    if (this == &other)
        return *this;
    // This copies every plain field at once, including the cached variable and its generation.
    static_cast<VZCScriptValueFields&>(*this) = other;
    // Most values carry neither text nor subscripts: copy them only when there is something.
    if (m_String.RawText() != nullptr || other.m_String.RawText() != nullptr)
        m_String = other.m_String;
    if (!m_Subscripts.empty() || !other.m_Subscripts.empty())
        m_Subscripts = other.m_Subscripts;
    return *this;
}

VZCScriptValue& VZCScriptValue::operator=(VZCScriptValue&& other) noexcept {
    if (this == &other)
        return *this;
    static_cast<VZCScriptValueFields&>(*this) = other;
    m_String = std::move(other.m_String);
    m_Subscripts = std::move(other.m_Subscripts);
    return *this;
}

// The cached variable and generation are not compared, so two values that differ only in their
// cache are equal.
bool VZCScriptValue::operator==(const VZCScriptValue& o) const {
    return m_PageId == o.m_PageId && m_PanelId == o.m_PanelId && m_ObjectId == o.m_ObjectId &&
           m_Binding == o.m_Binding && m_Type == o.m_Type && m_MemberId == o.m_MemberId && m_Logical == o.m_Logical &&
           m_Number == o.m_Number && Point() == o.Point() && Rect() == o.Rect() && StringsEqual(m_String, o.m_String) &&
           m_Real == o.m_Real && m_Subscripts == o.m_Subscripts;
}

// ---- the stream record ------------------------------------------------------------

VZCBool VZCScriptValue::Read(VZCBinaryStream& stream) {
    // The record is big-endian: a 32-bit page id; 16-bit panel id, object id, binding, type,
    // member id and logical; a 32-bit number; 16-bit point x, y and rect left, top, right, bottom;
    // the string; then a double. The chained reads each return the stream, and its state is tested
    // once, after every field.
    int16_t logical = 0;
    ReadInt32BE(stream, m_PageId);
    ReadInt16AsInt(ReadInt16AsInt(stream, m_PanelId), m_ObjectId);
    ReadInt16AsInt(ReadInt16AsInt(ReadInt16AsInt(stream, m_Binding), m_Type), m_MemberId);
    ReadInt16BE(stream, logical);
    ReadInt32BE(stream, m_Number);
    ReadInt16BE(ReadInt16BE(stream, m_PointX), m_PointY);
    ReadInt16BE(ReadInt16BE(ReadInt16BE(ReadInt16BE(stream, m_RectLeft), m_RectTop), m_RectRight), m_RectBottom);
    ReadString(stream, m_String);
    ReadDoubleBE(stream, m_Real);
    m_Logical = logical;
    // Subscripts are not part of the record, so any left from earlier use are dropped.
    m_Subscripts.clear();
    if (!stream)
        return 0;
    // Whatever names neither a variable nor an object is read through its
    // payload, as a constant is; the record itself is good.
    if (m_Binding < kBindingUnresolved || m_Binding > kBindingObject) {
        // For example, binding 5 is logged and becomes a constant, so the value yields its
        // payload.
        OhNoItsAnError(kScriptMessageUnknownBinding, m_Binding);
        m_Binding = kBindingConstant;
    }
    // A binding of 0 looks for a variable by the object id, restricted by the panel and page ids.
    // Only a whole value (member 0) takes the variable's type; with a member id, the record's type
    // stays.
    if (m_Binding == kBindingUnresolved) {
        if (VZCVariable* variable = VZCScopeList::FindVariable(m_ObjectId, m_PanelId, m_PageId)) {
            m_Binding = kBindingVariable;
            if (m_MemberId == 0)
                m_Type = variable->m_Type;
        } else {
            // With no such variable, the ids name a display object, and a whole reference gets the
            // object type.
            m_Binding = kBindingObject;
            if (m_MemberId == 0)
                m_Type = kValueObject;
        }
    }
    return 1;
}

// ---- variables and objects ----------------------------------------------------------

VZCVariable* VZCScriptValue::LookUpVariable() const {
    // The result, even null, is stored with the current generation, so FindVariable reuses it
    // until the scopes change.
    if (m_Binding != kBindingVariable)
        return nullptr;
    m_FoundVariable = VZCScopeList::FindVariable(m_ObjectId, m_PanelId, m_PageId);
    m_FoundGeneration = ScopeGeneration();
    return m_FoundVariable;
}

// A negative index raises the script fault and is still returned, so callers must test it.
int32_t VZCScriptValue::ElementIndex(const VZCVariable& variable) const {
    const int32_t index = variable.IndexOf(m_Subscripts);
    if (index < 0)
        RaiseScriptFault();
    return index;
}

VZCDisplayObjectBase* VZCScriptValue::ResolveObject(VZCComponent* context) const {
    if (m_Binding != kBindingObject)
        return nullptr;
    return FindScriptObject(context, m_PageId, m_PanelId, m_ObjectId);
}

// For example, from a panel context with ids (-1, -1, 7), the window is the panel's owner window,
// the panel is the context's own panel, and object 7 is looked up there. With object id -1, the
// panel's first object is returned when it is a display object.
VZCDisplayObjectBase* FindScriptObject(VZCComponent* context, int32_t pageId, int32_t panelId, int32_t objectId) {
    if (context == nullptr)
        return nullptr;
    // A panel speaks through its first object, but its own panel is itself.
    VZCPanel* ownPanel = context->GetPanel();
    if (context->GetKind() == kKindPanel)
        context = static_cast<VZCPanel*>(context)->Objects().First();
    if (objectId == -1)
        return context != nullptr && context->GetKind() == kKindDisplayObject
                   ? static_cast<VZCDisplayObjectBase*>(context)
                   : nullptr;
    VZCWindowObject* window = nullptr;
    // Page -1 uses the window of the context's own panel; any other page id is searched among the
    // title windows.
    if (pageId == -1)
        window = ownPanel != nullptr ? ownPanel->OwnerWindow() : nullptr;
    else if (VZCTitleWindows* title = GetTitleWindows())
        window = title->FindWindowByPageId(pageId);
    if (window == nullptr)
        return nullptr;
    // A panel id of -1 keeps the context's panel even when the page id chose another window.
    VZCPanel* panel = panelId == -1 ? ownPanel : window->FindPanel(panelId);
    return panel != nullptr ? panel->FindObject(objectId) : nullptr;
}

// Only 57, 98 and 105 give the point type, and only 62 and 63 give the rect type; the other
// settable ids (58, 96, 97) give none.
int32_t SpritePropertyType(int32_t propertyId) {
    switch (propertyId) {
    case kSpritePosition:
    case kSpriteStartPosition:
    case kSpriteHotPoint:
        return kValuePoint;
    case kSpriteBoundsRect:
    case kSpriteClipArea:
        return kValueRect;
    default:
        return kValueNone;
    }
}

// For example, 3.9 gives 3, -3.9 gives -3, 1e10 gives the largest int32 and NaN gives 0. The
// bounds are tested before the cast because casting an out-of-range double to an integer is
// undefined behaviour.
int32_t ClampRealToNumber(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// ---- reading as a type --------------------------------------------------------------

int32_t VZCScriptValue::GetType(VZCComponent* context) const {
    // Only a member of a variable needs a lookup; whole values and object bindings report their
    // stored type.
    if (m_Binding != kBindingVariable || m_MemberId == 0)
        return m_Type;
    const VZCVariable* variable = FindVariable();
    if (variable == nullptr)
        return kValueNone;
    // A member selector on a variable of any type other than object reads as a number.
    if (variable->m_Type != kValueObject)
        return kValueNumber;
    const int32_t index = ElementIndex(*variable);
    VZCDisplayObjectBase* object = index >= 0 ? variable->FindObject(index, context) : nullptr;
    int32_t type = kValueNone;
    if (object != nullptr) {
        // A Sprite's point and rect ids take their type from SpritePropertyType. Other properties
        // use the type the object describes, kept only when it lies in the integer-to-string
        // range.
        const int32_t spriteType = AsScriptSprite(object) != nullptr ? SpritePropertyType(m_MemberId) : kValueNone;
        if (spriteType != kValueNone) {
            type = spriteType;
        } else {
            const int32_t described = object->DescribeProperty(m_MemberId, nullptr);
            if (described >= kPropertyTypeInteger && described <= kPropertyTypeString)
                type = described;
        }
    }
    // When no type is found, the title windows release their capture object.
    if (type == kValueNone)
        if (VZCTitleWindows* title = GetTitleWindows())
            title->ReleaseCaptureObject();
    return type;
}

// For a variable binding, a missing variable raises the fault and yields T(), and bad subscripts
// yield T() after ElementIndex has raised the fault. An object-typed variable passes its element's
// object and the member id to ofObject.
template <typename T, typename OfObject, typename OfElement, typename Own>
T VZCScriptValue::Bound(VZCComponent* context, OfObject ofObject, OfElement ofElement, Own own) const {
    switch (m_Binding) {
    case kBindingVariable: {
        const VZCVariable* variable = FindVariable();
        if (variable == nullptr) {
            RaiseScriptFault();
            return T();
        }
        const int32_t index = ElementIndex(*variable);
        if (index < 0)
            return T();
        if (variable->m_Type == kValueObject)
            return ofObject(variable->FindObject(index, context), m_MemberId);
        return ofElement(*variable, index);
    }
    case kBindingObject:
        return ofObject(ResolveObject(context), m_MemberId);
    // Constant bindings read their own payload, and so does any binding other than variable or
    // object.
    default:
        return own();
    }
}

int32_t VZCScriptValue::AsNumber(VZCComponent* context) const {
    return Bound<int32_t>(
        context, ObjectNumber,
        [this](const VZCVariable& variable, int32_t index) {
            // A member of a non-object variable is read through GetMember, giving 0 unless it
            // answers kMemberOk.
            if (m_MemberId != 0) {
                int32_t value = 0;
                return variable.GetMember(index, m_MemberId, &value) == kMemberOk ? value : 0;
            }
            return variable.GetNumber(index);
        },
        [this] {
            // For example, a real constant 2.7 reads as 2, a logical constant reads as 0 or 1, and
            // any other type reads its stored number.
            if (m_Type == kValueReal)
                return ClampRealToNumber(m_Real);
            if (m_Type == kValueLogical)
                return m_Logical != 0 ? 1 : 0;
            return m_Number;
        });
}

VZCBool VZCScriptValue::AsLogical(VZCComponent* context) const {
    return Bound<VZCBool>(
        context, ObjectLogical,
        [this, context](const VZCVariable& variable, int32_t index) -> VZCBool {
            // A member is read as a number and counts as true when it is nonzero.
            if (m_MemberId != 0)
                return AsNumber(context) != 0 ? 1 : 0;
            return variable.GetLogical(index);
        },
        [this] { return m_Logical; });
}

// A value is read as a real only from a whole element of a non-object variable or from a constant.
// Members, object properties and object variables go through AsNumber, so they give whole numbers.
double VZCScriptValue::AsReal(VZCComponent* context) const {
    switch (m_Binding) {
    case kBindingVariable: {
        const VZCVariable* variable = FindVariable();
        if (variable == nullptr) {
            RaiseScriptFault();
            return 0;
        }
        if (m_MemberId != 0 || variable->m_Type == kValueObject)
            return AsNumber(context);
        const int32_t index = ElementIndex(*variable);
        return index >= 0 ? variable->GetReal(index) : 0.0;
    }
    case kBindingObject:
        return AsNumber(context);
    default:
        // A number constant and a logical constant convert their own payload, so a stale m_Real is
        // not read for them.
        if (m_Type == kValueNumber)
            return m_Number;
        if (m_Type == kValueLogical)
            return m_Logical != 0 ? 1.0 : 0.0;
        return m_Real;
    }
}

VZCPoint VZCScriptValue::AsPoint(VZCComponent* context) const {
    return Bound<VZCPoint>(
        context, ObjectPoint, [](const VZCVariable& variable, int32_t index) { return variable.GetPoint(index); },
        [this] { return Point(); });
}

VZCRect VZCScriptValue::AsRect(VZCComponent* context) const {
    return Bound<VZCRect>(
        context, ObjectRect, [](const VZCVariable& variable, int32_t index) { return variable.GetRect(index); },
        [this] { return Rect(); });
}

VZCString VZCScriptValue::AsString(VZCComponent* context) const {
    return Bound<VZCString>(
        context, ObjectString, [](const VZCVariable& variable, int32_t index) { return variable.GetString(index); },
        [this] { return m_String; });
}

// The case is chosen by the stored type, not by GetType. A point is true only when both
// coordinates are nonzero, so (0, 5) is false, and a rect is true when it is not empty.
VZCBool VZCScriptValue::IsTrue(VZCComponent* context) const {
    switch (m_Type) {
    case kValueNumber:
        return AsNumber(context) != 0;
    case kValueLogical:
        return AsLogical(context) != 0;
    case kValueString:
        return AsString(context).Length() > 0;
    case kValuePoint: {
        const VZCPoint p = AsPoint(context);
        return p.m_X != 0 && p.m_Y != 0;
    }
    case kValueRect:
        return !AsRect(context).IsEmpty();
    case kValueObject: {
        // An object reference not held by a variable is true when its object id is not -1.
        if (m_Binding != kBindingVariable)
            return m_ObjectId != -1;
        const VZCVariable* variable = FindVariable();
        if (variable == nullptr) {
            RaiseScriptFault();
            return 0;
        }
        const int32_t index = ElementIndex(*variable);
        // An element of an object variable is true when its object cell is not -1.
        return index >= 0 && variable->GetObjectCell(index) != -1;
    }
    case kValueReal:
        return AsReal(context) != 0.0;
    default:
        return 0;
    }
}

// ---- making constants -----------------------------------------------------------------

void VZCScriptValue::Resolve(VZCComponent* context) {
    if (m_Binding == kBindingConstant)
        return;
    // A whole object reference is not copied into a payload; at most it exchanges the variable for
    // the ids it holds.
    if (m_Type == kValueObject) {
        // A whole object reference stays a reference: the variable's element gives its ids.
        if (m_Binding != kBindingVariable)
            return;
        const VZCVariable* variable = FindVariable();
        if (variable == nullptr) {
            RaiseScriptFault();
            return;
        }
        const int32_t index = ElementIndex(*variable);
        if (index < 0 || variable->m_Type != kValueObject)
            return;
        // The element's object, panel and page cells become the value's ids, so later reads go
        // through FindScriptObject instead of the variable.
        m_ObjectId = variable->GetObjectCell(index);
        m_PanelId = variable->GetPanelCell(index);
        m_PageId = variable->GetPageCell(index);
        m_Binding = kBindingObject;
        m_MemberId = 0;
        m_Subscripts.clear();
        return;
    }
    // Each typed read resolves the binding once, and the matching Set call stores the result as a
    // constant of the same type, dropping the member and the subscripts.
    switch (m_Type) {
    case kValueNumber:
        SetNumber(AsNumber(context));
        break;
    case kValueLogical:
        SetLogical(AsLogical(context));
        break;
    case kValueString:
        SetString(AsString(context));
        break;
    case kValuePoint:
        SetPoint(AsPoint(context));
        break;
    case kValueRect:
        SetRect(AsRect(context));
        break;
    case kValueReal:
        SetReal(AsReal(context));
        break;
    default:
        // With no known type, only the binding changes and the payload stays as it is.
        m_Binding = kBindingConstant;
        break;
    }
}

// For example, a[2][3] adds 2 and then 3, each read as a number in the given context. A 65th
// subscript raises the script fault and is dropped, and values that are not variables ignore
// subscripts.
void VZCScriptValue::AddSubscript(const VZCScriptValue& index, VZCComponent* context) {
    if (m_Binding != kBindingVariable)
        return;
    if (m_Subscripts.size() >= kMaxSubscripts) {
        RaiseScriptFault();
        return;
    }
    m_Subscripts.push_back(index.AsNumber(context));
}

namespace {
// This clears the member and subscripts so the value no longer addresses part of a variable. The
// ids and the cached variable stay, but FindVariable ignores them under a constant binding.
void BecomeConstant(VZCScriptValue& value, int32_t type) {
    value.m_Binding = kBindingConstant;
    value.m_Type = type;
    value.m_MemberId = 0;
    if (!value.m_Subscripts.empty())
        value.m_Subscripts.clear();
}
} // namespace

void VZCScriptValue::SetNumber(int32_t value) {
    BecomeConstant(*this, kValueNumber);
    m_Number = value;
}

void VZCScriptValue::SetLogical(VZCBool value) {
    BecomeConstant(*this, kValueLogical);
    // Any nonzero input is stored as 1, so later comparisons see only 0 or 1.
    m_Logical = value != 0 ? 1 : 0;
}

void VZCScriptValue::SetReal(double value) {
    BecomeConstant(*this, kValueReal);
    m_Real = value;
}

void VZCScriptValue::SetString(const VZCStringView& value) {
    BecomeConstant(*this, kValueString);
    m_String.Assign(value);
}

void VZCScriptValue::SetPoint(const VZCPoint& value) {
    BecomeConstant(*this, kValuePoint);
    m_PointX = value.m_X;
    m_PointY = value.m_Y;
}

void VZCScriptValue::SetRect(const VZCRect& value) {
    BecomeConstant(*this, kValueRect);
    m_RectLeft = value.m_Left;
    m_RectTop = value.m_Top;
    m_RectRight = value.m_Right;
    m_RectBottom = value.m_Bottom;
}
