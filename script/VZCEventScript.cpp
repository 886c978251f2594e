/*
 * Reads, copies and compares a Sprite's event scripts and runs them when the Sprite's events come.
 * Each script's 16-bit codes are decoded once into one instruction per position, with operands
 * resolved to their condition, assignment or statement objects, then interpreted under a run guard
 * that caps the codes spent. OnEvent asks Answers which scripts of a list fit the event and the
 * Sprite's state, runs them, and sets once-bits in m_Flags so zone and time scripts do not repeat.
 * A collision is then offered to the other Sprite's list with its edges mirrored.
 */
#include "script/VZCEventScript.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCScriptSprite.h"

#include <new>

namespace {

// The edge flags as the other Sprite of a collision sees them.
int32_t MirrorEdges(int32_t edges) {
    // Swaps bit 0 with bit 2 and bit 1 with bit 3; for example 3 becomes 12 and 8 becomes 2.
    return ((edges & 1) << 2) | ((edges & 2) << 2) | ((edges & 4) >> 2) | ((edges & 8) >> 2);
}

} // namespace

VZCBool VZCEventScript::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    // A new read makes the next Interpret decode the new codes.
    m_Decoded = false;
    int16_t flags = 0;
    // Fields come in this order: kind, name, zone, value, flags, the code count and codes, the
    // three statement tables, the handler and the actions.
    ReadInt16AsInt(stream, m_EventKind);
    ReadString(stream, m_Name);
    ReadRect(stream, m_Zone);
    ReadInt16AsInt(stream, m_Value);
    ReadInt16BE(stream, flags);
    // The once-bits are the run's own: only the edge mask comes from the data.
    m_Flags = static_cast<uint16_t>(flags) & kEdgeMask;
    int32_t count = 0;
    // 2 is the fewest bytes a code takes, the size the count is checked against before storage is
    // set aside.
    if (!ReadFittingCount(stream, 2, count))
        return 0;
    m_Codes.assign(static_cast<size_t>(count), 0);
    for (int32_t& code : m_Codes)
        ReadInt16AsInt(stream, code);
    // The code reads are not checked one by one; the stream state is tested once after them.
    if (!stream || !m_Conditions.Read(stream) || !m_Assignments.Read(stream) || !m_Statements.Read(stream))
        return 0;
    if (!ReadHandler(stream))
        return 0;
    return m_Actions.Read(stream, owner);
}

VZCBool VZCEventScript::Run(VZCComponent* context) {
    // When the guard refuses, the failure is reported with the script's name and nothing runs.
    const VZCScriptRunGuard guard;
    if (!guard.Allowed()) {
        OhNoItsAnError(kScriptMessageFailed, m_Name.Text(), 0);
        return 0;
    }
    VZCScriptScope* scope = GetScope();
    // The scope is on the scope list only while Interpret runs and is taken off again whatever the
    // result.
    if (scope != nullptr && !VZCScopeList::Add(scope))
        return 0;
    const VZCBool status = Interpret(context);
    if (scope != nullptr)
        VZCScopeList::Detach(scope);
    return status;
}

void VZCEventScript::Decode() {
    const int32_t size = static_cast<int32_t>(m_Codes.size());
    // Operand positions, unknown codes and codes whose operands fail to resolve keep a
    // default-built Instruction.
    m_Program.assign(m_Codes.size(), Instruction{});
    for (int32_t position = 0; position < size; ++position) {
        // The operand k places after the code; false when it lies outside the array.
        const auto operand = [&](int32_t k, int32_t& out) {
            if (position + k >= size)
                return false;
            out = m_Codes[static_cast<size_t>(position + k)];
            return true;
        };
        int32_t n = 0, target = 0;
        // Operands are read from the places after the code; a code too near the array's end lacks
        // them and stays default.
        const bool hasN = operand(1, n);
        Instruction& in = m_Program[static_cast<size_t>(position)];
        switch (m_Codes[static_cast<size_t>(position)]) {
        case kScriptTest:
        case kScriptLoop:
            // Test and Loop decode alike: n picks the condition and the place after it holds where
            // to go when it is false.
            if (hasN && operand(2, target) && m_Conditions.At(n) != nullptr)
                in = Instruction{kScriptTest, target, m_Conditions.At(n)};
            break;
        case kScriptGoto:
        case kScriptLoopBack:
            // Goto and LoopBack both become a plain jump to n.
            if (hasN)
                in = Instruction{kScriptGoto, n, nullptr};
            break;
        // Example: a loop head at position 10 with codes Loop, 4, 20 makes a leave whose operand
        // is 10 jump to m_Codes[12], that is 20.
        case kScriptLeave:
            // n is the position of the loop's head, whose exit target lies two places after it.
            if (hasN && n >= 0 && int64_t{n} + 2 < size)
                in = Instruction{kScriptGoto, m_Codes[static_cast<size_t>(n) + 2], nullptr};
            break;
        case kScriptAssign:
            if (hasN && m_Assignments.At(n) != nullptr)
                in = Instruction{kScriptAssign, 0, m_Assignments.At(n)};
            break;
        case kScriptAction:
            // The target holds the action's index in m_Actions, looked up only when the code runs.
            if (hasN)
                in = Instruction{kScriptAction, n, nullptr};
            break;
        case kScriptExecute:
            if (hasN && m_Statements.At(n) != nullptr)
                in = Instruction{kScriptExecute, 0, m_Statements.At(n)};
            break;
        case kScriptReturn:
            // A return without its condition does nothing.
            if (hasN)
                in = m_Conditions.At(n) != nullptr ? Instruction{kScriptReturn, 0, m_Conditions.At(n)}
                                                   : Instruction{kScriptGoto, position + 2, nullptr};
            break;
        default:
            break;
        }
    }
    m_Decoded = true;
}

VZCBool VZCEventScript::Interpret(VZCComponent* context) {
    // Decoding is done once, on the first run after Read.
    if (!m_Decoded)
        Decode();
    const Instruction* const program = m_Program.data();
    const uint32_t size = static_cast<uint32_t>(m_Program.size());
    int32_t position = 0;
    // Comparing as unsigned makes a jump to a negative position end the run just as one past the
    // end does; both answer 1.
    while (static_cast<uint32_t>(position) < size) {
        // Each instruction costs one unit of the shared budget, so an endless loop is reported as
        // runaway and ends with 0.
        if (!VZCScriptRunGuard::Spend()) {
            OhNoItsAnError(kScriptMessageRunaway, m_Name.Text(), kScriptCodeBudget);
            return 0;
        }
        const Instruction& in = program[position];
        switch (in.code) {
        case kScriptTest:
            // A true condition steps over the code, the condition index and the target (position +
            // 3); a false one jumps to the target.
            position = static_cast<VZCCondition*>(in.statement)->Execute(context) ? position + 3 : in.target;
            continue;
        case kScriptGoto:
            position = in.target;
            continue;
        case kScriptAssign:
            if (!static_cast<VZCAssignment*>(in.statement)->Execute(context))
                break;
            // Assign, Action and Execute each take one operand, so the next code is two places on.
            position += 2;
            continue;
        case kScriptAction: {
            VZCAction* action = m_Actions.GetAt(in.target);
            // An action whose type is switched off counts as done and is stepped over; a missing
            // action or a failed Invoke ends the run with an error.
            if (action == nullptr || !(IsActionTypeDisabled(action->GetTypeId()) || action->Invoke()))
                break;
            position += 2;
            continue;
        }
        case kScriptExecute:
            if (!static_cast<VZCExpressionStatement*>(in.statement)->Execute(context))
                break;
            position += 2;
            continue;
        case kScriptReturn:
            // The condition's result is the script's result, and nothing after it runs.
            return static_cast<VZCCondition*>(in.statement)->Execute(context);
        default:
            break;
        }
        // Every break above lands here: the error names the script and the failing position.
        OhNoItsAnError(kScriptMessageFailed, m_Name.Text(), position);
        return 0;
    }
    return 1;
}

VZCEventScript* VZCEventScript::Copy(VZCComponent* owner) const {
    auto* copy = new (std::nothrow) VZCEventScript;
    if (copy == nullptr)
        return nullptr;
    copy->m_EventKind = m_EventKind;
    copy->m_Codes = m_Codes;
    // The once-bits are left out, so a copy starts as if it had never run.
    copy->m_Flags = m_Flags & kEdgeMask;
    copy->m_Name = m_Name;
    copy->m_Zone = m_Zone;
    copy->m_Value = m_Value;
    bool done = copy->m_Conditions.CopyFrom(m_Conditions) && copy->m_Assignments.CopyFrom(m_Assignments) &&
                copy->m_Statements.CopyFrom(m_Statements);
    for (VZCListNode* node = m_Actions.Head(); done && node != nullptr; node = node->m_Next) {
        // Actions are cloned, not shared, and given the new owner when there is one.
        VZCAction* action = CloneAction(*static_cast<VZCAction*>(node->m_Element));
        if (action != nullptr && owner != nullptr)
            action->SetOwner(owner);
        done = action != nullptr && copy->m_Actions.Append(action);
        if (!done)
            delete action;
    }
    if (done && m_Scope != nullptr) {
        // The copy's scope is built with the copy itself as its owner.
        copy->m_Scope = m_Scope->Copy(copy);
        done = copy->m_Scope != nullptr;
    }
    if (!done) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool VZCEventScript::Equals(const VZCEventScript& other) const {
    // Once-bits and the decoded program are left out, so a script that has run still equals a
    // fresh copy.
    if (m_EventKind != other.m_EventKind || m_Codes != other.m_Codes || (m_Flags & kEdgeMask) != (other.m_Flags & kEdgeMask) ||
        !StringsEqual(m_Name, other.m_Name) || m_Zone != other.m_Zone || m_Value != other.m_Value)
        return false;
    if (!m_Conditions.Equals(other.m_Conditions) || !m_Assignments.Equals(other.m_Assignments) ||
        !m_Statements.Equals(other.m_Statements))
        return false;
    if (!const_cast<VZCActionList&>(m_Actions).Equals(const_cast<VZCActionList&>(other.m_Actions)))
        return false;
    if ((m_Scope == nullptr) != (other.m_Scope == nullptr))
        return false;
    return m_Scope == nullptr || m_Scope->Equals(*other.m_Scope);
}

int32_t VZCEventScript::Answers(VZCComponent* object, int32_t edges) {
    VZCScriptSprite* sprite = AsScriptSprite(object);
    switch (m_EventKind) {
    case kSpriteEventZoneEntered:
    case kSpriteEventZoneLeft: {
        // -1 means the event needs a Sprite and the object is not one; OnEvent then stops the
        // whole walk.
        if (sprite == nullptr)
            return -1;
        const VZCRect rect = sprite->ScriptSpriteRect();
        const VZCPoint hot = sprite->ScriptHotPoint();
        VZCPoint pointer;
        bool inside = false;
        // A hot point of (-1, -1) means none; otherwise it is an offset from the rect's top-left
        // corner that must lie in the zone. Without one, the drag pointer is used, and failing
        // that any overlap of the rect with the zone.
        if (hot.m_X != -1 || hot.m_Y != -1)
            inside = m_Zone.Contains(VZCPoint(static_cast<int16_t>(rect.m_Left + hot.m_X),
                                              static_cast<int16_t>(rect.m_Top + hot.m_Y))) != 0;
        else if (sprite->ScriptDragPointer(pointer))
            inside = m_Zone.Contains(pointer) != 0;
        else
            inside = m_Zone.Intersects(rect) != 0;
        const bool entering = m_EventKind == kSpriteEventZoneEntered;
        const uint32_t once = entering ? kRanInside : kRanOutside;
        // Example: an entered script ran and set kRanInside, so while the Sprite stays inside it
        // answers 0; once the Sprite is seen outside the bit is cleared, and the next time inside
        // answers 1 again.
        if (inside != entering) {
            m_Flags &= ~once; // seen on the other side: the script may run again
            return 0;
        }
        return (m_Flags & once) == 0 ? 1 : 0;
    }
    case kSpriteEventFrame:
        if (sprite == nullptr)
            return -1;
        return sprite->ScriptCurrentFrame() == m_Value ? 1 : 0;
    case kSpriteEventTick: {
        if (sprite == nullptr)
            return -1;
        // Whole seconds since the Sprite started: started 3200 ms ago with m_Value 5 gives 3, so
        // the script answers 1 unless it already ran in time.
        const int32_t elapsed = static_cast<int32_t>(GetTickCount() - sprite->ScriptStartTime()) / 1000;
        return elapsed <= m_Value && (m_Flags & kRanInTime) == 0 ? 1 : 0;
    }
    case kSpriteEventCollision:
    case kSpriteEventEdge:
        // No Sprite is needed: the event's edge flags are matched against the script's edge mask,
        // and any common bit answers 1.
        return (m_Flags & static_cast<uint32_t>(edges) & kEdgeMask) != 0 ? 1 : 0;
    case kSpriteEventCycleEnds:
        if (sprite == nullptr)
            return -1;
        return sprite->ScriptCycleCount() == m_Value ? 1 : 0;
    default:
        return 1;
    }
}

VZCBool VZCEventScript::OnEvent(VZCEventScriptList& list, int32_t kind, VZCComponent* object, int32_t edges,
                                VZCComponent* other) {
    // The per-kind table lets a list with no script of this kind return at once.
    if (!list.HasScript(kind))
        return 0;
    VZCBool ran = 0;
    bool mirror = false;
    for (VZCEventScript* script = list.First(); script != nullptr;) {
        // The next script is taken first: the one that runs may move the Sprite
        // and raise events on this list again.
        VZCEventScript* next = list.Next(script);
        if (script->m_EventKind == kind) {
            const int32_t answer = script->Answers(object, edges);
            // A negative answer also stops the walk for every script after this one.
            if (answer < 0)
                break;
            // The other side of a collision must also be a script Sprite; if not, the walk stops
            // before this script runs.
            if (answer > 0 && kind == kSpriteEventCollision && other != nullptr) {
                if (AsScriptSprite(other) == nullptr)
                    break;
                mirror = true;
            }
            if (answer > 0) {
                script->Run(object);
                ran = 1;
                // The once-bit is set after Run whatever Run answered.
                if (kind == kSpriteEventZoneEntered)
                    script->m_Flags |= kRanInside;
                else if (kind == kSpriteEventZoneLeft)
                    script->m_Flags |= kRanOutside;
                else if (kind == kSpriteEventTick)
                    script->m_Flags |= kRanInTime;
            }
        }
        script = next;
    }
    // The mirrored call passes no other object, so it cannot mirror back again.
    if (mirror)
        if (VZCEventScriptList* others = AsScriptSprite(other)->ScriptEventList())
            OnEvent(*others, kind, other, MirrorEdges(edges), nullptr);
    return ran;
}

// ---- VZCEventScriptList -------------------------------------------------------------

VZCBool VZCEventScriptList::Add(VZCEventScript* script) {
    if (script == nullptr || !Append(script))
        return 0;
    // Kinds outside 0 to kSpriteEventCount - 1 are still held but not marked in m_HasScript.
    if (script->m_EventKind >= 0 && script->m_EventKind < kSpriteEventCount)
        m_HasScript[script->m_EventKind] = 1;
    return 1;
}

VZCBool VZCEventScriptList::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    // An event script record is at least 28 bytes: its fixed fields and empty counts.
    int32_t count = 0;
    if (!ReadFittingCount(stream, 28, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* script = new (std::nothrow) VZCEventScript;
        // A script that fails to read or to be added is deleted and the stream is failed; scripts
        // read before it stay.
        if (script == nullptr || !script->Read(stream, owner) || !Add(script)) {
            delete script;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCBool VZCEventScriptList::CopyFrom(const VZCEventScriptList& other, VZCComponent* owner) {
    // Copies are appended after what the list already holds; the first failure answers 0 and
    // leaves the earlier copies in place.
    for (VZCListNode* node = other.Head(); node != nullptr; node = node->m_Next) {
        VZCEventScript* copy = static_cast<VZCEventScript*>(node->m_Element)->Copy(owner);
        if (copy == nullptr || !Add(copy)) {
            delete copy;
            return 0;
        }
    }
    return 1;
}
