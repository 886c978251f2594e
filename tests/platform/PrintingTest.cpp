// Printer DCs, the document calls and the print dialog, over the folder
// printer (each job a PDF file) and without any printer.
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder printer's page: A4 at 150 pixels an inch, 30 pixels of margin.
constexpr int kDpi = 150;
constexpr int kMargin = 30;

// Each test gets a fresh platform whose folder printer writes its jobs into a temporary folder of
// its own, so the file lists start empty.
class PrinterDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Backend = &platform::ResetForTesting();
        platform::UsePrintFolderForTesting(m_Jobs.Path());
    }
    // Drops the folder printer; the no-printer test uses the same call to take the print system
    // away.
    void TearDown() override { platform::UsePrintFolderForTesting(""); }

    HDC DefaultPrinter() {
        PRINTDLGA pd{};
        // The size PrintDlgA checks; a wrong size fails with CDERR_STRUCTSIZE, as the last test
        // shows.
        pd.lStructSize = 66;
        // Gets the default printer's DC without showing a dialog. The DEVMODE and DEVNAMES handles
        // that come with it are freed at once, as only the DC is used.
        pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        EXPECT_TRUE(PrintDlgA(&pd));
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        return pd.hDC;
    }
    // The files in the jobs folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Jobs.Path()))
            names.push_back(entry.path().filename().string());
        // Sorted, as a directory lists its files in no set order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A black rectangle on a page of its own, as a one-page document.
    static int PrintRectangle(HDC dc, const RECT& r) {
        DOCINFOA info{};
        info.cbSize = 12;
        info.lpszDocName = "test";
        // SP_ERROR if the document or the page cannot start; otherwise EndPage's value if it
        // fails, else EndDoc's. A value above zero means the job was handed over.
        if (StartDocA(dc, &info) <= 0 || StartPage(dc) <= 0)
            return SP_ERROR;
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BLACKNESS);
        if (const int ended = EndPage(dc); ended <= 0)
            return ended;
        return EndDoc(dc);
    }

    platform::HeadlessBackend* m_Backend = nullptr;
    TempFolder m_Jobs;
};

TEST_F(PrinterDcTest, ThePrinterDcIsTheFolderPrintersPage) {
    HDC dc = DefaultPrinter();
    ASSERT_NE(dc, nullptr);
    // The printable area is the page less the margin on both sides: 1240 - 60 = 1180 across and
    // 1754 - 60 = 1694 down.
    const struct {
        int index;
        int value;
    } caps[] = {
        {TECHNOLOGY, DT_RASPRINTER}, {HORZRES, 1240 - 2 * kMargin}, {VERTRES, 1754 - 2 * kMargin},
        {LOGPIXELSX, kDpi},          {LOGPIXELSY, kDpi},             {BITSPIXEL, 24},
        {PHYSICALWIDTH, 1240},       {PHYSICALHEIGHT, 1754},         {PHYSICALOFFSETX, kMargin},
        {RASTERCAPS, RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB},
    };
    for (const auto& c : caps) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value);
    }
    for (int escape : {NEXTBAND, BANDINFO, QUERYESCSUPPORT}) {
        SCOPED_TRACE(escape);
        // The escape's number is the input of QUERYESCSUPPORT. Only QUERYESCSUPPORT itself is
        // reported, so the DC does no banding.
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr),
                  escape == QUERYESCSUPPORT ? 1 : 0);
    }
    RECT band{};
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
    EXPECT_TRUE(DeleteDC(dc));
    // Once deleted, the DC reads 0 for its caps.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
    // The document calls are the entry points of "GDI32".
    HMODULE gdi = GetModuleHandleA("GDI32");
    ASSERT_NE(gdi, nullptr);
    // The GDI32 module resolves these names to the same functions the program links to. StartPage
    // is not found by name.
    EXPECT_EQ(GetProcAddress(gdi, "StartDocA"), reinterpret_cast<FARPROC>(&StartDocA));
    EXPECT_EQ(GetProcAddress(gdi, "SetAbortProc"), reinterpret_cast<FARPROC>(&SetAbortProc));
    EXPECT_EQ(GetProcAddress(gdi, "EndDoc"), reinterpret_cast<FARPROC>(&EndDoc));
    EXPECT_EQ(GetProcAddress(gdi, "StartPage"), nullptr);
}

TEST_F(PrinterDcTest, EachJobIsAPdfWithThePageWhereItWasDrawn) {
    HDC dc = DefaultPrinter();
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(PrintRectangle(dc, RECT{100, 200, 400, 300}), 0);
    EXPECT_GT(PrintRectangle(dc, RECT{0, 0, 10, 10}), 0);
    EXPECT_TRUE(DeleteDC(dc));
    // One file per finished job, numbered from one in the order the jobs end.
    EXPECT_EQ(Files(), (std::vector<std::string>{"job-0001.pdf", "job-0002.pdf"}));
    if (!HavePdfToPpm())
        GTEST_SKIP() << "pdftoppm is not installed";
    const PdfPage page = RasterisePdf(m_Jobs.HostPath("job-0001.pdf"), kDpi);
    ASSERT_FALSE(page.Empty());
    // The whole A4 page at 150 dpi, margins included.
    EXPECT_EQ(page.width, 1240);
    EXPECT_EQ(page.height, 1754);
    // The printable area starts at the margin. (The rasteriser may widen a
    // picture's edges by a pixel: they are looked at from two pixels off.)
    EXPECT_EQ(page.At(kMargin + 102, kMargin + 202), 0x000000u);
    // The rectangle 100..400 by 200..300 lands at 130..430 by 230..330 on the page, because
    // drawing starts at the margin.
    EXPECT_EQ(page.At(kMargin + 397, kMargin + 297), 0x000000u);
    EXPECT_EQ(page.At(kMargin + 98, kMargin + 250), 0xFFFFFFu);
    EXPECT_EQ(page.At(kMargin + 250, kMargin + 198), 0xFFFFFFu);
    EXPECT_EQ(page.At(kMargin + 402, kMargin + 250), 0xFFFFFFu);
    EXPECT_EQ(page.At(kMargin + 250, kMargin + 302), 0xFFFFFFu);
    // Inside the margin, where nothing is drawn.
    EXPECT_EQ(page.At(5, 5), 0xFFFFFFu);
}

TEST_F(PrinterDcTest, AJobEndsWithoutAFileWhenItIsAbandoned) {
    // A plain static, because the abort procedure must be a lambda without captures to become an
    // ABORTPROC. It is reset because a static outlives one run of the test.
    static int asked = 0;
    asked = 0;
    const struct {
        const char* why;
        ABORTPROC proc;
        bool deleteMidway;
        int endPage;
    } cases[] = {
        {"the abort procedure says stop", [](HDC, int) -> BOOL { return ++asked, FALSE; }, false, SP_APPABORT},
        {"the DC goes before the end", nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HDC dc = DefaultPrinter();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(SetAbortProc(dc, c.proc), 1);
        DOCINFOA info{};
        info.cbSize = 12;
        ASSERT_GT(StartDocA(dc, &info), 0);
        ASSERT_GT(StartPage(dc), 0);
        PatBlt(dc, 0, 0, 50, 50, BLACKNESS);
        // An abort procedure returning FALSE makes EndPage give SP_APPABORT; without one, the page
        // ends with 1.
        EXPECT_EQ(EndPage(dc), c.endPage);
        if (!c.deleteMidway) {
            EXPECT_EQ(EndDoc(dc), SP_ERROR);
        }
        // In the second case the DC goes with its document still open, and no file may come of it.
        EXPECT_TRUE(DeleteDC(dc));
        // The streamed name is built only when the check fails, so front() is reached only when a
        // file is there.
        EXPECT_TRUE(Files().empty()) << Files().front();
    }
    // Over both cases the procedure was called once.
    EXPECT_EQ(asked, 1);
}

TEST_F(PrinterDcTest, CallsOutOfTurnFail) {
    HDC dc = DefaultPrinter();
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{};
    info.cbSize = 12;
    // Before StartDocA, no page can start or end and no document can end.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    info.cbSize = 8;
    EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);
    info.cbSize = 12;
    ASSERT_GT(StartDocA(dc, &info), 0);
    // A second StartDocA on an open document fails, and so does EndPage before StartPage.
    EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    // A document without a page is not handed over.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_TRUE(Files().empty());
    // A memory DC is no printer.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDocA(memory, &info), SP_ERROR);
    EXPECT_EQ(SetAbortProc(memory, nullptr), SP_ERROR);
    DeleteDC(memory);
    DeleteDC(dc);
}

TEST_F(PrinterDcTest, SetUpOffersThePrintersAndKeepsTheChoice) {
    PRINTDLGA pd{};
    pd.lStructSize = 66;
    pd.Flags = PD_PRINTSETUP;
    // Dismissed: no choice, and no error.
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(m_Backend->ShownMenus().size(), 1u);
    ASSERT_EQ(m_Backend->ShownMenus()[0].choices.size(), 1u);
    EXPECT_EQ(m_Backend->ShownMenus()[0].choices[0].label, "PDF");
    EXPECT_EQ(pd.hDevNames, nullptr);

    m_Backend->QueueMenuChoice(1);
    ASSERT_TRUE(PrintDlgA(&pd));
    ASSERT_NE(pd.hDevNames, nullptr);
    ASSERT_NE(pd.hDevMode, nullptr);
    // PD_RETURNDC is not set, so no DC comes back with the choice.
    EXPECT_EQ(pd.hDC, nullptr);
    const auto* names = static_cast<const char*>(GlobalLock(pd.hDevNames));
    DEVNAMES offsets{};
    // DEVNAMES heads the block, and its offsets count from the block's start to the driver, device
    // and output strings.
    std::memcpy(&offsets, names, sizeof offsets);
    EXPECT_STREQ(names + offsets.wDeviceOffset, "PDF");
    // 1 is DN_DEFAULTPRN: the chosen printer is also the default.
    EXPECT_EQ(offsets.wDefault, 1);
    HDC dc = CreateDCA(names + offsets.wDriverOffset, names + offsets.wDeviceOffset, names + offsets.wOutputOffset,
                       static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode)));
    // The locks are released only after CreateDCA has read the strings and the DEVMODE.
    GlobalUnlock(pd.hDevNames);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), kDpi);
    DeleteDC(dc);
    EXPECT_EQ(CreateDCA("cups", "No such printer", "", nullptr), nullptr);

    // The default printer is not asked for over a choice already made.
    pd.Flags = PD_RETURNDEFAULT;
    // PD_RETURNDEFAULT fails while DEVNAMES and DEVMODE are already filled in.
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(PrinterDcTest, WithoutAPrinterTheDialogSaysSo) {
    auto expectNoPrinter = [] {
        // Asking for the default DC and showing the set-up dialog both fail the same way and leave
        // no handles behind.
        for (DWORD flags : {DWORD{PD_RETURNDEFAULT | PD_RETURNDC}, DWORD{PD_PRINTSETUP}}) {
            SCOPED_TRACE(flags);
            PRINTDLGA pd{};
            pd.lStructSize = 66;
            pd.Flags = flags;
            EXPECT_FALSE(PrintDlgA(&pd));
            EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
            EXPECT_EQ(pd.hDC, nullptr);
            EXPECT_EQ(pd.hDevNames, nullptr);
        }
    };
    {
        SCOPED_TRACE("no print system");
        platform::UsePrintFolderForTesting("");
        expectNoPrinter();
    }
    {
        SCOPED_TRACE("a CUPS server that is not there");
        // CUPS_SERVER names a socket in the jobs folder that does not exist, so the host printer
        // lookup finds none.
        setenv("CUPS_SERVER", (m_Jobs.Path() + "/no-cups.sock").c_str(), 1);
        platform::UseHostPrintersForTesting();
        expectNoPrinter();
    }
    // In neither case was a menu shown.
    EXPECT_TRUE(m_Backend->ShownMenus().empty());
    PRINTDLGA wrong{};
    wrong.lStructSize = 10;
    EXPECT_FALSE(PrintDlgA(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

} // namespace
