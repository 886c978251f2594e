// A printed PDF's first page read back as pixels, rasterised by poppler's
// pdftoppm at a given resolution.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PdfPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows from the top, 3 bytes a pixel

    bool Empty() const { return rgb.empty(); }
    // r, g, b of the pixel as 0xRRGGBB; 0xFF000000 outside the page.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0xFF000000u;
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
    }
};

inline bool HavePdfToPpm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

// Empty when pdftoppm fails or its output is not a PPM.
inline PdfPage RasterisePdf(const std::string& pdf, int dpi) {
    PdfPage page;
    const std::string prefix = pdf + ".page";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf + "' '" + prefix + "'";
    if (std::system(command.c_str()) != 0)
        return page;
    std::ifstream in(prefix + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255 || page.width <= 0 || page.height <= 0)
        return PdfPage();
    page.rgb.resize(static_cast<size_t>(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
    if (!in)
        return PdfPage();
    std::remove((prefix + ".ppm").c_str());
    return page;
}
