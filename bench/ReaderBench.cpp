// Decoding a full-screen 640 by 480 picture: a GIF through our decoder and,
// in the same run, the same file through giflib (in the benchmark only, so the
// ratio is on record); a paletted PNG file through the PNG loader and through
// bare libpng; and an RLE8 bitmap through the bitmap reader.
#include "bench/BenchEngine.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCByteSource.h"
#include "graphics/VZCDCPool.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "graphics/readers/VZCGifDecoder.h"
#include "graphics/readers/VZCPngLoader.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "tests/support/BufferByteSource.h"
#include "tests/support/ImageWriters.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// An illustration-like picture: flat areas, outlines, shading and a band of
// noise, which is what the title's pictures hold.
imagewriters::Bytes Illustration() {
    imagewriters::Bytes p(static_cast<size_t>(kWidth) * kHeight);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int dx = x - 320, dy = y - 240;
            const int r2 = dx * dx + 2 * dy * dy;
            uint8_t v = static_cast<uint8_t>(10 + (y / 32) % 8); // background bands
            if (r2 < 180 * 180)
                v = static_cast<uint8_t>(40 + (r2 / 2000) % 24); // a shaded body
            if (std::abs(r2 - 180 * 180) < 900)
                v = 1; // its outline
            if (y > 400) {
                seed = seed * 1103515245u + 12345u;
                v = static_cast<uint8_t>(100 + (seed >> 16) % 32); // texture
            }
            p[static_cast<size_t>(y) * kWidth + x] = v;
        }
    return p;
}

const imagewriters::Bytes& GifFile() {
    static const imagewriters::Bytes file = imagewriters::Gif(kWidth, kHeight, Illustration());
    return file;
}

void BM_GifDecode(benchmark::State& state) {
    BenchEngine engine;
    const imagewriters::Bytes& file = GifFile();
    for (auto _ : state) {
        int16_t status = 0;
        const VZCImage image = GifReadImage(new BufferByteSource(file.data(), file.size()), &status);
        if (IsEmptyHandle(image) || status != kGifOk) {
            state.SkipWithError("the GIF did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
        DeleteObject(image.GetHandle());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_GifDecode)->Unit(benchmark::kMicrosecond);

struct GiflibInput {
    const imagewriters::Bytes* bytes;
    size_t at;
};

int GiflibRead(GifFileType* gif, GifByteType* out, int n) {
    auto* in = static_cast<GiflibInput*>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(n), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, count);
    in->at += count;
    return static_cast<int>(count);
}

// giflib's decoder, row by row into a buffer of the picture's size: the same
// work as ours but the DIB section.
void BM_GifDecodeGiflib(benchmark::State& state) {
    const imagewriters::Bytes& file = GifFile();
    std::vector<GifByteType> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        GiflibInput input{&file, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&input, GiflibRead, &error);
        bool ok = gif != nullptr;
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        while (ok && DGifGetRecordType(gif, &record) == GIF_OK && record != IMAGE_DESC_RECORD_TYPE &&
               record != TERMINATE_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            ok = DGifGetExtension(gif, &code, &extension) == GIF_OK;
            while (ok && extension != nullptr)
                ok = DGifGetExtensionNext(gif, &extension) == GIF_OK;
        }
        ok = ok && record == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(gif) == GIF_OK;
        for (int y = 0; ok && y < kHeight; ++y)
            ok = DGifGetLine(gif, pixels.data() + static_cast<size_t>(y) * kWidth, kWidth) == GIF_OK;
        if (gif != nullptr)
            DGifCloseFile(gif, &error);
        if (!ok) {
            state.SkipWithError("giflib did not decode the GIF");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_GifDecodeGiflib)->Unit(benchmark::kMicrosecond);

// The picture as an 8-bit paletted PNG file in a folder of its own, which
// the platform reaches as drive C.
struct PngFile {
    TempFolder folder;
    std::string hostPath;
    PngFile() {
        const imagewriters::Bytes pixels = Illustration();
        std::vector<imagewriters::Bytes> rows;
        for (int y = 0; y < kHeight; ++y)
            rows.emplace_back(pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth);
        const imagewriters::Bytes bytes = imagewriters::Png(kWidth, kHeight, rows);
        hostPath = folder.Write("picture.png", std::string(bytes.begin(), bytes.end()));
    }
};

// From opening the file to the picture in a new image, as a bitmap object
// loads it.
void BM_PngLoad(benchmark::State& state) {
    BenchEngine engine;
    const PngFile file;
    platform::MapDriveForTesting('C', file.folder.Path(), DRIVE_FIXED);
    for (auto _ : state) {
        VZCImage image;
        const HFILE handle = OpenFileWithRetry("C:\\picture.png", OF_READ, nullptr);
        const int32_t code = LoadPngFile(handle, "C:\\picture.png", image);
        CloseFile(handle);
        if (code != kPngOk) {
            state.SkipWithError("the PNG did not load");
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
        DeleteObject(image.GetHandle());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_PngLoad)->Unit(benchmark::kMicrosecond);

// Nothing with a destructor lives in this frame: libpng's failures jump back here.
bool ReadWithLibpng(png_structp png, png_infop info, FILE* in, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_init_io(png, in);
    png_read_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// libpng alone, from opening the file to the indices in a buffer of the
// picture's size.
void BM_PngLoadLibpng(benchmark::State& state) {
    const PngFile file;
    std::vector<png_byte> pixels(static_cast<size_t>(kWidth) * kHeight);
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * kWidth;
    for (auto _ : state) {
        FILE* in = std::fopen(file.hostPath.c_str(), "rb");
        png_structp png = in != nullptr ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)
                                        : nullptr;
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        const bool ok = info != nullptr && ReadWithLibpng(png, info, in, rows.data());
        png_destroy_read_struct(&png, &info, nullptr);
        if (in != nullptr)
            std::fclose(in);
        if (!ok) {
            state.SkipWithError("libpng did not read the PNG");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_PngLoadLibpng)->Unit(benchmark::kMicrosecond);

void BM_Rle8Decode(benchmark::State& state) {
    BenchEngine engine;
    const imagewriters::Bytes picture = Illustration();
    const imagewriters::Bytes file =
        imagewriters::BmpRle8(kWidth, kHeight, imagewriters::Rle8Encode(kWidth, kHeight, picture));
    HGLOBAL block = GlobalAlloc(GHND, file.size() - 14);
    std::memcpy(GlobalLock(block), file.data() + 14, file.size() - 14);
    GlobalUnlock(block);
    for (auto _ : state) {
        const VZCImage image = DibToImage(block, GetCurrentPalette());
        if (IsEmptyHandle(image)) {
            state.SkipWithError("the RLE8 bitmap did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
        DeleteObject(image.GetHandle());
    }
    GlobalFree(block);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_Rle8Decode)->Unit(benchmark::kMicrosecond);

} // namespace
