// One loaded WAVE sound and its playback on a wave-out device: the RIFF file
// (or a sound resource's bytes) read through mmio, streamed in two banks of
// five buffers of 400 ms each, the first bank kept in memory so that short
// sounds and the start of every sound replay without reading the source.
// Completions come back as MM_WOM_DONE messages to the window given at Play.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/win.h"

#include <cstdint>
#include <memory>
#include <vector>

// A stored wave format larger than this is none.
constexpr uint32_t kMaxWaveFormatBytes = 1024;
// The checks a stored format (storedSize bytes of a 'fmt ' chunk, in a block
// of at least sizeof(WAVEFORMATEX) bytes, zero-filled past them) passes
// before a sound is read by it.
VZCBool IsWaveFormatUsable(const uint8_t* format, uint32_t storedSize);
// Whether the wave-out device plays the format (a usable one, its extra
// bytes behind it); it is only asked, nothing is opened.
VZCBool CanPlayWaveFormat(const WAVEFORMATEX& format);
// The message that a sound is in a format the device cannot play.
constexpr int32_t kUnplayableSoundMessage = 1058;

class VZCWavePlayback {
public:
    static constexpr int32_t kHeaderCount = 10;
    static constexpr int32_t kBankSize = 5;

    // States of the record.
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kPlaying = 2;
    static constexpr int32_t kPaused = 3;
    static constexpr int32_t kStopped = 4;

    // Statuses of Open and Play.
    static constexpr int32_t kStarted = 0;
    static constexpr int32_t kNoFormat = 101;   // also: any other device-open failure
    static constexpr int32_t kFreedNull = 104;
    static constexpr int32_t kBadFile = 106;
    static constexpr int32_t kNoMemory = 107;
    static constexpr int32_t kNoDriver = 109;
    static constexpr int32_t kAllocated = 111;
    static constexpr int32_t kNotSupported = 112;
    static constexpr int32_t kWriteFailed = 113;
    static constexpr int32_t kBadDevice = 114;

    // A new record for the file at path, or, with resource bytes, over them
    // (they must outlive the record); null with the reason in status.
    static VZCWavePlayback* Open(const char* path, int32_t& status, int32_t ownerValue,
                                 const uint8_t* resource = nullptr, uint32_t resourceSize = 0);
    // Opens the device towards the window and starts the first bank.
    static VZCBool Play(VZCWavePlayback* record, int32_t a, int32_t b, HWND window, int32_t& status);
    static VZCBool Stop(VZCWavePlayback* record);
    static VZCBool Pause(VZCWavePlayback* record);
    static VZCBool Resume(VZCWavePlayback* record);
    // Back to the start (keep nonzero: nothing changes); the first bank is not read again.
    static VZCBool Rewind(VZCWavePlayback* record, int32_t keep);
    // Stops, closes the source and deletes the record; 104 for a null record, else 0.
    static int32_t Free(VZCWavePlayback* record);
    static VZCBool HasVolumeControl(VZCWavePlayback* record);
    // 16-bit channel volumes of the open device.
    static VZCBool SetVolume(VZCWavePlayback* record, uint16_t left, uint16_t right);
    static VZCBool GetVolume(VZCWavePlayback* record, uint16_t& left, uint16_t& right);
    // Lowers the volume along a quarter cosine over the time given, handing
    // on the completions that arrive meanwhile, and ends at silence.
    static VZCBool FadeOut(VZCWavePlayback* record, uint32_t milliseconds);
    // One header came back from the device: refill and write on, or close at the end.
    static void OnDone(VZCWavePlayback* record, WAVEHDR* header);

    // Whether the header is one of the record's ten.
    VZCBool OwnsHeader(const WAVEHDR* header) const;
    HWAVEOUT Device() const { return m_Device; }
    int32_t State() const { return m_State; }
    uint32_t DataBytes() const { return m_DataBytes; }
    uint32_t BytesPlayed() const { return m_BytesPlayed; }
    uint32_t SampleCount() const { return m_SampleCount; }
    uint32_t BufferSize() const { return m_BufferSize; }
    VZCBool SourceOpen() const { return m_Source != nullptr; }
    const WAVEFORMATEX& Format() const { return *reinterpret_cast<const WAVEFORMATEX*>(m_Format.data()); }

    ~VZCWavePlayback();

private:
    VZCWavePlayback() = default;
    struct Header {
        WAVEHDR header{};
        std::vector<char> data;
    };
    uint16_t BlockAlign() const { return Format().nBlockAlign; }
    // Reads the next part of the data into the header; a short read ends the data there.
    void Fill(WAVEHDR* header, uint32_t length);
    void EndDataAtBlock();
    VZCBool WriteHeader(int32_t index);
    void UnprepareWritten();
    // Reset, unprepare, close, and the device's pending messages removed.
    void StopDevice();
    void CloseSource();

    HWAVEOUT m_Device = nullptr;
    HMMIO m_Source = nullptr;
    uint32_t m_DataOffset = 0;
    uint32_t m_DataBytes = 0;
    uint32_t m_SampleCount = 0;
    uint32_t m_BytesLeft = 0;
    uint32_t m_BufferSize = 0;
    uint32_t m_BytesPlayed = 0;
    int32_t m_ResumePosition = 0;
    uint32_t m_FirstBankBytes = 0;
    std::unique_ptr<Header> m_Headers[kHeaderCount];
    int16_t m_Written[kHeaderCount] = {};
    int32_t m_State = 0;
    int32_t m_OwnerValue = 0;
    std::vector<uint8_t> m_Format; // the 'fmt ' chunk as stored, at least 18 bytes
};
