#include "platform/winmm/WaveStream.h"

#include "platform/winmm/AdpcmDecoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::wave {

WaveStream::WaveStream(WaveFormat format) : m_Format(std::move(format)) {}

size_t WaveStream::DecodeUnit(const uint8_t* unit, int16_t* out) const {
    const size_t ch = static_cast<size_t>(m_Format.channels);
    if (m_Format.tag == WAVE_FORMAT_ADPCM)
        return DecodeAdpcmBlock(std::span<const uint8_t>(unit, m_Format.unitBytes), m_Format.channels,
                                m_Format.coefficients, out, m_Format.unitFrames);
    for (size_t c = 0; c < ch; ++c) {
        if (m_Format.bits == 8) {
            out[c] = static_cast<int16_t>((static_cast<int>(unit[c]) - 128) * 256);
        } else {
            int16_t v;
            std::memcpy(&v, unit + 2 * c, 2);
            out[c] = v;
        }
    }
    return 1;
}

bool WaveStream::Append(uintptr_t tag, std::span<const uint8_t> bytes) {
    const size_t unitBytes = m_Format.unitBytes;
    const size_t ch = static_cast<size_t>(m_Format.channels);
    const size_t fromPartial = m_Partial.empty() ? 0 : std::min(bytes.size(), unitBytes - m_Partial.size());
    const bool partialCompletes = !m_Partial.empty() && m_Partial.size() + fromPartial == unitBytes;
    const size_t rest = bytes.size() - fromPartial;
    const size_t units = rest / unitBytes + (partialCompletes ? 1 : 0);
    try {
        Buffer b;
        b.tag = tag;
        b.samples.resize(units * m_Format.unitFrames * ch);
        std::vector<uint8_t> partial = m_Partial;
        partial.insert(partial.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(fromPartial));
        size_t frames = 0;
        if (partialCompletes) {
            frames += DecodeUnit(partial.data(), b.samples.data());
            partial.clear();
        }
        const uint8_t* p = bytes.data() + fromPartial;
        for (size_t i = 0; i < rest / unitBytes; ++i, p += unitBytes)
            frames += DecodeUnit(p, b.samples.data() + frames * ch);
        partial.insert(partial.end(), p, bytes.data() + bytes.size());
        b.samples.resize(frames * ch);
        m_Buffers.push_back(std::move(b));
        m_Partial = std::move(partial);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

uint64_t WaveStream::HeadRemaining() const {
    if (m_Buffers.empty())
        return 0;
    const Buffer& b = m_Buffers.front();
    return Frames(b) - b.read;
}

void WaveStream::Skip(uint64_t frames) {
    if (m_Buffers.empty())
        return;
    Buffer& b = m_Buffers.front();
    b.read += static_cast<size_t>(std::min<uint64_t>(frames, Frames(b) - b.read));
}

uintptr_t WaveStream::PopHead() {
    const uintptr_t tag = m_Buffers.front().tag;
    m_Buffers.pop_front();
    return tag;
}

bool WaveStream::ReadFrame(int32_t& left, int32_t& right) {
    if (m_Buffers.empty())
        return false;
    Buffer& b = m_Buffers.front();
    if (b.read >= Frames(b))
        return false;
    const size_t ch = static_cast<size_t>(m_Format.channels);
    const int16_t* s = b.samples.data() + b.read * ch;
    left = s[0];
    right = ch == 2 ? s[1] : s[0];
    ++b.read;
    return true;
}

std::vector<uintptr_t> WaveStream::Clear() {
    std::vector<uintptr_t> tags;
    tags.reserve(m_Buffers.size());
    for (const Buffer& b : m_Buffers)
        tags.push_back(b.tag);
    m_Buffers.clear();
    m_Partial.clear();
    return tags;
}

} // namespace platform::wave
