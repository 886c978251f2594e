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
    int bits = 16;        // PCM: 8 or 16; ADPCM: 4
    uint32_t unitBytes = 2; // bytes of one decodable unit: a PCM frame or an ADPCM block
    uint32_t unitFrames = 1; // frames that unit decodes to
    std::vector<ADPCMCOEFSET> coefficients; // ADPCM predictors

    // Average bytes per second of the data.
    double ByteRate() const { return static_cast<double>(rate) * unitBytes / unitFrames; }
};

// The format the header describes when the layer can play it. Reads cbSize
// bytes behind the record for a compressed format.
std::optional<WaveFormat> ParseWaveFormat(const WAVEFORMATEX& format);

} // namespace platform::wave
