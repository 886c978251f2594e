// Laying out and drawing a full 640 x 480 page of Greek text with the
// platform's text engine.
#include "platform/text/Cp1253.h"
#include "platform/text/FontEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using platform::text::Anchor;
using platform::text::Font;
using platform::text::FontRequest;
using platform::text::PixelBox;
using platform::text::Surface;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Built once per process and converted to the single-byte code page, so each char is one byte that
// Advance and Draw take as a glyph index.
const std::string& Paragraph() {
    static const std::string text = platform::Utf8ToCp1253(
        "Ο σκελετός του ανθρώπου αποτελείται από 206 οστά, που συνδέονται μεταξύ τους με αρθρώσεις. "
        "Τα οστά στηρίζουν το σώμα, προστατεύουν τα εσωτερικά όργανα και, μαζί με τους μυς, επιτρέπουν "
        "την κίνηση. Ο μυελός των οστών παράγει τα κύτταρα του αίματος, ενώ στα οστά αποθηκεύονται "
        "το ασβέστιο και ο φώσφορος. Η καρδιά, ένας μυς στο μέγεθος μιας γροθιάς, αντλεί το αίμα σε "
        "όλους τους ιστούς του σώματος μέσα από τις αρτηρίες και το δέχεται πίσω από τις φλέβες. ");
    return text;
}

FontRequest Request(const char* face, int32_t height, int32_t weight) {
    FontRequest request;
    request.faceName = face;
    request.height = height;
    request.weight = weight;
    return request;
}

// Wraps the paragraph at spaces across the page, line after line, until the
// page is full; answers the number of bytes drawn.
size_t DrawPage(Font& font, std::vector<uint8_t>& pixels) {
    Surface surface{pixels.data(), kWidth, kWidth, kHeight};
    const PixelBox clip{0, 0, kWidth, kHeight};
    const std::string_view text = Paragraph();
    // Only whole lines are drawn: with a line height of 16, y runs from 0 to 464, which gives 30
    // lines.
    const int lineHeight = font.Metrics().height + font.Metrics().externalLeading;
    size_t start = 0, drawn = 0;
    for (int y = 0; y + lineHeight <= kHeight; y += lineHeight) {
        int width = 0;
        size_t end = start, fits = start;
        // Characters are read modulo the paragraph's length, so the page goes on from its start.
        // fits marks the position just after the last space that still fitted, so a line ends on a
        // whole word.
        for (;;) {
            const char c = text[end % text.size()];
            width += font.Advance(static_cast<uint8_t>(c));
            if (width > kWidth)
                break;
            ++end;
            if (c == ' ')
                fits = end;
        }
        // A run with no space before the page edge is cut at the last character that fits.
        if (fits == start)
            fits = end;
        std::string line;
        for (size_t i = start; i < fits; ++i)
            line += text[i % text.size()];
        font.Draw(surface, clip, 0, y, Anchor::Top, line, 1);
        drawn += line.size();
        // The next line starts where this one was cut, and the wrap uses the same modulo indexing.
        start = fits;
    }
    return drawn;
}

void BM_GreekPage(benchmark::State& state, const char* face, int32_t height, int32_t weight) {
    // The font is made outside the timed loop, so only layout and drawing are measured.
    auto font = Font::Create(Request(face, height, weight));
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    // One byte per pixel: 640 * 480 gives 307200 bytes.
    std::vector<uint8_t> pixels(kWidth * kHeight);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes += DrawPage(*font, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    // Each item is one drawn character byte, so the reported rate is characters per second.
    state.SetItemsProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK_CAPTURE(BM_GreekPage, arial_13, "Arial", -13, 400);
BENCHMARK_CAPTURE(BM_GreekPage, times_16_bold, "Times New Roman", -16, 700);
BENCHMARK_CAPTURE(BM_GreekPage, arial_24, "Arial", 24, 400);

// A font made and its glyphs rendered for every page: the first page in a new face.
void BM_GreekPageNewFont(benchmark::State& state) {
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (auto _ : state) {
        // A failure here skips the benchmark from inside the loop and returns at once.
        auto font = Font::Create(Request("Arial", -13, 400));
        if (!font) {
            state.SkipWithError("no font");
            return;
        }
        benchmark::DoNotOptimize(DrawPage(*font, pixels));
    }
}
BENCHMARK(BM_GreekPageNewFont);

} // namespace
