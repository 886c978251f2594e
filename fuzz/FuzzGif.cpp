// GIF files decoded from memory through a byte source over the input.
#include "FuzzSetup.h"
#include "tests/support/BufferByteSource.h"
#include "graphics/readers/VZCGifDecoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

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
    auto* source = new (std::nothrow) BufferByteSource(data, size);
    if (source == nullptr)
        return 0;
    int16_t status = 0;
    fuzzsetup::Drop(GifReadImage(source, &status));
    return 0;
}
