// GIF files decoded from memory through a byte source over the input.
#include "FuzzSetup.h"
#include "foundation/VZCByteSource.h"
#include "graphics/readers/VZCGifDecoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The input as a byte source, read as a memory source reads.
class InputSource : public VZCByteSource {
public:
    InputSource(const uint8_t* data, size_t size) : m_Data(data), m_Size(static_cast<int32_t>(size)) {}
    VZCBool Open(const char*) override { return 0; }
    int32_t ReadByte() override { return m_At < m_Size ? m_Data[m_At++] : -1; }
    int32_t ReadBlock(void* buffer, int32_t count) override {
        const int32_t got = Read(buffer, count);
        if (count > got)
            std::memset(static_cast<uint8_t*>(buffer) + got, 0, static_cast<size_t>(count - got));
        return count;
    }
    int32_t Read(void* buffer, int32_t count) override {
        const int32_t n = std::max(0, std::min(count, m_Size - m_At));
        if (n > 0)
            std::memcpy(buffer, m_Data + m_At, static_cast<size_t>(n));
        m_At += n;
        return n;
    }
    int32_t Seek(int32_t offset, int32_t origin) override {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? m_At : m_Size;
        const int64_t to = base + offset;
        if (to < 0 || to > m_Size)
            return -1;
        m_At = static_cast<int32_t>(to);
        return 0;
    }

private:
    const uint8_t* m_Data;
    int32_t m_Size;
    int32_t m_At = 0;
};

// The pixel count of the first image, found by the decoder's own block rules;
// 0 when there is none. Pictures of millions of pixels spend the run clearing
// memory, so the target leaves them to the size tests.
uint64_t FirstImagePixels(const uint8_t* data, size_t size) {
    if (size < 13)
        return 0;
    size_t at = 13;
    if (data[10] & 0x80)
        at += 3u * (2u << (data[10] & 7));
    auto skipBlocks = [&] {
        while (at < size && data[at] != 0)
            at += 1 + data[at];
        ++at;
    };
    while (at < size) {
        const uint8_t b = data[at++];
        if (b == 0)
            return 0;
        if (b == 0x2C)
            return at + 8 <= size ? static_cast<uint64_t>(data[at + 4] | data[at + 5] << 8) *
                                        static_cast<uint64_t>(data[at + 6] | data[at + 7] << 8)
                                  : 0;
        if (b != 0x21 || at >= size)
            continue;
        const uint8_t label = data[at++];
        if (label == 0x01)
            at += 13;
        else if (label == 0xF9) {
            at += 6;
            continue;
        } else if (label == 0xFF)
            at += 12;
        skipBlocks();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (FirstImagePixels(data, size) > (uint64_t{1} << 20))
        return 0;
    auto* source = new (std::nothrow) InputSource(data, size);
    if (source == nullptr)
        return 0;
    int16_t status = 0;
    fuzzsetup::Drop(GifReadImage(source, &status));
    return 0;
}
