/*
 * Plays a run of sound slices through a fixed ring of WB buffers on one wave-out device. Queue
 * fills the buffer at m_LoadIndex from a slice source and advances it. Start opens the device
 * towards a window and sends the waiting buffers, and Play sends later ones from m_WriteIndex, so
 * the two indices follow each other round the ring. Each WB reads its state from the header's
 * WHDR_PREPARED and WHDR_DONE flags: filled and unprepared is waiting, prepared and not done is
 * busy, both together is played. Stop resets and closes the device and removes its pending wave
 * messages.
 */
#include "media/WQ.h"

#include "media/MediaServices.h"

#include <new>

WB::~WB() = default;

VZCBool WB::IsBusy() const {
    // Busy means the device holds the header: prepared and not yet marked done.
    return (m_Header.dwFlags & WHDR_PREPARED) != 0 && (m_Header.dwFlags & WHDR_DONE) == 0 ? 1 : 0;
}

VZCBool WB::IsWaiting() const {
    // A played buffer keeps WHDR_PREPARED until it is reloaded or stopped, so it does not count as
    // waiting.
    return m_Header.lpData != nullptr && (m_Header.dwFlags & WHDR_PREPARED) == 0 ? 1 : 0;
}

int32_t WB::Load(HWAVEOUT device, VZCWaveSliceSource* source, uint32_t bytes, uint32_t sequence) {
    // A busy buffer's memory is still with the device, so it cannot be refilled.
    if (source == nullptr || !source->IsReady() || IsBusy())
        return kWaveQueueRefused;
    // Busy was refused above, so a prepared header here has already played.
    if ((m_Header.dwFlags & WHDR_PREPARED) != 0) {
        // Played and not refilled yet: let go of it first.
        if (waveOutUnprepareHeader(device, &m_Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
            return kWaveQueueRefused;
        m_Header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    }
    // On failure the header is emptied, so IsWaiting and Play treat the buffer as holding nothing.
    auto fail = [this](int32_t why) {
        m_Header.lpData = nullptr;
        m_Header.dwBufferLength = 0;
        return why;
    };
    // Memory only grows: loads of 4096 then 2048 bytes reuse the 4096-byte block, while a later
    // 8192 frees it and allocates anew.
    if (m_Allocated < bytes) {
        m_Data.reset();
        m_Allocated = 0;
        m_Data.reset(new (std::nothrow) char[bytes]);
        if (m_Data == nullptr)
            return fail(kWaveQueueNoMemory);
        m_Allocated = bytes;
    }
    if (!source->Read(m_Data.get(), bytes))
        return fail(kWaveQueueReadFailed);
    m_Header.lpData = m_Data.get();
    m_Header.dwBufferLength = bytes;
    m_Header.dwUser = sequence;
    return kWaveQueueOk;
}

int32_t WB::Play(HWAVEOUT device) {
    const DWORD played = WHDR_PREPARED | WHDR_DONE;
    // Refuses a buffer with no data, or one that has played and has not been reloaded.
    if (m_Header.lpData == nullptr || (m_Header.dwFlags & played) == played)
        return kWaveQueueRefused;
    m_Header.dwFlags = 0;
    if (waveOutPrepareHeader(device, &m_Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
        waveOutWrite(device, &m_Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        // Unprepare undoes a prepare that succeeded before the write failed.
        waveOutUnprepareHeader(device, &m_Header, sizeof(WAVEHDR));
        return kWaveQueueRefused;
    }
    return kWaveQueueOk;
}

int32_t WB::Stop(HWAVEOUT device) {
    // The result is 1 without data, otherwise 1 only when unprepare failed.
    if (m_Header.lpData == nullptr)
        return 1;
    MMRESULT result = MMSYSERR_NOERROR;
    if ((m_Header.dwFlags & WHDR_PREPARED) != 0)
        result = waveOutUnprepareHeader(device, &m_Header, sizeof(WAVEHDR));
    // With WHDR_PREPARED cleared by a successful unprepare and WHDR_DONE cleared here, a buffer
    // that still holds data counts as waiting again.
    m_Header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    return result != MMSYSERR_NOERROR ? 1 : 0;
}

WQ::WQ(int32_t count) {
    // A count of 0 or less, or a failed allocation, leaves m_Count 0: Queue and Play then refuse,
    // and Start answers 0 without opening a device.
    if (count > 0) {
        m_Buffers.reset(new (std::nothrow) WB[static_cast<size_t>(count)]);
        if (m_Buffers != nullptr)
            m_Count = count;
    }
}

WQ::~WQ() {
    if (m_Device != nullptr)
        Stop();
}

// Does nothing in this class.
void WQ::Tick() {}

int32_t WQ::Count() { return m_Count; }

int32_t WQ::Queue(VZCWaveSliceSource* source, uint32_t bytes) {
    if (m_Count == 0)
        return kWaveQueueRefused;
    // The sequence rises on every call, and the load index advances whether or not the load
    // succeeded; with 3 buffers, loads go to 0, 1, 2, 0.
    const int32_t result = m_Buffers[m_LoadIndex].Load(m_Device, source, bytes, m_Sequence++);
    m_LoadIndex = (m_LoadIndex + 1) % m_Count;
    return result;
}

int32_t WQ::Play() {
    if (m_Device == nullptr || m_Count == 0)
        return kWaveQueueRefused;
    // A ring that is full has its load index back at the write index: the
    // buffers waiting are those filled and not yet sent, at most all of them.
    for (int32_t sent = 0; sent < m_Count && m_Buffers[m_WriteIndex].IsWaiting(); ++sent) {
        const int32_t result = m_Buffers[m_WriteIndex].Play(m_Device);
        if (result != kWaveQueueOk)
            return result;
        // The index advances only after a successful send, so a refused buffer is the first one
        // tried by the next Play.
        m_WriteIndex = (m_WriteIndex + 1) % m_Count;
    }
    return kWaveQueueOk;
}

int32_t WQ::Start(HWND window, HGLOBAL format) {
    if (m_Count == 0)
        return kWaveQueueOk;
    // IsBusy answers 0 while no device is open, so only an open queue with busy buffers is
    // stopped.
    if (IsBusy())
        Stop();
    // The format block stays locked only for the length of waveOutOpen.
    const auto* f = static_cast<const WAVEFORMATEX*>(GlobalLock(format));
    if (f == nullptr)
        return kWaveQueueNoMemory;
    const MMRESULT opened =
        waveOutOpen(&m_Device, WAVE_MAPPER, f, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW);
    GlobalUnlock(format);
    if (opened != MMSYSERR_NOERROR) {
        // The handle is cleared so Stop and IsBusy treat the queue as closed.
        m_Device = nullptr;
        return kWaveQueueOpenFailed;
    }
    for (int32_t sent = 0; sent < m_Count && m_Buffers[m_WriteIndex].IsWaiting(); ++sent) {
        WB& buffer = m_Buffers[m_WriteIndex];
        // Here the index moves past the buffer before it is sent, so after a refusal the next send
        // begins with the following buffer.
        m_WriteIndex = (m_WriteIndex + 1) % m_Count;
        const int32_t result = buffer.Play(m_Device);
        if (result != kWaveQueueOk)
            return result;
    }
    return kWaveQueueOk;
}

VZCBool WQ::Stop() {
    if (m_Device == nullptr)
        return 1;
    // On failure the device stays open and the call answers 0.
    if (waveOutReset(m_Device) != MMSYSERR_NOERROR)
        return 0;
    // Removed once for the completions the reset produced, and again after closing, through the
    // saved handle, for the close notice.
    RemoveWaveMessages(m_Device);
    for (int32_t i = 0; i < m_Count; ++i)
        m_Buffers[i].Stop(m_Device);
    if (m_Count > 0)
        m_WriteIndex = (m_LoadIndex + 1) % m_Count;
    const HWAVEOUT device = m_Device;
    if (waveOutClose(device) != MMSYSERR_NOERROR)
        return 0;
    m_Device = nullptr;
    RemoveWaveMessages(device);
    return 1;
}

VZCBool WQ::IsBusy() {
    if (m_Device == nullptr)
        return 0;
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_Buffers[i].IsBusy())
            return 1;
    return 0;
}
