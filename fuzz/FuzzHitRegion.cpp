// Hit regions read from page data, then asked about points: the first 16
// bytes of the input are the region's header, then its words, then points.
#include "FuzzSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCHitRegion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    VZCHitRegion region;
    ReadHitRegion(stream, region);
    // The rest of the input: points, each asked about and walked to.
    const int32_t at = stream.Failed() ? 16 : stream.Tell();
    VZCPoint previous(0, 0);
    for (size_t i = static_cast<size_t>(at); i + 4 <= size; i += 4) {
        const VZCPoint point(static_cast<int16_t>(data[i] << 8 | data[i + 1]),
                             static_cast<int16_t>(data[i + 2] << 8 | data[i + 3]));
        region.Contains(point);
        // Walks are as long as the points are apart: keep them short.
        const VZCPoint near(static_cast<int16_t>(previous.m_X + (point.m_X & 0x3FF) - 512),
                            static_cast<int16_t>(previous.m_Y + (point.m_Y & 0x3FF) - 512));
        region.FirstInsideOnSegment(previous, near);
        previous = point;
    }
    return 0;
}
