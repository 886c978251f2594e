/*
 * Runs the three kinds of compiled script statements on the shared value stack, and reads, copies
 * and compares owning lists of them. An execution notes the stack depth, evaluates its expressions
 * into stack slots, and unwinds to that depth when it is done with the values; a result condition
 * instead leaves its one value at the noted depth. An assignment passes through Assign, which
 * checks the target's and value's types and then writes an object's property, a variable element,
 * or an object variable's cells. A script fault raised along the way turns the answer into 0.
 */
#include "script/VZCStatement.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCComponent.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScriptSprite.h"
#include "script/VZCValueStack.h"
#include "script/VZCVariable.h"
#include "shell/VZCDisplayObjectBase.h"

#include <new>

namespace {

// Numbers and reals form one family for type checks, so a number value may go to a real target and
// a real value to a number target.
bool CountsAsNumber(int32_t type) { return type == kValueNumber || type == kValueReal; }

// A Sprite's point or rect property set from a script. Only a Sprite takes
// points and rects; a preload range must lie within its frames.
VZCBool SetSpriteProperty(VZCDisplayObjectBase* object, int32_t propertyId, int32_t type, const VZCScriptValue& value,
                          VZCComponent* context) {
    // Points and rects go only to Sprites; any other object answers 0.
    VZCScriptSprite* sprite = AsScriptSprite(object);
    if (sprite == nullptr)
        return 0;
    if (type == kValuePoint) {
        const VZCPoint point = value.AsPoint(context);
        switch (propertyId) {
        case kSpritePreloadRange:
            // The range needs x of at least 1 and y no greater than the frame count: with 10
            // frames, (1,10) passes, while (0,5) and (2,11) answer 0.
            if (point.m_X <= 0 || point.m_Y > sprite->ScriptFrameCount())
                return 0;
            return sprite->SetScriptPoint(propertyId, point) ? 1 : 0;
        case kSpriteLoadFrames:
        case kSpriteReleaseFrames:
            return sprite->SetScriptPoint(propertyId, point) ? 1 : 0;
        // The setter's answer is ignored here; position changes always report success.
        case kSpritePosition:
        case kSpriteStartPosition:
            sprite->SetScriptPoint(propertyId, point);
            return 1;
        // Other point properties are accepted without anything being set.
        default:
            return 1;
        }
    }
    // Only these two rect properties are written; every other rect property still answers 1.
    if (propertyId == kSpriteBoundsRect || propertyId == kSpriteClipArea)
        sprite->SetScriptRect(propertyId, value.AsRect(context));
    return 1;
}

// Sets the object's property from the value as the target's type. The
// object's answer to integers, logicals and strings is not examined.
VZCBool SetObjectProperty(VZCDisplayObjectBase* object, int32_t propertyId, int32_t type, const VZCScriptValue& value,
                          VZCComponent* context) {
    // The switch is on the target's type, and the value is converted to it through the matching As
    // accessor.
    switch (type) {
    case kValueNumber:
        object->SetIntProperty(propertyId, value.AsNumber(context));
        return 1;
    case kValueLogical:
        object->SetBoolProperty(propertyId, value.IsTrue(context));
        return 1;
    case kValueString:
        object->SetStringProperty(propertyId, value.AsString(context).Text());
        return 1;
    case kValuePoint:
    case kValueRect:
        return SetSpriteProperty(object, propertyId, type, value, context);
    // Object and real targets count as success without touching the object.
    case kValueObject:
    case kValueReal:
        return 1;
    default:
        return 0;
    }
}

// The variable element takes the value as the target's type.
VZCBool SetElement(VZCVariable& variable, int32_t index, const VZCScriptValue& target, int32_t type,
                   const VZCScriptValue& value, VZCComponent* context) {
    switch (type) {
    case kValueNumber:
        // A nonzero member id writes that member of the element rather than the element itself,
        // and always counts as success.
        if (target.m_MemberId != 0) {
            variable.SetMember(index, target.m_MemberId, value.AsNumber(context));
            return 1;
        }
        return variable.SetNumber(index, value.AsNumber(context));
    case kValueLogical:
        return variable.SetLogical(index, value.IsTrue(context));
    case kValueString:
        return variable.SetString(index, value.AsString(context));
    case kValuePoint:
        return variable.SetPoint(index, value.AsPoint(context));
    case kValueRect:
        return variable.SetRect(index, value.AsRect(context));
    case kValueReal:
        return variable.SetReal(index, value.AsReal(context));
    // Object variables never get here, because Assign handles them before calling this.
    default:
        return 0;
    }
}

// A logical target takes any value, read as a truth value; other targets need the same type or
// both in the number family. For example, a number target with a string value answers 0.
VZCBool Assign(VZCScriptValue& target, const VZCScriptValue& value, VZCComponent* context) {
    const int32_t t = target.GetType(context);
    const int32_t v = value.GetType(context);
    // A fault raised while either type is read ends the assignment with 0.
    if (TakeScriptFault())
        return 0;
    if (t != kValueLogical && t != v && !(CountsAsNumber(t) && CountsAsNumber(v)))
        return 0;
    // For an object-bound target, the member id names the property to set.
    if (target.m_Binding == kBindingObject) {
        VZCDisplayObjectBase* object = target.ResolveObject(context);
        // A Sprite that moves may run its scripts: work on copies, not on the stack.
        const VZCScriptValue copy = value;
        return object != nullptr ? SetObjectProperty(object, target.m_MemberId, t, copy, context) : 0;
    }
    // Anything but a variable or an object names nothing to assign to.
    if (target.m_Binding != kBindingVariable)
        return 0;
    VZCVariable* variable = target.FindVariable();
    if (variable == nullptr)
        return 0;
    // A negative index means the target names no element of the variable.
    const int32_t index = target.ElementIndex(*variable);
    if (index < 0)
        return 0;
    if (variable->m_Type != kValueObject)
        return SetElement(*variable, index, target, t, value, context);
    // Without a member id, the object reference itself is replaced; with one, a property of the
    // referenced object is set.
    const bool whole = target.m_MemberId == 0;
    // An object-bound value supplies its object, panel and page ids directly.
    if (whole && value.m_Type == kValueObject && value.m_Binding == kBindingObject)
        return variable->SetCells(index, value.m_ObjectId, value.m_PanelId, value.m_PageId);
    // A value bound to another object variable copies that element's three cells.
    if (whole && value.m_Type == kValueObject && value.m_Binding == kBindingVariable) {
        const VZCVariable* source = value.FindVariable();
        const int32_t from = source != nullptr ? value.ElementIndex(*source) : -1;
        if (from < 0)
            return 0;
        return variable->SetCells(index, source->GetObjectCell(from), source->GetPanelCell(from),
                                  source->GetPageCell(from));
    }
    // In every other case, the property is set on the object the element refers to.
    VZCDisplayObjectBase* object = variable->FindObject(index, context);
    const VZCScriptValue copy = value;
    return object != nullptr ? SetObjectProperty(object, target.m_MemberId, t, copy, context) : 0;
}

} // namespace

// The value is discarded by unwinding to the mark. Only -2 (a failed evaluation) answers 0; -1 (no
// value) still counts as success.
VZCBool VZCExpressionStatement::Execute(VZCComponent* context) {
    VZCValueStack& stack = ValueStack();
    const int32_t mark = stack.Depth();
    const int32_t at = m_Expression.EvaluateOnStack(context, 1);
    stack.UnwindTo(mark);
    return at != -2 ? 1 : 0;
}

// The value is evaluated before the target, so the target's slots lie above the value's, and both
// indices stay valid until the unwind.
VZCBool VZCAssignment::ExecuteOnStack(VZCComponent* context) {
    VZCValueStack& stack = ValueStack();
    const int32_t mark = stack.Depth();
    int32_t value = m_Value.EvaluateOnStack(context, 1);
    if (value == -2)
        return 0;
    if (value == -1) {
        // No value: what an empty result reads as.
        if (!stack.Push(VZCScriptValue()))
            return 0;
        // The index of the empty value just pushed.
        value = stack.Depth() - 1;
    }
    // A negative target index names nothing and leaves the answer at 0.
    const int32_t target = m_Target.EvaluateOnStack(context, 0);
    VZCBool done = 0;
    if (target >= 0) {
        done = Assign(stack.At(target), stack.At(value), context);
        // A fault raised during the assignment overrides a reported success.
        if (TakeScriptFault())
            done = 0;
    }
    // Drops the value, the target and anything their evaluations pushed.
    stack.UnwindTo(mark);
    return done;
}

// The kind is read as a 16-bit field widened to int, and then the expression follows.
VZCBool VZCCondition::Read(VZCBinaryStream& stream) {
    if (!ReadInt16AsInt(stream, m_Kind))
        return 0;
    return m_Expression.Read(stream);
}

VZCBool VZCCondition::ExecuteOnStack(VZCComponent* context) {
    VZCValueStack& stack = ValueStack();
    const int32_t mark = stack.Depth();
    const int32_t at = m_Expression.EvaluateOnStack(context, 1);
    if (at == -2)
        return 0;
    if (m_Kind == kConditionResult) {
        // The result stays, alone, where the evaluation began.
        if (at >= 0) {
            // For example, with a mark of 4 and the result at 6, the result moves to 4 and the
            // stack is cut to depth 5. With no value (-1), nothing is left and the answer is still
            // 1.
            if (at != mark)
                stack.At(mark) = std::move(stack.At(at));
            stack.UnwindTo(mark + 1);
        }
        return 1;
    }
    // Kinds other than test and result answer 1 once the evaluation has not failed.
    VZCBool answer = 1;
    if (m_Kind == kConditionTest) {
        // No value (-1) reads as false.
        answer = at >= 0 && stack.At(at).IsTrue(context) ? 1 : 0;
        if (TakeScriptFault())
            answer = 0;
    }
    stack.UnwindTo(mark);
    return answer;
}

// ---- statement lists --------------------------------------------------------------

template <class T>
VZCBool VZCStatementList<T>::Add(T* statement) {
    // The index is grown first, so an allocation failure leaves both lists unchanged; if the base
    // append then fails, the index entry is popped so the two stay in step.
    try {
        m_Index.push_back(statement);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!VZCListOf<T>::Append(statement)) {
        m_Index.pop_back();
        return 0;
    }
    return 1;
}

template <class T>
VZCBool VZCStatementList<T>::Read(VZCBinaryStream& stream) {
    // Every statement holds at least one expression: three counts.
    int32_t count = 0;
    // A count that fails this check ends the read with 0 before anything is allocated.
    if (!ReadFittingCount(stream, 6, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* statement = new (std::nothrow) T;
        // The failing statement is deleted here, while statements read earlier stay in the list;
        // the stream is marked failed.
        if (statement == nullptr || !statement->Read(stream) || !Add(statement)) {
            delete statement;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

template <class T>
VZCBool VZCStatementList<T>::CopyFrom(const VZCStatementList& other) {
    // Each statement is copy-constructed and appended after whatever this list already holds; on
    // failure, earlier copies stay.
    for (T* statement : other.m_Index) {
        auto* copy = new (std::nothrow) T(*statement);
        if (copy == nullptr || !Add(copy)) {
            delete copy;
            return 0;
        }
    }
    return 1;
}

template <class T>
bool VZCStatementList<T>::Equals(const VZCStatementList& other) const {
    // Compares position by position with the statements' operator==, never by pointer.
    if (m_Index.size() != other.m_Index.size())
        return false;
    for (size_t i = 0; i < m_Index.size(); ++i)
        if (!(*m_Index[i] == *other.m_Index[i]))
            return false;
    return true;
}

// The member templates are defined in this file, so each list type used elsewhere is instantiated
// here.
template class VZCStatementList<VZCExpressionStatement>;
template class VZCStatementList<VZCAssignment>;
template class VZCStatementList<VZCCondition>;
