/*
 * Writes printed pages into a PDF through cairo, each sheet sized from the destination's paper in
 * pixels, converted to points at its dpi. Create opens the file; AddPage can be called any number
 * of times, each call ending one sheet; Finish closes the file once, after which AddPage refuses;
 * the destructor frees the surface either way. Each page draws only the rectangle around its
 * non-white pixels, placed at the printable area's offset and scaled so one printer pixel takes
 * its true size.
 */
#include "platform/print/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace platform::print {
namespace {

// 72 points per inch: 2480 pixels at 300 dpi give 595.2 points.
double Points(int pixels, int dpi) { return pixels * 72.0 / dpi; }

// The smallest rectangle that holds every pixel that is not white; empty
// for a blank raster.
RECT InkBox(const gdi::Surface& s) {
    // Starts inverted, with left and top at the far edges and right and bottom at 0, so a box no
    // row touched has right <= left, which AddPage treats as blank.
    RECT box{s.width, s.height, 0, 0};
    const size_t rowBytes = static_cast<size_t>(s.width) * 3;
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* row = s.Row(y);
        size_t first = 0;
        // Scans bytes, not pixels, so a pixel counts as white only when all three of its bytes are
        // 0xFF.
        while (first < rowBytes && row[first] == 0xFF)
            ++first;
        if (first == rowBytes)
            continue;
        size_t last = rowBytes;
        while (last > first && row[last - 1] == 0xFF)
            --last;
        box.top = std::min<LONG>(box.top, y);
        box.bottom = y + 1;
        box.left = std::min<LONG>(box.left, static_cast<LONG>(first / 3));
        // Byte ends become pixel ends: an exclusive byte end of 8 (last byte 7, in pixel 2) gives
        // (8+2)/3 = 3.
        box.right = std::max<LONG>(box.right, static_cast<LONG>((last + 2) / 3));
    }
    return box;
}

} // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& file, const Destination& destination) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), Points(destination.paperWidth, destination.dpi),
                                                        Points(destination.paperHeight, destination.dpi));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Orvik");
    return std::unique_ptr<PdfDocument>(new PdfDocument(surface, destination));
}

PdfDocument::PdfDocument(cairo_surface_t* surface, const Destination& destination)
    : m_Surface(surface), m_Destination(destination) {}

PdfDocument::~PdfDocument() { cairo_surface_destroy(m_Surface); }

bool PdfDocument::AddPage(const gdi::Surface& raster) {
    // Refuses pages after Finish and rasters that are not 24 bits per pixel, since InkBox and the
    // copy below read three bytes per pixel.
    if (m_Finished || raster.bpp != 24)
        return false;
    cairo_t* cr = cairo_create(m_Surface);
    const RECT box = InkBox(raster);
    if (box.right > box.left && box.bottom > box.top) {
        const int w = box.right - box.left, h = box.bottom - box.top;
        // CAIRO_FORMAT_RGB24 keeps each pixel in a native 32-bit word with blue in the low byte
        // and red in bits 16..23, so the raster's first byte becomes blue and its third red.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            // cairo requires a flush before writing an image's data directly and mark_dirty
            // afterwards.
            cairo_surface_flush(image);
            uint8_t* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            for (int y = 0; y < h; ++y) {
                const uint8_t* src = raster.Row(box.top + y) + static_cast<size_t>(box.left) * 3;
                auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
                for (int x = 0; x < w; ++x, src += 3)
                    dst[x] = uint32_t{src[0]} | uint32_t{src[1]} << 8 | uint32_t{src[2]} << 16;
            }
            cairo_surface_mark_dirty(image);
            const int dpi = m_Destination.dpi;
            // Moves to the ink box's corner inside the printable area, in points; the scale that
            // follows makes one unit one printer pixel, so the image paints at its own pixel size.
            cairo_translate(cr, Points(m_Destination.printable.left + box.left, dpi),
                            Points(m_Destination.printable.top + box.top, dpi));
            cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
            cairo_set_source_surface(cr, image, 0, 0);
            // Pixels stay pixels: no smoothing when the page is shown larger.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
        }
        cairo_surface_destroy(image);
    }
    // Shown even for a blank raster, so each successful call adds one sheet.
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
}

bool PdfDocument::Finish() {
    if (m_Finished)
        return false;
    // Set before finishing so a second call returns false; the status afterwards reports any
    // failure writing the rest of the file.
    m_Finished = true;
    cairo_surface_finish(m_Surface);
    return cairo_surface_status(m_Surface) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform::print
