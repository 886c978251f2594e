/*
 * Turns one device's written buffers into 16-bit stereo frames at the output rate, kept per buffer
 * with two read positions: frames of the device's rate for the clock, and output frames for the
 * mixer. Open must succeed before Append; it builds a libavcodec decoder for the compressed tags
 * and a libswresample converter for every format. Append cuts the bytes into whole units and keeps
 * a cut unit in m_Partial for the next buffer. ConvertUnits sends units to the decoder, or
 * straight to Resample for PCM, and Resample appends the converted frames to the buffer. Clear
 * drops the buffers together with what the libraries hold back.
 */
#include "platform/winmm/WaveStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::wave {

// Each FFmpeg free call takes the pointer's address and accepts null, so a Codec left half built
// by a failed Open frees only what was made.
struct WaveStream::Codec {
    const AVCodec* codec = nullptr;
    AVCodecContext* decoder = nullptr; // compressed formats only
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* converter = nullptr;
    int converterFormat = AV_SAMPLE_FMT_NONE; // the sample format it was set up for
    std::vector<uint8_t> block;               // one packet with the decoder's padding behind it
    std::vector<uint8_t> silence;

    ~Codec() {
        swr_free(&converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
    }
};

namespace {

// Sets up the converter from the device's frames to the output's stereo
// frames. Mono goes to both sides at full level, as a stereo device with the
// same samples on each side would sound.
bool SetUpConverter(SwrContext*& converter, int channels, int inFormat, int inRate, int outRate) {
    // The old converter is freed first, so setting up for a new sample format replaces it.
    // swr_alloc_set_opts2 allocates a fresh context when the pointer is null.
    swr_free(&converter);
    AVChannelLayout in{}, out{};
    av_channel_layout_default(&in, channels);
    av_channel_layout_default(&out, 2);
    if (swr_alloc_set_opts2(&converter, &out, AV_SAMPLE_FMT_S16, outRate, &in, static_cast<AVSampleFormat>(inFormat),
                            inRate, 0, nullptr) < 0)
        return false;
    // The matrix gives the single input channel a weight of 1.0 into each of the two output
    // channels. It has to be set before swr_init.
    if (channels == 1) {
        const double both[2] = {1.0, 1.0};
        if (swr_set_matrix(converter, both, 1) < 0)
            return false;
    }
    return swr_init(converter) >= 0;
}

// Takes what the converter still holds of the sound before and lets it go.
void DropHeldBack(WaveStream::Codec& c) {
    if (c.converter == nullptr)
        return;
    // With no input, swr_convert hands out 256 held-back frames at a time until it returns 0 or an
    // error; what it gives is thrown away.
    int16_t scratch[2 * 256];
    auto* out = reinterpret_cast<uint8_t*>(scratch);
    while (swr_convert(c.converter, &out, 256, nullptr, 0) > 0) {
    }
}

// The decoder of a compressed format; none for PCM.
AVCodecID DecoderOf(uint16_t tag) {
    // Any tag not listed gets AV_CODEC_ID_NONE and goes straight to the converter, as U8 when
    // 8-bit and S16 otherwise.
    switch (tag) {
    case WAVE_FORMAT_ADPCM: return AV_CODEC_ID_ADPCM_MS;
    case WAVE_FORMAT_DVI_ADPCM: return AV_CODEC_ID_ADPCM_IMA_WAV;
    case WAVE_FORMAT_ALAW: return AV_CODEC_ID_PCM_ALAW;
    case WAVE_FORMAT_MULAW: return AV_CODEC_ID_PCM_MULAW;
    case WAVE_FORMAT_GSM610: return AV_CODEC_ID_GSM_MS;
    default: return AV_CODEC_ID_NONE;
    }
}

} // namespace

WaveStream::WaveStream(WaveFormat format, int outputRate) : m_Format(std::move(format)), m_OutputRate(outputRate) {}

WaveStream::~WaveStream() = default;

bool WaveStream::Open() {
    // A bad block is the file's fault and is played as silence; the
    // libraries' own complaints about it are not shown.
    av_log_set_level(AV_LOG_QUIET);
    // With nothrow, a failed allocation makes Open return false instead of throwing.
    m_Codec.reset(new (std::nothrow) Codec);
    if (m_Codec == nullptr)
        return false;
    Codec& c = *m_Codec;
    int inFormat = m_Format.bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
    const AVCodecID id = DecoderOf(m_Format.tag);
    if (id != AV_CODEC_ID_NONE) {
        c.codec = avcodec_find_decoder(id);
        if (c.codec == nullptr || (c.decoder = avcodec_alloc_context3(c.codec)) == nullptr)
            return false;
        // The decoder is given the format's fields; block_align tells the block decoders how many
        // bytes one unit has.
        c.decoder->sample_rate = static_cast<int>(m_Format.rate);
        av_channel_layout_default(&c.decoder->ch_layout, m_Format.channels);
        c.decoder->block_align = static_cast<int>(m_Format.unitBytes);
        c.decoder->bits_per_coded_sample = m_Format.bits;
        if (avcodec_open2(c.decoder, c.codec, nullptr) < 0)
            return false;
        c.packet = av_packet_alloc();
        c.frame = av_frame_alloc();
        if (c.packet == nullptr || c.frame == nullptr)
            return false;
        // The decoder's own sample format replaces the PCM guess. Resample sets the converter up
        // again if a frame arrives in a different format.
        inFormat = c.decoder->sample_fmt;
    }
    c.converterFormat = inFormat;
    return SetUpConverter(c.converter, m_Format.channels, inFormat, static_cast<int>(m_Format.rate), m_OutputRate);
}

bool WaveStream::Resample(const uint8_t* const* planes, int frames, int sampleFormat, Buffer& into) {
    Codec& c = *m_Codec;
    if (sampleFormat != c.converterFormat) {
        if (!SetUpConverter(c.converter, m_Format.channels, sampleFormat, static_cast<int>(m_Format.rate),
                            m_OutputRate))
            return false;
        c.converterFormat = sampleFormat;
    }
    if (c.converter == nullptr)
        return false;
    // This is the most frames the converter can give for `frames` of input plus what it holds
    // back. The output grows by two samples per frame of room, for example 900 frames add 1800
    // samples, and is then trimmed to what was made.
    const int room = swr_get_out_samples(c.converter, frames);
    if (room < 0)
        return false;
    const size_t had = into.output.size();
    into.output.resize(had + static_cast<size_t>(room) * 2);
    auto* out = reinterpret_cast<uint8_t*>(into.output.data() + had);
    const int made = swr_convert(c.converter, &out, room, const_cast<const uint8_t**>(planes), frames);
    into.output.resize(had + static_cast<size_t>(std::max(made, 0)) * 2);
    if (made < 0)
        return false;
    // The device-rate count grows by the input frames fed in, not by the frames made, so the
    // clock's view is unaffected by what the converter holds back.
    into.inFrames += static_cast<uint64_t>(frames);
    return true;
}

bool WaveStream::ConvertUnits(const uint8_t* units, size_t count, Buffer& into) {
    if (count == 0)
        return true;
    Codec& c = *m_Codec;
    if (c.decoder == nullptr) {
        const uint8_t* planes[1] = {units};
        return Resample(planes, static_cast<int>(count), c.converterFormat, into);
    }
    // A block goes to the decoder alone, so that one it refuses costs only
    // its own time; frames that decode alone go together.
    const size_t perPacket = m_Format.unitFrames == 1 ? count : 1;
    const size_t packetBytes = perPacket * m_Format.unitBytes;
    const int packetFrames = static_cast<int>(perPacket * m_Format.unitFrames);
    try {
        c.block.resize(packetBytes + AV_INPUT_BUFFER_PADDING_SIZE);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t at = 0; at < count; at += perPacket) {
        std::memcpy(c.block.data(), units + at * m_Format.unitBytes, packetBytes);
        // The padding is zeroed again for each packet because the decoder may read past the
        // packet's end.
        std::memset(c.block.data() + packetBytes, 0, AV_INPUT_BUFFER_PADDING_SIZE);
        c.packet->data = c.block.data();
        c.packet->size = static_cast<int>(packetBytes);
        bool decoded = false;
        if (avcodec_send_packet(c.decoder, c.packet) >= 0) {
            while (avcodec_receive_frame(c.decoder, c.frame) >= 0) {
                const bool ok = Resample(c.frame->extended_data, c.frame->nb_samples, c.frame->format, into);
                decoded = decoded || c.frame->nb_samples > 0;
                av_frame_unref(c.frame);
                if (!ok)
                    return false;
            }
        }
        // This covers a refused packet, and also one that decoded but yielded no samples.
        if (!decoded) {
            // What the decoder refuses keeps its time as silence.
            try {
                c.silence.assign(static_cast<size_t>(packetFrames) * static_cast<size_t>(m_Format.channels) * 2, 0);
            } catch (const std::bad_alloc&) {
                return false;
            }
            // Both plane pointers point at the same zeroed bytes, so a planar two-channel format
            // reads silence on each channel.
            const uint8_t* planes[2] = {c.silence.data(), c.silence.data()};
            if (!Resample(planes, packetFrames, c.converterFormat, into))
                return false;
        }
    }
    return true;
}

bool WaveStream::Append(uintptr_t tag, std::span<const uint8_t> bytes) {
    if (m_Codec == nullptr)
        return false;
    const size_t unitBytes = m_Format.unitBytes;
    // With unitBytes 4, three bytes held and ten new bytes: fromPartial is 1 and completes the cut
    // unit, rest is 9, count is 2 whole units, and 1 byte is kept as the new partial. Empty bytes
    // complete nothing.
    const size_t fromPartial = m_Partial.empty() ? 0 : std::min(bytes.size(), unitBytes - m_Partial.size());
    const bool partialCompletes = !m_Partial.empty() && m_Partial.size() + fromPartial == unitBytes;
    const size_t rest = bytes.size() - fromPartial;
    try {
        Buffer b;
        b.tag = tag;
        // Room for the converted frames at once, so that they are never moved.
        const uint64_t units = (uint64_t{m_Partial.size()} + bytes.size()) / unitBytes + 1;
        b.output.reserve(static_cast<size_t>(
            (units * m_Format.unitFrames * static_cast<uint64_t>(m_OutputRate) / m_Format.rate + 64) * 2));
        // The work is done on a copy, so m_Partial and m_Buffers change only when every step has
        // succeeded.
        std::vector<uint8_t> partial = m_Partial;
        partial.insert(partial.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(fromPartial));
        if (partialCompletes) {
            if (!ConvertUnits(partial.data(), 1, b))
                return false;
            partial.clear();
        }
        const uint8_t* whole = bytes.data() + fromPartial;
        const size_t count = rest / unitBytes;
        if (!ConvertUnits(whole, count, b))
            return false;
        partial.insert(partial.end(), whole + count * unitBytes, bytes.data() + bytes.size());
        // The buffer is queued even when it yields no frames, for instance when it is shorter than
        // a unit, so its tag still finishes.
        m_Buffers.push_back(std::move(b));
        m_Partial = std::move(partial);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

uintptr_t WaveStream::PopHead() {
    // The caller must make sure the stream is not Empty.
    const uintptr_t tag = m_Buffers.front().tag;
    m_Buffers.pop_front();
    return tag;
}

std::vector<uintptr_t> WaveStream::Clear() {
    std::vector<uintptr_t> tags;
    tags.reserve(m_Buffers.size());
    for (const Buffer& b : m_Buffers)
        tags.push_back(b.tag);
    m_Buffers.clear();
    m_Partial.clear();
    // The library objects are flushed only when Open got as far as creating the Codec.
    if (m_Codec != nullptr) {
        // What the converter and the decoder hold back belongs to the dropped sound.
        if (m_Codec->decoder != nullptr)
            avcodec_flush_buffers(m_Codec->decoder);
        DropHeldBack(*m_Codec);
    }
    return tags;
}

uint64_t WaveStream::HeadRemaining() const {
    if (m_Buffers.empty())
        return 0;
    const Buffer& b = m_Buffers.front();
    return b.inFrames - b.inRead;
}

void WaveStream::Skip(uint64_t frames) {
    if (m_Buffers.empty())
        return;
    Buffer& b = m_Buffers.front();
    // The step is clamped so that inRead never passes inFrames.
    b.inRead += std::min(frames, b.inFrames - b.inRead);
}

size_t WaveStream::HeadOutputRemaining() const {
    if (m_Buffers.empty())
        return 0;
    const Buffer& b = m_Buffers.front();
    // output holds two samples per frame, so size() / 2 is the number of frames.
    return b.output.size() / 2 - b.outRead;
}

// The stream must not be Empty. The pointer stays valid while the head's own output is unchanged,
// because each buffer owns its vector, which was reserved in advance.
const int16_t* WaveStream::HeadOutput() const {
    const Buffer& b = m_Buffers.front();
    return b.output.data() + b.outRead * 2;
}

void WaveStream::TakeOutput(size_t frames) {
    if (m_Buffers.empty())
        return;
    Buffer& b = m_Buffers.front();
    // The step is clamped so that outRead never passes the buffer's frame count.
    b.outRead += std::min(frames, b.output.size() / 2 - b.outRead);
}

} // namespace platform::wave
