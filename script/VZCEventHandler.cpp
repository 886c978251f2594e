#include "script/VZCEventHandler.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/ScriptRuntime.h"
#include "script/VZCActionList.h"

#include <new>

namespace {
// The fewest bytes an entry takes: its event id and its action count.
constexpr int64_t kEntryBytes = 4;

bool IsKnownEvent(VZCEventId id) { return id.Value() >= 0 && id.Value() < EventIds::LAST_EVT.Value(); }
} // namespace

VZCEventHandler::VZCEventHandler() : m_EventId(EventIds::NULL_EVT) {}

VZCEventHandler::~VZCEventHandler() { delete m_Actions; }

VZCBool VZCEventHandler::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    delete m_Actions;
    m_Actions = nullptr;
    if (!ReadEventId(stream, m_EventId))
        return 0;
    auto* actions = new (std::nothrow) VZCActionList;
    if (actions == nullptr) {
        stream.Fail();
        return 0;
    }
    if (!actions->Read(stream, owner)) {
        delete actions;
        stream.Fail();
        return 0;
    }
    m_Actions = actions;
    return 1;
}

VZCBool VZCEventTable::Read(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) {
    int32_t count = 0;
    if (!ReadFittingCount(stream, kEntryBytes, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* entry = new (std::nothrow) VZCEventHandler;
        if (entry == nullptr || !entry->Read(stream, owner)) {
            delete entry;
            stream.Fail();
            return 0;
        }
        // No event is ever raised with an id outside the event list: such an
        // entry could never run, and the rest of the table is good.
        if (!IsKnownEvent(entry->m_EventId)) {
            OhNoItsAnError(kScriptMessageUnknownEvent, entry->m_EventId.Value());
            delete entry;
            continue;
        }
        if (!Add(table, entry)) {
            delete entry;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}
