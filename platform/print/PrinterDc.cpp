// Printer DCs and the document calls: pages are drawn into a raster, written
// into a PDF document at EndPage and handed to the print system at EndDoc.
#include "platform/gdi.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Objects.h"
#include "platform/kernel.h"
#include "platform/print/PrinterJob.h"
#include "platform/text/Cp1253.h"

#include <cstring>
#include <new>
#include <unistd.h>

namespace platform::print {

// The document is destroyed before its file is unlinked. EndDoc clears file once the print system
// owns it, so only the file of an unfinished job is removed here.
PrinterJob::~PrinterJob() {
    document.reset();
    if (!file.empty())
        ::unlink(file.c_str());
}

// Sizes and resolutions describe the printable area, not the sheet; only the PHYSICAL entries
// speak of the whole sheet. Unknown indexes answer 0.
int PrinterCaps(const PrinterJob& job, int index) {
    const Destination& d = job.destination;
    const int width = d.printable.right - d.printable.left, height = d.printable.bottom - d.printable.top;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASPRINTER;
    // Pixels to millimetres, truncated: the folder destination's printable width of 1180 pixels at
    // 150 dpi gives 1180 * 254 / 1500 = 199.
    case HORZSIZE: return width * 254 / (d.dpi * 10); // millimetres
    case VERTSIZE: return height * 254 / (d.dpi * 10);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return d.dpi;
    case COLORRES: return 24;
    case PHYSICALWIDTH: return d.paperWidth;
    case PHYSICALHEIGHT: return d.paperHeight;
    case PHYSICALOFFSETX: return d.printable.left;
    case PHYSICALOFFSETY: return d.printable.top;
    default: return 0;
    }
}

HDC CreatePrinterDC(const Destination& destination) {
    // Allocated without throwing, so a failed allocation gives a null DC. The DC's printer pointer
    // then shares the job, which starts Idle.
    auto job = std::shared_ptr<PrinterJob>(new (std::nothrow) PrinterJob);
    if (job == nullptr)
        return nullptr;
    job->destination = destination;
    gdi::DeviceContext& d = gdi::NewDc(gdi::DcKind::Printer, nullptr);
    d.printer = std::move(job);
    return d.handle;
}

} // namespace platform::print

namespace {

namespace gdi = platform::gdi;
using platform::print::PrinterJob;

PrinterJob* JobOf(HDC dc, gdi::DeviceContext** out = nullptr) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (out != nullptr)
        *out = d;
    // Null for an unknown handle and for a DC without a job, so every document call below refuses
    // DCs that are not printer DCs.
    return d != nullptr ? d->printer.get() : nullptr;
}

// The page raster: white, the size of the printable area, rows from the top.
std::shared_ptr<gdi::Bitmap> MakeRaster(const platform::print::Destination& d) {
    const int width = d.printable.right - d.printable.left, height = d.printable.bottom - d.printable.top;
    // An empty area, or one beyond the DIB limits, is refused before anything is allocated. The
    // byte count is checked in 64 bits for the same reason.
    if (width <= 0 || height <= 0 || width > gdi::kMaxDibSide || height > gdi::kMaxDibSide)
        return nullptr;
    const int64_t stride = gdi::RowBytes(width, 24, 4);
    if (stride * height > gdi::kMaxDibBytes)
        return nullptr;
    auto b = std::make_shared<gdi::Bitmap>();
    b->storage.reset(new (std::nothrow) uint8_t[static_cast<size_t>(stride * height)]);
    if (b->storage == nullptr)
        return nullptr;
    // Every byte set to 0xFF makes the page start white.
    std::memset(b->storage.get(), 0xFF, static_cast<size_t>(stride * height));
    b->width = width;
    b->height = height;
    b->bpp = 24;
    b->dibSection = true;
    b->topDown = true;
    b->stride = static_cast<ptrdiff_t>(stride);
    return b;
}

// Returns the DC to Idle whatever its stage. The PDF and its temporary file are thrown away and
// drawing goes back to the default bitmap, so later calls see no job.
void DropJob(gdi::DeviceContext& d) {
    PrinterJob& job = *d.printer;
    job.document.reset();
    if (!job.file.empty())
        ::unlink(job.file.c_str());
    job.file.clear();
    job.pages = 0;
    job.stage = PrinterJob::Stage::Idle;
    d.state.bitmap = gdi::DefaultBitmap();
}

// Asks the abort procedure; false when the job is to end. The procedure runs
// the program's messages, which may delete the DC: d is then null.
bool GoOn(HDC dc, gdi::DeviceContext*& d) {
    // Read before the call because the procedure may destroy the DC together with its job.
    ABORTPROC proc = d->printer->abortProc;
    if (proc == nullptr)
        return true;
    const BOOL goOn = proc(dc, 0);
    // Looked up again by handle, since d may now point at freed memory.
    PrinterJob* job = JobOf(dc, &d);
    if (job == nullptr)
        return false;
    if (!goOn) {
        DropJob(*d);
        return false;
    }
    // A procedure that itself ended or aborted the document leaves the job Idle, and that also
    // stops the caller.
    return job->stage != PrinterJob::Stage::Idle;
}

} // namespace

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA*) {
    platform::print::Destination destination;
    // Only the device name is used. It arrives in code page 1253 while destinations are named in
    // UTF-8, and an unknown name gives no DC.
    if (device == nullptr || !platform::print::FindDestination(platform::Cp1253ToUtf8(device), destination))
        return nullptr;
    return platform::print::CreatePrinterDC(destination);
}

int Escape(HDC dc, int escape, int inSize, LPCSTR in, LPVOID) {
    // QUERYESCSUPPORT is the only escape answered, and it reports support only for itself.
    if (JobOf(dc) == nullptr || escape != QUERYESCSUPPORT || in == nullptr || inSize < static_cast<int>(sizeof(int)))
        return 0;
    int asked = 0;
    // Copied rather than dereferenced because the input buffer need not be aligned for an int.
    std::memcpy(&asked, in, sizeof asked);
    return asked == QUERYESCSUPPORT ? 1 : 0;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
    PrinterJob* job = JobOf(dc);
    if (job == nullptr)
        return SP_ERROR;
    job->abortProc = proc;
    return 1;
}

int StartDocA(HDC dc, const DOCINFOA* info) {
    // Job numbers come from a single counter shared by every printer DC, starting at 1.
    static int lastJob = 0;
    PrinterJob* job = JobOf(dc);
    platform::print::PrintSystem* system = platform::print::Current();
    // A document can only start on an Idle job, and only while some print system is in use.
    if (job == nullptr || system == nullptr || info == nullptr || info->cbSize < 12 ||
        job->stage != PrinterJob::Stage::Idle)
        return SP_ERROR;
    job->file = system->NewDocumentFile(job->destination);
    if (job->file.empty())
        return SP_ERROR;
    job->document = platform::print::PdfDocument::Create(job->file, job->destination);
    // When the PDF cannot be made, the empty temporary file is removed so nothing is left on disk.
    if (job->document == nullptr) {
        ::unlink(job->file.c_str());
        job->file.clear();
        return SP_ERROR;
    }
    job->title = info->lpszDocName != nullptr ? platform::Cp1253ToUtf8(info->lpszDocName) : "";
    job->stage = PrinterJob::Stage::Document;
    return ++lastJob;
}

int StartPage(HDC dc) {
    gdi::DeviceContext* d = nullptr;
    PrinterJob* job = JobOf(dc, &d);
    if (job == nullptr || job->stage != PrinterJob::Stage::Document)
        return SP_ERROR;
    // Each page gets a fresh white raster the size of the printable area. It becomes the DC's
    // bitmap, so drawing calls land on the page.
    std::shared_ptr<gdi::Bitmap> raster = MakeRaster(job->destination);
    if (raster == nullptr)
        return SP_ERROR;
    d->state.bitmap = std::move(raster);
    job->stage = PrinterJob::Stage::Page;
    return 1;
}

int EndPage(HDC dc) {
    gdi::DeviceContext* d = nullptr;
    PrinterJob* job = JobOf(dc, &d);
    if (job == nullptr || job->stage != PrinterJob::Stage::Page)
        return SP_ERROR;
    // Asked before the page is written; if the procedure stops the job, this page is lost along
    // with the rest of the document.
    if (!GoOn(dc, d))
        return SP_APPABORT;
    // Read again through d because GoOn may have looked the DC up anew.
    job = d->printer.get();
    const bool written = job->document->AddPage(d->state.bitmap->AsSurface());
    // The raster is released whether or not the page was written, and a page that fails to write
    // drops the whole document.
    d->state.bitmap = gdi::DefaultBitmap();
    job->stage = PrinterJob::Stage::Document;
    if (!written) {
        DropJob(*d);
        return SP_ERROR;
    }
    ++job->pages;
    return 1;
}

int EndDoc(HDC dc) {
    gdi::DeviceContext* d = nullptr;
    PrinterJob* job = JobOf(dc, &d);
    if (job == nullptr || job->stage == PrinterJob::Stage::Idle)
        return SP_ERROR;
    // A page still open is ended first, and any error or abort from EndPage is passed on. The DC
    // is then looked up again, since its abort procedure may have deleted it.
    if (job->stage == PrinterJob::Stage::Page) {
        if (const int ended = EndPage(dc); ended <= 0)
            return ended;
        job = JobOf(dc, &d);
        if (job == nullptr)
            return SP_ERROR;
    }
    // Asked once more, so the program can still stop the job before it is handed over.
    if (!GoOn(dc, d))
        return SP_APPABORT;
    job = d->printer.get();
    if (job->pages == 0) { // a document without a page is not a job
        DropJob(*d);
        return SP_ERROR;
    }
    // The document is finished and released before submitting, so the file is complete when the
    // print system takes it.
    const bool finished = job->document->Finish();
    job->document.reset();
    platform::print::PrintSystem* system = platform::print::Current();
    const bool submitted = finished && system != nullptr && system->Submit(job->destination, job->file, job->title);
    // Ownership passes as soon as Submit is called, even when it fails, so DropJob must not unlink
    // the file. When Finish failed or no system is left, DropJob removes the file instead.
    if (finished && system != nullptr)
        job->file.clear(); // the print system has it now
    DropJob(*d);
    return submitted ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
    gdi::DeviceContext* d = nullptr;
    PrinterJob* job = JobOf(dc, &d);
    if (job == nullptr)
        return SP_ERROR;
    // Accepted in any stage, Idle included, and it answers 1 for every printer DC.
    DropJob(*d);
    return 1;
}
