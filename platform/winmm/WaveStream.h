// The sound of one open wave-out device: the buffers written to it, decoded
// to 16-bit frames at the device's rate, in write order. Internal to platform/.
#pragma once

#include "platform/winmm/WaveFormat.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace platform::wave {

class WaveStream {
public:
    explicit WaveStream(WaveFormat format);

    const WaveFormat& Format() const { return m_Format; }

    // Decodes the bytes as the next buffer, behind what the buffer before left
    // of a cut unit (a frame or a compressed block): the frames of a unit
    // belong to the buffer in which it ends. False when memory runs out;
    // nothing is queued then.
    bool Append(uintptr_t tag, std::span<const uint8_t> bytes);

    bool Empty() const { return m_Buffers.empty(); }
    // Frames left in the first buffer.
    uint64_t HeadRemaining() const;
    // Moves on within the first buffer, by at most HeadRemaining() frames.
    void Skip(uint64_t frames);
    // Takes the first buffer off and answers its tag.
    uintptr_t PopHead();
    // The next frame of the first buffer (mono on both sides); false when the
    // first buffer is spent or none is queued.
    bool ReadFrame(int32_t& left, int32_t& right);
    // Drops every buffer and any cut unit; answers the buffers' tags in order.
    std::vector<uintptr_t> Clear();

private:
    struct Buffer {
        uintptr_t tag = 0;
        std::vector<int16_t> samples; // interleaved channels
        size_t read = 0;              // frames
    };
    size_t DecodeUnit(const uint8_t* unit, int16_t* out) const;
    size_t Frames(const Buffer& b) const { return b.samples.size() / static_cast<size_t>(m_Format.channels); }

    WaveFormat m_Format;
    std::deque<Buffer> m_Buffers;
    std::vector<uint8_t> m_Partial;
};

} // namespace platform::wave
