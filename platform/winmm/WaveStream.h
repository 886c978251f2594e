// The sound of one open wave-out device: the buffers written to it, decoded
// (the compressed formats by libavcodec) and converted (rate, channels and
// width by libswresample) to the output's interleaved 16-bit stereo frames,
// in write order. Internal to platform/; only this file's source includes
// FFmpeg.
#pragma once

#include "platform/winmm/WaveFormat.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace platform::wave {

class WaveStream {
public:
    // The buffers are converted to stereo frames at outputRate.
    WaveStream(WaveFormat format, int outputRate);
    ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    // Sets up the decoder and the converter; false when the libraries refuse
    // the format or memory runs out.
    bool Open();

    const WaveFormat& Format() const { return m_Format; }
    int OutputRate() const { return m_OutputRate; }

    // Decodes and converts the bytes as the next buffer, behind what the
    // buffer before left of a cut unit (a frame or a compressed block): the
    // frames of a unit belong to the buffer in which it ends. A block the
    // decoder refuses sounds as silence of its length. False when memory runs
    // out; nothing is queued then.
    bool Append(uintptr_t tag, std::span<const uint8_t> bytes);

    bool Empty() const { return m_Buffers.empty(); }
    // Takes the first buffer off and answers its tag.
    uintptr_t PopHead();
    // Drops every buffer, any cut unit and what the converter holds back;
    // answers the buffers' tags in order.
    std::vector<uintptr_t> Clear();

    // The clock's view, in frames of the device's own rate: frames left in
    // the first buffer, and moving on within it by at most that many.
    uint64_t HeadRemaining() const;
    void Skip(uint64_t frames);

    // The output's view, in output frames: what is left of the first buffer,
    // from where the output has taken it so far.
    size_t HeadOutputRemaining() const;
    const int16_t* HeadOutput() const;
    void TakeOutput(size_t frames);

private:
    struct Buffer {
        uintptr_t tag = 0;
        uint64_t inFrames = 0;        // frames at the device's rate
        uint64_t inRead = 0;
        std::vector<int16_t> output;  // stereo frames at the output rate
        size_t outRead = 0;           // frames
    };
public:
    struct Codec;

private:
    // Decodes and converts `units` whole units into the buffer.
    bool ConvertUnits(const uint8_t* units, size_t count, Buffer& into);
    bool Resample(const uint8_t* const* planes, int frames, int sampleFormat, Buffer& into);

    WaveFormat m_Format;
    int m_OutputRate;
    std::unique_ptr<Codec> m_Codec;
    std::deque<Buffer> m_Buffers;
    std::vector<uint8_t> m_Partial;
};

} // namespace platform::wave
