// What a printer DC holds beside its drawing state: its printer, the abort
// procedure and the document being printed. Internal to platform/.
#pragma once

#include "platform/gdi.h"
#include "platform/print/PdfDocument.h"
#include "platform/print/PrintSystem.h"

#include <memory>
#include <string>

namespace platform::print {

struct PrinterJob {
    enum class Stage { Idle, Document, Page };

    PrinterJob() = default;
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    // A document never ended is dropped with its file.
    ~PrinterJob();

    Destination destination;
    ABORTPROC abortProc = nullptr;
    Stage stage = Stage::Idle;
    std::string title;
    std::string file;
    std::unique_ptr<PdfDocument> document;
    int pages = 0; // written into the document
};

// GetDeviceCaps of a printer DC.
int PrinterCaps(const PrinterJob& job, int index);
// A new printer DC for the destination.
HDC CreatePrinterDC(const Destination& destination);

} // namespace platform::print
