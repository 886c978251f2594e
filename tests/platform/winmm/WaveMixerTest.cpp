/*
 * Drives the wave mixer the way the audio thread does. Devices are added with a format and buffers
 * are queued on a device under a tag. Render pulls interleaved stereo 16-bit frames, and Collect
 * hands back the buffers whose last frame has been mixed. The tests cover per-device volume under
 * the output volume, clipping of the sum, rate conversion, and completion order with an empty
 * buffer, the wake callback, and pause and restart.
 */
#include "platform/winmm/WaveMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::wave::Completion;
using platform::wave::WaveFormat;
using platform::wave::WaveMixer;

WaveFormat Mono16(uint32_t rate) {
    WaveFormat f;
    f.tag = WAVE_FORMAT_PCM;
    f.channels = 1;
    f.rate = rate;
    f.bits = 16;
    f.unitBytes = 2;
    f.unitFrames = 1;
    return f;
}

// Little-endian, low byte first: 1000 (0x03E8) becomes 0xE8, 0x03.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> bytes;
    for (int16_t v : values) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return bytes;
}

// The mixer as the audio thread drives it.
class WaveMixerTest : public ::testing::Test {
protected:
    void SetUp() override { m_Mixer.SetClocked(false); }
    // The output is interleaved stereo, so it holds frames × 2 samples, with left at even indices
    // and right at odd ones.
    std::vector<int16_t> Render(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        m_Mixer.Render(out.data(), frames);
        return out;
    }
    WaveMixer m_Mixer;
};

constexpr uint32_t kRate = platform::AudioSource::kRate;

TEST_F(WaveMixerTest, MixesDevicesEachAtItsOwnVolumeUnderTheOutputs) {
    const std::vector<uint8_t> quiet = Samples16(std::vector<int16_t>(100, 1000));
    const std::vector<uint8_t> loud = Samples16(std::vector<int16_t>(100, 30000));
    ASSERT_TRUE(m_Mixer.Add(1, Mono16(kRate)));
    ASSERT_TRUE(m_Mixer.Write(1, 11, quiet, 0));
    std::vector<int16_t> out = Render(10);
    // Mono is on both sides.
    EXPECT_EQ(out[2 * 5], 1000);
    EXPECT_EQ(out[2 * 5 + 1], 1000);

    // The low word is the left side and the high word the right, so 0x8000 of 0xFFFF halves 1000
    // to 500.
    m_Mixer.SetVolume(0x8000FFFF); // the output's right side at half
    out = Render(10);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 500);
    m_Mixer.SetVolume(0xFFFFFFFF);

    ASSERT_TRUE(m_Mixer.Add(2, Mono16(kRate)));
    ASSERT_TRUE(m_Mixer.Write(2, 21, loud, 0));
    ASSERT_TRUE(m_Mixer.SetVolume(2, 0x00008000)); // the loud device: left at half, right silent
    EXPECT_EQ(m_Mixer.Volume(2), 0x00008000u);
    EXPECT_EQ(m_Mixer.Volume(1), 0xFFFFFFFFu) << "the other device keeps its own";
    out = Render(10);
    // Device 2's left is 30000 at half, 15000, added to device 1's 1000, while its silent right
    // leaves 1000.
    EXPECT_EQ(out[2 * 5], 1000 + 15000);
    EXPECT_EQ(out[2 * 5 + 1], 1000);
    ASSERT_TRUE(m_Mixer.SetVolume(2, 0xFFFFFFFF));
    ASSERT_TRUE(m_Mixer.Write(1, 12, loud, 0));
    out = Render(100); // 30000 + 30000 is held at the top
    // Thirty of tag 11's 100 frames were already mixed, so its last 70 end at frame 70. Tag 12 is
    // playing loud at frame 75, while device 2 still has 90 loud frames.
    EXPECT_EQ(out[2 * 75], 32767);
    // Device 3 was never added, so the setter fails and the getter is empty.
    EXPECT_FALSE(m_Mixer.SetVolume(3, 0));
    EXPECT_FALSE(m_Mixer.Volume(3).has_value());
}

TEST_F(WaveMixerTest, ConvertsEachDeviceToTheOutputRate) {
    ASSERT_TRUE(m_Mixer.Add(1, Mono16(kRate / 4)));
    ASSERT_TRUE(m_Mixer.Write(1, 1, Samples16(std::vector<int16_t>(400, 8000)), 0));
    const std::vector<int16_t> out = Render(2000);
    // A steady signal stays steady at four times the rate, and lasts four times as many frames.
    EXPECT_NEAR(out[2 * 800], 8000, 80);
    EXPECT_NEAR(out[2 * 1200 + 1], 8000, 80);
    // 400 frames at a quarter of the rate span 1600 output frames, so frame 1700 is past the end
    // and silent.
    EXPECT_EQ(out[2 * 1700], 0);
    const std::vector<Completion> done = m_Mixer.Collect(0);
    ASSERT_EQ(done.size(), 1u);
}

TEST_F(WaveMixerTest, ABufferIsDoneWhenItsLastFrameIsMixed) {
    int wakes = 0;
    m_Mixer.SetWake([&] { ++wakes; });
    ASSERT_TRUE(m_Mixer.Add(7, Mono16(kRate)));
    ASSERT_TRUE(m_Mixer.Write(7, 1, Samples16(std::vector<int16_t>(10, 5)), 0));
    ASSERT_TRUE(m_Mixer.Write(7, 2, {}, 0));
    ASSERT_TRUE(m_Mixer.Write(7, 3, Samples16(std::vector<int16_t>(10, 5)), 0));
    // Halfway through the first 10-frame buffer nothing is finished, and the wake is not called.
    Render(5);
    EXPECT_TRUE(m_Mixer.Collect(0).empty());
    EXPECT_EQ(wakes, 0);
    // Frames 6 to 15 finish tag 1 and start tag 3, which then has 5 frames left. One wake covers
    // both completions.
    Render(10);
    std::vector<Completion> done = m_Mixer.Collect(0);
    ASSERT_EQ(done.size(), 2u); // the empty buffer goes with the one before it
    EXPECT_EQ(done[0].tag, 1u);
    EXPECT_EQ(done[1].tag, 2u);
    EXPECT_EQ(done[0].device, 7u);
    EXPECT_EQ(wakes, 1);
    // Paused, it is not pulled.
    m_Mixer.Pause(7, 0);
    Render(100);
    EXPECT_TRUE(m_Mixer.Collect(0).empty());
    m_Mixer.Restart(7, 0);
    Render(100);
    done = m_Mixer.Collect(0);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].tag, 3u);
}

} // namespace
