// Compiled event scripts: a program of codes over four tables (conditions,
// assignments, expression statements and actions) that a Sprite runs when
// one of its events happens, under the condition of the event's kind; the
// same class holds the code of every script procedure. And the list of a
// Sprite's event scripts, which runs those that answer an event.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "script/VZCActionList.h"
#include "script/VZCStatement.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;
class VZCEventScriptList;

// Codes of the code array; operands follow the code.
enum VZCScriptCode : int32_t {
    kScriptTest = 2,     // condition n, target: on false continue at target
    kScriptGoto = 3,     // target
    kScriptAssign = 4,   // assignment n
    kScriptAction = 6,   // action n
    kScriptExecute = 7,  // expression statement n
    kScriptReturn = 8,   // condition n: end with its answer
    kScriptLoop = 9,     // condition n, target: the head of a loop
    kScriptLeave = 10,   // p: continue at the exit target of the loop head at p
    kScriptLoopBack = 11, // target
};

// The Sprite events that event scripts answer (0 to 17); edge flags are
// 1 left, 2 top, 4 right, 8 bottom.
enum VZCSpriteEvent : int32_t {
    kSpriteEventPointerEnters = 2,
    kSpriteEventPointerLeaves = 3,
    kSpriteEventMouseDown = 4,
    kSpriteEventMouseUp = 5,
    kSpriteEventDragged = 6,
    kSpriteEventZoneEntered = 7,
    kSpriteEventZoneLeft = 8,
    kSpriteEventFrame = 9,
    kSpriteEventTick = 10,
    kSpriteEventCollision = 11,
    kSpriteEventLastFrame = 13,
    kSpriteEventMotionStarts = 14,
    kSpriteEventEdge = 15,
    kSpriteEventCycleEnds = 16,
    kSpriteEventMotionStops = 17,
    kSpriteEventCount = 18,
};

class VZCEventScript : public VZCComponent {
public:
    // The flags: the edge mask from the data, and the once-bits of the zone
    // and time scripts.
    static constexpr uint32_t kEdgeMask = 0xF;
    static constexpr uint32_t kRanInside = 0x10;
    static constexpr uint32_t kRanOutside = 0x20;
    static constexpr uint32_t kRanInTime = 0x40;

    VZCEventScript() = default;
    VZCEventScript(const VZCEventScript&) = delete;
    VZCEventScript& operator=(const VZCEventScript&) = delete;

    int32_t GetKind() override { return kKindEventScript; }

    // Reads the record; its actions belong to the owner. 0 when the stream,
    // a statement, the scope or an action fails.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);
    // Runs the code array with the context and answers the final status: 1
    // when the script ran to its end, the answer of a return code, 0 when a
    // statement, an action or a code failed (logged).
    VZCBool Run(VZCComponent* context);
    // A copy with the kind, codes, statements, actions (now the owner's),
    // name, zone, value, edge mask and scope; the once-bits start clear.
    VZCEventScript* Copy(VZCComponent* owner) const;
    bool Equals(const VZCEventScript& other) const;

    // Runs every script of the list that answers the event and whose
    // condition holds, with the Sprite as context; answers 1 when one ran.
    static VZCBool OnEvent(VZCEventScriptList& list, int32_t kind, VZCComponent* object, int32_t edges,
                           VZCComponent* other);

    int32_t m_EventKind = 0;
    std::vector<int32_t> m_Codes;
    VZCConditionList m_Conditions;
    VZCAssignmentList m_Assignments;
    VZCExpressionStatementList m_Statements;
    VZCActionList m_Actions;
    uint32_t m_Flags = 0;
    VZCString m_Name;
    VZCRect m_Zone;
    int32_t m_Value = 0;

private:
    // Whether the script runs for this event now (the once-bits of zone and
    // time scripts are kept); -1 when the event object is not what the
    // kind needs and the walk ends.
    int32_t Answers(VZCComponent* object, int32_t edges);
    VZCBool Interpret(VZCComponent* context);

    // The code array as the interpreter takes it: at each position, what the
    // code there does with its operands checked and its statement found,
    // worked out on the first run after a read.
    struct Instruction {
        int32_t code = 0;   // test, goto, assign, action, execute or return; 0: fails here
        int32_t target = 0; // where a goto goes or a test goes on when false; an action's index
        VZCEntity* statement = nullptr;
    };
    void Decode();
    std::vector<Instruction> m_Program;
    bool m_Decoded = false;
};

// An owning list of event scripts with a flag per event kind that some script answers.
class VZCEventScriptList : public VZCListOf<VZCEventScript> {
public:
    VZCEventScriptList() = default;
    VZCEventScriptList(const VZCEventScriptList&) = delete;
    VZCEventScriptList& operator=(const VZCEventScriptList&) = delete;

    // Appends the script and notes its event kind.
    VZCBool Add(VZCEventScript* script);
    VZCBool HasScript(int32_t kind) const {
        return kind >= 0 && kind < kSpriteEventCount && m_HasScript[kind] != 0;
    }
    // A 16-bit count, then the event-script records, each added; one that
    // fails is deleted and ends the read with 0.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);
    // Adds a copy of each of the other's scripts, now the owner's.
    VZCBool CopyFrom(const VZCEventScriptList& other, VZCComponent* owner);

private:
    int16_t m_HasScript[kSpriteEventCount] = {};
};
