// One frame of the demo's 320 by 240 heartbeat movie, decoded and drawn into
// an 8-bit window's port through the movie layer (the movie goes to a key
// frame, which is decoded, mapped to the screen's palette and drawn), beside
// the yardstick: libavcodec decoding the same key frames alone.
#include "bench/MovieBenchSupport.h"
#include "platform/quicktime.h"
#include "tools/titlekit/DemoMovies.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The two key frames the benchmarks alternate between (every twelfth is one).
constexpr int kFirstKey = 0;
constexpr int kSecondKey = 12;

const std::string& HeartbeatFile() {
    static const std::string file = titlekit::DemoMovieFiles()[std::string(titlekit::DemoMovies::Heartbeat) + ".mov"];
    return file;
}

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
    DemuxedVideo video(HeartbeatFile());
    if (video.packets.size() <= static_cast<size_t>(kSecondKey)) {
        state.SkipWithError("the demo's movie has too few frames");
        return;
    }
    const size_t keys[2] = {kFirstKey, kSecondKey};
    int which = 0;
    for (auto _ : state) {
        video.Decode(keys[which]);
        benchmark::DoNotOptimize(video.frame->data[0]);
        which ^= 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LibavcodecDecodeFrame);

} // namespace
