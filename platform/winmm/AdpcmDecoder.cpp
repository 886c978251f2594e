#include "platform/winmm/AdpcmDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace platform::wave {
namespace {

// How the step grows or shrinks after each code.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr int kMinStep = 16;
// Corrupt data could grow the step without end; this keeps code × step in range.
constexpr int32_t kMaxStep = INT_MAX / 768;

struct Channel {
    int32_t coef1 = 0;
    int32_t coef2 = 0;
    int32_t step = 0;
    int32_t sample1 = 0; // newest
    int32_t sample2 = 0;

    int16_t Next(unsigned code) {
        const int32_t signedCode = code >= 8 ? static_cast<int32_t>(code) - 16 : static_cast<int32_t>(code);
        // The coefficients are 8.8 fixed point; the division rounds toward zero.
        const int64_t predicted = (int64_t{sample1} * coef1 + int64_t{sample2} * coef2) / 256;
        const int64_t value = std::clamp<int64_t>(predicted + int64_t{signedCode} * step, INT16_MIN, INT16_MAX);
        sample2 = sample1;
        sample1 = static_cast<int32_t>(value);
        step = std::clamp(static_cast<int32_t>((int64_t{kAdaptation[code]} * step) / 256), kMinStep, kMaxStep);
        return static_cast<int16_t>(value);
    }
};

int16_t ReadI16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

size_t DecodeAdpcmBlock(std::span<const uint8_t> block, int channels, std::span<const ADPCMCOEFSET> coefficients,
                        int16_t* out, size_t maxFrames) {
    const size_t ch = static_cast<size_t>(channels);
    const size_t headerBytes = 7 * ch;
    Channel state[2];
    bool valid = (channels == 1 || channels == 2) && block.size() >= headerBytes && maxFrames >= 2;
    if (valid) {
        const uint8_t* p = block.data();
        for (size_t c = 0; c < ch; ++c) {
            const uint8_t index = p[c];
            if (index >= coefficients.size()) {
                valid = false;
                break;
            }
            state[c].coef1 = coefficients[index].iCoef1;
            state[c].coef2 = coefficients[index].iCoef2;
            state[c].step = ReadI16(p + ch + 2 * c);
            state[c].sample1 = ReadI16(p + 3 * ch + 2 * c);
            state[c].sample2 = ReadI16(p + 5 * ch + 2 * c);
        }
    }
    if (!valid) {
        std::fill_n(out, maxFrames * std::max<size_t>(ch, 1), int16_t{0});
        return maxFrames;
    }
    // The two header samples come first, oldest first.
    for (size_t c = 0; c < ch; ++c) {
        out[c] = static_cast<int16_t>(state[c].sample2);
        out[ch + c] = static_cast<int16_t>(state[c].sample1);
    }
    // Codes follow two to a byte, high nibble first; in stereo the high nibble
    // is the left channel's.
    size_t written = 2 * ch;
    const size_t limit = maxFrames * ch;
    for (size_t i = headerBytes; i < block.size() && written < limit; ++i) {
        const uint8_t byte = block[i];
        for (unsigned code : {unsigned{byte} >> 4, unsigned{byte} & 0x0F}) {
            if (written >= limit)
                break;
            out[written] = state[written % ch].Next(code);
            ++written;
        }
    }
    return written / ch;
}

} // namespace platform::wave
