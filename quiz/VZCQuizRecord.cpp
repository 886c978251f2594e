/*
 * Loads and saves the quiz bank and plan, and chooses questions during a quiz. StartQuiz frees
 * earlier groups, builds one group per bank group id and shuffles each. When a group 0 exists,
 * CountPlanUses counts how often the plan names each group, so that Inject can weigh putting a
 * general question in place of a planned one. PickNextQuestion reads the plan entry after
 * m_Position and walks the cursor group. ResetQuizRecord either frees the groups or moves them to
 * m_Retired, so that pointers to the current question stay valid.
 */
#include "quiz/VZCQuizRecord.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

#include <new>

namespace {

// Sizes of one slot on disk (2+4+4 bytes) and of one plan entry (2+2+2), used to check that a
// count can fit in the stream.
constexpr int32_t kSlotBytes = 10;
constexpr int32_t kPlanEntryBytes = 6;
// Before the first plan entry: no group id is this.
constexpr int32_t kNoGroup = 0x10000;

// A count of records that must fit in what is left of the stream.
bool ReadCount(VZCBinaryStream& stream, int32_t recordBytes, int32_t& count) {
    ReadInt16AsInt(stream, count);
    // The product is taken in 64 bits: 40 slots need 400 bytes left, and a huge count fails here
    // instead of driving a long read loop.
    return stream && count >= 0 && int64_t(count) * recordBytes <= stream.Remaining();
}

void Put16(std::vector<uint8_t>& out, int32_t value) {
    // Big-endian, high byte first: 0x1234 is written as 0x12, 0x34.
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void Put32(std::vector<uint8_t>& out, int32_t value) {
    // An unsigned shift takes the upper half without sign extension: -1 is written as FFFF, FFFF.
    Put16(out, static_cast<int32_t>(static_cast<uint32_t>(value) >> 16));
    Put16(out, value & 0xFFFF);
}

// The padding of a bank that is not full: no question stands there.
bool IsEmptySlot(const VZCQuizRecord::Slot& slot) {
    return slot.m_GroupId == 0 && slot.m_PageId == 0 && slot.m_HelpReference == 0;
}

} // namespace

VZCQuizGroup* VZCQuizGroupList::Find(int16_t id) {
    // Linear search; the first group with a matching id wins.
    for (VZCQuizGroup* group = First(); group != nullptr; group = Next(group))
        if (group->m_Id == id)
            return group;
    return nullptr;
}

VZCQuizRecord::VZCQuizRecord() = default;

VZCQuizRecord::~VZCQuizRecord() { FreeGroups(); }

VZCBool VZCQuizRecord::LoadQuizRecord(VZCBinaryStream& stream) {
    int32_t questions = 0;
    if (!ReadCount(stream, kSlotBytes, questions))
        return 0;
    for (int32_t i = 0; i < questions; ++i) {
        Slot slot;
        // Each read returns the stream, so the three fields are read in file order. Slots past
        // kSlotCount are still read to advance the stream, but they are dropped.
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
    // The loops do not stop on a failed read; a failure anywhere in them shows up here.
    if (!stream)
        return 0;
    // Overflow is only logged; the record still loads, keeping the first 300 slots and 50 entries.
    if (questions > kSlotCount || entries > kPlanCount)
        OhNoItsAnError(1068, "VZCQuizRecord: questions or plan entries beyond the record's room");
    return 1;
}

void VZCQuizRecord::SaveQuizRecord(std::vector<uint8_t>& out) const {
    // All kSlotCount slots are written as they stand, not only m_SlotCount of them; all-zero slots
    // are the padding that BuildGroups skips.
    Put16(out, kSlotCount);
    for (const Slot& slot : m_Slots) {
        Put16(out, slot.m_GroupId);
        Put32(out, slot.m_PageId);
        Put32(out, slot.m_HelpReference);
    }
    // The plan, unlike the bank, is written only up to m_PlanCount.
    Put16(out, m_PlanCount);
    for (int32_t i = 0; i < m_PlanCount; ++i) {
        Put16(out, m_Plan[i].m_GroupId);
        Put16(out, m_Plan[i].m_X);
        Put16(out, m_Plan[i].m_Y);
    }
}

// ---- indexed access ----

VZCPoint VZCQuizRecord::PlanPoint(int32_t i) const {
    if (i < 0 || i >= m_PlanCount)
        return VZCPoint(0, 0);
    return VZCPoint(m_Plan[i].m_X, m_Plan[i].m_Y);
}

int32_t VZCQuizRecord::Mark(int32_t i) const { return i >= 0 && i < kSlotCount ? m_Marks[i] : 0; }

void VZCQuizRecord::SetMark(int32_t i, int32_t value) {
    if (i >= 0 && i < kSlotCount)
        m_Marks[i] = value;
}

int16_t VZCQuizRecord::AnswerFlag(int32_t i) const { return i >= 0 && i < kAnswerCount ? m_AnswerFlags[i] : 0; }

void VZCQuizRecord::SetAnswerFlag(int32_t i) {
    if (i >= 0 && i < kAnswerCount)
        m_AnswerFlags[i] = 1;
}

void VZCQuizRecord::ClearAnswerFlags() {
    for (int16_t& flag : m_AnswerFlags)
        flag = 0;
}

// ---- starting and ending ----

void VZCQuizRecord::FreeGroups() {
    // Every raw pointer to a group or item is cleared, because it may point into the lists just
    // freed.
    m_Groups.reset();
    m_Retired.reset();
    m_CursorGroup = nullptr;
    m_GeneralGroup = nullptr;
    m_CurrentItem = nullptr;
    m_LastInjected = nullptr;
    m_Injected = nullptr;
}

void VZCQuizRecord::StartQuiz() {
    // Freeing first keeps groups of an earlier or ended quiz out of the new one.
    FreeGroups();
    ClearAnswerFlags();
    m_Started = 1;
    m_PlanDone = 0;
    BuildGroups();
}

void VZCQuizRecord::BuildGroups() {
    // Without the list, the quiz counts as started with no groups, and PickNextQuestion answers
    // null.
    m_Groups.reset(new (std::nothrow) VZCQuizGroupList);
    if (m_Groups == nullptr)
        return;
    m_HasGeneral = 0;
    for (int32_t i = 0; i < m_SlotCount; ++i) {
        const Slot& slot = m_Slots[i];
        if (IsEmptySlot(slot))
            continue;
        // Groups are made in the order their ids first occur: bank ids 3, 0, 3, 5 give groups 3, 0
        // and 5.
        VZCQuizGroup* group = m_Groups->Find(slot.m_GroupId);
        if (group == nullptr) {
            group = new (std::nothrow) VZCQuizGroup(slot.m_GroupId);
            // A group that cannot be made or appended drops this slot's question; a later slot
            // with the same id tries again.
            if (group == nullptr || !m_Groups->Append(group)) {
                delete group;
                continue;
            }
            if (slot.m_GroupId == 0)
                m_HasGeneral = 1;
        }
        auto* item = new (std::nothrow) VZCQuizItem(slot.m_PageId, slot.m_HelpReference);
        if (item != nullptr && !group->Append(item))
            delete item;
    }
    // Plan uses are counted only when a general group exists, since only Inject reads them.
    if (m_HasGeneral)
        CountPlanUses();
    // m_CursorGroup was cleared by FreeGroups, so these shuffles leave the record's walk state
    // alone.
    for (VZCQuizGroup* group = m_Groups->First(); group != nullptr; group = m_Groups->Next(group))
        Shuffle(group);
}

void VZCQuizRecord::CountPlanUses() {
    m_GeneralGroup = nullptr;
    m_LastInjected = nullptr;
    int32_t total = 0;
    for (VZCQuizGroup* group = m_Groups->First(); group != nullptr; group = m_Groups->Next(group)) {
        // m_PlannedTotal counts the questions of all non-general groups; the general group is not
        // part of it.
        if (group->m_Id != 0)
            total += group->Count();
        else if (m_GeneralGroup == nullptr)
            m_GeneralGroup = group;
    }
    m_PlannedTotal = static_cast<int16_t>(total);
    // A run of entries of one group counts once.
    int32_t previous = kNoGroup;
    // Plan ids 4, 4, 7, 4 give group 4 two uses and group 7 one use.
    for (int32_t i = 0; i < m_PlanCount; ++i) {
        const int16_t id = m_Plan[i].m_GroupId;
        if (id != previous)
            if (VZCQuizGroup* group = m_Groups->Find(id))
                ++group->m_Uses;
        previous = id;
    }
}

void VZCQuizRecord::ResetQuizRecord(VZCBool deleteItems) {
    // A record that was never started, or that was already reset, keeps its marks and score.
    if (!m_Started)
        return;
    m_Started = 0;
    m_PlanDone = 0;
    if (deleteItems) {
        FreeGroups();
    } else {
        // The questions stay readable: the current one may still be open.
        m_Retired = std::move(m_Groups);
        // m_CurrentItem, m_Injected and m_LastInjected still point into m_Retired, so
        // CurrentQuestion keeps answering. The move assignment frees any list retired before.
        m_CursorGroup = nullptr;
        m_GeneralGroup = nullptr;
    }
    // Only the first kPlanCount of the kSlotCount marks are cleared.
    for (int32_t i = 0; i < kPlanCount; ++i)
        m_Marks[i] = kMarkNone;
    m_Score = 0;
    m_PrevGroup = -1;
    m_Position = 0;
    m_AnswerState = 0;
    UpdateOpenScoreBoards();
}

// ---- choosing ----

void VZCQuizRecord::Shuffle(VZCQuizGroup* group) {
    const bool cursor = group == m_CursorGroup;
    const int32_t n = group->Count();
    for (int pass = 0; pass < 2; ++pass) {
        // Shuffling the cursor group restarts its walk: m_Taken goes to 0 here and m_CurrentItem
        // is cleared after, so the next pick takes the group's first item.
        if (cursor)
            m_Taken = 0;
        group->m_Taken = 0;
        for (int32_t j = 1; j <= n; ++j) {
            // The draw is used as a 1-based position (GetAt(r - 1)). A draw equal to j, or one
            // whose node is not found, leaves the list as it is.
            const auto r = static_cast<int32_t>(NextRandom(static_cast<uint32_t>(n)));
            if (r == j)
                continue;
            VZCListNode* at = group->FindNode(group->GetAt(r - 1));
            VZCListNode* other = group->FindNode(group->GetAt(j - 1));
            if (at != nullptr && other != nullptr)
                at->SwapElements(other);
        }
    }
    if (cursor)
        m_CurrentItem = nullptr;
}

VZCQuizItem* VZCQuizRecord::NextGeneral(VZCQuizItem* lastInjected) {
    VZCQuizGroup* general = m_GeneralGroup;
    // With nothing injected yet, the walk starts at the head. Inject checks m_GeneralGroup before
    // calling here.
    if (lastInjected == nullptr)
        return general->First();
    if (VZCQuizItem* next = general->Next(lastInjected))
        return next;
    Shuffle(general);
    return general->First();
}

VZCQuizItem* VZCQuizRecord::Inject(VZCQuizItem* lastInjected) {
    const VZCQuizGroup* group = m_CursorGroup;
    if (group == nullptr || m_GeneralGroup == nullptr)
        return nullptr;
    // The plan's share of the group against the bank's, in per cent, in
    // single precision as the choice has always been made.
    const int32_t uses = group->m_Uses;
    const int32_t count = group->Count();
    if (uses == 0 || count == 0)
        return nullptr;
    // With 10 plan entries and 2 uses, planShare is 20; with 20 planned questions and 2 in the
    // group, bankShare is 10. Then kept is (100 / 20) * 10 = 50, chance is 50, and a draw of 50 or
    // less injects.
    const float planPerUse = static_cast<float>(m_PlanCount) / static_cast<float>(uses);
    const float bankPerItem = static_cast<float>(m_PlannedTotal) / static_cast<float>(count);
    // Guards the divisions below, for example when every question is general and m_PlannedTotal is
    // 0.
    if (planPerUse == 0.0f || bankPerItem == 0.0f)
        return nullptr;
    const float planShare = 100.0f / planPerUse;
    const float bankShare = 100.0f / bankPerItem;
    const float over = planShare - bankShare;
    // No injection unless the plan asks for the group more often than the bank holds its
    // questions.
    if (!(over > 0.0f))
        return nullptr;
    const float kept = (100.0f / planShare) * bankShare;
    // Below 100, as the bank's share is below the plan's.
    const auto chance = static_cast<int16_t>(100 - static_cast<int16_t>(kept));
    const auto r = static_cast<int32_t>(NextRandom(100));
    if (r > chance)
        return nullptr;
    return NextGeneral(lastInjected);
}

const VZCQuizItem* VZCQuizRecord::PickNextQuestion() {
    if (!m_Started || m_Groups == nullptr)
        return nullptr;
    // m_Position does not move here. With m_PlanCount 10, position 8 reads entry 9, and position 9
    // answers null.
    const int32_t p = m_Position + 1;
    if (p > m_PlanCount - 1)
        return nullptr;
    const int16_t id = m_Plan[p].m_GroupId;
    if (id == m_PrevGroup && m_CursorGroup != nullptr) {
        // Another question of the group the latest one came from.
        m_Injected = m_HasGeneral ? Inject(m_LastInjected) : nullptr;
        if (m_Injected != nullptr) {
            m_LastInjected = m_Injected;
            return m_Injected;
        }
        VZCQuizGroup* group = m_CursorGroup;
        // Continues after m_CurrentItem, or starts at the head when nothing has been taken yet.
        VZCQuizItem* item =
            m_CurrentItem != nullptr ? group->Next(m_CurrentItem) : group->First();
        // When the group is used up it is shuffled, which restarts the walk because it is the
        // cursor group. An empty group gives null.
        if (item == nullptr) {
            Shuffle(group);
            item = group->First();
            if (item == nullptr)
                return nullptr;
        }
        m_CurrentItem = item;
        ++m_Taken;
        // The count is mirrored into the group, so a later return to it resumes where it stopped.
        group->m_Taken = m_Taken;
        return item;
    }
    VZCQuizGroup* group = m_Groups->Find(id);
    if (group == nullptr)
        return nullptr;
    // The shares are the new group's; a general question in its place
    // leaves the walk with the group the latest question came from.
    VZCQuizGroup* const previous = m_CursorGroup;
    m_CursorGroup = group;
    m_Injected = m_HasGeneral ? Inject(m_LastInjected) : nullptr;
    if (m_Injected != nullptr) {
        m_LastInjected = m_Injected;
        m_CursorGroup = previous;
        return m_Injected;
    }
    // Only a question taken from the group makes it the walk's group. An injection leaves
    // m_PrevGroup unchanged, so the next pick with this id comes back through this path.
    m_PrevGroup = id;
    m_Taken = group->m_Taken;
    // A group reached from another one is not shuffled again when used up.
    VZCQuizItem* item = group->GetAt(m_Taken);
    m_CurrentItem = item;
    if (item == nullptr)
        return nullptr;
    ++m_Taken;
    group->m_Taken = m_Taken;
    return item;
}

VZCQuizRecord* GetQuizHelper() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? user->GetQuizRecord() : nullptr;
}
