/*
 * Opens, streams and controls a wave sound. Open walks the RIFF chunks once, keeping the first
 * 'fmt ', 'data' and 'fact' chunk. It sizes ten buffers and fills the first bank of five. Play
 * writes that bank to a paused device, then restarts it. Each completion handed to OnDone refills
 * a second-bank header and writes it. When the data runs out and no header is still written, the
 * device closes. Stop, Rewind and Free reset the device and the mmio source, and the volume calls
 * act on the open device.
 */
#include "media/VZCWavePlayback.h"

#include "media/MediaServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');

// No buffer grows past this, whatever byte rate a file claims.
constexpr uint64_t kMaxBufferBytes = 1u << 20;

// Disk reads of content do not ask the user about a drive that is not ready.
class CriticalErrorsOff {
public:
    // SetErrorMode returns the previous mode, which the destructor restores, so the change lasts
    // only for the scope of Open, Play or FadeOut.
    CriticalErrorsOff() : m_Previous(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~CriticalErrorsOff() { SetErrorMode(m_Previous); }
    // Copying is deleted so that the previous mode is restored exactly once.
    CriticalErrorsOff(const CriticalErrorsOff&) = delete;
    CriticalErrorsOff& operator=(const CriticalErrorsOff&) = delete;

private:
    UINT m_Previous;
};

// Maps a waveOutOpen failure to Play's status; any code not listed, such as WAVERR_BADFORMAT,
// becomes kNoFormat.
int32_t PlayStatusOf(MMRESULT result) {
    switch (result) {
    case MMSYSERR_NODRIVER: return VZCWavePlayback::kNoDriver;
    case MMSYSERR_ALLOCATED: return VZCWavePlayback::kAllocated;
    case MMSYSERR_NOTSUPPORTED: return VZCWavePlayback::kNotSupported;
    case MMSYSERR_BADDEVICEID: return VZCWavePlayback::kBadDevice;
    default: return VZCWavePlayback::kNoFormat;
    }
}

} // namespace

// Copies the first sizeof(WAVEFORMATEX) bytes, so the caller's block must have that many; Open
// zero-fills a shorter chunk for this. A zero channel count, rate, byte rate or block alignment is
// rejected, since later code divides by these values.
VZCBool IsWaveFormatUsable(const uint8_t* format, uint32_t storedSize) {
    WAVEFORMATEX f;
    std::memcpy(&f, format, sizeof(f));
    if (f.nChannels == 0 || f.nSamplesPerSec == 0 || f.nAvgBytesPerSec == 0 || f.nBlockAlign == 0)
        return 0;
    // PCM always passes. A chunk shorter than WAVEFORMATEX has no stored cbSize and passes.
    // Otherwise the extra bytes must fit in what was stored: with storedSize 20, cbSize 2 passes
    // (20 - 18 = 2) and cbSize 4 fails.
    return f.wFormatTag == WAVE_FORMAT_PCM || storedSize < sizeof(WAVEFORMATEX) ||
                   f.cbSize <= storedSize - sizeof(WAVEFORMATEX)
               ? 1
               : 0;
}

// With a null handle and WAVE_FORMAT_QUERY, the mapper is only asked whether some device accepts
// the format.
VZCBool CanPlayWaveFormat(const WAVEFORMATEX& format) {
    return waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR ? 1 : 0;
}

VZCWavePlayback::~VZCWavePlayback() { CloseSource(); }

// Nulling after the close makes a second call harmless, as when the destructor runs after Free.
void VZCWavePlayback::CloseSource() {
    if (m_Source != nullptr)
        mmioClose(m_Source, 0);
    m_Source = nullptr;
}

// Searches the ten headers by address and skips headers not yet allocated.
VZCBool VZCWavePlayback::OwnsHeader(const WAVEHDR* header) const {
    if (header == nullptr)
        return 0;
    for (const auto& h : m_Headers)
        if (h != nullptr && &h->header == header)
            return 1;
    return 0;
}

// Setting m_BytesLeft to zero stops further reads and refills, and m_DataBytes is rounded down to
// whole blocks: 1003 bytes with nBlockAlign 4 become 1000.
void VZCWavePlayback::EndDataAtBlock() {
    m_BytesLeft = 0;
    m_DataBytes -= m_DataBytes % BlockAlign();
}

// m_BytesLeft drops by the full request before the read. On a short read, m_DataBytes drops by all
// that will now never be read. Example: 3000 bytes left, length 2000, 500 read leaves m_BytesLeft
// 1000, and data of 10000 drops by 1000 + 1500 to 7500, which equals the bytes actually read.
void VZCWavePlayback::Fill(WAVEHDR* header, uint32_t length) {
    header->dwBufferLength = length;
    header->dwFlags = 0;
    header->dwLoops = 0;
    const uint32_t wanted = length;
    m_BytesLeft -= length;
    // With no source, -1 stands for the read and is handled as a read of nothing.
    const LONG got = m_Source != nullptr ? mmioRead(m_Source, header->lpData, static_cast<LONG>(length)) : -1;
    if (got != static_cast<LONG>(wanted)) {
        // The file is cut short: the sound ends with what was read.
        const uint32_t read = got > 0 ? static_cast<uint32_t>(got) : 0;
        header->dwBufferLength = read;
        m_DataBytes -= m_BytesLeft + (wanted - read);
        m_BytesLeft = 0;
    }
}

VZCWavePlayback* VZCWavePlayback::Open(const char* path, int32_t& status, int32_t ownerValue,
                                       const uint8_t* resource, uint32_t resourceSize) {
    CriticalErrorsOff errorsOff;
    // kBadFile is the answer for every early return up to the chunk walk, including a source that
    // fails to open or no path and no resource.
    status = kBadFile;
    MMIOINFO info{};
    HMMIO source = nullptr;
    if (resource != nullptr) {
        info.fccIOProc = FOURCC_MEM;
        info.pchBuffer = reinterpret_cast<HPSTR>(const_cast<uint8_t*>(resource));
        info.cchBuffer = static_cast<LONG>(resourceSize);
        source = mmioOpenA(nullptr, &info, MMIO_READWRITE);
    } else if (path != nullptr) {
        source = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    }
    if (source == nullptr)
        return nullptr;
    std::unique_ptr<VZCWavePlayback> record;
    // Each failure after the source opens goes through here. It records the status and detaches
    // the source from any record, so the record's destructor, run by unique_ptr, does not close it
    // a second time. The source is then closed once.
    auto fail = [&](int32_t why) -> VZCWavePlayback* {
        status = why;
        if (record != nullptr)
            record->m_Source = nullptr;
        mmioClose(source, 0);
        return nullptr;
    };
    MMCKINFO riff{};
    riff.fccType = kWave;
    // MMIO_FINDRIFF looks for a RIFF chunk of form type WAVE; riff is then the parent for the
    // walk.
    if (mmioDescend(source, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
        return fail(kBadFile);
    // The end is kept in 64 bits, so a chunk size near 4 GiB cannot wrap and slip past the bound
    // check below.
    const uint64_t riffEnd = uint64_t{riff.dwDataOffset} + riff.cksize;
    bool haveData = false, haveCount = false;
    uint32_t dataBytes = 0, dataOffset = 0, sampleCount = 0;
    MMCKINFO chunk{};
    // Walks the direct children of the RIFF chunk. Later duplicates of 'fmt ', 'data' or 'fact'
    // are skipped, and any chunk running past the RIFF end fails the file.
    while (mmioDescend(source, &chunk, &riff, 0) == MMSYSERR_NOERROR) {
        if (uint64_t{chunk.dwDataOffset} + chunk.cksize > riffEnd)
            return fail(kBadFile);
        if (chunk.ckid == kFmt && record == nullptr) {
            if (chunk.cksize > kMaxWaveFormatBytes)
                return fail(kBadFile);
            record.reset(new (std::nothrow) VZCWavePlayback);
            if (record == nullptr)
                return fail(kNoMemory);
            try {
                // Allocates at least sizeof(WAVEFORMATEX) zero-filled bytes, so a 16-byte PCM
                // chunk still reads as a full structure with cbSize 0.
                record->m_Format.assign(std::max<size_t>(chunk.cksize, sizeof(WAVEFORMATEX)), 0);
            } catch (const std::bad_alloc&) {
                return fail(kNoMemory);
            }
            if (mmioRead(source, reinterpret_cast<HPSTR>(record->m_Format.data()), static_cast<LONG>(chunk.cksize)) !=
                    static_cast<LONG>(chunk.cksize) ||
                !IsWaveFormatUsable(record->m_Format.data(), chunk.cksize))
                return fail(kBadFile);
        } else if (chunk.ckid == kData && !haveData) {
            // The data chunk is only located here, not read; its offset and size drive the seek
            // after the walk.
            haveData = true;
            dataBytes = chunk.cksize;
            dataOffset = chunk.dwDataOffset;
        } else if (chunk.ckid == kFact && !haveCount && chunk.cksize >= 4) {
            DWORD count = 0;
            if (mmioRead(source, reinterpret_cast<HPSTR>(&count), 4) != 4)
                return fail(kBadFile);
            sampleCount = count;
            haveCount = true;
        }
        // Ascending moves past the chunk, including its pad byte, to the next sibling. A failure
        // ends the walk with what was found so far.
        if (mmioAscend(source, &chunk, 0) != MMSYSERR_NOERROR)
            break;
        chunk = MMCKINFO{};
    }
    // No 'fmt ' gives kNoFormat; a format but no 'data' gives kBadFile.
    if (record == nullptr)
        return fail(kNoFormat);
    if (!haveData)
        return fail(kBadFile);
    VZCWavePlayback& r = *record;
    const WAVEFORMATEX& f = r.Format();
    // Without 'fact', only PCM lets the count be derived as bytes × rate ÷ byte rate. For example,
    // 88200 bytes at 22050 Hz and 44100 bytes/s gives 44100 samples.
    if (!haveCount) {
        if (f.wFormatTag != WAVE_FORMAT_PCM)
            return fail(kBadFile);
        sampleCount = static_cast<uint32_t>(uint64_t{dataBytes} * f.nSamplesPerSec / f.nAvgBytesPerSec);
    }
    // From here the record holds the source; fail clears it again before closing.
    r.m_Source = source;
    r.m_OwnerValue = ownerValue;
    r.m_DataOffset = dataOffset;
    r.m_DataBytes = dataBytes;
    r.m_SampleCount = sampleCount;
    r.m_State = kLoaded;
    r.m_BytesLeft = dataBytes;
    // dataOffset is the first data byte, and the chunk's id and size sit eight bytes before it.
    // Seeking there and descending once leaves the file at the start of the data.
    const LONG header = static_cast<LONG>(dataOffset) - 8;
    MMCKINFO data{};
    if (dataOffset < 8 || mmioSeek(source, header, SEEK_SET) != header ||
        mmioDescend(source, &data, nullptr, 0) != MMSYSERR_NOERROR)
        return fail(kBadFile);
    // 400 ms a buffer, in whole blocks, and never less than two blocks.
    const uint64_t samples = uint64_t{400} * f.nSamplesPerSec / 1000;
    // Example at 44100 Hz, 176400 bytes/s and block 4: 17640 samples give 70560 bytes, already
    // whole blocks. A format claiming a huge byte rate is capped at kMaxBufferBytes (1 MiB) before
    // rounding.
    uint64_t bytes = samples * f.nAvgBytesPerSec / f.nSamplesPerSec;
    bytes = std::min(bytes, kMaxBufferBytes);
    bytes -= bytes % f.nBlockAlign;
    // The floor keeps a very slow format above one block, since Play and OnDone treat a buffer of
    // one block or less as the end of the data.
    r.m_BufferSize = static_cast<uint32_t>(std::max<uint64_t>(bytes, uint64_t{2} * f.nBlockAlign));
    try {
        // All ten headers are allocated now, but only the first bank is filled here; OnDone fills
        // the second bank during play.
        for (auto& h : r.m_Headers) {
            h = std::make_unique<Header>();
            h->data.resize(r.m_BufferSize);
            h->header.lpData = h->data.data();
        }
    } catch (const std::bad_alloc&) {
        return fail(kNoMemory);
    }
    // Fills the first bank until the data runs out; a buffer of one block or less ends the data
    // there.
    for (int32_t i = 0; i < kBankSize && r.m_BytesLeft != 0; ++i) {
        WAVEHDR* h = &r.m_Headers[i]->header;
        r.Fill(h, std::min(r.m_BytesLeft, r.m_BufferSize));
        if (r.BlockAlign() >= h->dwBufferLength)
            r.m_BytesLeft = 0;
    }
    // This position, just past the first bank, is where Rewind seeks back to, because the first
    // bank stays in memory.
    r.m_ResumePosition = mmioSeek(source, 0, SEEK_CUR);
    r.m_FirstBankBytes = r.m_DataBytes - r.m_BytesLeft;
    // When the whole sound fits in the first bank, the source closes at once, and a replay uses
    // memory only.
    if (r.m_BytesLeft == 0)
        r.CloseSource();
    status = kStarted;
    return record.release();
}

// Prepares and queues one header; a header is marked written only when the device accepted it, and
// a failed write is unprepared again.
VZCBool VZCWavePlayback::WriteHeader(int32_t index) {
    WAVEHDR* h = &m_Headers[index]->header;
    h->dwFlags = 0;
    if (waveOutPrepareHeader(m_Device, h, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        return 0;
    if (waveOutWrite(m_Device, h, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(m_Device, h, sizeof(WAVEHDR));
        return 0;
    }
    m_Written[index] = 1;
    return 1;
}

// Unprepares each header marked written and clears all marks. It is called after waveOutReset,
// which has returned every queued header.
void VZCWavePlayback::UnprepareWritten() {
    for (int32_t i = 0; i < kHeaderCount; ++i) {
        if (m_Written[i] && m_Headers[i] != nullptr)
            waveOutUnprepareHeader(m_Device, &m_Headers[i]->header, sizeof(WAVEHDR));
        m_Written[i] = 0;
    }
}

VZCBool VZCWavePlayback::Play(VZCWavePlayback* record, int32_t, int32_t, HWND window, int32_t& status) {
    CriticalErrorsOff errorsOff;
    status = kNoFormat;
    if (record == nullptr)
        return 0;
    VZCWavePlayback& r = *record;
    if (r.m_Device != nullptr)
        r.StopDevice(); // still open from before: stopped in full, never just forgotten
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(r.m_Format.data());
    // The window receives MM_WOM_DONE for each header the device finishes.
    MMRESULT opened = waveOutOpen(&r.m_Device, WAVE_MAPPER, format, reinterpret_cast<DWORD_PTR>(window), 0,
                                  CALLBACK_WINDOW);
    // WAVERR_SYNC means the device is synchronous; the open is retried with WAVE_ALLOWSYNC.
    if (opened == WAVERR_SYNC)
        opened = waveOutOpen(&r.m_Device, WAVE_MAPPER, format, reinterpret_cast<DWORD_PTR>(window), 0,
                             CALLBACK_WINDOW | WAVE_ALLOWSYNC);
    if (opened != MMSYSERR_NOERROR) {
        r.m_Device = nullptr;
        status = PlayStatusOf(opened);
        return 0;
    }
    // The device stays paused while the bank is written, so all buffers are queued before restart
    // plays them.
    waveOutPause(r.m_Device);
    bool wrote = false;
    for (int32_t i = 0; i < kBankSize; ++i) {
        WAVEHDR* h = &r.m_Headers[i]->header;
        // A buffer of one block or less is not written; it marks the end of the data.
        if (h->dwBufferLength > r.BlockAlign()) {
            if (!r.WriteHeader(i)) {
                status = kWriteFailed;
                // Cleanup order: reset returns the queued headers, they are unprepared, the
                // device's pending messages are dropped, then it closes.
                waveOutReset(r.m_Device);
                r.UnprepareWritten();
                RemoveWaveMessages(r.m_Device);
                if (waveOutClose(r.m_Device) == MMSYSERR_NOERROR)
                    r.m_Device = nullptr;
                return 0;
            }
            wrote = true;
        } else {
            r.EndDataAtBlock();
        }
        // A buffer shorter than full size holds the last of the data, so the headers after it were
        // never filled.
        if (h->dwBufferLength < r.m_BufferSize)
            break;
    }
    r.m_BytesPlayed = 0;
    if (!wrote) {
        // Nothing to play: the device closes and one completion without a
        // header tells whoever waits that the sound is over.
        const HWAVEOUT device = r.m_Device;
        if (waveOutClose(device) == MMSYSERR_NOERROR)
            r.m_Device = nullptr;
        r.m_State = kStopped;
        // The wParam is the device handle and the lParam 0 carries no header.
        if (window != nullptr)
            PostMessageA(window, MM_WOM_DONE, reinterpret_cast<WPARAM>(device), 0);
        status = kStarted;
        return 1;
    }
    waveOutRestart(r.m_Device);
    r.m_State = kPlaying;
    status = kStarted;
    return 1;
}

// Finds which of the ten headers came back; a header not belonging to the record, or a null one,
// is ignored.
void VZCWavePlayback::OnDone(VZCWavePlayback* record, WAVEHDR* header) {
    if (record == nullptr)
        return;
    VZCWavePlayback& r = *record;
    int32_t index = -1;
    for (int32_t i = 0; i < kHeaderCount; ++i)
        if (r.m_Headers[i] != nullptr && &r.m_Headers[i]->header == header)
            index = i;
    if (index < 0)
        return;
    if (r.m_Device != nullptr) {
        waveOutUnprepareHeader(r.m_Device, header, sizeof(WAVEHDR));
        // Bytes count as played only for a header still marked written, so one already unprepared
        // by a stop is not counted.
        if (r.m_Written[index])
            r.m_BytesPlayed += header->dwBufferLength;
        r.m_Written[index] = 0;
    }
    if (r.m_BytesLeft != 0 && r.m_Device != nullptr) {
        // A first-bank header (0..4) is refilled into the header five places on, and a second-bank
        // header into itself, so the first bank keeps the sound's start. For example, when header
        // 2 is done, header 7 is filled; when 7 is done, 7 is filled again.
        const int32_t refill = index >= kBankSize ? index : index + kBankSize;
        WAVEHDR* h = &r.m_Headers[refill]->header;
        r.Fill(h, std::min(r.m_BytesLeft, r.m_BufferSize));
        if (h->dwBufferLength > r.BlockAlign())
            r.WriteHeader(refill);
        else
            r.EndDataAtBlock();
    }
    if (r.m_BytesLeft != 0 || r.m_Device == nullptr)
        return;
    // The device closes only after every written header has come back.
    for (int16_t written : r.m_Written)
        if (written)
            return;
    // If the close fails, both the device and the state are kept.
    if (waveOutClose(r.m_Device) == MMSYSERR_NOERROR) {
        r.m_Device = nullptr;
        r.m_State = kStopped;
    }
}

// waveOutReset hands back all pending headers before they are unprepared; m_Device is cleared only
// on a successful close.
void VZCWavePlayback::StopDevice() {
    if (m_Device != nullptr) {
        const HWAVEOUT device = m_Device;
        waveOutReset(device);
        m_State = kStopped;
        UnprepareWritten();
        if (waveOutClose(device) == MMSYSERR_NOERROR)
            m_Device = nullptr;
        // Nothing of this device arrives after the stop; other sounds' messages stay.
        RemoveWaveMessages(device);
    }
    // These also run without a device, so leftover marks are cleared and the state becomes stopped
    // either way.
    UnprepareWritten();
    m_State = kStopped;
}

VZCBool VZCWavePlayback::Stop(VZCWavePlayback* record) {
    if (record == nullptr)
        return 0;
    // Only a playing or paused record is stopped; a loaded or stopped one is left as it is, and
    // the answer is 1 either way.
    if (record->m_State == kPlaying || record->m_State == kPaused)
        record->StopDevice();
    return 1;
}

VZCBool VZCWavePlayback::Pause(VZCWavePlayback* record) {
    // Only an open device is needed; the current state is not checked.
    if (record == nullptr || record->m_Device == nullptr)
        return 0;
    waveOutPause(record->m_Device);
    record->m_State = kPaused;
    return 1;
}

VZCBool VZCWavePlayback::Resume(VZCWavePlayback* record) {
    if (record == nullptr || record->m_Device == nullptr)
        return 0;
    waveOutRestart(record->m_Device);
    record->m_State = kPlaying;
    return 1;
}

VZCBool VZCWavePlayback::Rewind(VZCWavePlayback* record, int32_t keep) {
    if (record == nullptr)
        return 0;
    if (keep != 0)
        return 1;
    VZCWavePlayback& r = *record;
    Stop(record);
    // The source seeks back to just past the first bank, and everything after that bank is left to
    // stream. For example, data of 200000 with a first bank of 150000 leaves 50000. With the
    // source closed, nothing is left to read.
    if (r.m_Source != nullptr && mmioSeek(r.m_Source, r.m_ResumePosition, SEEK_SET) != r.m_ResumePosition)
        return 0;
    r.m_BytesLeft = r.m_Source != nullptr ? r.m_DataBytes - r.m_FirstBankBytes : 0;
    r.m_BytesPlayed = 0;
    r.m_State = kLoaded;
    return 1;
}

int32_t VZCWavePlayback::Free(VZCWavePlayback* record) {
    if (record == nullptr)
        return kFreedNull;
    Stop(record);
    // Stop runs first so the device is reset before the destructor closes the source.
    delete record;
    return 0;
}

VZCBool VZCWavePlayback::HasVolumeControl(VZCWavePlayback* record) {
    if (record == nullptr)
        return 0;
    WAVEOUTCAPSA caps{};
    if (waveOutGetDevCapsA(reinterpret_cast<UINT_PTR>(record->m_Device), &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return 0;
    return (caps.dwSupport & WAVECAPS_VOLUME) != 0 ? 1 : 0;
}

VZCBool VZCWavePlayback::SetVolume(VZCWavePlayback* record, uint16_t left, uint16_t right) {
    if (record == nullptr || record->m_Device == nullptr)
        return 0;
    // Right goes in the high word and left in the low: left 0xFFFF with right 0x8000 gives
    // 0x8000FFFF.
    return waveOutSetVolume(record->m_Device, (DWORD{right} << 16) | left) == MMSYSERR_NOERROR ? 1 : 0;
}

VZCBool VZCWavePlayback::GetVolume(VZCWavePlayback* record, uint16_t& left, uint16_t& right) {
    if (record == nullptr || record->m_Device == nullptr)
        return 0;
    DWORD volume = 0;
    if (waveOutGetVolume(record->m_Device, &volume) != MMSYSERR_NOERROR)
        return 0;
    // Unpacks the same layout: the low word is left and the high word is right.
    left = static_cast<uint16_t>(volume & 0xFFFF);
    right = static_cast<uint16_t>(volume >> 16);
    return 1;
}

VZCBool VZCWavePlayback::FadeOut(VZCWavePlayback* record, uint32_t milliseconds) {
    uint16_t left = 0, right = 0;
    if (!GetVolume(record, left, right))
        return 0;
    const DWORD start = timeGetTime();
    for (;;) {
        const DWORD elapsed = timeGetTime() - start;
        if (elapsed >= milliseconds)
            break;
        MSG msg{};
        // Only MM_WOM_DONE is filtered for, so the sound keeps refilling during the fade;
        // PeekMessage still returns WM_QUIT.
        if (PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit is posted again so the main loop still sees it, and the fade goes
                // straight to silence.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A completion may have stopped the sound meanwhile.
        if (record->m_Device == nullptr)
            return 1;
        // Both channels start from the volume read once and scale by cos(elapsed × 1.571 ÷ ms),
        // falling from 1 toward 0. At 500 ms of a 1000 ms fade, the factor is about 0.707.
        const double factor = std::cos(elapsed * 1.571 / milliseconds);
        if (!SetVolume(record, static_cast<uint16_t>(left * factor), static_cast<uint16_t>(right * factor)))
            return 0;
        // The wait lets the clock move on, in a headless run too.
        Sleep(10);
    }
    // Whether the time ran out or a quit arrived, both channels end at zero.
    return SetVolume(record, 0, 0);
}
