// GIF files decoded from memory through a byte source over the input.
#include "FuzzSetup.h"
#include "tests/support/BufferByteSource.h"
#include "graphics/readers/VZCGifDecoder.h"

#include <new>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzzsetup::GifFirstImagePixels(data, size) > (uint64_t{1} << 20))
        return 0;
    auto* source = new (std::nothrow) BufferByteSource(data, size);
    if (source == nullptr)
        return 0;
    int16_t status = 0;
    fuzzsetup::Drop(GifReadImage(source, &status));
    return 0;
}
