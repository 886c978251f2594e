// One pan step of the demo's VR eye: the scene's movie goes to the frame of
// the next cell round its row (every frame is a key picture) and draws it
// into an 8-bit window's port, as the VR scene does; beside the yardstick:
// libavcodec decoding that frame's sample alone.
#include "bench/MovieBenchSupport.h"
#include "media/VZCQtMovie.h"
#include "tools/titlekit/DemoVR.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace VR = titlekit::DemoVR;

// The row the steps pan along (the one looking a little down on the eye).
constexpr int kRow = 1;

const std::string& EyeFile() {
    static const std::string file = titlekit::EyeMovieFile();
    return file;
}

void BM_VRPanStep(benchmark::State& state) {
    MovieScreen screen;
    InitializeQTML(0);
    EnterMovies();
    {
        VZCQtMovie movie;
        if (!movie.OpenFromMemory(VR::Movie, EyeFile().data(), EyeFile().size())) {
            state.SkipWithError("the VR movie does not open");
            return;
        }
        movie.SetDisplayRect(VZCRect(20, 20, 20 + VR::Width, 20 + VR::Height));
        movie.Attach(screen.window);
        int column = 0;
        for (auto _ : state) {
            column = column == VR::Columns - 1 ? 0 : column + 1;
            if (!GetMovieActive(movie.GetMovie()))
                SetMovieActive(movie.GetMovie(), 1);
            movie.GoToFrame(column + kRow * VR::Columns);
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    }
    ExitMovies();
    TerminateQTML();
}
BENCHMARK(BM_VRPanStep);

// The yardstick: the same frames' samples decoded by libavcodec alone.
void BM_VRLibavcodecDecodeFrame(benchmark::State& state) {
    DemuxedVideo video(EyeFile());
    if (video.packets.size() != static_cast<size_t>(VR::Columns * VR::Rows)) {
        state.SkipWithError("the VR movie has not a frame for each cell");
        return;
    }
    int column = 0;
    for (auto _ : state) {
        column = column == VR::Columns - 1 ? 0 : column + 1;
        video.Decode(static_cast<size_t>(column + kRow * VR::Columns));
        benchmark::DoNotOptimize(video.frame->data[0]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_VRLibavcodecDecodeFrame);

} // namespace
