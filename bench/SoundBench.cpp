// The sound path's work per second of sound: decoding MS ADPCM as it is
// written, and mixing three devices to the output rate as the audio thread does.
#include "platform/winmm/WaveMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using platform::wave::WaveFormat;
using platform::wave::WaveMixer;
using platform::wave::WaveStream;

WaveFormat Adpcm() {
    WaveFormat f;
    f.tag = WAVE_FORMAT_ADPCM;
    f.channels = 1;
    f.rate = 22050;
    f.bits = 4;
    f.unitBytes = 512;
    f.unitFrames = 1012;
    f.coefficients = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    return f;
}

WaveFormat Pcm(int channels, uint32_t rate, int bits) {
    WaveFormat f;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    f.unitBytes = static_cast<uint32_t>(channels * bits / 8);
    return f;
}

// A second of blocks whose codes swing the signal up and down.
std::vector<uint8_t> AdpcmSecond() {
    std::vector<uint8_t> bytes(22 * 512);
    for (size_t block = 0; block < 22; ++block) {
        uint8_t* b = bytes.data() + block * 512;
        b[0] = static_cast<uint8_t>(block % 7);
        b[1] = 64; // step
        for (size_t i = 7; i < 512; ++i)
            b[i] = static_cast<uint8_t>((i * 37) ^ (i >> 3));
    }
    return bytes;
}

void BM_DecodeAdpcmSecond(benchmark::State& state) {
    const std::vector<uint8_t> bytes = AdpcmSecond();
    for (auto _ : state) {
        WaveStream stream(Adpcm());
        benchmark::DoNotOptimize(stream.Append(1, bytes));
        benchmark::DoNotOptimize(stream.HeadRemaining());
    }
}
BENCHMARK(BM_DecodeAdpcmSecond);

void BM_MixThreeDevicesSecond(benchmark::State& state) {
    const std::vector<uint8_t> adpcm = AdpcmSecond();
    const std::vector<uint8_t> stereo(88200, 0x35);
    const std::vector<uint8_t> mono8(11025, 0x90);
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        WaveMixer mixer;
        mixer.SetClocked(false);
        mixer.Add(1, Adpcm());
        mixer.Add(2, Pcm(2, 22050, 16));
        mixer.Add(3, Pcm(1, 11025, 8));
        mixer.Write(1, 1, adpcm, 0);
        mixer.Write(2, 2, stereo, 0);
        mixer.Write(3, 3, mono8, 0);
        state.ResumeTiming();
        for (size_t done = 0; done < 44100; done += 1024)
            mixer.Render(out.data(), 1024, 44100);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixThreeDevicesSecond);

} // namespace
