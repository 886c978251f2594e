/*
 * Prints a credited DIB of an image or page, or puts it on the clipboard: the graphics services
 * make the DIB, PrintDib sends it to the printer of the title's print-setup record, and
 * CopyCreditedDib hands it to the clipboard with a copy of the title palette. Only one job runs at
 * a time. g_JobRunning is set by PrintDib and cleared by JobScope's destructor; while it is set,
 * another PrintDib returns at once and the page functions and PrinterSetup do nothing. During a
 * job a modeless progress dialog is up and the main window disabled. The abort procedure pumps
 * messages so the dialog can set g_Abort. InstallPrinting gives PrintDib to InstallPrintDib.
 */
#include "shell/Printing.h"

#include "foundation/ErrorReporter.h"
#include "foundation/MessageFormat.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/AboutBox.h"
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Rule 5 scales the picture to the page in PlacePrintRect; other rules print into the rectangle
// given.
constexpr int16_t kFitRule = 5;
// Private message to the progress dialog; wParam is the percentage done.
constexpr UINT kProgressMessage = 2024;
constexpr int kProgressText = 1100;
constexpr int32_t kProgressFormatId = 1062;
constexpr int32_t kSetupErrorId = 1092;
constexpr int32_t kOutOfMemoryId = 1002;
// The error bit of PrintDib for a job that found no printer.
constexpr uint32_t kNoPrinterBit = 2;

// The job under way.
VZCBool g_Abort = 0;
// Non-null only while a job's dialog exists; JobScope clears it before destroying the dialog.
HWND g_ProgressDialog = nullptr;
// Made on the first WM_INITDIALOG and deleted on WM_DESTROY.
HBRUSH g_ProgressBrush = nullptr;
VZCBool g_JobRunning = 0;

// The title's first window, else the main window; used as owner for the clipboard and printer
// setup.
HWND FirstWindowHandle() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    return first != nullptr ? first->GetHwnd() : GetMainWindow();
}

// A float to int, rounded half up and kept in range.
int32_t RoundToInt(double value) {
    // Half rounds up: 2.5 gives 3 and -2.5 gives -2; out-of-range values stop at the int32_t
    // limits.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::floor(value + 0.5), -2147483648.0, 2147483647.0));
}

FARPROC GetGdiProc(const char* name) { return GetProcAddress(GetModuleHandleA("GDI32"), name); }

// The bits of a locked packed DIB, after its header and colour table; null
// when the block is too short for what the header says.
const uint8_t* DibBits(HGLOBAL dib, const BITMAPINFOHEADER* header) {
    if (GlobalSize(dib) < sizeof(BITMAPINFOHEADER) || header->biSize < sizeof(BITMAPINFOHEADER) ||
        header->biWidth <= 0 || header->biHeight == 0 || header->biBitCount == 0)
        return nullptr;
    // No colour table above 8 bits; otherwise biClrUsed, or 2 to the bit count: an 8-bit DIB with
    // biClrUsed 0 has 256 entries, 1024 bytes.
    const uint64_t colours =
        header->biBitCount > 8 ? 0 : header->biClrUsed != 0 ? header->biClrUsed : uint64_t{1} << header->biBitCount;
    const uint64_t rows = static_cast<uint64_t>(std::abs(static_cast<int64_t>(header->biHeight)));
    // Rows are padded to 4 bytes: 24 bits by 10 pixels is 240 bits, (240 + 31) / 32 * 4 = 32
    // bytes.
    const uint64_t stride = (static_cast<uint64_t>(header->biBitCount) * static_cast<uint64_t>(header->biWidth) + 31) /
                            32 * 4;
    const uint64_t offset = header->biSize + colours * sizeof(RGBQUAD);
    // Worked in 64 bits, so a large header cannot wrap the size test.
    if (offset + stride * rows > GlobalSize(dib))
        return nullptr;
    return reinterpret_cast<const uint8_t*>(header) + offset;
}

// The printer of the title's print-setup record: the one set up, else the
// default printer. Null when there is none.
HDC GetPrinterDC() {
    PRINTDLGA* record = GetTitlePrintSetup();
    if (record == nullptr)
        return nullptr;
    PRINTDLGA& setup = *record;
    // The flags are replaced, not added to, so flags of an earlier dialog use do not carry over.
    setup.Flags = PD_RETURNDC;
    setup.hDC = nullptr;
    if (setup.hDevMode != nullptr && setup.hDevNames != nullptr) {
        HDC dc = nullptr;
        const size_t size = GlobalSize(setup.hDevNames);
        const auto* names = static_cast<const char*>(GlobalLock(setup.hDevNames));
        const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(setup.hDevMode));
        // The names block must end in a zero byte, so every string read from it ends inside the
        // block.
        if (names != nullptr && mode != nullptr && size >= sizeof(DEVNAMES) && names[size - 1] == 0) {
            DEVNAMES offsets{};
            std::memcpy(&offsets, names, sizeof offsets);
            if (offsets.wDriverOffset < size && offsets.wDeviceOffset < size && offsets.wOutputOffset < size)
                dc = CreateDCA(names + offsets.wDriverOffset, names + offsets.wDeviceOffset,
                               names + offsets.wOutputOffset, mode);
        }
        if (names != nullptr)
            GlobalUnlock(setup.hDevNames);
        if (mode != nullptr)
            GlobalUnlock(setup.hDevMode);
        return dc;
    }
    // With only one of the two handles, both are freed and the default printer is asked for with
    // PD_RETURNDEFAULT, which shows no dialog.
    if (setup.hDevMode != nullptr)
        GlobalFree(setup.hDevMode);
    if (setup.hDevNames != nullptr)
        GlobalFree(setup.hDevNames);
    setup.hDevMode = nullptr;
    setup.hDevNames = nullptr;
    setup.Flags |= PD_RETURNDEFAULT;
    return PrintDlgA(&setup) ? setup.hDC : nullptr;
}

// Draws the part of the placement rectangle that the band holds.
void PrintDibBand(HDC dc, const BITMAPINFOHEADER* header, const uint8_t* bits, const RECT& band, const RECT& rect,
                  VZCBool graphics) {
    if (!graphics)
        return;
    const int32_t w = header->biWidth, h = std::abs(header->biHeight);
    // Printer units per DIB pixel: a 640-pixel-wide DIB in a 3200-unit rectangle gives sx 5.
    const double sx = static_cast<double>(rect.right - rect.left) / w;
    const double sy = static_cast<double>(rect.bottom - rect.top) / h;
    RECT clip{};
    if (!IntersectRect(&clip, &band, &rect) || sx <= 0 || sy <= 0)
        return;
    const int32_t clipWidth = clip.right - clip.left, clipHeight = clip.bottom - clip.top;
    // The clipped part is mapped back to source pixels, rounded to whole pixels.
    const double left = (clip.left - rect.left) / sx, top = (clip.top - rect.top) / sy;
    const int32_t l = RoundToInt(left), t = RoundToInt(top);
    const int32_t r = RoundToInt(left + clipWidth / sx), b = RoundToInt(top + clipHeight / sy);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
    // A 1:1 copy uses SetDIBitsToDevice, anything else StretchDIBits. DIB rows run bottom-up, so
    // source rows t to b start at h - b: with h 480 and b 100, at row 380.
    if (clipWidth == r - l && clipHeight == b - t)
        SetDIBitsToDevice(dc, clip.left, clip.top, static_cast<DWORD>(clipWidth), static_cast<DWORD>(clipHeight), l,
                          h - b, 0, static_cast<UINT>(h), bits, info, DIB_RGB_COLORS);
    else
        StretchDIBits(dc, clip.left, clip.top, clipWidth, clipHeight, l, h - b, r - l, b - t, bits, info,
                      DIB_RGB_COLORS, SRCCOPY);
    // Progress is the band's bottom against the placement's: a band ending at 1500 of 3000 shows
    // 50.
    if (g_ProgressDialog != nullptr)
        SendMessageA(g_ProgressDialog, kProgressMessage, static_cast<WPARAM>(MulDiv(clip.bottom, 100, rect.bottom)), 0);
}

// The printer's bands, one after the other, for printers that ask for them.
void PrintDibBands(HDC dc, const BITMAPINFOHEADER* header, const uint8_t* bits, const RECT& rect) {
    // Without NEXTBAND support nothing is printed here.
    int escape = NEXTBAND;
    if (Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr) == 0)
        return;
    escape = BANDINFO;
    const bool bandInfo =
        Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr) != 0;
    for (;;) {
        RECT band{};
        // An error or an empty band ends the page.
        if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0 || band.right <= band.left || band.bottom <= band.top)
            return;
        // graphics, text, and the rectangle of the graphics: 24 bytes
        struct {
            BOOL graphics;
            BOOL text;
            RECT graphicsRect;
        } asked{TRUE, TRUE, {}}, answer{TRUE, TRUE, {}};
        // Without BANDINFO every band takes graphics; with it, the driver's answer decides.
        if (bandInfo)
            Escape(dc, BANDINFO, sizeof asked, reinterpret_cast<LPCSTR>(&asked), &answer);
        PrintDibBand(dc, header, bits, band, rect, answer.graphics ? 1 : 0);
    }
}

// Called by GDI while printing: a nonzero code aborts, and pumping messages lets the progress
// dialog work. FALSE cancels the job.
BOOL CALLBACK PrintAbortProc(HDC, int code) {
    if (code != 0)
        g_Abort = 1;
    MSG msg;
    while (!g_Abort && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Dialog messages go to the progress dialog first.
        if (g_ProgressDialog == nullptr || !IsDialogMessageA(g_ProgressDialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return g_Abort ? FALSE : TRUE;
}

INT_PTR CALLBACK PrintProgressDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetFocus(dialog);
        CenterOverMainWindow(dialog);
        if (g_ProgressBrush == nullptr)
            g_ProgressBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        return 1;
    case WM_CTLCOLOR: {
        const WORD kind = HIWORD(lParam);
        // Only three control kinds get the button-face background; others get the default.
        if (kind != 3 && kind != 4 && kind != 6)
            return 0;
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(g_ProgressBrush);
    }
    case WM_DESTROY:
        if (g_ProgressBrush != nullptr)
            DeleteObject(g_ProgressBrush);
        g_ProgressBrush = nullptr;
        return 0;
    // Any command from the dialog aborts the job.
    case WM_COMMAND:
        g_Abort = 1;
        return 1;
    case kProgressMessage: {
        char format[kMessageBufferSize];
        if (!LoadMessageText(kProgressFormatId, format))
            std::strcpy(format, "%3d%% done");
        char text[kMessageBufferSize];
        FormatString(text, sizeof text, format, static_cast<int32_t>(wParam));
        SetDlgItemTextA(dialog, kProgressText, text);
        return 1;
    }
    default: return 0;
    }
}

// Everything a job holds from its progress dialog on, given back on every way out.
struct JobScope {
    HDC dc = nullptr;
    HGLOBAL dib = nullptr;
    bool disabledMain = false;

    ~JobScope() {
        // The main window first, so that it can take the activation back
        // from the dialog.
        if (disabledMain && GetMainWindow() != nullptr)
            EnableWindow(GetMainWindow(), TRUE);
        if (g_ProgressDialog != nullptr) {
            HWND dialog = g_ProgressDialog;
            g_ProgressDialog = nullptr;
            DestroyWindow(dialog);
        }
        if (dc != nullptr)
            DeleteDC(dc);
        if (PRINTDLGA* setup = GetTitlePrintSetup())
            setup->hDC = nullptr;
        if (dib != nullptr)
            GlobalUnlock(dib);
        g_JobRunning = 0;
    }
};

VZCString DocumentName() {
    if (VZCUserState* user = GetTitleUserState())
        return user->GetMessageCaption();
    VZCString name;
    if (!name.LoadResource(1200))
        name = "";
    return name;
}

// A copy of the title palette for the clipboard; null when there is no
// palette, or (message 1002 logged) no memory.
HPALETTE CopyTitlePalette(bool& outOfMemory) {
    outOfMemory = false;
    HPALETTE palette = GetTitlePalette();
    WORD count = 0;
    if (palette == nullptr || GetObjectA(palette, sizeof count, &count) == 0 || count == 0)
        return nullptr;
    // Room for the entries plus the LOGPALETTE header.
    HGLOBAL block = GlobalAlloc(GHND, static_cast<size_t>(count) * sizeof(PALETTEENTRY) + 8);
    auto* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
    if (logical == nullptr) {
        GlobalFree(block);
        OhNoItsAnError(kOutOfMemoryId);
        outOfMemory = true;
        return nullptr;
    }
    // 0x300 is the version LOGPALETTE requires.
    logical->palVersion = 0x300;
    logical->palNumEntries = count;
    GetPaletteEntries(palette, 0, count, logical->palPalEntry);
    HPALETTE copy = CreatePalette(logical);
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

// A device bitmap of the DIB drawn with the palette, for systems that take
// one beside the DIB.
HBITMAP MakeClipboardBitmap(HGLOBAL dib, HPALETTE palette) {
    HWND window = FirstWindowHandle();
    HDC dc = GetDC(window);
    HPALETTE old = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
    HBITMAP bitmap = nullptr;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    WORD count = 0;
    GetObjectA(palette, sizeof count, &count);
    if (header != nullptr) {
        ShellGraphicsServices* graphics = GetShellGraphicsServices();
        // A DIB of palette indices for the count entries, used with DIB_PAL_COLORS.
        HGLOBAL indices = graphics != nullptr ? graphics->MakePalIndexDib(header, count) : nullptr;
        const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(indices));
        const uint8_t* bits = DibBits(dib, header);
        if (info == nullptr)
            OhNoItsAnError(kOutOfMemoryId);
        else if (bits != nullptr)
            bitmap = CreateDIBitmap(dc, header, CBM_INIT, bits, info, DIB_PAL_COLORS);
        if (indices != nullptr) {
            GlobalUnlock(indices);
            GlobalFree(indices);
        }
        GlobalUnlock(dib);
    }
    SelectPalette(dc, old, TRUE);
    ReleaseDC(window, dc);
    return bitmap;
}

} // namespace

// Width is scaled as if 640 pixels spanned the printer's width, height kept in proportion; if too
// tall, height is scaled as if 520 spanned its height. 320x480 on 4800x3000: w 2400, h 3600 >
// 3000, so h = 480*3000/520 = 2769, w = 320*2769/480 = 1846.
RECT PlacePrintRect(int16_t rule, int32_t width, int32_t height, int32_t horzRes, int32_t vertRes) {
    if (rule != kFitRule || width <= 0 || height <= 0)
        return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
    int64_t w = int64_t{horzRes} * width / 640;
    int64_t h = w * height / width;
    if (h > vertRes) {
        h = int64_t{height} * vertRes / 520;
        w = int64_t{width} * h / height;
    }
    auto clamp = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, 0, INT32_MAX)); };
    return RECT{0, 0, clamp(w), clamp(h)};
}

// Answers error bits: 1 no job (busy or bad DIB), 2 no printer, 4 the document did not start, 8
// aborted, 16 EndDoc failed, 0 printed.
uint32_t PrintDib(HGLOBAL dib, const RECT* rect, int16_t rule, int32_t, int16_t banding, int16_t,
                  const char* documentName) {
    // Returns before JobScope exists, so a refused second job does not clear the running job's
    // flag.
    if (dib == nullptr || g_JobRunning)
        return 1;
    JobScope job;
    g_JobRunning = 1;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    if (header == nullptr)
        return 1;
    job.dib = dib;
    const uint8_t* bits = DibBits(dib, header);
    if (bits == nullptr)
        return 1;
    job.dc = GetPrinterDC();
    if (job.dc == nullptr)
        return kNoPrinterBit;
    SetStretchBltMode(job.dc, COLORONCOLOR);
    // Other rules need rect; without one the rectangle is empty and nothing is drawn.
    RECT placement = rule == kFitRule ? PlacePrintRect(rule, header->biWidth, std::abs(header->biHeight),
                                                       GetDeviceCaps(job.dc, HORZRES), GetDeviceCaps(job.dc, VERTRES))
                                      : (rect != nullptr ? *rect : RECT{});

    g_ProgressDialog = CreateDialogParamA(GetResourceModule(), "PrintDLG", GetFocus(), PrintProgressDlgProc, 0);
    g_Abort = 0;
    // EnableWindow answers FALSE when the window was enabled before, so JobScope enables only a
    // main window this job disabled.
    if (GetMainWindow() != nullptr && IsWindowEnabled(GetMainWindow()))
        job.disabledMain = EnableWindow(GetMainWindow(), FALSE) == FALSE;

    using SetAbortProcFunction = int (*)(HDC, ABORTPROC);
    using StartDocFunction = int (*)(HDC, const DOCINFOA*);
    using EndDocFunction = int (*)(HDC);
    // These GDI functions are looked up by name at run time; a missing one gives error 4.
    auto setAbortProc = reinterpret_cast<SetAbortProcFunction>(GetGdiProc("SetAbortProc"));
    auto startDoc = reinterpret_cast<StartDocFunction>(GetGdiProc("StartDocA"));
    if (setAbortProc == nullptr || startDoc == nullptr || setAbortProc(job.dc, PrintAbortProc) <= 0)
        return 4;
    DOCINFOA info{};
    info.cbSize = 12;
    info.lpszDocName = documentName != nullptr ? documentName : "";
    if (startDoc(job.dc, &info) <= 0)
        return 4;

    int nextBand = NEXTBAND;
    // Bands are used only when asked for, supported by the driver, and GetVersion gives exactly
    // this value; otherwise the whole picture is printed as one band on one page.
    if (banding && Escape(job.dc, QUERYESCSUPPORT, sizeof nextBand, reinterpret_cast<LPCSTR>(&nextBand), nullptr) &&
        GetVersion() == 0x80000003) {
        PrintDibBands(job.dc, header, bits, placement);
    } else {
        StartPage(job.dc);
        PrintDibBand(job.dc, header, bits, placement, placement, 1);
        EndPage(job.dc);
    }
    // An aborted job does not call EndDoc; JobScope still cleans up.
    if (g_Abort)
        return 8;
    auto endDoc = reinterpret_cast<EndDocFunction>(GetGdiProc("EndDoc"));
    if (endDoc == nullptr || endDoc(job.dc) <= 0)
        return 16;
    return 0;
}

namespace {

// Prints the credited DIB of a picture of width by height pixels, and frees it.
void PrintCreditedDib(HGLOBAL dib, int32_t width, int32_t height) {
    if (dib == nullptr)
        return;
    const RECT rect{0, 0, width, height};
    const VZCString name = DocumentName();
    const uint32_t errors = SysPrintDib(dib, &rect, kFitRule, 0, 1, 1, name.Text());
    // The DIB is freed whatever the print result.
    GlobalFree(dib);
    // Without a word the user would press Print again and again: a missing
    // printer is told as printer set-up tells it.
    if ((errors & kNoPrinterBit) != 0)
        ReportMessage(kSetupErrorId);
}

// Puts the credited DIB on the clipboard with the title palette; the
// clipboard then owns it, or it is freed.
void CopyCreditedDib(HGLOBAL dib) {
    if (dib == nullptr)
        return;
    bool outOfMemory = false;
    HPALETTE palette = CopyTitlePalette(outOfMemory);
    // Without the clipboard the DIB and palette are freed here, since no one else took them.
    if (outOfMemory || !OpenClipboard(FirstWindowHandle())) {
        GlobalFree(dib);
        if (palette != nullptr)
            DeleteObject(palette);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_DIB, dib);
    if (palette != nullptr) {
        // A device bitmap is added beside the DIB only when the low byte of GetVersion is 3.
        if (LOBYTE(GetVersion()) == 3)
            if (HBITMAP bitmap = MakeClipboardBitmap(dib, palette))
                SetClipboardData(CF_BITMAP, bitmap);
        SetClipboardData(CF_PALETTE, palette);
    }
    CloseClipboard();
}

// The credited DIB of the image, or of the page the window shows; null
// without the graphics.
HGLOBAL CreditedImageDib(const VZCImage& image, VZCBool deleteSource, int32_t& width, int32_t& height) {
    ShellGraphicsServices* graphics = GetShellGraphicsServices();
    return graphics != nullptr ? graphics->CreditedDib(image, deleteSource, width, height) : nullptr;
}

HGLOBAL CreditedPageDib(VZCWindowObject* window, int32_t& width, int32_t& height) {
    ShellGraphicsServices* graphics = GetShellGraphicsServices();
    return graphics != nullptr ? graphics->CreditedPageDib(window, width, height) : nullptr;
}

} // namespace

void PrintImage(const VZCImage& image, VZCBool deleteSource) {
    int32_t width = 0, height = 0;
    HGLOBAL dib = CreditedImageDib(image, deleteSource, width, height);
    PrintCreditedDib(dib, width, height);
}

void CopyImageToClipboard(const VZCImage& image, VZCBool deleteSource) {
    int32_t width = 0, height = 0;
    CopyCreditedDib(CreditedImageDib(image, deleteSource, width, height));
}

void PrintPage(VZCWindowObject* window) {
    // The page functions return while a job runs; the image functions do not check, but PrintDib
    // refuses the second job.
    if (g_JobRunning)
        return;
    int32_t width = 0, height = 0;
    HGLOBAL dib = CreditedPageDib(window, width, height);
    PrintCreditedDib(dib, width, height);
}

void CopyPageToClipboard(VZCWindowObject* window) {
    if (g_JobRunning)
        return;
    int32_t width = 0, height = 0;
    CopyCreditedDib(CreditedPageDib(window, width, height));
}

VZCBool PrinterSetup() {
    PRINTDLGA* record = GetTitlePrintSetup();
    if (g_JobRunning || record == nullptr)
        return 0;
    PRINTDLGA& setup = *record;
    setup.Flags = PD_PRINTSETUP;
    setup.hwndOwner = FirstWindowHandle();
    if (PrintDlgA(&setup))
        return 1;
    const DWORD error = CommDlgExtendedError();
    // A cancelled dialog reports nothing; extended errors strictly between 0x1000 and 0x100D show
    // the set-up message.
    if (error > 0x1000 && error < 0x100D)
        ReportMessage(kSetupErrorId);
    return 0;
}

VZCBool IsPrintJobRunning() { return g_JobRunning; }
HWND GetPrintProgressDialog() { return g_ProgressDialog; }

void InstallPrinting() { InstallPrintDib(PrintDib); }
