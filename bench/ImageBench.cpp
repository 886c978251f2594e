// A full-screen 640 by 480 8-bit picture copied between off-screen canvases,
// plainly and with the transparent colour key, next to a memcpy of the same
// bytes in the same run.
#include "graphics/VZCDCPool.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "bench/BenchEngine.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kBytes = size_t{kWidth} * kHeight;

void FillPicture(uint8_t* bits) {
    const uint8_t key = static_cast<uint8_t>(GetDrawMode());
    for (size_t i = 0; i < kBytes; ++i)
        bits[i] = (i % 16 == 5) ? key : static_cast<uint8_t>(i * 7 % 250);
}

// A canvas over a full-screen top-down picture, the form WinG gives; every
// sixteenth pixel is the key.
std::unique_ptr<VZCOffscreenCanvas> Picture() {
    std::unique_ptr<VZCOffscreenCanvas> canvas(VZCOffscreenCanvas::Create(kWidth, -kHeight, 0));
    FillPicture(static_cast<uint8_t*>(canvas->GetImage().GetBits()));
    return canvas;
}

// A bottom-up picture, as GDI makes them, borrowed by its canvas.
struct BottomUpPicture {
    VZCImage image;
    std::unique_ptr<VZCOffscreenCanvas> canvas;
    BottomUpPicture() {
        std::vector<uint8_t> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
        auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = kWidth;
        info->bmiHeader.biHeight = kHeight;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 8;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        image.Init(CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0), bits, 0);
        DeleteDC(dc);
        FillPicture(static_cast<uint8_t*>(bits));
        canvas = std::make_unique<VZCOffscreenCanvas>(image);
    }
    ~BottomUpPicture() {
        canvas.reset();
        DeleteObject(image.GetHandle());
    }
};

void SetBytes(benchmark::State& state) { state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes); }

void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<uint8_t> src(kBytes, 1), dst(kBytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kBytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_ScreenMemcpy);

// Arg 0: plain; 1: with the colour key. Both images top-down, as WinG makes them.
void BM_CanvasBlit(benchmark::State& state) {
    BenchEngine engine;
    auto source = Picture();
    auto target = Picture();
    const VZCBool transparent = static_cast<VZCBool>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(target->Blit(source.get(), nullptr, nullptr, transparent));
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_CanvasBlit)->Arg(0)->Arg(1)->ArgName("transparent");

// Between images of opposite row order: a row at a time.
void BM_CanvasBlitAcrossRowOrders(benchmark::State& state) {
    BenchEngine engine;
    auto source = Picture();
    BottomUpPicture target;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.canvas->Blit(source.get(), nullptr, nullptr, 0));
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_CanvasBlitAcrossRowOrders);

// Through DrawImageAt, with its temporary canvas.
void BM_DrawImageAt(benchmark::State& state) {
    BenchEngine engine;
    auto source = Picture();
    auto target = Picture();
    const VZCImage image = source->GetImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawImageAt(target.get(), VZCRect(0, 0, kWidth, kHeight), image, VZCPoint(0, 0),
                                             GetTitlePalette(), 0));
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_DrawImageAt);

} // namespace
