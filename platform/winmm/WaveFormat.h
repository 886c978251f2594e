// What a wave-out device plays: a format the layer can decode to 16-bit
// frames. Internal to platform/.
#pragma once

#include "platform/winmm.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::wave {

struct WaveFormat {
    uint16_t tag = WAVE_FORMAT_PCM;
    int channels = 1;     // 1 or 2
    uint32_t rate = 0;    // frames per second
    int bits = 16;        // PCM: 8 or 16; A-law and mu-law: 8; the ADPCMs: 4; GSM: 0
    // Bytes of one decodable unit: a frame (PCM, A-law, mu-law) or a block
    // (the ADPCMs, GSM), and the frames that unit decodes to.
    uint32_t unitBytes = 2;
    uint32_t unitFrames = 1;
    std::vector<ADPCMCOEFSET> coefficients; // MS ADPCM predictors

    // Average bytes per second of the data.
    double ByteRate() const { return static_cast<double>(rate) * unitBytes / unitFrames; }
};

// The format the header describes when the layer can play it. Reads cbSize
// bytes behind the record for a compressed format.
std::optional<WaveFormat> ParseWaveFormat(const WAVEFORMATEX& format);

} // namespace platform::wave
