// A PDF file of printed pages, written by cairo: each page a sheet of the
// destination's size with the page's raster on it at the printer's
// resolution. Internal to platform/.
#pragma once

#include "platform/gdi/Surface.h"
#include "platform/print/PrintSystem.h"

#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::print {

class PdfDocument {
public:
    // Null when the file cannot be made.
    static std::unique_ptr<PdfDocument> Create(const std::string& file, const Destination& destination);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Adds a sheet with the raster (24 bits, the size of the destination's
    // printable area) at the printable area's place. White parts are left
    // out; a blank raster gives a blank sheet.
    bool AddPage(const gdi::Surface& raster);
    // Ends the file; false when cairo could not write all of it.
    bool Finish();

private:
    PdfDocument(cairo_surface_t* surface, const Destination& destination);

    cairo_surface_t* m_Surface = nullptr;
    Destination m_Destination;
    bool m_Finished = false;
};

} // namespace platform::print
