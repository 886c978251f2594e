/*
 * Plays a PICS animation by reading its stream strictly in order and pacing the frames by the
 * sound. OpenPicsAnimationFrom reads the header and sound format, then sends the pre-roll slices
 * to the wave queue. StartPicsAnimation draws the first frame, opens the sound and reads one frame
 * record ahead. Each device completion then calls AdvancePicsAnimation, which draws the frame read
 * ahead, releases sound and reads the next record. All of this shares the VZCPicsAnimation
 * counters m_FramesRead, m_FramesShown and m_State. Stop and Resume close and reopen the sound,
 * and ClosePicsAnimation frees everything.
 */
#include "media/VZCPicsAnimation.h"

#include "media/VZCBuffer.h"
#include "media/VZCPicsFrame.h"
#include "media/VZCWavePlayback.h"
#include "media/WQ.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/TitleDisplay.h"
#include "shell/TitleParts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

namespace {

// A record is 28 bytes, but only its first 22 are decoded; reading whole records skips the 6
// trailing bytes.
constexpr uint32_t kHeaderBytes = 10;
constexpr uint32_t kRecordBytes = 28;
constexpr uint16_t kVersion = 1;
constexpr uint16_t kFrameRecord = 1;

// Values are little-endian: the bytes 0x34, 0x12 give 0x1234, and U32 puts the first 16-bit half
// low.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | uint32_t{U16(p + 2)} << 16; }
int16_t S16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }

struct RecordHeader {
    uint16_t kind = 0;
    uint32_t soundSize = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint32_t decodedSize = 0;
    uint32_t storedSize = 0;
};

// False when the source cannot give all 28 bytes; the header is then left partly or wholly unset.
bool ReadRecordHeader(VZCBuffer& source, RecordHeader& header) {
    uint8_t raw[kRecordBytes];
    if (!source.Read(raw, sizeof raw))
        return false;
    header.kind = U16(raw);
    header.soundSize = U32(raw + 2);
    header.left = S16(raw + 6);
    header.top = S16(raw + 8);
    header.right = S16(raw + 10);
    header.bottom = S16(raw + 12);
    header.decodedSize = U32(raw + 14);
    header.storedSize = U32(raw + 18);
    return true;
}

// The slices of a sound that the device cannot play, read as silence of
// their length in the stand-in format (8-bit samples at their middle).
class SilentSlices : public VZCWaveSliceSource {
public:
    explicit SilentSlices(VZCBuffer& source) : m_Source(source) {}
    VZCBool IsReady() override { return m_Source.IsReady(); }
    // The source is read first so that its position moves past the real sound bytes, which are
    // then overwritten.
    VZCBool Read(void* into, uint32_t bytes) override {
        if (!m_Source.Read(into, bytes))
            return 0;
        std::memset(into, 0x80, bytes);
        return 1;
    }

private:
    VZCBuffer& m_Source;
};

// In place of a format the device cannot play: 8-bit mono samples at the
// format's byte rate, so that every slice lasts as long as its sound would.
// False when the device plays no such format either.
bool StandInForSound(uint8_t* format) {
    // Only the byte rate survives. For example, 22050 Hz 16-bit stereo has 88200 bytes per second
    // and becomes 88200 Hz 8-bit mono, so an 88200-byte slice still lasts one second.
    WAVEFORMATEX f;
    std::memcpy(&f, format, sizeof f);
    const DWORD byteRate = f.nAvgBytesPerSec;
    f = WAVEFORMATEX{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = byteRate;
    f.nAvgBytesPerSec = byteRate;
    f.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    std::memcpy(format, &f, sizeof f);
    return CanPlayWaveFormat(f) != 0;
}

// Sends a record's sound slice to the queue. A slice the queue refuses has
// not been read: the source fails, so that no later read takes its bytes for
// a record header.
int32_t QueueSlice(VZCPicsAnimation& animation, uint32_t bytes) {
    // A record without sound queues nothing and leaves the source where it is.
    if (bytes == 0)
        return kPicsOk;
    // A slice longer than what is left of the source fails the source instead of queueing a short
    // read.
    if (bytes > animation.m_Source->Remaining()) {
        animation.m_Source->Fail();
        return kPicsReadError;
    }
    SilentSlices silent(*animation.m_Source);
    // The choice is made per slice from m_SoundOff, which is set once at open.
    VZCWaveSliceSource* from = animation.m_SoundOff ? static_cast<VZCWaveSliceSource*>(&silent) : animation.m_Source;
    const int32_t result = animation.m_Queue->Queue(from, bytes);
    if (result != kWaveQueueOk)
        animation.m_Source->Fail();
    return result;
}

// Reads the next frame record: its sound slice goes to the queue, and its
// picture is decoded, or, for the first frame, kept as stored until drawn.
int32_t ReadFrameRecord(VZCPicsAnimation& animation, bool first, VZCCanvas* canvas, int32_t x, int32_t y) {
    RecordHeader header;
    if (!ReadRecordHeader(*animation.m_Source, header))
        return kPicsReadError;
    if (header.kind != kFrameRecord)
        return kPicsBadRecord;
    const int32_t queued = QueueSlice(animation, header.soundSize);
    if (queued != kPicsOk)
        return queued;
    VZCPicsFrame& frame = *animation.m_Frame;
    // This clears the previous record's kept bytes and pending size before the new record's
    // placement is set.
    frame.Forget();
    frame.Place(header.left, header.top, header.right, header.bottom, x, y);
    frame.m_DecodedSize = header.decodedSize;
    // A decoded size of 0 means the record has no picture, so DrawPending later draws nothing for
    // it.
    if (header.decodedSize == 0)
        return kPicsOk;
    if (header.storedSize > animation.m_Source->Remaining()) {
        animation.m_Source->Fail();
        return kPicsReadError;
    }
    // At least one byte is allocated, so a zero stored size still gives a non-null buffer.
    std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[std::max<uint32_t>(header.storedSize, 1)]);
    if (stored == nullptr)
        return kPicsNoMemory;
    if (!animation.m_Source->Read(stored.get(), header.storedSize))
        return kPicsReadError;
    // The first frame's bytes are kept as stored, because at open there may be no canvas;
    // StartPicsAnimation decodes them with DecodeKept.
    if (first) {
        frame.m_Kept = std::move(stored);
        frame.m_KeptSize = header.storedSize;
        return kPicsOk;
    }
    // Decode uses the low byte of the draw mode as the key only in overlay mode.
    return frame.Decode(stored.get(), header.storedSize, canvas, animation.m_Window, animation.m_Target,
                        animation.m_Overlay, GetDrawMode() & 0xFF);
}

// The next step comes with the next completion. When the device holds
// nothing (records without sound), none would come: one is posted, so that
// the frames go on and the animation ends.
void KeepStepping(VZCPicsAnimation& animation) {
    // The window parameter carries the device handle, as a real completion from the device would.
    if (animation.m_State == kPicsPlaying && !animation.m_Queue->IsBusy())
        PostMessageA(animation.m_Window, MM_WOM_DONE, reinterpret_cast<WPARAM>(animation.m_Queue->Device()), 0);
}

// A start that fails once the sound was opened closes it again.
int32_t FailStart(VZCPicsAnimation& animation, int32_t result) {
    // A device means the queue was started, so the failed start leaves the animation stopped and
    // ResumePicsAnimation can reopen it.
    if (animation.m_Queue->Device() != nullptr) {
        animation.m_Queue->Stop();
        animation.m_State = kPicsStopped;
    }
    return result;
}

bool EndsWithAni(const char* name) {
    const size_t length = std::strlen(name);
    // The comparison ignores case; names shorter than four characters never match.
    return length >= 4 && strcasecmp(name + length - 4, ".ani") == 0;
}

} // namespace

VZCPicsAnimation::~VZCPicsAnimation() {
    delete m_Queue; // closes the sound first
    delete m_Frame;
    delete m_Source;
    // The handle is null when opening failed before the format was allocated.
    if (m_Format != nullptr)
        GlobalFree(m_Format);
}

VZCPicsAnimation* OpenPicsAnimation(const char* name, HWND window, HPALETTE palette, int32_t& status,
                                    VZCBool decodeAtOpen, VZCBool fromResource, int32_t x, int32_t y) {
    // The status is set before each step, so every null return carries the reason for the step
    // that failed.
    status = kPicsNoSource;
    if (name == nullptr)
        return nullptr;
    VZCBuffer* source = nullptr;
    // A resource name skips the ".ani" check.
    if (fromResource) {
        source = VZCBuffer::OpenResource(name);
    } else if (!EndsWithAni(name)) {
        status = kPicsNotAni;
        return nullptr;
    } else if (UseStoreImages()) {
        source = VZCBuffer::OpenStoreMember(name, GetTitleStore());
    } else {
        source = VZCBuffer::OpenFile(name);
    }
    return OpenPicsAnimationFrom(source, window, palette, status, decodeAtOpen, x, y);
}

VZCPicsAnimation* OpenPicsAnimationFrom(VZCBuffer* source, HWND window, HPALETTE palette, int32_t& status,
                                        VZCBool decodeAtOpen, int32_t x, int32_t y) {
    // Until 294, held deletes the source on each early return; after that, the animation's
    // destructor frees it.
    std::unique_ptr<VZCBuffer> held(source);
    status = kPicsNoSource;
    uint8_t header[kHeaderBytes];
    if (source == nullptr || !source->IsReady() || !source->Read(header, sizeof header))
        return nullptr;
    if (U16(header) != kVersion) {
        status = kPicsBadVersion;
        return nullptr;
    }
    std::unique_ptr<VZCPicsAnimation> animation(new (std::nothrow) VZCPicsAnimation);
    status = kPicsNoMemory;
    if (animation == nullptr)
        return nullptr;
    VZCPicsAnimation& a = *animation;
    a.m_Source = held.release();
    a.m_FrameCount = U32(header + 2);
    a.m_CountA = U16(header + 6);
    // The product is cut to 16 bits: A = 300 and B = 300 give 90000, which wraps to 24464 pre-roll
    // slices.
    const uint16_t prerollCount = static_cast<uint16_t>(uint32_t{a.m_CountA} * U16(header + 8));
    a.m_Window = window;
    a.m_Palette = palette;
    a.m_DecodeAtOpen = decodeAtOpen ? 1 : 0;
    a.m_Frame = new (std::nothrow) VZCPicsFrame;
    // This returns null with status kPicsNoMemory, which was set at 290.
    if (a.m_Frame == nullptr)
        return nullptr;
    a.m_Frame->m_Palette = palette;

    // The sound format, checked as a WAVE file's and asked of the device;
    // one the device cannot play gives way to a silent stand-in.
    uint8_t lengthBytes[4];
    status = kPicsReadError;
    if (!source->Read(lengthBytes, sizeof lengthBytes))
        return nullptr;
    const uint32_t length = U32(lengthBytes);
    if (length > kMaxWaveFormatBytes || length > source->Remaining())
        return nullptr;
    // At least sizeof(WAVEFORMATEX) bytes are allocated and zeroed, so that reading the block as
    // one at 323 and in StandInForSound stays inside it even for a short format.
    a.m_Format = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<uint32_t>(length, sizeof(WAVEFORMATEX)));
    auto* format = static_cast<uint8_t*>(a.m_Format != nullptr ? GlobalLock(a.m_Format) : nullptr);
    if (format == nullptr) {
        status = kPicsNoMemory;
        return nullptr;
    }
    const bool read = source->Read(format, length) != 0;
    bool usable = read && IsWaveFormatUsable(format, length);
    if (usable && !CanPlayWaveFormat(*reinterpret_cast<const WAVEFORMATEX*>(format))) {
        a.m_SoundOff = 1;
        usable = StandInForSound(format);
    }
    // The block is unlocked before any return; the destructor frees it through m_Format.
    GlobalUnlock(a.m_Format);
    if (!read)
        return nullptr;
    if (!usable) {
        status = kPicsNoSound;
        return nullptr;
    }

    a.m_Queue = new (std::nothrow) WQ(prerollCount + 2);
    // Comparing the queue's count to the count asked for catches a queue that got fewer buffers.
    if (a.m_Queue == nullptr || a.m_Queue->Count() != prerollCount + 2) {
        status = kPicsNoMemory;
        return nullptr;
    }
    status = kPicsReadError;
    // Pre-roll records carry only sound; their picture fields are not read.
    for (uint32_t i = 0; i < prerollCount; ++i) {
        RecordHeader record;
        if (!ReadRecordHeader(*source, record) || QueueSlice(a, record.soundSize) != kPicsOk)
            return nullptr;
    }

    // Without a device context, the bits per pixel stay 0.
    if (HDC dc = GetDC(window)) {
        a.m_BitsPerPixel = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
        ReleaseDC(window, dc);
    }
    if (a.m_DecodeAtOpen && a.m_FrameCount > 0) {
        status = ReadFrameRecord(a, true, nullptr, x, y);
        if (status != kPicsOk)
            return nullptr;
        // m_FirstFramePending starts at 1, so StartPicsAnimation decodes the kept bytes.
        a.m_FramesRead = 1;
    }
    status = kPicsOk;
    return animation.release();
}

int32_t StartPicsAnimation(VZCPicsAnimation* animation, VZCCanvas* canvas, VZCPicsTarget* target,
                           int16_t firstFrame, int16_t overlay, int16_t noBackground, int32_t x, int32_t y) {
    if (animation == nullptr)
        return kPicsFailed;
    VZCPicsAnimation& a = *animation;
    a.m_Overlay = overlay != 0 ? 1 : 0;
    a.m_Target = noBackground != 0 ? nullptr : target;
    a.m_FirstFrameFlag = firstFrame;
    // When open did not read the first record, it is read here with the canvas, and still kept as
    // stored.
    if (a.m_FramesRead == 0 && a.m_FrameCount > 0) {
        if (ReadFrameRecord(a, true, canvas, x, y) != kPicsOk)
            return kPicsFailed;
        a.m_FramesRead = 1;
        a.m_FirstFramePending = 1;
    }
    // DecodeKept answers 0 when nothing was kept, as for a first record without a picture.
    if (a.m_FirstFramePending) {
        a.m_FirstFramePending = 0;
        const int32_t decoded =
            a.m_Frame->DecodeKept(canvas, a.m_Window, a.m_Target, a.m_Overlay, GetDrawMode() & 0xFF);
        if (decoded != kPicsOk)
            return decoded;
    }
    // A frame counts as shown even when its record held no picture.
    if (a.m_FramesShown < a.m_FrameCount) {
        a.m_Frame->DrawPending(canvas);
        ++a.m_FramesShown;
    }
    const int32_t started = a.m_Queue->Start(a.m_Window, a.m_Format);
    if (started != kWaveQueueOk)
        return FailStart(a, started);
    // The state becomes playing only once the queue has started.
    a.m_State = kPicsPlaying;
    // Reading one record ahead gives the next completion a decoded frame to draw.
    if (a.m_FramesRead < a.m_FrameCount) {
        const int32_t result = ReadFrameRecord(a, false, canvas, x, y);
        if (result != kPicsOk)
            return FailStart(a, result);
        ++a.m_FramesRead;
    }
    KeepStepping(a);
    return kPicsOk;
}

int32_t AdvancePicsAnimation(VZCPicsAnimation* animation, VZCCanvas* canvas, int32_t x, int32_t y) {
    if (animation == nullptr)
        return kPicsFailed;
    VZCPicsAnimation& a = *animation;
    // A completion that comes after a stop, such as one posted by KeepStepping, is ignored with
    // success.
    if (a.m_State != kPicsPlaying)
        return kPicsOk;
    if (a.m_FramesShown < a.m_FrameCount) {
        a.m_Frame->DrawPending(canvas);
        ++a.m_FramesShown;
    }
    if (a.m_FramesRead >= a.m_FrameCount) {
        // The last frame's slice waits since it was read: it goes out once,
        // then the device plays what it holds to the end.
        int32_t result = kPicsOk;
        // The flag makes the last slice go out only once, however many completions follow.
        if (!a.m_LastSliceSent) {
            a.m_LastSliceSent = 1;
            a.m_Queue->Tick();
            result = a.m_Queue->Play();
        }
        // Because every record was read, the stop sets kPicsAtEnd.
        if (!a.m_Queue->IsBusy())
            StopPicsAnimation(animation);
        return result;
    }
    a.m_Queue->Tick();
    int32_t result = a.m_Queue->Play();
    // The next record is read only when Play succeeded; any failure is returned and no step is
    // posted.
    if (result == kWaveQueueOk) {
        result = ReadFrameRecord(a, false, canvas, x, y);
        if (result == kPicsOk)
            ++a.m_FramesRead;
    }
    if (result == kPicsOk)
        KeepStepping(a);
    return result;
}

int32_t StopPicsAnimation(VZCPicsAnimation* animation) {
    if (animation == nullptr)
        return kPicsFailed;
    if (animation->m_State != kPicsPlaying)
        return kPicsWrongState;
    const VZCBool closed = animation->m_Queue->Stop();
    // A stop before the last record was read leaves kPicsStopped, which ResumePicsAnimation
    // accepts.
    animation->m_State = animation->m_FramesRead < animation->m_FrameCount ? kPicsStopped : kPicsAtEnd;
    return closed ? kPicsOk : kPicsFailed;
}

int32_t ResumePicsAnimation(VZCPicsAnimation* animation) {
    if (animation == nullptr)
        return kPicsFailed;
    if (animation->m_State != kPicsStopped)
        return kPicsWrongState;
    // When the reopen fails, the sound is closed again and the state stays kPicsStopped.
    if (animation->m_Queue->Start(animation->m_Window, animation->m_Format) != kWaveQueueOk) {
        animation->m_Queue->Stop();
        return kPicsFailed;
    }
    animation->m_State = kPicsPlaying;
    KeepStepping(*animation);
    return kPicsOk;
}

int32_t ClosePicsAnimation(VZCPicsAnimation* animation) {
    // Deleting a null animation does nothing, so this answers 0 for null as well.
    delete animation;
    return kPicsOk;
}

int32_t GetPicsFrameCount(VZCPicsAnimation* animation, int32_t& count) {
    if (animation == nullptr) {
        count = 0;
        return kPicsFailed;
    }
    // Frame counts above INT32_MAX are reported as INT32_MAX.
    count = static_cast<int32_t>(std::min<uint32_t>(animation->m_FrameCount, INT32_MAX));
    return kPicsOk;
}

// No state enumerator is 0, so 0 can only mean there is no animation.
int32_t GetPicsState(VZCPicsAnimation* animation) { return animation != nullptr ? animation->m_State : 0; }
