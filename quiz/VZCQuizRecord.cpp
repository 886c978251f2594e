#include "quiz/VZCQuizRecord.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"

namespace {

constexpr int32_t kSlotBytes = 10;
constexpr int32_t kPlanEntryBytes = 6;

// A count of records that must fit in what is left of the stream.
bool ReadCount(VZCBinaryStream& stream, int32_t recordBytes, int32_t& count) {
    ReadInt16AsInt(stream, count);
    return stream && count >= 0 && int64_t(count) * recordBytes <= stream.Remaining();
}

} // namespace

VZCBool VZCQuizRecord::LoadQuizRecord(VZCBinaryStream& stream) {
    int32_t questions = 0;
    if (!ReadCount(stream, kSlotBytes, questions))
        return 0;
    for (int32_t i = 0; i < questions; ++i) {
        Slot slot;
        ReadInt32BE(ReadInt32BE(ReadInt16BE(stream, slot.m_GroupId), slot.m_PageId), slot.m_HelpReference);
        if (i < kSlotCount)
            m_Slots[i] = slot;
    }
    m_SlotCount = questions < kSlotCount ? questions : kSlotCount;
    int32_t entries = 0;
    if (!ReadCount(stream, kPlanEntryBytes, entries))
        return 0;
    for (int32_t i = 0; i < entries; ++i) {
        PlanEntry entry;
        ReadInt16BE(ReadInt16BE(ReadInt16BE(stream, entry.m_GroupId), entry.m_X), entry.m_Y);
        if (i < kPlanCount)
            m_Plan[i] = entry;
    }
    m_PlanCount = static_cast<int16_t>(entries < kPlanCount ? entries : kPlanCount);
    if (!stream)
        return 0;
    if (questions > kSlotCount || entries > kPlanCount)
        OhNoItsAnError(1068, "VZCQuizRecord: questions or plan entries beyond the record's room");
    return 1;
}
