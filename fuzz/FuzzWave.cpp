// WAVE files through the wave reader (RIFF chunks, the format checks, the
// data) as a sound resource's bytes are read, and, when one loads, through
// the wave-out layer's decoding of its first buffers.
#include "FuzzSetup.h"
#include "media/VZCWavePlayback.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    int32_t status = 0;
    VZCWavePlayback* record = VZCWavePlayback::Open(nullptr, status, -1, bytes.data(),
                                                    static_cast<uint32_t>(bytes.size()));
    if (record == nullptr)
        return 0;
    if (VZCWavePlayback::Play(record, 0, 0, nullptr, status)) {
        VZCWavePlayback::Stop(record);
        VZCWavePlayback::Rewind(record, 0);
    }
    VZCWavePlayback::Free(record);
    return 0;
}
