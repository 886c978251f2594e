// A full 640 x 480 page of Greek text laid out and drawn through the GDI calls
// (measured word by word with GetTextExtentPoint32A, drawn line by line with
// TextOutA) into an 8-bit DIB section: the text engine's work plus the layer's.
#include "platform/testing.h"
#include "platform/text/Cp1253.h"
#include "platform/win.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The paragraph is converted to code page 1253 once and cached. Its final space lets the
// wrap-around in DrawPage join the last word to the first.
const std::string& Paragraph() {
    static const std::string text = platform::Utf8ToCp1253(
        "Ο σκελετός του ανθρώπου αποτελείται από 206 οστά, που συνδέονται μεταξύ τους με αρθρώσεις. "
        "Τα οστά στηρίζουν το σώμα, προστατεύουν τα εσωτερικά όργανα και, μαζί με τους μυς, επιτρέπουν "
        "την κίνηση. Ο μυελός των οστών παράγει τα κύτταρα του αίματος, ενώ στα οστά αποθηκεύονται "
        "το ασβέστιο και ο φώσφορος. Η καρδιά, ένας μυς στο μέγεθος μιας γροθιάς, αντλεί το αίμα σε "
        "όλους τους ιστούς του σώματος μέσα από τις αρτηρίες και το δέχεται πίσω από τις φλέβες. ");
    return text;
}

// A top-down 8-bit DIB section with a grey ramp (entry i is red = green = blue = i), selected into
// its own memory DC.
struct Page {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    Page() {
        struct {
            BITMAPINFOHEADER header{};
            RGBQUAD colors[256];
        } info;
        info.header.biSize = sizeof info.header;
        info.header.biWidth = kWidth;
        info.header.biHeight = -kHeight;
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(dc, bitmap);
    }
    ~Page() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// Lines broken after spaces, as wide as the page allows; answers the bytes drawn.
size_t DrawPage(HDC dc) {
    const std::string& text = Paragraph();
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The loop draws lines only while a whole line fits. With 16-pixel lines, y runs 0, 16, …,
    // 464, which gives 30 lines.
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    size_t start = 0, drawn = 0;
    for (int y = 0; y + lineHeight <= kHeight; y += lineHeight) {
        std::string line;
        // end counts on past the text's size; the modulo in the word loop wraps it to the start,
        // so a page longer than the paragraph repeats it.
        size_t end = start;
        for (;;) {
            // The next word, with its space.
            std::string word;
            // Characters are added until a space, so each word keeps its trailing space and that
            // space is measured too.
            do
                word += text[end++ % text.size()];
            while (word.back() != ' ');
            SIZE size{};
            const std::string longer = line + word;
            GetTextExtentPoint32A(dc, longer.data(), static_cast<int>(longer.size()), &size);
            // A line that is still empty takes its first word even if it is too wide, so no line
            // comes out empty.
            if (size.cx > kWidth && !line.empty())
                break;
            line = longer;
            // start moves only when a word is accepted. The next line begins at start, so the word
            // that did not fit is read again there.
            start = end;
        }
        TextOutA(dc, 0, y, line.data(), static_cast<int>(line.size()));
        // Counts every byte drawn, trailing spaces included.
        drawn += line.size();
    }
    return drawn;
}

void BM_GdiGreekPage(benchmark::State& state, const char* face, int height, int mode) {
    platform::ResetForTesting();
    Page page;
    // By the CreateFont convention, a negative height (-13) asks for a character height, while a
    // positive one (24) asks for a cell height.
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, face);
    if (font == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    SelectObject(page.dc, font);
    // OPAQUE fills each string's cell with the white background colour; TRANSPARENT leaves the
    // pixels under it alone.
    SetBkMode(page.dc, mode);
    SetBkColor(page.dc, RGB(255, 255, 255));
    SetTextColor(page.dc, RGB(0, 0, 0));
    size_t bytes = 0;
    for (auto _ : state)
        bytes += DrawPage(page.dc);
    // Items are the bytes drawn, summed over every iteration.
    state.SetItemsProcessed(static_cast<int64_t>(bytes));
    // The stock font goes back into the DC first, so our font is no longer selected when it is
    // deleted.
    SelectObject(page.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK_CAPTURE(BM_GdiGreekPage, arial_13_transparent, "Arial", -13, TRANSPARENT);
BENCHMARK_CAPTURE(BM_GdiGreekPage, arial_13_opaque, "Arial", -13, OPAQUE);
BENCHMARK_CAPTURE(BM_GdiGreekPage, times_24_transparent, "Times New Roman", 24, TRANSPARENT);

} // namespace
