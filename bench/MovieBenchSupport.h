// What the movie benchmarks share: an 8-bit window with the title's palette
// realised, as the demo shows its movies, and the yardstick's side: a
// movie's video samples demuxed by libavformat with libavcodec's decoder
// for them, opened once.
#pragma once

#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "tools/titlekit/Picture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The platform with the title's palette realised, as the demo shows it.
struct MovieScreen {
    MovieScreen() {
        platform::ResetForTesting();
        std::vector<uint8_t> storage(4 + 4 * 256, 0);
        auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
        log->palVersion = 0x300;
        log->palNumEntries = 256;
        const auto& palette = titlekit::TitlePalette();
        // As the title's palette resource: the fixed colours at both ends as
        // they are, the rest not to be collapsed.
        for (int i = 0; i < 256; ++i)
            log->palPalEntry[i] = PALETTEENTRY{palette[static_cast<size_t>(i)].red,
                                               palette[static_cast<size_t>(i)].green,
                                               palette[static_cast<size_t>(i)].blue,
                                               static_cast<BYTE>(i >= 10 && i < 246 ? PC_NOCOLLAPSE : 0)};
        SetCurrentPalette(CreatePalette(log), 1);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "MovieBench";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "MovieBench", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        HDC dc = GetDC(window);
        SelectPalette(dc, GetTitlePalette(), FALSE);
        RealizePalette(dc);
        ReleaseDC(window, dc);
    }
    ~MovieScreen() {
        DestroyWindow(window);
        DeleteObject(GetTitlePalette());
        SetCurrentPalette(nullptr, 1);
    }
    MovieScreen(const MovieScreen&) = delete;
    MovieScreen& operator=(const MovieScreen&) = delete;
    HWND window = nullptr;
};

// The compressed pictures of a movie file's first video track, in order,
// and a decoder for them (one thread).
class DemuxedVideo {
public:
    explicit DemuxedVideo(const std::string& file) : m_Reader{&file} {
        auto* buffer = static_cast<uint8_t*>(av_malloc(32768));
        m_Io = avio_alloc_context(buffer, 32768, 0, &m_Reader, &Read, nullptr, &Seek);
        m_Format = avformat_alloc_context();
        m_Format->pb = m_Io;
        if (avformat_open_input(&m_Format, nullptr, av_find_input_format("mov"), nullptr) < 0)
            return;
        const int stream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0)
            return;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(m_Format, packet) >= 0) {
            if (packet->stream_index == stream)
                packets.push_back(av_packet_clone(packet));
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        const AVCodec* codec = avcodec_find_decoder(m_Format->streams[stream]->codecpar->codec_id);
        decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, m_Format->streams[stream]->codecpar);
        decoder->thread_count = 1;
        avcodec_open2(decoder, codec, nullptr);
        frame = av_frame_alloc();
    }
    ~DemuxedVideo() {
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        for (AVPacket*& p : packets)
            av_packet_free(&p);
        avformat_close_input(&m_Format);
        if (m_Io != nullptr)
            av_freep(&m_Io->buffer);
        avio_context_free(&m_Io);
    }
    DemuxedVideo(const DemuxedVideo&) = delete;
    DemuxedVideo& operator=(const DemuxedVideo&) = delete;

    // Decodes the sample; the picture is left in frame.
    void Decode(size_t sample) {
        avcodec_send_packet(decoder, packets[sample]);
        while (avcodec_receive_frame(decoder, frame) >= 0) {
        }
    }

    std::vector<AVPacket*> packets;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;

private:
    struct Reader {
        const std::string* bytes;
        size_t at = 0;
    };
    static int Read(void* opaque, uint8_t* out, int wanted) {
        auto* r = static_cast<Reader*>(opaque);
        const size_t n = std::min<size_t>(static_cast<size_t>(wanted), r->bytes->size() - r->at);
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
        return static_cast<int>(n);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* r = static_cast<Reader*>(opaque);
        if (whence == AVSEEK_SIZE)
            return static_cast<int64_t>(r->bytes->size());
        const int64_t base = whence == SEEK_CUR   ? static_cast<int64_t>(r->at)
                             : whence == SEEK_END ? static_cast<int64_t>(r->bytes->size())
                                                  : 0;
        r->at = static_cast<size_t>(base + offset);
        return static_cast<int64_t>(r->at);
    }

    Reader m_Reader;
    AVIOContext* m_Io = nullptr;
    AVFormatContext* m_Format = nullptr;
};
