// MS ADPCM: blocks of 4-bit codes that a pair of predictor coefficients and an
// adaptive step turn back into 16-bit samples. Internal to platform/.
#pragma once

#include "platform/winmm.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::wave {

// Decodes one block of `channels` interleaved channels into `out`, which holds
// maxFrames frames. A block starts with each channel's predictor index, step,
// and its two newest samples; a block cut short gives the frames its bytes
// hold. Answers the frames written; a block too short for its header, or one
// naming a predictor the format does not have, gives maxFrames of silence, so
// the stream keeps its length.
size_t DecodeAdpcmBlock(std::span<const uint8_t> block, int channels, std::span<const ADPCMCOEFSET> coefficients,
                        int16_t* out, size_t maxFrames);

} // namespace platform::wave
