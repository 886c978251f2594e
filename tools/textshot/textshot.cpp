// Draws sample paragraphs of Greek text with the platform's text engine and
// writes them to a PNG, to look at how the fonts come out:
//   textshot out.png
#include "platform/text/Cp1253.h"
#include "platform/text/FontEngine.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::text::Anchor;
using platform::text::Font;
using platform::text::FontRequest;
using platform::text::PixelBox;
using platform::text::Surface;

// Page size in pixels and the three palette indices a pixel can hold; WritePng's palette gives
// index 0 white, 1 black and 2 dark blue, so these values must stay in step with it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kMargin = 8;
constexpr uint8_t kPaper = 0;
constexpr uint8_t kInk = 1;
constexpr uint8_t kBlue = 2;

struct Sample {
    const char* face;
    int height;
    int weight;
    bool italic;
    bool underline;
    const char* utf8;
};

// Each sample is drawn in the order listed, and its fields are copied unchanged into a FontRequest
// in main.
const Sample kSamples[] = {
    {"Arial", -16, 400, false, false,
     "Ο σκελετός του ανθρώπου αποτελείται από 206 οστά. Τα οστά στηρίζουν το σώμα, προστατεύουν τα "
     "εσωτερικά όργανα και, μαζί με τους μυς, επιτρέπουν την κίνηση. ΆΈΉΊΌΎΏ ΐΰ ϊϋ «ευχαριστώ»."},
    {"Times New Roman", 20, 700, false, false, "Η καρδιά αντλεί το αίμα σε όλους τους ιστούς του σώματος."},
    {"Times New Roman", 20, 400, true, true, "Οι πνεύμονες ανταλλάσσουν οξυγόνο και διοξείδιο του άνθρακα."},
    {"MS Sans Serif", 13, 400, false, false, "Κεφάλαιο 3: Νευρικό σύστημα — εγκέφαλος, νωτιαίος μυελός, νεύρα."},
    {"Courier New", -13, 400, false, false, "Σελίδα 12 από 240 · Ερώτηση 5"},
};

// Writes the whole buffer as an 8-bit palette PNG, one byte per pixel and kWidth bytes per row;
// returns false if the file cannot be opened, libpng fails, or closing the file fails.
bool WritePng(const char* path, const std::vector<uint8_t>& pixels) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, so setjmp then returns nonzero and the same
    // cleanup runs as when a struct could not be created.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 160}};
    png_set_PLTE(png, info, palette, 3);
    png_write_info(png, info);
    for (int row = 0; row < kHeight; ++row)
        png_write_row(png, pixels.data() + row * kWidth);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Greedy wrapping at spaces within the page's margins; answers the y below the text.
int DrawParagraph(Font& font, Surface& surface, const std::string& text, int y, uint8_t colour) {
    const PixelBox clip{0, 0, kWidth, kHeight};
    const int limit = kWidth - 2 * kMargin;
    // Line advance: the font's height plus its external leading.
    const int lineHeight = font.Metrics().height + font.Metrics().externalLeading;
    size_t start = 0;
    while (start < text.size()) {
        // end is how far the scan has got; fits is the end of the longest prefix known to fit,
        // each piece taken with its trailing space.
        size_t end = start, fits = start;
        while (end < text.size()) {
            size_t next = text.find(' ', end);
            next = next == std::string::npos ? text.size() : next + 1;
            // The fits > start test means a first word wider than the limit is still drawn alone
            // on its line, so start always advances and the loop ends.
            if (font.Measure(std::string_view(text).substr(start, next - start)).cx > limit && fits > start)
                break;
            fits = end = next;
        }
        font.Draw(surface, clip, kMargin, y, Anchor::Top, std::string_view(text).substr(start, fits - start), colour);
        y += lineHeight;
        // The space that ended the line was drawn with it, so the next line starts at the next
        // word.
        start = fits;
    }
    return y;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: textshot out.png\n");
        return 2;
    }
    // Every pixel starts as kPaper, white in the PNG.
    std::vector<uint8_t> pixels(kWidth * kHeight, kPaper);
    Surface surface{pixels.data(), kWidth, kWidth, kHeight};
    int y = kMargin;
    for (const Sample& sample : kSamples) {
        FontRequest request;
        request.faceName = sample.face;
        request.height = sample.height;
        request.weight = sample.weight;
        request.italic = sample.italic;
        request.underline = sample.underline;
        // A missing face stops the program with status 1 before any PNG is written.
        auto font = Font::Create(request);
        if (!font) {
            std::fprintf(stderr, "textshot: no face for %s\n", sample.face);
            return 1;
        }
        // Greek UTF-8 is turned into code page 1253 bytes before measuring and drawing; each
        // paragraph leaves a 6-pixel gap below it.
        y = DrawParagraph(*font, surface, platform::Utf8ToCp1253(sample.utf8), y, kInk) + 6;
    }
    // The Symbol line is optional: if the face cannot be made it is skipped silently, and its text
    // is passed as raw bytes without conversion.
    FontRequest symbol;
    symbol.faceName = "Symbol";
    symbol.height = -18;
    if (auto font = Font::Create(symbol))
        DrawParagraph(*font, surface, "abgdepqlmW \xA5\xB1\xB9\xA3\xB3\xD6\xE5\xF2\xB6\xC6\xAE", y, kBlue);
    // Exit status 0 on success, 1 when the PNG cannot be written, 2 for wrong usage.
    return WritePng(argv[1], pixels) ? 0 : 1;
}
