// The sound path's work per second of sound: decoding and converting MS
// ADPCM as it is written (beside FFmpeg's libraries alone on the same bytes),
// and mixing three devices as the audio thread does.
#include "media/MediaServices.h"
#include "platform/winmm.h"
#include "platform/winmm/WaveMixer.h"

#include "tools/titlekit/Sounds.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::wave::WaveFormat;
using platform::wave::WaveMixer;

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

// A second of 22 kHz MS ADPCM as titlekit's encoder writes it: a chord.
std::vector<uint8_t> AdpcmSecond() {
    const std::string file =
        titlekit::AdpcmWave(titlekit::Tone(22050, 1.0, {220.0, 277.18, 329.63}, 12000), 22050, 512);
    const size_t data = file.find("data");
    return std::vector<uint8_t>(file.begin() + static_cast<ptrdiff_t>(data + 8), file.end());
}


// A second of 22 kHz MS ADPCM decoded and converted to the output's format by
// the wave-out layer: the device opens, takes the second as one buffer, and
// closes again.
void BM_WaveOutAdpcmSecond(benchmark::State& state) {
    const std::vector<uint8_t> bytes = AdpcmSecond();
    const ADPCMWAVEFORMAT format = ProbeWaveFormat();
    for (auto _ : state) {
        HWAVEOUT device = nullptr;
        if (waveOutOpen(&device, WAVE_MAPPER, &format.wfx, 0, 0, 0) != MMSYSERR_NOERROR) {
            state.SkipWithError("the device did not open");
            break;
        }
        WAVEHDR header{};
        header.lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(bytes.data()));
        header.dwBufferLength = static_cast<DWORD>(bytes.size());
        waveOutPrepareHeader(device, &header, sizeof(header));
        benchmark::DoNotOptimize(waveOutWrite(device, &header, sizeof(header)));
        waveOutReset(device);
        waveOutUnprepareHeader(device, &header, sizeof(header));
        waveOutClose(device);
    }
}
BENCHMARK(BM_WaveOutAdpcmSecond);

// The yardstick: libavcodec's MS ADPCM decoder and libswresample alone on the
// same bytes, to the same 44.1 kHz 16-bit stereo, set up and torn down each time.
void BM_FfmpegAdpcmSecond(benchmark::State& state) {
    const std::vector<uint8_t> bytes = AdpcmSecond();
    std::vector<uint8_t> block(512 + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    for (auto _ : state) {
        // The second's frames in memory of their own, as the layer keeps each buffer's.
        std::vector<int16_t> out;
        out.reserve((bytes.size() / 512 * 1012 * 2 + 64) * 2);
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_MS);
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        decoder->sample_rate = 22050;
        av_channel_layout_default(&decoder->ch_layout, 1);
        decoder->block_align = 512;
        avcodec_open2(decoder, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwrContext* converter = nullptr;
        AVChannelLayout stereo{};
        av_channel_layout_default(&stereo, 2);
        swr_alloc_set_opts2(&converter, &stereo, AV_SAMPLE_FMT_S16, 44100, &decoder->ch_layout, decoder->sample_fmt,
                            22050, 0, nullptr);
        swr_init(converter);
        out.clear();
        av_log_set_level(AV_LOG_QUIET);
        for (size_t at = 0; at + 512 <= bytes.size(); at += 512) {
            std::copy_n(bytes.data() + at, 512, block.data());
            packet->data = block.data();
            packet->size = 512;
            avcodec_send_packet(decoder, packet);
            while (avcodec_receive_frame(decoder, frame) >= 0) {
                const int room = swr_get_out_samples(converter, frame->nb_samples);
                const size_t had = out.size();
                out.resize(had + static_cast<size_t>(room) * 2);
                auto* to = reinterpret_cast<uint8_t*>(out.data() + had);
                const int made = swr_convert(converter, &to, room, const_cast<const uint8_t**>(frame->extended_data),
                                             frame->nb_samples);
                out.resize(had + static_cast<size_t>(std::max(made, 0)) * 2);
                av_frame_unref(frame);
            }
        }
        benchmark::DoNotOptimize(out.data());
        swr_free(&converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
    }
}
BENCHMARK(BM_FfmpegAdpcmSecond);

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
            mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixThreeDevicesSecond);

} // namespace
