/*
 * Builds a QuickTime movie in memory from raw 24-bit pictures and mono 16-bit sound with FFmpeg's
 * mov muxer. WriteMovie checks the spec, then fills a Writer with the muxer, an io context writing
 * into MemoryWriter, the picture encoder chosen by spec.video and, when sound is wanted, a mono
 * sound encoder. It writes the header, encodes all the sound, then every picture, drains both
 * encoders and writes the trailer. Writer::Encode carries each encoder's packets to the muxer,
 * which interleaves the two streams; any failure returns an empty vector with a message in error.
 */
#include "platform/movie/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <map>

namespace platform::movie {
namespace {

// Every time in the file counts 1/600 seconds; the frame rate must divide it, so 15 fps gives 40
// units per picture and 7 fps is refused.
constexpr int kTimeScale = 600;

// The file grows in memory; the muxer goes back to patch sizes.
struct MemoryWriter {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

// Writes at the current position, growing the vector when the write runs past its end and
// overwriting in place after a seek back. E.g. 10 bytes with at 4: a 12-byte write leaves 16 bytes
// and at 16.
int WriteBytes(void* opaque, uint8_t* data, int size) {
    auto* w = static_cast<MemoryWriter*>(opaque);
    if (size <= 0)
        return 0;
    if (w->at + static_cast<size_t>(size) > w->bytes.size())
        w->bytes.resize(w->at + static_cast<size_t>(size));
    std::memcpy(w->bytes.data() + w->at, data, static_cast<size_t>(size));
    w->at += static_cast<size_t>(size);
    return size;
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
    auto* w = static_cast<MemoryWriter*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return static_cast<int64_t>(w->bytes.size());
    const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(w->at)
                         : whence == SEEK_END ? static_cast<int64_t>(w->bytes.size())
                                              : 0;
    // Seeking past the end is allowed; the next write's resize fills the gap with zero bytes.
    if (base + offset < 0)
        return -1;
    w->at = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(w->at);
}

// Owns every FFmpeg object of one write; the destructor frees them whether WriteMovie finished or
// returned early.
struct Writer {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    MemoryWriter out;

    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (io != nullptr)
            av_freep(&io->buffer);
        avio_context_free(&io);
        // format does not own io, which is freed separately above, its buffer through io->buffer
        // since FFmpeg may replace the one allocated.
        avformat_free_context(format);
    }

    // Sends the frame (null: the end) and writes what comes out; a packet
    // without a duration gets the one given (in the codec's time base).
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* input, int64_t duration = 0) {
        // A null input starts draining, and the loop then ends on AVERROR_EOF once the encoder is
        // empty.
        if (avcodec_send_frame(codec, input) < 0)
            return false;
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder needs more input before another packet.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return false;
            if (packet->duration == 0)
                packet->duration = duration;
            // Rescales into the stream's time base as it stands now, which avformat_write_header
            // may have changed from the one set.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes the packet's data, leaving packet empty for the next receive.
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

// Cinepak, and any value not listed, gives Cinepak.
AVCodecID VideoCodecOf(MovieSpec::Video video) {
    switch (video) {
    case MovieSpec::Video::Animation: return AV_CODEC_ID_QTRLE;
    case MovieSpec::Video::RoadPizza: return AV_CODEC_ID_RPZA;
    case MovieSpec::Video::Graphics: return AV_CODEC_ID_SMC;
    case MovieSpec::Video::Cinepak: break;
    }
    return AV_CODEC_ID_CINEPAK;
}

// The format each encoder is fed: RoadPizza 15-bit colour, Graphics 8-bit indices, the others
// 24-bit colour.
AVPixelFormat PixelFormatOf(MovieSpec::Video video) {
    switch (video) {
    case MovieSpec::Video::RoadPizza: return AV_PIX_FMT_RGB555LE;
    case MovieSpec::Video::Graphics: return AV_PIX_FMT_PAL8;
    default: return AV_PIX_FMT_RGB24;
    }
}

// The palette's entry nearest to each colour, remembered as it goes.
class NearestEntry {
public:
    // Keeps a reference, not a copy: the palette must hold 768 bytes, red, green, blue per entry,
    // and outlive this object.
    explicit NearestEntry(const std::vector<uint8_t>& palette) : m_Palette(palette) {}
    // Searches all 256 entries by squared RGB distance, ties keeping the lower index, and stores
    // each colour's answer. E.g. entry 0 black and entry 1 white: (100,100,100) is 30000 from
    // black and 72075 from white, so 0.
    uint8_t Find(uint8_t r, uint8_t g, uint8_t b) {
        const uint32_t key = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
        if (auto it = m_Known.find(key); it != m_Known.end())
            return it->second;
        int best = 0;
        int bestDistance = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            const int dr = r - m_Palette[3 * i], dg = g - m_Palette[3 * i + 1], db = b - m_Palette[3 * i + 2];
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        m_Known[key] = static_cast<uint8_t>(best);
        return static_cast<uint8_t>(best);
    }

private:
    const std::vector<uint8_t>& m_Palette;
    std::map<uint32_t, uint8_t> m_Known;
};

} // namespace

std::vector<uint8_t> WriteMovie(const MovieSpec& spec, const std::vector<std::vector<uint8_t>>& pictures,
                                const std::vector<int16_t>& sound, std::string& error) {
    av_log_set_level(AV_LOG_QUIET);
    // Bytes of one input picture: 320 × 240 × 3 = 230,400, and every picture must be exactly that.
    const size_t pictureBytes = static_cast<size_t>(spec.width) * static_cast<size_t>(spec.height) * 3;
    if (spec.width <= 0 || spec.height <= 0 || spec.framesPerSecond <= 0 || kTimeScale % spec.framesPerSecond != 0 ||
        pictures.empty()) {
        error = "bad movie size, rate or no pictures";
        return {};
    }
    for (const auto& p : pictures)
        if (p.size() != pictureBytes) {
            error = "a picture of the wrong size";
            return {};
        }
    // Only Graphics needs the palette; NearestEntry reads it only for PAL8, which only Graphics
    // uses.
    if (spec.video == MovieSpec::Video::Graphics && spec.palette.size() != 768) {
        error = "8-bit pictures without their palette";
        return {};
    }
    NearestEntry nearest(spec.palette);
    Writer w;
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (w.frame == nullptr || w.packet == nullptr ||
        avformat_alloc_output_context2(&w.format, nullptr, "mov", nullptr) < 0) {
        error = "no QuickTime writer";
        return {};
    }
    constexpr int kBufferBytes = 32768;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferBytes));
    // Writable (flag 1) and seekable, so the mov muxer can go back to patch sizes.
    w.io = buffer != nullptr ? avio_alloc_context(buffer, kBufferBytes, 1, &w.out, nullptr, &WriteBytes, &SeekBytes)
                             : nullptr;
    if (w.io == nullptr) {
        av_free(buffer);
        error = "out of memory";
        return {};
    }
    w.format->pb = w.io;
    w.format->flags |= AVFMT_FLAG_CUSTOM_IO;

    // Pictures.
    const AVCodec* videoCodec = avcodec_find_encoder(VideoCodecOf(spec.video));
    w.video = videoCodec != nullptr ? avcodec_alloc_context3(videoCodec) : nullptr;
    w.videoStream = avformat_new_stream(w.format, nullptr);
    if (w.video == nullptr || w.videoStream == nullptr) {
        error = "no encoder for the pictures";
        return {};
    }
    const int frameTime = kTimeScale / spec.framesPerSecond;
    w.video->width = spec.width;
    w.video->height = spec.height;
    w.video->pix_fmt = PixelFormatOf(spec.video);
    w.video->time_base = AVRational{1, kTimeScale};
    w.video->framerate = AVRational{spec.framesPerSecond, 1};
    // A keyInterval below 1 becomes 1, every picture a key.
    w.video->gop_size = std::max(1, spec.keyInterval);
    w.video->thread_count = 1;
    // When the container asks for global headers, the encoder puts its codec headers in extradata.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER)
        w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Cinepak searches its strips and code books at length; one strip and
    // no extra passes keep the demo's build quick at a small cost in size.
    AVDictionary* codecOptions = nullptr;
    if (spec.video == MovieSpec::Video::Cinepak) {
        av_dict_set(&codecOptions, "max_strips", "1", 0);
        av_dict_set(&codecOptions, "min_strips", "1", 0);
        av_dict_set(&codecOptions, "max_extra_cb_iterations", "0", 0);
    }
    const int opened = avcodec_open2(w.video, videoCodec, &codecOptions);
    av_dict_free(&codecOptions);
    // The stream copies its parameters from the opened encoder, so the encoder must be opened
    // first.
    if (opened < 0 || avcodec_parameters_from_context(w.videoStream->codecpar, w.video) < 0) {
        error = "the picture encoder refused the movie";
        return {};
    }
    w.videoStream->time_base = AVRational{1, kTimeScale};

    // Sound, mono.
    if (spec.sound != MovieSpec::Sound::None && !sound.empty()) {
        const AVCodecID id =
            spec.sound == MovieSpec::Sound::ImaAdpcm ? AV_CODEC_ID_ADPCM_IMA_QT : AV_CODEC_ID_PCM_S16BE;
        const AVCodec* audioCodec = avcodec_find_encoder(id);
        w.audio = audioCodec != nullptr ? avcodec_alloc_context3(audioCodec) : nullptr;
        w.audioStream = avformat_new_stream(w.format, nullptr);
        if (w.audio == nullptr || w.audioStream == nullptr || spec.soundRate <= 0) {
            error = "no encoder for the sound";
            return {};
        }
        w.audio->sample_rate = spec.soundRate;
        av_channel_layout_default(&w.audio->ch_layout, 1);
        // The encoder's first listed sample format, or S16 when it lists none.
        w.audio->sample_fmt = audioCodec->sample_fmts != nullptr ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        w.audio->time_base = AVRational{1, spec.soundRate};
        if (avcodec_open2(w.audio, audioCodec, nullptr) < 0 ||
            avcodec_parameters_from_context(w.audioStream->codecpar, w.audio) < 0) {
            error = "the sound encoder refused the movie";
            return {};
        }
        w.audioStream->time_base = AVRational{1, spec.soundRate};
    }

    AVDictionary* options = nullptr;
    // The movie and the video track both count 600 units per second, matching kTimeScale.
    av_dict_set(&options, "movie_timescale", "600", 0);
    av_dict_set(&options, "video_track_timescale", "600", 0);
    const int header = avformat_write_header(w.format, &options);
    av_dict_free(&options);
    if (header < 0) {
        error = "the movie's header cannot be written";
        return {};
    }

    // Sound first in time order is not needed: the muxer interleaves.
    if (w.audio != nullptr) {
        // A frame_size of 0 lets the codec take any count, and 1024 samples go into each frame.
        const int perFrame = w.audio->frame_size > 0 ? w.audio->frame_size : 1024;
        for (size_t at = 0; at < sound.size(); at += static_cast<size_t>(perFrame)) {
            const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(perFrame), sound.size() - at));
            av_frame_unref(w.frame);
            w.frame->format = w.audio->sample_fmt;
            w.frame->sample_rate = w.audio->sample_rate;
            av_channel_layout_default(&w.frame->ch_layout, 1);
            // A codec with fixed frames gets its last one padded with silence.
            w.frame->nb_samples = w.audio->frame_size > 0 ? perFrame : n;
            if (av_frame_get_buffer(w.frame, 0) < 0) {
                error = "out of memory";
                return {};
            }
            auto* samples = reinterpret_cast<int16_t*>(w.frame->data[0]);
            // Zeroed first so the padding of a short last frame is silence.
            std::fill_n(samples, w.frame->nb_samples, int16_t{0});
            std::copy_n(sound.data() + at, n, samples);
            // pts counts samples, the sound time base being 1/soundRate.
            w.frame->pts = static_cast<int64_t>(at);
            if (!w.Encode(w.audio, w.audioStream, w.frame)) {
                error = "the sound cannot be encoded";
                return {};
            }
        }
        // The sound encoder is drained before any picture is sent; the muxer holds packets back to
        // interleave them.
        if (!w.Encode(w.audio, w.audioStream, nullptr)) {
            error = "the sound cannot be encoded";
            return {};
        }
    }

    for (size_t i = 0; i < pictures.size(); ++i) {
        av_frame_unref(w.frame);
        w.frame->format = w.video->pix_fmt;
        w.frame->width = spec.width;
        w.frame->height = spec.height;
        if (av_frame_get_buffer(w.frame, 0) < 0) {
            error = "out of memory";
            return {};
        }
        const uint8_t* planes[1] = {pictures[i].data()};
        const int strides[1] = {spec.width * 3};
        // Each pixel becomes its nearest palette entry, and the palette goes into data[1] with
        // full alpha.
        if (w.video->pix_fmt == AV_PIX_FMT_PAL8) {
            auto* colours = reinterpret_cast<uint32_t*>(w.frame->data[1]);
            for (int i = 0; i < 256; ++i)
                colours[i] = 0xFF000000u | uint32_t{spec.palette[3 * i]} << 16 | uint32_t{spec.palette[3 * i + 1]} << 8 |
                             spec.palette[3 * i + 2];
            for (int y = 0; y < spec.height; ++y) {
                const uint8_t* in = planes[0] + static_cast<ptrdiff_t>(y) * strides[0];
                uint8_t* out = w.frame->data[0] + static_cast<ptrdiff_t>(y) * w.frame->linesize[0];
                for (int x = 0; x < spec.width; ++x, in += 3)
                    out[x] = nearest.Find(in[0], in[1], in[2]);
            }
        } else if (w.video->pix_fmt == AV_PIX_FMT_RGB24) {
            // Copied row by row because the frame's linesize may be wider than width × 3.
            for (int y = 0; y < spec.height; ++y)
                std::memcpy(w.frame->data[0] + static_cast<ptrdiff_t>(y) * w.frame->linesize[0],
                            planes[0] + static_cast<ptrdiff_t>(y) * strides[0], static_cast<size_t>(strides[0]));
        } else {
            // RGB555LE comes through the scaler with point sampling; the context is made on the
            // first picture and reused.
            w.scaler = sws_getCachedContext(w.scaler, spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width,
                                            spec.height, w.video->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
            if (w.scaler == nullptr) {
                error = "the pictures cannot be converted";
                return {};
            }
            sws_scale(w.scaler, planes, strides, 0, spec.height, w.frame->data, w.frame->linesize);
        }
        // Picture i starts at i × frameTime: at 15 fps, picture 3 starts at 120.
        w.frame->pts = static_cast<int64_t>(i) * frameTime;
        if (!w.Encode(w.video, w.videoStream, w.frame, frameTime)) {
            error = "the pictures cannot be encoded";
            return {};
        }
    }
    // The trailer seeks back through SeekBytes to patch sizes in bytes already written.
    if (!w.Encode(w.video, w.videoStream, nullptr, frameTime) || av_write_trailer(w.format) < 0) {
        error = "the movie cannot be finished";
        return {};
    }
    // Pushes the bytes left in the io buffer through WriteBytes before the vector is moved out.
    avio_flush(w.io);
    return std::move(w.out.bytes);
}

} // namespace platform::movie
