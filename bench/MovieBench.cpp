// One frame of the demo's 320 by 240 heartbeat movie, decoded and drawn into
// an 8-bit window's port through the movie layer (the movie goes to a key
// frame, which is decoded, mapped to the screen's palette and drawn), beside
// the yardstick: libavcodec decoding the same key frames alone.
#include "platform/quicktime.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/Picture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The two key frames the benchmarks alternate between (every twelfth is one).
constexpr int kFirstKey = 0;
constexpr int kSecondKey = 12;

const std::string& HeartbeatFile() {
    static const std::string file = titlekit::DemoMovieFiles()[std::string(titlekit::DemoMovies::Heartbeat) + ".mov"];
    return file;
}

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
    HWND window = nullptr;
};

void BM_MovieDecodeAndDrawFrame(benchmark::State& state) {
    MovieScreen screen;
    const std::string& file = HeartbeatFile();
    InitializeQTML(0);
    EnterMovies();
    Movie movie = nullptr;
    if (NewMovieFromMemory(&movie, file.data(), file.size(), newMovieActive) != noErr) {
        state.SkipWithError("the demo's movie does not open");
        return;
    }
    CreatePortAssociation(screen.window, nullptr, 0);
    SetMovieGWorld(movie, GetNativeWindowPort(screen.window), nullptr);
    const QDRect bounds{20, 20, 260, 340};
    MovieController controller = NewMovieController(movie, &bounds, mcTopLeftMovie | mcScaleMovieToFit | mcNotVisible);
    const TimeScale scale = GetMovieTimeScale(movie);
    TimeRecord times[2] = {{kFirstKey * titlekit::DemoMovies::FrameTime, scale, nullptr},
                           {kSecondKey * titlekit::DemoMovies::FrameTime, scale, nullptr}};
    int which = 0;
    for (auto _ : state) {
        MCDoAction(controller, mcActionGoToTime, &times[which]);
        MoviesTask(movie, 0);
        which ^= 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    DisposeMovieController(controller);
    DisposeMovie(movie);
    ExitMovies();
    TerminateQTML();
}
BENCHMARK(BM_MovieDecodeAndDrawFrame);

// The yardstick: the same key frames' samples decoded by libavcodec alone.
void BM_LibavcodecDecodeFrame(benchmark::State& state) {
    const std::string& file = HeartbeatFile();
    struct Reader {
        const std::string* bytes;
        size_t at = 0;
    } reader{&file};
    auto read = [](void* opaque, uint8_t* out, int wanted) -> int {
        auto* r = static_cast<Reader*>(opaque);
        const size_t n = std::min<size_t>(static_cast<size_t>(wanted), r->bytes->size() - r->at);
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
        return static_cast<int>(n);
    };
    auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
        auto* r = static_cast<Reader*>(opaque);
        if (whence == AVSEEK_SIZE)
            return static_cast<int64_t>(r->bytes->size());
        const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(r->at)
                             : whence == SEEK_END ? static_cast<int64_t>(r->bytes->size())
                                                  : 0;
        r->at = static_cast<size_t>(base + offset);
        return static_cast<int64_t>(r->at);
    };
    auto* buffer = static_cast<uint8_t*>(av_malloc(32768));
    AVIOContext* io = avio_alloc_context(buffer, 32768, 0, &reader, read, nullptr, seek);
    AVFormatContext* format = avformat_alloc_context();
    format->pb = io;
    avformat_open_input(&format, nullptr, av_find_input_format("mov"), nullptr);
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    std::vector<AVPacket*> packets;
    AVPacket* packet = av_packet_alloc();
    while (stream >= 0 && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream)
            packets.push_back(av_packet_clone(packet));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (packets.size() <= static_cast<size_t>(kSecondKey)) {
        state.SkipWithError("the demo's movie has too few frames");
        return;
    }
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar);
    decoder->thread_count = 1;
    avcodec_open2(decoder, codec, nullptr);
    AVFrame* frame = av_frame_alloc();
    const AVPacket* keys[2] = {packets[kFirstKey], packets[kSecondKey]};
    int which = 0;
    for (auto _ : state) {
        avcodec_send_packet(decoder, keys[which]);
        while (avcodec_receive_frame(decoder, frame) >= 0)
            benchmark::DoNotOptimize(frame->data[0]);
        which ^= 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    for (AVPacket*& p : packets)
        av_packet_free(&p);
    avformat_close_input(&format);
    av_freep(&io->buffer);
    avio_context_free(&io);
}
BENCHMARK(BM_LibavcodecDecodeFrame);

} // namespace
