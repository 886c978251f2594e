/*
 * Reads a whole QuickTime file from memory through FFmpeg and turns it into a MovieFile. Open
 * first checks the movie header with ReadMovieHeader, then lets FFmpeg's mov demuxer read the
 * bytes through MemoryReader's callbacks. It keeps every packet of the first video track
 * compressed in the Codec and decodes every packet of the first sound track at once through
 * SoundDecoder. The pictures' start times, in the header's time scale, are sorted into m_Frames,
 * each pointing at its packet. Decode replays packets from the nearest key picture through
 * DecodePacket, which copies or converts each decoded frame into the Codec's own buffer, and Open
 * decodes picture 0 itself so a movie whose first picture fails is refused.
 */
#include "platform/movie/MovieFile.h"

#include "platform/quicktime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace platform::movie {
namespace {

// What a movie may hold: compressed pictures, pictures, decoded sound frames.
constexpr size_t kMaxPictureBytes = size_t{256} << 20;
constexpr size_t kMaxFrames = 1 << 20;
// Counts int16 values across all channels: at 44100 Hz stereo, 33,554,432 values last about 380
// seconds.
constexpr size_t kMaxSoundSamples = size_t{32} << 20;
// Packets of every stream count toward this; past it Open stops reading and keeps what it has
// rather than failing.
constexpr size_t kMaxPackets = 1 << 22;

// The file's bytes as FFmpeg's reader sees them.
struct MemoryReader {
    // The caller's bytes, not copied; in Open the reader is declared before the DemuxerCloser, so
    // it outlives the io context that points at it.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    // Read position; ReadBytes and SeekBytes keep it within 0..size, so size - at never wraps.
    size_t at = 0;
};

// Copies up to wanted bytes from the current position and answers AVERROR_EOF once nothing is
// left. E.g. size 100, at 90, wanted 32 copies 10 and returns 10; the next call returns
// AVERROR_EOF.
int ReadBytes(void* opaque, uint8_t* out, int wanted) {
    auto* r = static_cast<MemoryReader*>(opaque);
    if (wanted <= 0)
        return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(wanted), r->size - r->at);
    if (n == 0)
        return AVERROR_EOF;
    std::memcpy(out, r->bytes + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(opaque);
    // AVSEEK_FORCE is a flag that can ride on any whence, so it is stripped before the comparisons
    // below.
    whence &= ~AVSEEK_FORCE;
    // AVSEEK_SIZE asks for the total length without moving the position.
    if (whence == AVSEEK_SIZE)
        return static_cast<int64_t>(r->size);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(r->at);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(r->size);
    else if (whence != SEEK_SET)
        return -1;
    // Checked before adding so base + offset cannot overflow; a negative offset passes here and is
    // caught by the range test below.
    if (offset > INT64_MAX - base)
        return -1;
    const int64_t to = base + offset;
    // Seeking exactly to size is allowed (the next read gets EOF); past it or before 0 fails with
    // -1 and leaves the position unchanged.
    if (to < 0 || to > static_cast<int64_t>(r->size))
        return -1;
    r->at = static_cast<size_t>(to);
    return to;
}

// Movie time of a stream timestamp.
int64_t ToMovieTime(int64_t ts, AVRational base, int32_t scale) {
    // av_rescale_q rounds to nearest: timestamp 1001 in a 1/30000 time base with scale 600 gives
    // 1001 × 600 / 30000 = 20.02, so 20.
    return av_rescale_q(ts, base, AVRational{1, scale});
}

// Silences FFmpeg's logging for the whole process; the lambda in the static's initialiser runs
// only on the first call.
void Quiet() {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
}

} // namespace

// Owns the FFmpeg objects for the pictures: the video decoder, one reused frame, a scaler kept
// across pictures, and the compressed packets Open moved in, indexed by Frame::packet in read
// order.
struct MovieFile::Codec {
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<AVPacket*> packets;
    // The picture shown, in buffers of our own (the decoder's frames stay
    // its own to decode the next picture into): 24-bit colour rows, or
    // 8-bit rows of 4-byte aligned length with their palette.
    std::vector<uint8_t> pixels;
    // Set together with width, height and stride only when a picture was kept whole.
    bool indexed = false;
    uint32_t palette[256] = {};
    // 0 after a failed picture, which makes Decode answer false until a later picture is kept.
    int width = 0;
    int height = 0;
    // Bytes from one row of pixels to the next, as DecodePacket set it.
    ptrdiff_t stride = 0;

    ~Codec() {
        for (AVPacket*& p : packets)
            av_packet_free(&p);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        avcodec_free_context(&video);
    }
};

namespace {

// Decodes one sound track whole into interleaved 16-bit samples at its own rate.
class SoundDecoder {
public:
    ~SoundDecoder() {
        swr_free(&m_Converter);
        av_frame_free(&m_Frame);
        avcodec_free_context(&m_Decoder);
    }

    // Refuses a track without a decoder, with a rate outside 1..192000 Hz, or with 0 or more than
    // 8 channels; on a false return the objects already made are freed by the destructor.
    bool Open(const AVCodecParameters* params) {
        const AVCodec* codec = avcodec_find_decoder(params->codec_id);
        const int channels = params->ch_layout.nb_channels;
        if (codec == nullptr || params->sample_rate <= 0 || params->sample_rate > 192000 || channels <= 0 ||
            channels > 8)
            return false;
        m_Decoder = avcodec_alloc_context3(codec);
        m_Frame = av_frame_alloc();
        if (m_Decoder == nullptr || m_Frame == nullptr || avcodec_parameters_to_context(m_Decoder, params) < 0)
            return false;
        // One thread, so the decoder has no frame-threading delay and each packet's frames come
        // out in the loop in Add.
        m_Decoder->thread_count = 1;
        if (avcodec_open2(m_Decoder, codec, nullptr) < 0)
            return false;
        m_Rate = params->sample_rate;
        // Two or more channels are mixed down to stereo by the converter; mono stays mono.
        m_Channels = channels >= 2 ? 2 : 1;
        return true;
    }

    // Decodes the packet's samples onto the end; a packet the decoder
    // refuses is left out. False once the sound is too long.
    bool Add(const AVPacket* packet, std::vector<int16_t>& out) {
        // A null packet sends the end of stream, after which the loop drains what the decoder
        // still held.
        if (avcodec_send_packet(m_Decoder, packet) < 0)
            return true;
        // Drains every frame this packet produced; each is unreferenced before the next receive
        // reuses m_Frame.
        while (avcodec_receive_frame(m_Decoder, m_Frame) >= 0) {
            const bool fits = Convert(out);
            av_frame_unref(m_Frame);
            if (!fits)
                return false;
        }
        return true;
    }

    int Rate() const { return m_Rate; }
    int Channels() const { return m_Channels; }

private:
    // Appends m_Frame as interleaved 16-bit samples at the track's declared rate and output
    // channel count; false only when that would pass kMaxSoundSamples, leaving out unchanged.
    bool Convert(std::vector<int16_t>& out) {
        if (m_Frame->nb_samples <= 0)
            return true;
        // The converter is built from the first non-empty frame's layout, sample format and rate,
        // and reused for every later frame.
        if (m_Converter == nullptr) {
            AVChannelLayout in{};
            AVChannelLayout to{};
            // A frame without a usable channel layout falls back to the default layout for the
            // decoder's channel count.
            if (av_channel_layout_copy(&in, &m_Frame->ch_layout) < 0 || in.nb_channels <= 0)
                av_channel_layout_default(&in, m_Decoder->ch_layout.nb_channels);
            av_channel_layout_default(&to, m_Channels);
            const int made = swr_alloc_set_opts2(&m_Converter, &to, AV_SAMPLE_FMT_S16, m_Rate, &in,
                                                 static_cast<AVSampleFormat>(m_Frame->format), m_Frame->sample_rate,
                                                 0, nullptr);
            av_channel_layout_uninit(&in);
            av_channel_layout_uninit(&to);
            // m_Converter is null again after this, so the next frame tries to build one anew.
            if (made < 0 || swr_init(m_Converter) < 0) {
                swr_free(&m_Converter);
                return true; // this sound is left silent
            }
        }
        // swr_get_out_samples gives an upper bound per channel, buffered samples included; out
        // grows by that and shrinks to what swr_convert made. E.g. room 1200 in stereo appends
        // 2400 values; if 1176 per channel are made, out ends 2352 values longer.
        const int room = swr_get_out_samples(m_Converter, m_Frame->nb_samples);
        if (room <= 0)
            return true;
        const size_t before = out.size();
        const size_t add = static_cast<size_t>(room) * static_cast<size_t>(m_Channels);
        if (before + add > kMaxSoundSamples)
            return false;
        out.resize(before + add);
        // Packed S16 output has a single plane, so one pointer to the new end of out is enough.
        auto* place = reinterpret_cast<uint8_t*>(out.data() + before);
        const int made =
            swr_convert(m_Converter, &place, room, const_cast<const uint8_t**>(m_Frame->extended_data), m_Frame->nb_samples);
        out.resize(before + static_cast<size_t>(std::max(made, 0)) * static_cast<size_t>(m_Channels));
        return true;
    }

    AVCodecContext* m_Decoder = nullptr;
    AVFrame* m_Frame = nullptr;
    SwrContext* m_Converter = nullptr;
    int m_Rate = 0;
    int m_Channels = 0;
};

// Closes the demuxer before freeing its io context, which with AVFMT_FLAG_CUSTOM_IO the format
// leaves to its owner; the buffer is freed through io->buffer because FFmpeg may have replaced the
// one allocated in Open.
struct DemuxerCloser {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    ~DemuxerCloser() {
        avformat_close_input(&format);
        if (io != nullptr)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

} // namespace

MovieFile::MovieFile() = default;
MovieFile::~MovieFile() = default;

std::unique_ptr<MovieFile> MovieFile::Open(const uint8_t* bytes, size_t size, int& error) {
    Quiet();
    // error is moved to each stage's code before that stage, so every early return carries the
    // code of where it stopped; null, empty or oversized input keeps noMovieFound.
    error = noMovieFound;
    if (bytes == nullptr || size == 0 || size > kMaxBytes)
        return nullptr;
    // The header is read by the file's own parser before FFmpeg sees the bytes; its time scale is
    // what every picture start is converted to.
    const std::optional<MovieHeader> header = ReadMovieHeader(bytes, size);
    if (!header) {
        error = invalidMovie;
        return nullptr;
    }
    std::unique_ptr<MovieFile> movie(new (std::nothrow) MovieFile);
    // Both allocations use nothrow new, so running out of memory becomes memFullErr rather than an
    // exception.
    if (movie == nullptr || (movie->m_Codec.reset(new (std::nothrow) Codec), movie->m_Codec == nullptr)) {
        error = memFullErr;
        return nullptr;
    }
    movie->m_Header = *header;
    Codec& codec = *movie->m_Codec;

    MemoryReader reader{bytes, size, 0};
    DemuxerCloser demuxer;
    constexpr int kBufferBytes = 32768;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferBytes));
    if (buffer == nullptr)
        return nullptr;
    // Write flag 0 and no write callback: MemoryReader only reads and seeks.
    demuxer.io = avio_alloc_context(buffer, kBufferBytes, 0, &reader, &ReadBytes, nullptr, &SeekBytes);
    if (demuxer.io == nullptr) {
        av_free(buffer);
        return nullptr;
    }
    demuxer.format = avformat_alloc_context();
    if (demuxer.format == nullptr)
        return nullptr;
    demuxer.format->pb = demuxer.io;
    // Marks pb as the caller's, so avformat_open_input uses it instead of opening the null name
    // and closing the demuxer leaves it alone.
    demuxer.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The mov demuxer is forced rather than probed.
    if (avformat_open_input(&demuxer.format, nullptr, av_find_input_format("mov"), nullptr) < 0) {
        demuxer.format = nullptr; // freed by the failed open
        error = invalidMovie;
        return nullptr;
    }
    AVFormatContext* format = demuxer.format;

    int videoStream = -1;
    int soundStream = -1;
    // Every stream gets a Tracks entry in stream order, a video stream flagged as an attached
    // picture counting as Other; only the first video and first sound stream are decoded.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            movie->m_Tracks.push_back(TrackKind::Video);
            if (videoStream < 0)
                videoStream = static_cast<int>(i);
        } else if (type == AVMEDIA_TYPE_AUDIO) {
            movie->m_Tracks.push_back(TrackKind::Sound);
            if (soundStream < 0)
                soundStream = static_cast<int>(i);
        } else {
            movie->m_Tracks.push_back(TrackKind::Other);
        }
    }
    if (videoStream < 0 && soundStream < 0) {
        error = invalidMovie;
        return nullptr;
    }

    AVRational videoBase{1, 1};
    if (videoStream >= 0) {
        const AVCodecParameters* params = format->streams[videoStream]->codecpar;
        videoBase = format->streams[videoStream]->time_base;
        // Sides above kMaxSide or a non-positive time base fail with badImageDescription before
        // any decoder is made.
        if (params->width <= 0 || params->height <= 0 || params->width > kMaxSide || params->height > kMaxSide ||
            videoBase.num <= 0 || videoBase.den <= 0) {
            error = badImageDescription;
            return nullptr;
        }
        const AVCodec* decoder = avcodec_find_decoder(params->codec_id);
        // From here failures are codecErr until the packet loop switches to memFullErr.
        error = codecErr;
        if (decoder == nullptr)
            return nullptr;
        codec.video = avcodec_alloc_context3(decoder);
        codec.frame = av_frame_alloc();
        if (codec.video == nullptr || codec.frame == nullptr ||
            avcodec_parameters_to_context(codec.video, params) < 0)
            return nullptr;
        // One thread, so sending a packet in DecodePacket yields its picture at once instead of
        // after a frame-threading delay.
        codec.video->thread_count = 1;
        if (avcodec_open2(codec.video, decoder, nullptr) < 0)
            return nullptr;
        movie->m_Width = params->width;
        movie->m_Height = params->height;
    }
    SoundDecoder sound;
    if (soundStream >= 0 && !sound.Open(format->streams[soundStream]->codecpar))
        soundStream = -1; // the movie plays without its sound

    // Every packet: pictures kept compressed, sound decoded at once.
    error = memFullErr;
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr)
        return nullptr;
    size_t pictureBytes = 0;
    size_t packets = 0;
    bool soundFits = true;
    int64_t firstStart = INT64_MAX;
    // Each packet of the file passes once in read order and is unreferenced at the end of its
    // iteration, whether kept, decoded or ignored.
    while (av_read_frame(format, packet) >= 0) {
        if (++packets > kMaxPackets) {
            av_packet_unref(packet);
            break;
        }
        if (packet->stream_index == videoStream) {
            pictureBytes += static_cast<size_t>(packet->size);
            // Passing either cap fails the whole Open with memFullErr, unlike kMaxPackets, which
            // only stops reading.
            if (pictureBytes > kMaxPictureBytes || codec.packets.size() >= kMaxFrames) {
                av_packet_free(&packet);
                return nullptr;
            }
            // pts is preferred, dts used without it; with neither the picture takes the previous
            // picture's start (0 for the first), so the stable sort keeps it right after that one.
            // E.g. starts 0, 40, none give 0, 40, 40.
            const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            Frame frame;
            frame.start = ts != AV_NOPTS_VALUE ? ToMovieTime(ts, videoBase, header->timeScale)
                                               : (movie->m_Frames.empty() ? 0 : movie->m_Frames.back().start);
            frame.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            // Taken before the push and stored in the Frame, so the link to the packet survives
            // the sort below that reorders m_Frames.
            frame.packet = codec.packets.size();
            AVPacket* kept = av_packet_alloc();
            if (kept == nullptr) {
                av_packet_free(&packet);
                return nullptr;
            }
            // Moves the data out without copying; packet is left empty for the next read.
            av_packet_move_ref(kept, packet);
            codec.packets.push_back(kept);
            movie->m_Frames.push_back(frame);
            firstStart = std::min(firstStart, frame.start);
        } else if (packet->stream_index == soundStream && soundFits) {
            // Once the sound reaches its cap, later sound packets are skipped and what was decoded
            // stays.
            soundFits = sound.Add(packet, movie->m_Sound);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (soundStream >= 0) {
        // The null packet ends the stream, so the decoder returns the frames it was still holding
        // back.
        sound.Add(nullptr, movie->m_Sound); // what the decoder still holds
        movie->m_SoundRate = sound.Rate();
        movie->m_SoundChannels = sound.Channels();
    }
    // A video track without a single packet fails; a sound-only movie passes with no pictures.
    if (videoStream >= 0 && movie->m_Frames.empty()) {
        error = codecErr;
        return nullptr;
    }

    // Pictures in time order (the period's codecs decode in that order too);
    // without a key picture the first counts as one.
    std::stable_sort(movie->m_Frames.begin(), movie->m_Frames.end(),
                     [](const Frame& a, const Frame& b) { return a.start < b.start; });
    // Decode searches backward for a key picture and stops at index 0, so the first picture must
    // act as one.
    if (!movie->m_Frames.empty())
        movie->m_Frames.front().key = true;
    // The duration covers every picture's start.
    movie->m_Duration = std::min<int64_t>(header->duration, INT32_MAX);
    // E.g. header duration 600 and a last picture starting at 1200 give a duration of 1201; both
    // sides are held to INT32_MAX.
    if (!movie->m_Frames.empty())
        movie->m_Duration = std::max(movie->m_Duration, std::min<int64_t>(movie->m_Frames.back().start + 1, INT32_MAX));
    (void)firstStart;

    // Decoding picture 0 here proves the decoder works and leaves m_Decoded at 0, so a later
    // Decode(1) continues from it without a flush.
    if (movie->HasVideo()) {
        Picture first;
        if (!movie->Decode(0, first)) {
            error = codecErr;
            return nullptr;
        }
    }
    error = noErr;
    return movie;
}

// Out-of-range indices give 0 rather than failing.
int64_t MovieFile::FrameStart(int index) const {
    if (index < 0 || index >= FrameCount())
        return 0;
    return m_Frames[static_cast<size_t>(index)].start;
}

// m_Frames is sorted by start, so upper_bound finds the first picture starting after time. E.g.
// starts 0, 40, 80: time 50 gives 1, time 80 gives 2, time -5 gives 0.
int MovieFile::FrameAt(int64_t time) const {
    if (m_Frames.empty())
        return -1;
    auto after = std::upper_bound(m_Frames.begin(), m_Frames.end(), time,
                                  [](int64_t t, const Frame& f) { return t < f.start; });
    if (after == m_Frames.begin())
        return 0;
    return static_cast<int>(after - m_Frames.begin()) - 1;
}

// Negative starts are clamped to 0. E.g. starts 0, 40, 80 with duration 120: time 50 gives 80,
// time 90 gives 120.
int64_t MovieFile::NextFrameStart(int64_t time) const {
    const int at = FrameAt(time);
    if (at < 0 || at + 1 >= FrameCount())
        return m_Duration;
    return std::max<int64_t>(m_Frames[static_cast<size_t>(at) + 1].start, 0);
}

// A time inside or before the first picture gives 0.
int64_t MovieFile::PreviousFrameStart(int64_t time) const {
    const int at = FrameAt(time);
    if (at <= 0)
        return 0;
    return std::max<int64_t>(m_Frames[static_cast<size_t>(at) - 1].start, 0);
}

// Sends one stored packet and keeps each picture it yields in the Codec's buffers; true when at
// least one was kept. The packet stays in codec.packets, so it can be sent again after a flush.
bool MovieFile::DecodePacket(size_t packet) {
    Codec& c = *m_Codec;
    if (avcodec_send_packet(c.video, c.packets[packet]) < 0)
        return false;
    bool got = false;
    while (avcodec_receive_frame(c.video, c.frame) >= 0) {
        AVFrame* f = c.frame;
        // A frame of impossible size is dropped before the buffer is touched, so the previous
        // picture stays shown.
        if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide) {
            av_frame_unref(f);
            continue;
        }
        const bool indexed = f->format == AV_PIX_FMT_PAL8;
        // 8-bit rows are padded to a multiple of 4 bytes and colour rows are 3 bytes per pixel
        // unpadded: width 10 gives 12 and 30.
        const ptrdiff_t stride = indexed ? (f->width + 3) & ~3 : static_cast<ptrdiff_t>(f->width) * 3;
        bool kept = false;
        try {
            // resize can throw bad_alloc; catching it drops a picture too large for memory instead
            // of ending the program.
            c.pixels.resize(static_cast<size_t>(stride) * static_cast<size_t>(f->height));
            kept = true;
        } catch (const std::bad_alloc&) {
        }
        if (kept && (indexed || f->format == AV_PIX_FMT_RGB24)) {
            // Kept as the decoder made it.
            av_image_copy_plane(c.pixels.data(), static_cast<int>(stride), f->data[0], f->linesize[0],
                                indexed ? f->width : f->width * 3, f->height);
            if (indexed)
                std::memcpy(c.palette, f->data[1], sizeof c.palette);
        } else if (kept) {
            // Converted once per picture.
            c.scaler = sws_getCachedContext(c.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                            f->width, f->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr,
                                            nullptr);
            uint8_t* planes[4] = {c.pixels.data(), nullptr, nullptr, nullptr};
            int strides[4] = {static_cast<int>(stride), 0, 0, 0};
            kept = c.scaler != nullptr && sws_scale(c.scaler, f->data, f->linesize, 0, f->height, planes, strides) > 0;
        }
        if (kept) {
            c.indexed = indexed;
            c.width = f->width;
            c.height = f->height;
            c.stride = stride;
        }
        av_frame_unref(f);
        if (!kept) {
            // The buffer may hold a part of this picture: the one before it is gone too.
            c.width = 0;
            continue;
        }
        got = true;
        // Stays true for the movie's life, even after later pictures fail.
        m_HavePicture = true;
    }
    return got;
}

// Reaches the picture by decoding forward from the last key picture at or before index, or from
// just after the one decoded last when that lies between them. E.g. keys at 0 and 10, m_Decoded
// 12: index 15 decodes 13 to 15, index 8 flushes and decodes 0 to 8, index 12 decodes nothing.
bool MovieFile::Decode(int index, Picture& picture) {
    if (m_Codec == nullptr || m_Codec->video == nullptr || index < 0 || index >= FrameCount())
        return false;
    Codec& c = *m_Codec;
    if (index != m_Decoded) {
        int key = index;
        while (key > 0 && !m_Frames[static_cast<size_t>(key)].key)
            --key;
        int from = key;
        if (m_Decoded >= key && m_Decoded < index)
            from = m_Decoded + 1;
        else
            avcodec_flush_buffers(c.video);
        for (int i = from; i <= index; ++i)
            DecodePacket(m_Frames[static_cast<size_t>(i)].packet);
        // Set even when packets failed, so asking for the same index again decodes nothing.
        m_Decoded = index;
    }
    if (!m_HavePicture)
        return false;
    if (c.width <= 0)
        return false;
    // The pointers lead into the Codec's buffers, so the next Decode may overwrite or move what
    // they show.
    picture = Picture{};
    if (c.indexed) {
        picture.indices = c.pixels.data();
        picture.palette = c.palette;
    } else {
        picture.rgb = c.pixels.data();
    }
    picture.width = c.width;
    picture.height = c.height;
    picture.stride = c.stride;
    return picture.rgb != nullptr || (picture.indices != nullptr && picture.palette != nullptr);
}

} // namespace platform::movie
