#include "platform/winmm/AdpcmDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::wave::DecodeAdpcmBlock;

// The seven standard predictor pairs.
const std::vector<ADPCMCOEFSET> kCoefficients = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                 {240, 0}, {460, -208}, {392, -232}};

// A mono block header: predictor index, step, newest sample, the one before.
std::vector<uint8_t> MonoBlock(uint8_t predictor, int16_t step, int16_t sample1, int16_t sample2,
                               std::vector<uint8_t> codes) {
    auto le = [](int16_t v) { return std::vector<uint8_t>{uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)}; };
    std::vector<uint8_t> b{predictor};
    for (int16_t v : {step, sample1, sample2}) {
        auto bytes = le(v);
        b.insert(b.end(), bytes.begin(), bytes.end());
    }
    b.insert(b.end(), codes.begin(), codes.end());
    return b;
}

std::vector<int16_t> Decode(const std::vector<uint8_t>& block, int channels, size_t maxFrames) {
    std::vector<int16_t> out(maxFrames * static_cast<size_t>(channels), 0x5555);
    const size_t frames = DecodeAdpcmBlock(block, channels, kCoefficients, out.data(), maxFrames);
    out.resize(frames * static_cast<size_t>(channels));
    return out;
}

// Expected samples worked out by hand from the published decoding rule:
// predicted = (sample1 × coef1 + sample2 × coef2) / 256 (toward zero),
// sample = clamp(predicted + code × step), step = max(16, step × table[code] / 256).
TEST(AdpcmDecoderTest, DecodesMonoBlocksByHand) {
    const struct {
        const char* why;
        std::vector<uint8_t> block;
        std::vector<int16_t> expected;
    } cases[] = {
        // 1: 100+16; 2: 116+32; -1: 148-16; -8: 132-128, step 16×768/256 = 48;
        // 7: 4+336, step 48×614/256 = 115; 0: 340.
        {"first predictor, growing step", MonoBlock(0, 16, 100, 50, {0x12, 0xF8, 0x70}),
         {50, 100, 116, 148, 132, 4, 340, 340}},
        // 3: 2×100−50 + 60 = 210, step 20×230/256 = 17; −2: 2×210−100 − 34 = 286.
        {"second predictor", MonoBlock(1, 20, 100, 50, {0x3E}), {50, 100, 210, 286}},
        // (−1×460)/256 = −1 and (−1×460 + −1×−208)/256 = 0: the division rounds toward zero.
        {"rounding toward zero", MonoBlock(5, 16, -1, 0, {0x00}), {0, -1, -1, 0}},
        // 32000 + 7×4000 clamps high; the step becomes 4000×614/256 = 9593, and
        // 32767 − 8×9593 clamps low.
        {"clamped to 16 bits", MonoBlock(0, 4000, 32000, 0, {0x78}), {0, 32000, 32767, -32768}},
        {"header only", MonoBlock(0, 16, 7, 3, {}), {3, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Decode(c.block, 1, 64), c.expected);
    }
}

TEST(AdpcmDecoderTest, StereoTakesTheHighNibbleForTheLeftChannel) {
    // Left as the first mono case, right as the second.
    const std::vector<uint8_t> block = {
        0, 1,             // predictors
        16, 0, 20, 0,     // steps
        100, 0, 100, 0,   // newest samples
        50, 0, 50, 0,     // samples before
        0x13, 0x2E,       // codes: left 1, right 3; left 2, right −2
    };
    EXPECT_EQ(Decode(block, 2, 64), (std::vector<int16_t>{50, 50, 100, 100, 116, 210, 148, 286}));
}

TEST(AdpcmDecoderTest, StopsAtTheSamplesPerBlock) {
    EXPECT_EQ(Decode(MonoBlock(0, 16, 100, 50, {0x12, 0xF8, 0x70}), 1, 3), (std::vector<int16_t>{50, 100, 116}));
}

TEST(AdpcmDecoderTest, BadBlocksGiveSilenceOfTheirLength) {
    const struct {
        const char* why;
        std::vector<uint8_t> block;
        int channels;
    } cases[] = {
        {"cut inside the header", {0, 16, 0, 100}, 1},
        {"empty", {}, 1},
        {"predictor the format lacks", MonoBlock(7, 16, 100, 50, {0x12}), 1},
        {"stereo header cut", MonoBlock(0, 16, 100, 50, {0x12, 0x34, 0x56}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Decode(c.block, c.channels, 8), std::vector<int16_t>(8 * static_cast<size_t>(c.channels), 0));
    }
}

} // namespace
