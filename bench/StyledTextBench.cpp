// A full 640 x 480 page of styled Greek text laid out and drawn by the
// engine's text context: a centred bold heading, indented body paragraphs
// wrapped after spaces and hyphens, and right-aligned italic captions, into an
// 8-bit DIB section.
#include "graphics/VZCFontTable.h"
#include "graphics/VZCTextContext.h"
#include "platform/testing.h"
#include "platform/text/Cp1253.h"
#include "platform/win.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Page size and the margin kept on every side: text is clipped to 16..624 across and 16..464 down.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kMargin = 16;

// A paragraph's text, already in code page 1253, and the format it is drawn with; the format is
// not owned and must outlive the block.
struct Block {
    std::string text;
    VZCParagraphFormat* format;
};

// An 8-bit DIB section selected into a memory DC. The destructor selects the previous object back
// before deleting the bitmap and then the DC, so the bitmap is not deleted while selected.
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
        // A negative height makes the DIB top-down, so row 0 is the top of the page.
        info.header.biHeight = -kHeight;
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        // Colour i is blue i, green 255 - i and red i / 2 in RGBQUAD's order; index 100, for
        // example, gives blue 100, green 155 and red 50.
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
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

// Sizes are in twips, twenty to a point: 320 is 16 pt, 240 is 12 pt and 200 is 10 pt. Every style
// gets the same text and back colours.
void SetStyle(VZCTextStyle& style, const char* face, int32_t twips, int16_t bold, int16_t italic,
              int16_t transparent) {
    style.m_FaceName = face;
    style.m_Size = twips;
    style.m_Bold = bold;
    style.m_Italic = italic;
    style.m_Transparent = transparent;
    style.m_TextColor = VZCColor(20, 20, 90);
    style.m_BackColor = VZCColor(250, 245, 230);
}

// Lays out and draws the blocks from the top until the page is full; answers
// the bytes drawn.
size_t DrawPage(HDC dc, const std::vector<Block>& blocks) {
    const VZCRect clip(kMargin, kMargin, kWidth - kMargin, kHeight - kMargin);
    size_t bytes = 0;
    int y = kMargin;
    // Cycles through the blocks, wrapping with %, until y reaches the bottom margin, so blocks
    // must not be empty. A page may repeat blocks or end partway through one.
    for (size_t i = 0; y < kHeight - kMargin; i = (i + 1) % blocks.size()) {
        const Block& block = blocks[i];
        VZCTextContext context(dc, block.format, VZCPoint(kMargin, static_cast<int16_t>(y)), &clip);
        context.DrawParagraph(block.text.c_str(), 0);
        POINT end{};
        GetCurrentPositionEx(dc, &end);
        // The paragraph ends on its last line: the next starts below it.
        y = end.y + context.LineHeight();
        // A paragraph's whole byte count is added even when its lines run past the clip.
        bytes += block.text.size();
    }
    return bytes;
}

// The flag goes to all three styles, so the two captures below time the same page with transparent
// and with opaque text backgrounds.
void BM_StyledGreekPage(benchmark::State& state, int16_t transparent) {
    platform::ResetForTesting();
    Page page;
    VZCTextStyle heading, body, caption;
    SetStyle(heading, "Arial", 320, 1, 0, transparent);
    SetStyle(body, "Times New Roman", 240, 0, 0, transparent);
    SetStyle(caption, "Arial", 200, 0, 1, transparent);
    VZCParagraphFormat title, text, note;
    title.m_Style = &heading;
    title.m_Alignment = 'C';
    title.m_SpaceAfter = 6;
    text.m_Style = &body;
    text.m_FirstIndent = 24;
    text.m_SpaceBefore = 4;
    note.m_Style = &caption;
    note.m_Alignment = 'R';
    // Converted once before timing, so the timed loop only lays out and draws.
    const std::vector<Block> blocks = {
        {platform::Utf8ToCp1253("Το ανθρώπινο σώμα: σκελετός, μύες και κυκλοφορικό σύστημα"), &title},
        {platform::Utf8ToCp1253(
             "Ο σκελετός του ανθρώπου αποτελείται από 206 οστά, που συνδέονται μεταξύ τους με αρθρώσεις. Τα οστά "
             "στηρίζουν το σώμα, προστατεύουν τα εσωτερικά όργανα και, μαζί με τους μυς, επιτρέπουν την κίνηση. "
             "Ο μυελός των οστών παράγει τα κύτταρα του αίματος, ενώ στα οστά αποθηκεύονται το ασβέστιο και ο "
             "φώσφορος."),
         &text},
        {platform::Utf8ToCp1253(
             "Η καρδιά, ένας μυς στο μέγεθος μιας γροθιάς, αντλεί το αίμα σε όλους τους ιστούς του σώματος μέσα "
             "από τις αρτηρίες και το δέχεται πίσω από τις φλέβες. Η αρτηριακή πίεση μετριέται σε χιλιοστά "
             "στήλης υδραργύρου· η φυσιολογική τιμή είναι περίπου 120/80. Οι αιμοφόρες-λεμφικές οδοί "
             "συνεργάζονται στην άμυνα του οργανισμού."),
         &text},
        {platform::Utf8ToCp1253("Εικόνα 3: τομή της καρδιάς με τις κοιλίες και τους κόλπους"), &note},
    };
    size_t bytes = 0;
    for (auto _ : state)
        bytes += DrawPage(page.dc, blocks);
    // Code page 1253 uses one byte per character, so the items reported are characters drawn.
    state.SetItemsProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK_CAPTURE(BM_StyledGreekPage, transparent, int16_t{1});
BENCHMARK_CAPTURE(BM_StyledGreekPage, opaque, int16_t{0});

} // namespace
