// One entry of an event table (an event id and the actions it runs), and the
// event table: a component's owned object list of such entries, in stream
// order. Several entries may carry one event id; all of them run.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

class VZCActionList;
class VZCBinaryStream;
class VZCComponent;

class VZCEventHandler : public VZCObject {
public:
    VZCEventHandler();
    ~VZCEventHandler() override;
    VZCEventHandler(const VZCEventHandler&) = delete;
    VZCEventHandler& operator=(const VZCEventHandler&) = delete;

    // Reads the event id and the action list. On failure the entry is left
    // without actions and answers 0.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);

    VZCEventId m_EventId;
    // Null until read; deleted with the entry.
    VZCActionList* m_Actions = nullptr;
};

class VZCEventTable {
public:
    static VZCBool Add(VZCObjectList& table, VZCEventHandler* entry) { return table.Append(entry); }
    static VZCEventHandler* First(VZCObjectList& table) { return static_cast<VZCEventHandler*>(table.First()); }
    static VZCEventHandler* Next(VZCObjectList& table, VZCEventHandler* entry) {
        return static_cast<VZCEventHandler*>(table.Next(entry));
    }
    // Reads a 16-bit count and that many entries, appending them. An entry
    // whose event id is outside the event list is read, logged and left out.
    // The first entry that fails is discarded and ends the read with 0 (the
    // stream failed); the entries before it stay.
    static VZCBool Read(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner);
};
