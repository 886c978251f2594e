// The three statements of compiled scripts, each over expressions: the
// expression statement, the assignment and the condition; and the owning
// lists that event scripts and procedures keep them in, addressed by
// 0-based position.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"
#include "script/VZCExpression.h"
#include "script/VZCVariable.h"

#include <cstdint>

class VZCBinaryStream;
class VZCComponent;

// Condition kinds.
enum VZCConditionKind : int32_t {
    kConditionTest = 1,   // answers the truth value
    kConditionResult = 2, // leaves the value on the stack: a procedure's result
};

class VZCExpressionStatement : public VZCEntity {
public:
    VZCBool Read(VZCBinaryStream& stream) { return m_Expression.Read(stream); }
    // Evaluates and drops the value; answers the evaluation's result.
    VZCBool Execute(VZCComponent* context);
    bool operator==(const VZCExpressionStatement& other) const { return m_Expression == other.m_Expression; }

    VZCExpression m_Expression;
};

class VZCAssignment : public VZCEntity {
public:
    VZCBool Read(VZCBinaryStream& stream) { return m_Target.Read(stream) && m_Value.Read(stream); }
    // The target (a variable element, a member or an object's property)
    // takes the value when the types agree; 0 when they do not, when the
    // target names nothing or the object refuses.
    [[gnu::always_inline]] VZCBool Execute(VZCComponent* context) {
        // A number or logical variable taking a plain value needs no stack.
        int32_t value = 0, type = 0;
        if (int32_t* cell = m_Target.PlainNumberTarget()) {
            if (!m_Value.EvaluatePlain(value, type) || type != kValueNumber)
                return ExecuteOnStack(context);
            *cell = value;
            return 1;
        }
        if (const VZCScriptValue* target = m_Target.PlainTarget()) {
            VZCVariable* variable = target->FindVariable();
            if (variable != nullptr && variable->m_Type == target->m_Type && m_Value.EvaluatePlain(value, type)) {
                if (target->m_Type == kValueLogical)
                    return variable->SetLogical(0, value != 0 ? 1 : 0);
                if (type == kValueNumber)
                    return variable->SetNumber(0, value);
            }
        }
        return ExecuteOnStack(context);
    }
    bool operator==(const VZCAssignment& other) const {
        return m_Target == other.m_Target && m_Value == other.m_Value;
    }

    VZCExpression m_Target;
    VZCExpression m_Value;

private:
    VZCBool ExecuteOnStack(VZCComponent* context);
};

class VZCCondition : public VZCEntity {
public:
    VZCBool Read(VZCBinaryStream& stream);
    // Kind 1: the truth value (0 on failure); kind 2: leaves the value on
    // the stack and answers 1 (0 on failure); others: the evaluation's result.
    [[gnu::always_inline]] VZCBool Execute(VZCComponent* context) {
        int32_t value = 0, type = 0;
        if (m_Kind == kConditionTest && m_Expression.EvaluatePlain(value, type))
            return value != 0 ? 1 : 0;
        return ExecuteOnStack(context);
    }
    bool operator==(const VZCCondition& other) const {
        return m_Kind == other.m_Kind && m_Expression == other.m_Expression;
    }

    int32_t m_Kind = 0;
    VZCExpression m_Expression;

private:
    VZCBool ExecuteOnStack(VZCComponent* context);
};

// An owning list of statements with the record reader, deep copy and
// element-by-element equality.
template <class T>
class VZCStatementList : public VZCListOf<T> {
public:
    // A 16-bit count, then the records; a statement that fails is deleted
    // and ends the read with 0.
    VZCBool Read(VZCBinaryStream& stream);
    VZCBool CopyFrom(const VZCStatementList& other);
    bool Equals(const VZCStatementList& other) const;
    // The statements by position, for the interpreter.
    T* At(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_Index.size() ? m_Index[static_cast<size_t>(index)] : nullptr;
    }
    VZCBool Add(T* statement);
    void RemoveAll() override {
        m_Index.clear();
        VZCListOf<T>::RemoveAll();
    }
    VZCBool Remove(T*) = delete;

private:
    std::vector<T*> m_Index;
};

using VZCExpressionStatementList = VZCStatementList<VZCExpressionStatement>;
using VZCAssignmentList = VZCStatementList<VZCAssignment>;
using VZCConditionList = VZCStatementList<VZCCondition>;
