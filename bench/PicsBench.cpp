// PICS frames of the full screen, 640 by 480, next to a memcpy of the
// decoded bytes: decoding the runs of a picture (flat areas and detailed
// ones, as titlekit codes the demo's drawings), drawing the runs of an
// overlay frame over what lies under it (its transparent pixels keep it),
// and the player's whole step for an overlay frame (what lies under it
// copied from the canvas into its picture, the runs, and the picture copied
// to the canvas).
#include "bench/BenchEngine.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "media/VZCPicsFrame.h"
#include "tools/titlekit/Animations.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/Picture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kBytes = size_t{kWidth} * kHeight;
constexpr uint8_t kClear = 255;

// The four topics' drawings side by side over a background (transparent for
// an overlay frame), and a band of shading whose pixels all differ.
titlekit::Picture Frame(uint8_t background) {
    titlekit::Picture p(kWidth, kHeight, background);
    for (int topic = 0; topic < 4; ++topic)
        titlekit::DrawTopicDrawing(topic, p, 10 + (topic % 2) * 320, 10 + (topic / 2) * 200, 300, 190);
    for (int y = 410; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            p.Set(x, y, static_cast<uint8_t>(10 + (x * 3 + y * 5 + (x * y) % 7) % 200));
    return p;
}

std::string Runs(const titlekit::Picture& p) { return titlekit::PicsRuns(p.Pixels(), p.Width(), p.Height()); }

void SetBytes(benchmark::State& state) { state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes); }

void BM_PicsFrameMemcpy(benchmark::State& state) {
    const titlekit::Picture p = Frame(40);
    std::vector<uint8_t> dst(kBytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), p.Pixels().data(), kBytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_PicsFrameMemcpy);

void BM_PicsDecodeFrame(benchmark::State& state) {
    const std::string runs = Runs(Frame(40));
    PicsFrameLayout layout;
    std::vector<uint8_t> pixels(kBytes);
    if (!PicsLayoutOf(kWidth, kHeight, layout))
        state.SkipWithError("no layout");
    const auto* stored = reinterpret_cast<const uint8_t*>(runs.data());
    for (auto _ : state) {
        if (!DecodePicsRuns(stored, runs.size(), pixels.data(), kBytes, layout, -1)) {
            state.SkipWithError("the frame did not decode");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.counters["stored_bytes"] = static_cast<double>(runs.size());
    SetBytes(state);
}
BENCHMARK(BM_PicsDecodeFrame);

void BM_PicsOverlayFrame(benchmark::State& state) {
    const std::string runs = Runs(Frame(kClear));
    PicsFrameLayout layout;
    std::vector<uint8_t> pixels(kBytes, 40);
    if (!PicsLayoutOf(kWidth, kHeight, layout))
        state.SkipWithError("no layout");
    const auto* stored = reinterpret_cast<const uint8_t*>(runs.data());
    for (auto _ : state) {
        if (!DecodePicsRuns(stored, runs.size(), pixels.data(), kBytes, layout, kClear)) {
            state.SkipWithError("the frame did not decode");
            break;
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_PicsOverlayFrame);

void BM_PicsOverlayPlayerStep(benchmark::State& state) {
    BenchEngine engine;
    const std::string runs = Runs(Frame(kClear));
    std::unique_ptr<VZCOffscreenCanvas> canvas(VZCOffscreenCanvas::Create(kWidth, -kHeight, 0));
    std::memset(canvas->GetImage().GetBits(), 40, kBytes);
    VZCPicsFrame frame;
    frame.m_Palette = GetTitlePalette();
    const auto* stored = reinterpret_cast<const uint8_t*>(runs.data());
    for (auto _ : state) {
        frame.Place(0, 0, kWidth, kHeight, 0, 0);
        frame.m_DecodedSize = static_cast<uint32_t>(kBytes);
        if (frame.Decode(stored, runs.size(), canvas.get(), nullptr, nullptr, 1, kClear) != 0 ||
            !frame.DrawPending(canvas.get())) {
            state.SkipWithError("the frame was not drawn");
            break;
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_PicsOverlayPlayerStep);

} // namespace
