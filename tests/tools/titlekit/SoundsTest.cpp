// titlekit's sound files in every format it writes, decoded by the wave-out
// layer at their own rate: each comes back as the tone that went in, as
// closely as its format keeps a sound.
#include "tools/titlekit/Sounds.h"

#include "platform/winmm/WaveFormat.h"
#include "platform/winmm/WaveStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::wave::ParseWaveFormat;
using platform::wave::WaveFormat;
using platform::wave::WaveStream;

struct WaveChunks {
    std::vector<uint8_t> format;
    std::vector<uint8_t> data;
    bool hasFact = false;
    uint32_t factSamples = 0;
};

// The chunks of a RIFF WAVE file as titlekit writes it.
WaveChunks Chunks(const std::string& file) {
    WaveChunks c;
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = 0;
        std::memcpy(&size, file.data() + at + 4, 4);
        const auto* body = reinterpret_cast<const uint8_t*>(file.data() + at + 8);
        const std::string id = file.substr(at, 4);
        if (id == "fmt ")
            c.format.assign(body, body + size);
        else if (id == "data")
            c.data.assign(body, body + size);
        else if (id == "fact" && size >= 4) {
            c.hasFact = true;
            std::memcpy(&c.factSamples, body, 4);
        }
        at += 8 + size + (size & 1);
    }
    // A PCM record stops before its cbSize, which reads as 0.
    if (c.format.size() < sizeof(WAVEFORMATEX))
        c.format.resize(sizeof(WAVEFORMATEX), 0);
    return c;
}

// The left side of what the stream made of the data, at the sound's own rate.
std::vector<int16_t> Decode(const WaveFormat& format, const std::vector<uint8_t>& data) {
    WaveStream stream(format, static_cast<int>(format.rate));
    EXPECT_TRUE(stream.Open());
    EXPECT_TRUE(stream.Append(1, data));
    std::vector<int16_t> left;
    if (stream.Empty())
        return left;
    const int16_t* out = stream.HeadOutput();
    for (size_t i = 0; i < stream.HeadOutputRemaining(); ++i)
        left.push_back(out[2 * i]);
    return left;
}

// The tone's power over the error's, in decibels, over the tone's samples.
double SignalToError(const std::vector<int16_t>& tone, const std::vector<int16_t>& decoded) {
    double signal = 0, error = 0;
    for (size_t i = 0; i < tone.size() && i < decoded.size(); ++i) {
        signal += static_cast<double>(tone[i]) * tone[i];
        const double miss = static_cast<double>(decoded[i]) - tone[i];
        error += miss * miss;
    }
    return 10 * std::log10(signal / std::max(error, 1.0));
}

TEST(SoundsTest, EveryFormatDecodesBackToItsTone) {
    const std::vector<int16_t> tone = titlekit::Tone(8000, 0.25, {440.0}, 12000);
    const struct {
        const char* why;
        std::string file;
        uint16_t tag;
        double leastDb;
    } cases[] = {
        {"8-bit PCM", titlekit::PcmWave(tone, 8000, 8), WAVE_FORMAT_PCM, 30},
        {"16-bit PCM", titlekit::PcmWave(tone, 8000, 16), WAVE_FORMAT_PCM, 90},
        {"MS ADPCM", titlekit::AdpcmWave(tone, 8000, 256), WAVE_FORMAT_ADPCM, 30},
        {"IMA ADPCM", titlekit::ImaAdpcmWave(tone, 8000, 256), WAVE_FORMAT_DVI_ADPCM, 25},
        {"A-law", titlekit::ALawWave(tone, 8000), WAVE_FORMAT_ALAW, 30},
        {"mu-law", titlekit::MuLawWave(tone, 8000), WAVE_FORMAT_MULAW, 30},
        // The plain encoder keeps the tone well above its error, no more.
        {"GSM 6.10", titlekit::GsmWave(tone, 8000), WAVE_FORMAT_GSM610, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const WaveChunks chunks = Chunks(c.file);
        const std::optional<WaveFormat> format =
            ParseWaveFormat(*reinterpret_cast<const WAVEFORMATEX*>(chunks.format.data()));
        ASSERT_TRUE(format.has_value()) << "the device plays it";
        EXPECT_EQ(format->tag, c.tag);
        EXPECT_EQ(format->rate, 8000u);
        EXPECT_EQ(chunks.hasFact, c.tag != WAVE_FORMAT_PCM) << "a compressed sound counts its samples";
        if (chunks.hasFact) {
            EXPECT_EQ(chunks.factSamples, tone.size());
        }
        const std::vector<int16_t> decoded = Decode(*format, chunks.data);
        EXPECT_GE(decoded.size(), tone.size()) << "the last block is filled out";
        EXPECT_LT(decoded.size(), tone.size() + format->unitFrames);
        EXPECT_GE(SignalToError(tone, decoded), c.leastDb);
    }
}

} // namespace
