// The wave queue: a ring of wave buffers that plays an animation's sound
// slices gaplessly on one wave-out device, in order. Each completion comes
// back as MM_WOM_DONE to the window the queue was started with, and paces
// the animation: one completed slice, one new frame.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/win.h"

#include <cstdint>
#include <memory>

// Where the slices come from: the animation's byte source.
class VZCWaveSliceSource {
public:
    virtual ~VZCWaveSliceSource() = default;
    // False while the source cannot be read (not open, or at its end).
    virtual VZCBool IsReady() = 0;
    // Reads exactly `bytes` bytes; false when it cannot.
    virtual VZCBool Read(void* into, uint32_t bytes) = 0;
};

// Results of the buffers and the queue.
enum VZCWaveQueueResult : int32_t {
    kWaveQueueOk = 0,
    kWaveQueueRefused = 1,
    kWaveQueueReadFailed = 5,
    kWaveQueueNoMemory = 6,
    kWaveQueueOpenFailed = 13,
};

// One wave buffer: a slice in memory of its own and the header that plays it.
class WB : public VZCObject {
public:
    WB() = default;
    ~WB() override;
    WB(const WB&) = delete;
    WB& operator=(const WB&) = delete;

    // Fills the buffer from the source (the header's user value is the
    // sequence number); a played buffer is unprepared first. 0, 1 refused
    // (no source, or still playing), 5 read failure, 6 out of memory.
    int32_t Load(HWAVEOUT device, VZCWaveSliceSource* source, uint32_t bytes, uint32_t sequence);
    // Prepares and writes the header: 0, or 1 when there is nothing to play
    // or the device refuses it.
    int32_t Play(HWAVEOUT device);
    // Unprepares the header; 1 without data, else whether unprepare failed.
    int32_t Stop(HWAVEOUT device);
    // Prepared and not yet done.
    VZCBool IsBusy() const;
    // Filled and not yet sent.
    VZCBool IsWaiting() const;
    const WAVEHDR& Header() const { return m_Header; }

private:
    std::unique_ptr<char[]> m_Data;
    uint32_t m_Allocated = 0;
    WAVEHDR m_Header{};
};

class WQ : public VZCObject {
public:
    explicit WQ(int32_t count);
    // A busy queue is stopped first.
    ~WQ() override;
    WQ(const WQ&) = delete;
    WQ& operator=(const WQ&) = delete;

    // Called before each refill.
    virtual void Tick();
    // Fills the buffer at the load index and moves the index on; 1 at once without buffers.
    virtual int32_t Queue(VZCWaveSliceSource* source, uint32_t bytes);
    // Sends the waiting buffers in order; stops at the first the device
    // refuses (the next Play starts again with it). 1 while closed.
    virtual int32_t Play();
    virtual int32_t Count();
    // Opens the device with the format (a global memory block holding a
    // WAVEFORMATEX) towards the window and sends what waits: 0, 6 when the
    // block cannot be locked, 13 when the device does not open, or the
    // first refusal.
    virtual int32_t Start(HWND window, HGLOBAL format);
    // Resets and closes the device; its pending messages are removed, so
    // that none arrives for a closed queue. Whether it closed.
    virtual VZCBool Stop();
    virtual VZCBool IsBusy();

    HWAVEOUT Device() const { return m_Device; }
    int32_t LoadIndex() const { return m_LoadIndex; }
    int32_t WriteIndex() const { return m_WriteIndex; }
    const WB* Buffer(int32_t index) const { return index >= 0 && index < m_Count ? &m_Buffers[index] : nullptr; }

private:
    int32_t m_LoadIndex = 0;
    int32_t m_WriteIndex = 0;
    int32_t m_Count = 0;
    HWAVEOUT m_Device = nullptr;
    std::unique_ptr<WB[]> m_Buffers;
    uint32_t m_Sequence = 1;
};
