// The script value stack: expressions push their operands and results on
// it, built-in procedures push their results and a script procedure leaves
// its result there. The top is the last value pushed.
//
// Popped slots are kept for the next push, so that a running script does
// not allocate for every operand. A floor keeps an evaluation from taking
// the values of the evaluation that called it; a procedure's arguments lie
// above the caller's floor.
#pragma once

#include "foundation/VZCTypes.h"
#include "script/VZCScriptValue.h"

#include <cstdint>
#include <vector>

class VZCValueStack {
public:
    // The most values the stack holds; a push beyond fails.
    static constexpr int32_t kMaxDepth = 65536;

    int32_t Depth() const { return m_Depth; }
    // Values above the floor.
    int32_t Available() const { return m_Depth - m_Floor; }
    int32_t Floor() const { return m_Floor; }
    void SetFloor(int32_t floor) { m_Floor = floor; }

    // 0 when the stack is full or cannot grow.
    VZCBool Push(const VZCScriptValue& value);
    // The value at a depth index (0 is the bottom); the caller keeps the
    // index below Depth(). A push may move the values: keep indices, not
    // references, across anything that can run a script.
    VZCScriptValue& At(int32_t index) { return m_Slots[static_cast<size_t>(index)]; }
    VZCScriptValue& Top() { return At(m_Depth - 1); }
    // Moves the top value out; 0 when none lies above the floor.
    VZCBool Pop(VZCScriptValue& out);
    // Drops the top value; 0 when none lies above the floor.
    VZCBool Drop();
    // Drops every value above the depth (never below the floor).
    void UnwindTo(int32_t depth);
    // Empties the stack and forgets its floor.
    void Clear();

private:
    std::vector<VZCScriptValue> m_Slots;
    int32_t m_Depth = 0;
    int32_t m_Floor = 0;
};

// Sets the stack's floor at its depth while it lives, and puts the old floor back.
class VZCStackFloor {
public:
    explicit VZCStackFloor(VZCValueStack& stack) : m_Stack(stack), m_Saved(stack.Floor()), m_Mark(stack.Depth()) {
        stack.SetFloor(m_Mark);
    }
    ~VZCStackFloor() { m_Stack.SetFloor(m_Saved); }
    VZCStackFloor(const VZCStackFloor&) = delete;
    VZCStackFloor& operator=(const VZCStackFloor&) = delete;
    int32_t Mark() const { return m_Mark; }

private:
    VZCValueStack& m_Stack;
    int32_t m_Saved;
    int32_t m_Mark;
};
