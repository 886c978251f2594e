// A full-screen 8-bit copy between two DIB sections, through BitBlt and
// WinGBitBlt, next to a plain memcpy of the same bytes.
#include "platform/win.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// One 640 by 480 screen at 8 bits per pixel; both sections and the memcpy buffers use this size,
// so every benchmark moves the same 307,200 bytes.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// An 8-bit DIB section selected into its own memory DC; the destructor undoes the steps in reverse
// order.
struct Section {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;

    // A negative biHeight makes the rows run top-down. colourShift moves every table entry,
    // wrapping at 256: with a shift of 1, index 255 takes the colours of 0.
    explicit Section(bool topDown, int colourShift = 0) {
        struct {
            BITMAPINFOHEADER header{};
            RGBQUAD colors[256];
        } info;
        info.header.biSize = sizeof info.header;
        info.header.biWidth = kWidth;
        info.header.biHeight = topDown ? -kHeight : kHeight;
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        for (int i = 0; i < 256; ++i) {
            const BYTE v = static_cast<BYTE>(i + colourShift);
            info.colors[i] = RGBQUAD{v, static_cast<BYTE>(255 - v), v, 0};
        }
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint8_t*>(p);
        previous = SelectObject(dc, bitmap);
        // Pixels are i * 7 cut to a byte, so the picture is not uniform; pixel 37 gives 259,
        // stored as 3.
        for (size_t i = 0; i < size_t{kWidth} * kHeight; ++i)
            bits[i] = static_cast<uint8_t>(i * 7);
    }
    ~Section() {
        // The bitmap is put back out of the DC before DeleteObject, since GDI does not delete an
        // object that is still selected.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void SetBytes(benchmark::State& state) {
    // Bytes per iteration are one full frame, so memcpy and the blits report comparable
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> src(size_t{kWidth} * kHeight, 1), dst(size_t{kWidth} * kHeight);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_Memcpy);

void BM_BitBlt(benchmark::State& state) {
    // range(0) sets the destination's row order: 1 matches the top-down source, 0 makes it
    // bottom-up, so the rows must flip.
    Section src(true), dst(state.range(0) != 0);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_BitBlt)->Arg(1)->Arg(0)->ArgName("dstTopDown");

void BM_WinGBitBlt(benchmark::State& state) {
    Section src(true), dst(true);
    for (auto _ : state) {
        WinGBitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_WinGBitBlt);

// Sections whose colour tables differ: every index goes through a translation.
void BM_BitBltTranslated(benchmark::State& state) {
    // The shift of 1 gives the destination a colour table that differs from the source's.
    Section src(true), dst(true, 1);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_BitBltTranslated);

} // namespace
