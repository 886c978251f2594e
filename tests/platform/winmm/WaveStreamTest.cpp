#include "platform/winmm/WaveStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::wave::WaveFormat;
using platform::wave::WaveStream;

WaveFormat Format(uint16_t tag, int channels, uint32_t rate, int bits, uint32_t unitBytes, uint32_t unitFrames) {
    WaveFormat f;
    f.tag = tag;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    f.unitBytes = unitBytes;
    f.unitFrames = unitFrames;
    return f;
}

WaveFormat Adpcm(int channels, uint32_t blockBytes, uint32_t rate = 8000) {
    const auto perChannel = static_cast<uint32_t>(channels);
    WaveFormat f =
        Format(WAVE_FORMAT_ADPCM, channels, rate, 4, blockBytes, (blockBytes - 7 * perChannel) * 2 / perChannel + 2);
    f.coefficients = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    return f;
}

// A-law or mu-law: a byte a sample.
WaveFormat Companded(uint16_t tag, int channels) {
    return Format(tag, channels, 8000, 8, static_cast<uint32_t>(channels), 1);
}

WaveFormat Ima(int channels, uint32_t blockBytes) {
    const auto perChannel = static_cast<uint32_t>(channels);
    return Format(WAVE_FORMAT_DVI_ADPCM, channels, 8000, 4, blockBytes,
                  (blockBytes - 4 * perChannel) * 2 / perChannel + 1);
}

// An IMA block header: the first sample and the step index.
std::vector<uint8_t> ImaHeader(int16_t sample, uint8_t index) {
    return {static_cast<uint8_t>(sample & 0xFF), static_cast<uint8_t>((sample >> 8) & 0xFF), index, 0};
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

WaveFormat Pcm(int channels, int bits, uint32_t rate) {
    return Format(WAVE_FORMAT_PCM, channels, rate, bits, static_cast<uint32_t>(channels * bits / 8), 1);
}

// A mono block header: predictor index, step, newest sample, the one before.
std::vector<uint8_t> MonoBlock(uint8_t predictor, int16_t step, int16_t sample1, int16_t sample2,
                               std::vector<uint8_t> codes) {
    std::vector<uint8_t> b{predictor};
    for (int16_t v : {step, sample1, sample2}) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    b.insert(b.end(), codes.begin(), codes.end());
    return b;
}

// The stereo output frames of the stream's first buffer.
std::vector<int16_t> Output(WaveStream& stream) {
    if (stream.Empty())
        return {};
    const int16_t* p = stream.HeadOutput();
    return std::vector<int16_t>(p, p + stream.HeadOutputRemaining() * 2);
}

std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

// Mono samples as the stereo output carries them, on both sides.
std::vector<int16_t> BothSides(const std::vector<int16_t>& mono) {
    std::vector<int16_t> stereo;
    for (int16_t v : mono)
        stereo.insert(stereo.end(), {v, v});
    return stereo;
}

// Bytes of a format and the stereo frames they decode to at its own rate.
struct DecodeCase {
    const char* why;
    WaveFormat format;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> expected;
};

void ExpectEachDecodes(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.why);
        WaveStream stream(c.format, static_cast<int>(c.format.rate));
        ASSERT_TRUE(stream.Open());
        ASSERT_TRUE(stream.Append(1, c.bytes));
        EXPECT_EQ(Output(stream), c.expected);
        EXPECT_EQ(stream.HeadRemaining(), c.expected.size() / 2);
    }
}

// At the device's own rate nothing is resampled: the decoded samples come
// through as they are, mono on both sides.
std::vector<int16_t> DecodeMono(const std::vector<uint8_t>& block) {
    WaveStream stream(Adpcm(1, static_cast<uint32_t>(block.size())), 8000);
    EXPECT_TRUE(stream.Open());
    EXPECT_TRUE(stream.Append(1, block));
    const std::vector<int16_t> out = Output(stream);
    for (size_t i = 0; i + 1 < out.size(); i += 2)
        EXPECT_EQ(out[i], out[i + 1]) << "mono is the same on both sides, at full level";
    return Left(out);
}

// Expected samples worked out by hand from the published decoding rule:
// predicted = (sample1 × coef1 + sample2 × coef2) / 256 (toward zero),
// sample = clamp(predicted + code × step), step = max(16, step × table[code] / 256).
TEST(WaveStreamTest, DecodesAdpcmBlocksAsWorkedByHand) {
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
        EXPECT_EQ(DecodeMono(c.block), c.expected);
    }
}

TEST(WaveStreamTest, StereoAdpcmTakesTheHighNibbleForTheLeftChannel) {
    // Left as the first mono case, right as the second.
    const std::vector<uint8_t> block = {
        0, 1,             // predictors
        16, 0, 20, 0,     // steps
        100, 0, 100, 0,   // newest samples
        50, 0, 50, 0,     // samples before
        0x13, 0x2E,       // codes: left 1, right 3; left 2, right −2
    };
    WaveStream stream(Adpcm(2, 16), 8000);
    ASSERT_TRUE(stream.Open());
    ASSERT_TRUE(stream.Append(1, block));
    EXPECT_EQ(Output(stream), (std::vector<int16_t>{50, 50, 100, 100, 116, 210, 148, 286}));
}

TEST(WaveStreamTest, ABlockTheDecoderRefusesIsSilenceOfItsLength) {
    WaveStream stream(Adpcm(1, 8), 8000);
    ASSERT_TRUE(stream.Open());
    ASSERT_TRUE(stream.Append(1, MonoBlock(7, 16, 100, 50, {0x12}))); // no predictor 7
    EXPECT_EQ(Output(stream), std::vector<int16_t>(2 * 4, 0));
    EXPECT_EQ(stream.HeadRemaining(), 4u);
}

// The published tables: the byte with every bit flipped stands for the
// largest magnitude, A-law's 0xD5 and 0x55 for the least.
TEST(WaveStreamTest, ALawAndMuLawBytesDecodeToTheirPublishedValues) {
    ExpectEachDecodes({
        {"mu-law", Companded(WAVE_FORMAT_MULAW, 1), {0x00, 0x80, 0xFF, 0x7F, 0x7E, 0xFE, 0x70},
         BothSides({-32124, 32124, 0, 0, -8, 8, -120})},
        {"A-law", Companded(WAVE_FORMAT_ALAW, 1), {0xD5, 0x55, 0xAA, 0x2A, 0xD4},
         BothSides({8, -8, 32256, -32256, 24})},
        {"mu-law stereo, left first", Companded(WAVE_FORMAT_MULAW, 2), {0xFF, 0x80, 0x00, 0xFF},
         {0, 32124, -32124, 0}},
    });
}

// Expected samples worked out by hand from the published rule: the step is
// the table's at the index; a code of magnitude m (its low three bits) moves
// the sample by (2m + 1) x step / 8, down when bit 8 is set; the index moves
// by -1 for the magnitudes 0 to 3 and by 2, 4, 6, 8 for 4 to 7.
TEST(WaveStreamTest, DecodesImaAdpcmBlocksAsWorkedByHand) {
    // Codes 7, 1, 8, 9 and four 0s, the earlier in the low half of a byte:
    // 100 +13 (step 7) = 113, +6 (16) = 119, -1 (14) = 118, -4 (13) = 114,
    // then +1 each (12, 11, 10, 9).
    const std::vector<uint8_t> codes = {0x17, 0x98, 0x00, 0x00};
    const std::vector<int16_t> mono = {100, 113, 119, 118, 114, 115, 116, 117, 118};
    // The right side starts at -50 and its codes 0 keep it there at step 7.
    std::vector<int16_t> stereo;
    for (int16_t v : mono)
        stereo.insert(stereo.end(), {v, -50});
    ExpectEachDecodes({
        {"mono", Ima(1, 8), Join({ImaHeader(100, 0), codes}), BothSides(mono)},
        // At index 88 (step 32767) a code 7 adds 15 x 32767 / 8 = 61438 and
        // clamps high; code 15 takes as much off, twice, and clamps low. The
        // 0s then add 4095, 3724, 3385, 3077 and 2798 as the index falls.
        {"clamped to 16 bits", Ima(1, 8), Join({ImaHeader(32000, 88), {0xF7, 0x0F, 0, 0}}),
         BothSides({32000, 32767, -28671, -32768, -28673, -24949, -21564, -18487, -15689})},
        // Each channel's header, then a word of eight codes for each in turn.
        {"stereo", Ima(2, 16), Join({ImaHeader(100, 0), ImaHeader(-50, 0), codes, {0, 0, 0, 0}}), stereo},
    });
}

TEST(WaveStreamTest, PcmWidthsAndChannelsBecomeStereo16) {
    ExpectEachDecodes({
        {"8-bit mono: 128 is silence", Pcm(1, 8, 11025), {128, 255, 0}, {0, 0, 32512, 32512, -32768, -32768}},
        {"16-bit mono", Pcm(1, 16, 11025), {0x10, 0x00, 0xF0, 0xFF}, {16, 16, -16, -16}},
        {"16-bit stereo", Pcm(2, 16, 11025), {0x01, 0x00, 0x02, 0x00}, {1, 2}},
        {"8-bit stereo", Pcm(2, 8, 11025), {129, 127}, {256, -256}},
    });
}

TEST(WaveStreamTest, AUnitCutBetweenBuffersBelongsToTheBufferItEndsIn) {
    WaveStream stream(Pcm(1, 16, 8000), 8000);
    ASSERT_TRUE(stream.Open());
    ASSERT_TRUE(stream.Append(1, std::vector<uint8_t>{0x05, 0x00, 0x07}));
    ASSERT_TRUE(stream.Append(2, std::vector<uint8_t>{0x00, 0x09, 0x00}));
    EXPECT_EQ(Left(Output(stream)), (std::vector<int16_t>{5}));
    EXPECT_EQ(stream.PopHead(), 1u);
    EXPECT_EQ(Left(Output(stream)), (std::vector<int16_t>{7, 9}));
    EXPECT_EQ(stream.HeadRemaining(), 2u);
}

TEST(WaveStreamTest, ConvertsToTheOutputRateAndKeepsTheDevicesFramesForTheClock) {
    // Two 512-byte blocks of 22050 Hz ADPCM: 2 × 1012 frames, about twice as
    // many at 44100 (the converter holds back a few for its filter).
    WaveStream stream(Adpcm(1, 512, 22050), 44100);
    ASSERT_TRUE(stream.Open());
    std::vector<uint8_t> bytes(1024, 0x11);
    for (size_t block : {0u, 512u}) {
        const std::vector<uint8_t> header = MonoBlock(0, 16, 0, 0, {});
        std::copy(header.begin(), header.end(), bytes.begin() + static_cast<ptrdiff_t>(block));
    }
    ASSERT_TRUE(stream.Append(9, bytes));
    EXPECT_EQ(stream.HeadRemaining(), 2024u);
    EXPECT_NEAR(static_cast<double>(stream.HeadOutputRemaining()), 4048.0, 64.0);
    const std::vector<int16_t> out = Output(stream);
    int16_t peak = 0;
    for (int16_t v : out)
        peak = std::max<int16_t>(peak, v);
    EXPECT_GT(peak, 1000) << "the rising codes are heard";
    EXPECT_EQ(stream.Clear(), std::vector<uintptr_t>{9});
    EXPECT_TRUE(stream.Empty());
}

} // namespace
