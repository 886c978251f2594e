/*
 * Maps title entities to Windows timers on the main window: the slot index is the timer id, so
 * each WM_TIMER's wParam finds its slot and target again. It also keeps a list of entities that
 * get idle calls, and one target for wave-done messages the ambient sound does not claim.
 * ForgetEntity removes an entity from all three so nothing calls it after it is gone.
 */
#include "shell/VZCTitleTimers.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "platform/win.h"
#include "shell/ShellMediaServices.h"
#include "shell/VZCMessageRecord.h"

#include <vector>

// The list does not own its clients, so removing one never deletes it.
VZCTitleTimers::VZCTitleTimers() { m_IdleClients.SetOwnsElements(0); }

// Takes the first free slot. A period of 0 means 100 ms. When every slot is in use, the result is
// 0 and no message is shown.
VZCBool VZCTitleTimers::StartTimer(VZCEntity* target, int32_t* timerId, int32_t period) {
    for (int32_t id = 0; id < kTimerCount; ++id) {
        VZCTimerSlot& slot = m_Timers[id];
        if (slot.m_InUse)
            continue;
        if (period == 0)
            period = 100;
        const UINT_PTR set = SetTimer(GetMainWindow(), static_cast<UINT_PTR>(id), static_cast<UINT>(period), nullptr);
        // A zero low word means SetTimer failed, and the slot stays free.
        if ((set & 0xFFFF) == 0) {
            ReportMessage(1019);
            return 0;
        }
        slot.m_Target = target;
        slot.m_InUse = 1;
        slot.m_TimerSet = 1;
        if (timerId != nullptr)
            *timerId = id;
        return 1;
    }
    return 0;
}

// An id of -1 stops every slot of the target; a given id must belong to that target.
VZCBool VZCTitleTimers::StopTimer(VZCEntity* target, int32_t timerId) {
    if (timerId != -1) {
        if (timerId < 0 || timerId >= kTimerCount || !m_Timers[timerId].m_InUse ||
            m_Timers[timerId].m_Target != target)
            return 0;
        return StopTimerSlot(timerId);
    }
    VZCBool stopped = 0;
    for (int32_t id = 0; id < kTimerCount; ++id)
        if (m_Timers[id].m_InUse && m_Timers[id].m_Target == target)
            stopped = StopTimerSlot(id) || stopped;
    return stopped;
}

VZCBool VZCTitleTimers::StopTimerSlot(int32_t timerId) {
    if (timerId < 0 || timerId >= kTimerCount)
        return 0;
    VZCTimerSlot& slot = m_Timers[timerId];
    // A slot is cleared only after its timer is killed. A slot whose timer was never set skips
    // KillTimer.
    if (slot.m_TimerSet && (KillTimer(GetMainWindow(), static_cast<UINT_PTR>(timerId)) & 0xFFFF) == 0) {
        OhNoItsAnError(1025);
        return 0;
    }
    slot = VZCTimerSlot{};
    return 1;
}

void VZCTitleTimers::OnTimer(VZCMessageRecord* message) {
    if (message == nullptr)
        return;
    const int32_t id = message->m_WParam;
    if (id >= kTimerCount)
        return;
    VZCTimerSlot& slot = m_Timers[id];
    if (slot.m_InUse && slot.m_Target != nullptr)
        slot.m_Target->HandleMessage(message);
}

VZCEntity* VZCTitleTimers::GetTimerTarget(int32_t timerId) const {
    if (timerId < 0 || timerId >= kTimerCount || !m_Timers[timerId].m_InUse)
        return nullptr;
    return m_Timers[timerId].m_Target;
}

void VZCTitleTimers::AddIdleClient(VZCEntity* client) {
    if (client != nullptr)
        m_IdleClients.Append(client);
}

void VZCTitleTimers::RemoveIdleClient(VZCEntity* client) {
    while (m_IdleClients.Remove(client)) {
    }
}

VZCBool VZCTitleTimers::HasIdleClient(VZCEntity* client) const {
    return client != nullptr && m_IdleClients.FindNode(client) != nullptr ? 1 : 0;
}

// Gives 1 when any client asked for more idle time. Calls stop after 500 ms, and while the main
// window is disabled there are none.
VZCBool VZCTitleTimers::OnIdle(int32_t count) {
    if (!IsWindowEnabled(GetMainWindow()))
        return 0;
    // Clients may leave the list (or others join) during their call: walk a
    // copy and skip those that left.
    std::vector<VZCEntity*> clients;
    for (void* client = m_IdleClients.First(); client != nullptr; client = m_IdleClients.Next(client))
        clients.push_back(static_cast<VZCEntity*>(client));
    const uint32_t start = GetTickCount();
    VZCBool more = 0;
    for (VZCEntity* client : clients) {
        if (!HasIdleClient(client))
            continue;
        if (client->Idle(count))
            more = 1;
        // Unsigned subtraction keeps the difference right across a tick-count wrap.
        if (GetTickCount() - start > 500)
            break;
    }
    return more;
}

void VZCTitleTimers::ForgetEntity(VZCEntity* entity) {
    if (entity == nullptr)
        return;
    for (int32_t id = 0; id < kTimerCount; ++id) {
        if (m_Timers[id].m_InUse && m_Timers[id].m_Target == entity && !StopTimerSlot(id))
            m_Timers[id] = VZCTimerSlot{}; // never call a target that is gone
    }
    RemoveIdleClient(entity);
    ClearWaveNotifyTarget(entity);
}

VZCBool VZCTitleTimers::SetWaveNotifyTarget(VZCEntity* target) {
    m_WaveNotifyTarget = target;
    return 1;
}

VZCBool VZCTitleTimers::ClearWaveNotifyTarget(VZCEntity* target) {
    // A null target clears whatever target is set; any other target clears only itself.
    if (target != nullptr && target != m_WaveNotifyTarget)
        return 0;
    m_WaveNotifyTarget = nullptr;
    return 1;
}

void VZCTitleTimers::OnWaveDone(VZCMessageRecord* message) {
    ShellMediaServices* media = GetShellMediaServices();
    // The ambient sound handles its own wave-done messages. Other messages pause the ambient sound
    // and are passed to the target.
    if (media->AmbientSoundWaveDone(message))
        return;
    media->PauseAmbientSound(1);
    if (m_WaveNotifyTarget != nullptr)
        m_WaveNotifyTarget->HandleMessage(message);
}
