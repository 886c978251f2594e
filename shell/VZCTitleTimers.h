// The running title's timers, its idle list and the object told when a wave
// sound is done. Code that only needs them includes this header and reaches
// them through GetTitleTimers, without the rest of the title.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCEntity;
struct VZCMessageRecord;

// One of the title's timers: the object told of its ticks, and whether the
// slot is taken and KillTimer is owed.
class VZCTimerSlot : public VZCObject {
public:
    VZCEntity* m_Target = nullptr;
    int16_t m_InUse = 0;
    int16_t m_TimerSet = 0;
};

class VZCTitleTimers {
public:
    static constexpr int32_t kTimerCount = 15;

    VZCTitleTimers();
    VZCTitleTimers(const VZCTitleTimers&) = delete;
    VZCTitleTimers& operator=(const VZCTitleTimers&) = delete;

    // The lowest free of the 15 slots; a period of 0 is 100 ms. 0 when every
    // slot is taken or the timer cannot be set (message 1019 shown).
    VZCBool StartTimer(VZCEntity* target, int32_t* timerId, int32_t period);
    // Stops the target's timer with the id, or, with -1, every timer of the target.
    VZCBool StopTimer(VZCEntity* target, int32_t timerId);
    VZCBool StopTimerSlot(int32_t timerId);
    void OnTimer(VZCMessageRecord* message);
    // The target of a timer slot, or null when the slot is free.
    VZCEntity* GetTimerTarget(int32_t timerId) const;
    void AddIdleClient(VZCEntity* client);
    void RemoveIdleClient(VZCEntity* client);
    VZCBool HasIdleClient(VZCEntity* client) const;
    // The idle pass: every client in order until 500 ms are spent; nothing
    // while the main window is disabled. Nonzero when a client asks for more.
    VZCBool OnIdle(int32_t count);
    // An object goes away: its timers are stopped, and it leaves the idle
    // list and the wave-out notification.
    void ForgetEntity(VZCEntity* entity);
    VZCBool SetWaveNotifyTarget(VZCEntity* target);
    VZCBool ClearWaveNotifyTarget(VZCEntity* target);
    void OnWaveDone(VZCMessageRecord* message);

protected:
    ~VZCTitleTimers() = default;

    VZCTimerSlot m_Timers[kTimerCount];
    VZCList m_IdleClients;
    VZCEntity* m_WaveNotifyTarget = nullptr;
};

// The running title's timers and idle list, or null while there is no title.
VZCTitleTimers* GetTitleTimers();
