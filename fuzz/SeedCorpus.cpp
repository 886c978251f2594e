// Writes the fuzz targets' seed corpus, made by our own writers:
//   fuzz_seeds OUTDIR    -> OUTDIR/bmp, OUTDIR/gif, OUTDIR/png, OUTDIR/hitregion, OUTDIR/table, OUTDIR/wave,
//                           OUTDIR/registry
#include "platform/kernel/RegistryStore.h"
#include "tests/support/ImageWriters.h"
#include "tools/titlekit/Sounds.h"
#include "tools/titlekit/TableWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace imagewriters;

Bytes Numbered(int w, int h) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (x + 16 * y) % 200);
    return p;
}

// A picture with runs and noise, as drawings have.
Bytes Drawing(int w, int h) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(((x / 5) ^ (y / 3)) % 7 == 0 ? (x * y) % 251 : 40 + y % 4);
    return p;
}

std::vector<Bytes> Rows(int w, int h, const Bytes& p) {
    std::vector<Bytes> rows;
    for (int y = 0; y < h; ++y)
        rows.emplace_back(p.begin() + y * w, p.begin() + (y + 1) * w);
    return rows;
}

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes Region(uint16_t rows, int16_t cell, int16_t orientation, const std::vector<uint32_t>& words,
             const std::vector<int16_t>& points) {
    Bytes d = {0, 10, 0, 20, 0, 64, 0, 48};
    auto be = [&](uint16_t v) {
        d.push_back(static_cast<uint8_t>(v >> 8));
        d.push_back(static_cast<uint8_t>(v));
    };
    be(rows);
    be(static_cast<uint16_t>(cell));
    be(static_cast<uint16_t>(words.size()));
    be(static_cast<uint16_t>(orientation));
    for (uint32_t w : words)
        Put32(d, w);
    for (int16_t p : points)
        be(static_cast<uint16_t>(p));
    return d;
}

uint32_t Run(uint32_t start, uint32_t length, uint32_t next) { return start << 22 | length << 12 | next; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const char* kind : {"bmp", "gif", "png", "hitregion", "table", "wave", "registry"})
        std::filesystem::create_directories(root / kind);
    bool ok = true;

    const auto wave = [&](const char* name, const std::string& file) {
        return Write(root / "wave" / name, Bytes(file.begin(), file.end()));
    };
    using titlekit::Tone;
    ok &= wave("pcm8-11k.wav", titlekit::PcmWave(Tone(11025, 0.05, {440.0}, 9000), 11025, 8));
    ok &= wave("pcm16-22k.wav", titlekit::PcmWave(Tone(22050, 0.5, {330.0, 550.0}, 9000), 22050, 16));
    ok &= wave("adpcm-11k.wav", titlekit::AdpcmWave(Tone(11025, 0.1, {440.0}, 12000), 11025, 256));
    ok &= wave("adpcm-22k-long.wav", titlekit::AdpcmWave(Tone(22050, 2.5, {220.0, 330.0}, 12000), 22050, 512));

    const Bytes small = Numbered(5, 3);
    const Bytes drawing = Drawing(23, 11);
    ok &= Write(root / "bmp" / "bottom-up.bmp", Bmp8(5, 3, small));
    ok &= Write(root / "bmp" / "top-down.bmp", Bmp8(5, 3, small, BmpOptions{true}));
    ok &= Write(root / "bmp" / "sixteen-colours.bmp", Bmp8(5, 3, small, BmpOptions{false, 16}));
    ok &= Write(root / "bmp" / "rle8.bmp", BmpRle8(23, 11, Rle8Encode(23, 11, drawing)));
    ok &= Write(root / "bmp" / "rle8-deltas.bmp",
                BmpRle8(6, 4, Bytes{3, 7, 0, 0, 0, 2, 2, 1, 0, 3, 4, 5, 6, 0, 2, 9, 0, 0, 0, 2, 1, 0, 1, 8, 0, 1}));

    ok &= Write(root / "gif" / "plain.gif", Gif(16, 9, Numbered(16, 9)));
    ok &= Write(root / "gif" / "drawing.gif", Gif(23, 11, drawing));
    ok &= Write(root / "gif" / "interlaced-local.gif", Gif(7, 5, Numbered(7, 5), GifOptions{8, false, true, true}));
    ok &= Write(root / "gif" / "extensions.gif", Gif(5, 4, Numbered(5, 4), GifOptions{8, true, false, false, true, true}));
    Bytes bits(30);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = i < 17 ? 1 : static_cast<uint8_t>(i % 2);
    ok &= Write(root / "gif" / "one-bit.gif", Gif(5, 6, bits, GifOptions{2}));

    PngOptions palette;
    ok &= Write(root / "png" / "palette.png", Png(7, 5, Rows(7, 5, Numbered(7, 5)), palette));
    PngOptions interlaced;
    interlaced.interlaced = true;
    ok &= Write(root / "png" / "interlaced.png", Png(7, 5, Rows(7, 5, Numbered(7, 5)), interlaced));
    PngOptions rgb;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    rgb.palette = false;
    ok &= Write(root / "png" / "rgb.png", Png(2, 2, {Bytes{1, 2, 3, 200, 100, 50}, Bytes{9, 9, 9, 0, 255, 0}}, rgb));
    PngOptions rgba = rgb;
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    ok &= Write(root / "png" / "rgba.png", Png(1, 2, {Bytes{1, 2, 3, 4}, Bytes{200, 100, 50, 255}}, rgba));
    PngOptions grey16;
    grey16.colorType = PNG_COLOR_TYPE_GRAY;
    grey16.bitDepth = 16;
    grey16.palette = false;
    ok &= Write(root / "png" / "grey16.png", Png(2, 1, {Bytes{1, 2, 3, 4}}, grey16));
    PngOptions four;
    four.bitDepth = 4;
    four.paletteSize = 16;
    ok &= Write(root / "png" / "four-bit.png", Png(4, 1, {Bytes{0x01, 0x23}}, four));

    ok &= Write(root / "hitregion" / "rows.bin",
                Region(2, 2, 1, {Run(2, 3, 2), Run(0, 1, 0), Run(10, 2, 0)}, {17, 20, 30, 21, 8, 19, 12, 22}));
    ok &= Write(root / "hitregion" / "columns.bin", Region(2, 1, 0, {Run(0, 0, 0), Run(1, 4, 0)}, {11, 22, 0, 0}));
    ok &= Write(root / "hitregion" / "empty.bin", Region(0, 2, 1, {}, {1, 1}));
    const auto table = [&](const char* name, const std::string& bytes) {
        ok &= Write(root / "table" / name, Bytes(bytes.begin(), bytes.end()));
    };
    table("offsets.dbf", titlekit::OffsetsTableBytes({{"COVER", 0}, {"HEART", 118}, {"LUNGS", 402}}));
    table("coverage.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}},
                                               {{"COVER", "3"}, {"HEART", "12"}, {"\xcb\xe1\xe9", ""}}));
    table("kinds.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"SHARE", 'N', 7, 3}, {"SEEN", 'L', 1}, {"WHEN", 'D', 8}},
                                            {{"HEART", "-1.500", "T", "20241231"}, {"", "", "?", ""}}));
    table("empty.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}}, {}));

    {
        using namespace platform::registry;
        Store store;
        bool created = false;
        Key& settings = store.Create(Hive::CurrentUser, "Software\\Orvik\\Demo\\Internet", created);
        settings.values.push_back(Value{"Browser", 1, std::string("C:\\Program Files\\browser.exe") + '\0'});
        settings.values.push_back(Value{"Count", 4, std::string("\x0a\0\0\0", 4)});
        settings.values.push_back(Value{"", 3, std::string("\x01\x02\xff", 3)});
        Key& machine = store.Create(Hive::LocalMachine, "Software\\Orvik\\\xc1\xed\xe1\xf4\xef\xec\xdf\xe1]%", created);
        machine.values.push_back(Value{"Path\t\"q\"", 1, std::string("\xc7 \xea\xe1\xf1\xe4\xe9\xdc\n\0", 10)});
        machine.values.push_back(Value{"Empty", 7, ""});
        const std::string text = store.Serialize();
        ok &= Write(root / "registry" / "registry.txt", Bytes(text.begin(), text.end()));
        const std::string empty = Store().Serialize();
        ok &= Write(root / "registry" / "empty.txt", Bytes(empty.begin(), empty.end()));
    }
    return ok ? 0 : 1;
}
