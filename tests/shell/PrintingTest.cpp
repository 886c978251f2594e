// Printing and copying the demo's pages: the page's picture where the
// placement puts it on the printed sheet, the DIB on the clipboard, the
// cancelled job, the missing printer and printer set-up.
#include "graphics/PrintImages.h"
#include "shell/Printing.h"

#include "graphics/VZCImage.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "platform/Screen.h"
#include "tests/support/DemoRun.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Layout = titlekit::DemoLayout;

// The folder printer (platform/testing.h): 150 pixels an inch, a printable
// area of 1180 by 1694 pixels 30 pixels in from the sheet's corner.
constexpr int kDpi = 150;
// kMargin is the printable area's offset on both axes and is added to every sheet coordinate
// below.
constexpr int kMargin = 30;
constexpr int kPrintableWidth = 1180;
constexpr int kPrintableHeight = 1694;
// The topic page prints its panel of 640 by 420 pixels, and the credit line
// adds a band of 40.
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 420;
// The copied DIB is 640 by 460 with the band, while CapturePageImage gives 640 by 420 without it.
constexpr int kCreditBand = 40;

// Packs a colour-table entry as 0xRRGGBB, the form in which ScreenAt and the rasterised sheet are
// compared.
uint32_t Rgb(const RGBQUAD& q) { return uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue; }

class PagePrintingTest : public DemoRun {
protected:
    void SetUp() override {
        DemoRun::SetUp();
        // Print jobs go to the temporary folder as PDF files, which Jobs lists.
        platform::UsePrintFolderForTesting(m_Jobs.Path());
    }
    void TearDown() override {
        // The print folder is reset to empty after the demo is torn down; an empty folder path
        // means no printer in the tests below.
        DemoRun::TearDown();
        platform::UsePrintFolderForTesting("");
    }

    std::vector<std::string> Jobs() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Jobs.Path()))
            names.push_back(entry.path().filename().string());
        // Sorted so that comparing with an expected vector does not depend on directory order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The colour the screen shows at a client point of the main window.
    uint32_t ScreenAt(int x, int y) {
        // Presents any pending drawing first, so the frame read below shows the latest page.
        platform::screen::PresentIfDirty();
        POINT p{x, y};
        ClientToScreen(GetMainWindow(), &p);
        // The frame holds one palette index per pixel, row-major with FrameWidth pixels per row.
        const uint8_t index = Backend().FramePixels()[static_cast<size_t>(p.y * Backend().FrameWidth() + p.x)];
        const auto& palette = Backend().FramePalette();
        // Each palette entry takes three bytes, red first, so index 2 reads bytes 6, 7 and 8.
        return uint32_t{palette[3u * index]} << 16 | uint32_t{palette[3u * index + 1]} << 8 | palette[3u * index + 2];
    }
    // A handful of points of the page, spread over it and its pictures.
    static std::vector<POINT> Samples() {
        std::vector<POINT> points;
        // 12 rows (y 5, 42, …, 412) by 16 columns (x 3, 44, …, 618) give 192 points, all inside
        // 640 by 420.
        for (int y = 5; y < kPageHeight; y += 37)
            for (int x = 3; x < kPageWidth; x += 41)
                points.push_back(POINT{x, y});
        return points;
    }
    // The window object holding focus is the page that printing and copying act on.
    VZCWindowObject* Focus() { return GetTitle()->GetFocusWindow(); }

    TempFolder m_Jobs;
};

TEST(PrintPlacementTest, APageFillsTheWidthOrTheHeight) {
    // Portrait: the 4800 width fills, so the page scales by 4800/640 = 7.5 and 520 becomes 3900.
    // Landscape: the 4800 height fills, so 640 × 4800/520 truncates to 5907. 320 wide on 1280
    // takes half, 640, and 240 becomes 480. A zero width or height gives the page's own size back.
    const struct {
        const char* why;
        int32_t width, height, horzRes, vertRes;
        RECT expected;
    } cases[] = {
        {"a portrait sheet: the width fills", 640, 520, 4800, 6000, {0, 0, 4800, 3900}},
        {"a landscape sheet: the height fills", 640, 520, 6000, 4800, {0, 0, 5907, 4800}},
        {"the height is fitted against 520, even for a lower page", 640, 460, 6000, 4000, {0, 0, 4922, 3538}},
        {"a narrow page takes its share of 640", 320, 240, 1280, 4000, {0, 0, 640, 480}},
        {"no width", 0, 520, 4800, 6000, {0, 0, 0, 520}},
        {"no height", 640, 0, 4800, 6000, {0, 0, 640, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const RECT r = PlacePrintRect(5, c.width, c.height, c.horzRes, c.vertRes);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST_F(PagePrintingTest, TheCapturedPageIsThePrintedPanelAsShown) {
    ShowFirstTopic();
    // The captured image is the panel alone, 640 by 420, without the credit band.
    const VZCImage image = CapturePageImage(Focus());
    ASSERT_FALSE(IsEmptyHandle(image));
    EXPECT_EQ(ImageWidth(image), kPageWidth);
    EXPECT_EQ(ImageHeight(image), kPageHeight);
    // Packed as one block: the header, then the colour table, then the pixel rows.
    HGLOBAL dib = PackImageAsDib(image);
    DeleteObject(image.GetHandle());
    ASSERT_NE(dib, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biSize, sizeof header);
    EXPECT_EQ(header.biWidth, kPageWidth);
    EXPECT_EQ(header.biHeight, kPageHeight); // rows bottom-up
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biSizeImage, static_cast<DWORD>(kPageWidth * kPageHeight));
    // 1064 is the 40-byte header plus 256 four-byte table entries. At 8 bits, each 640-pixel row
    // takes 640 bytes with no padding.
    ASSERT_EQ(GlobalSize(dib), 1064u + header.biSizeImage);
    const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof header);
    const uint8_t* rows = bytes + 1064;
    for (const POINT& p : Samples()) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Rows are stored bottom-up, so y 5 reads stored row 414.
        const uint8_t index = rows[static_cast<size_t>(kPageHeight - 1 - p.y) * kPageWidth + p.x];
        EXPECT_EQ(Rgb(table[index]), ScreenAt(p.x, p.y));
    }
    GlobalUnlock(dib);
    GlobalFree(dib);
}

TEST_F(PagePrintingTest, PrintingTheTopicPageWritesItsPictureWhereThePlacementPutsIt) {
    ShowFirstTopic();
    // The page as the screen shows it, where it shows one colour over a few
    // pixels: the rasteriser may blend the edges of what it draws.
    std::vector<std::pair<POINT, uint32_t>> expected;
    for (const POINT& p : Samples()) {
        // A point is kept only if its 3 by 3 neighbourhood, clamped to the page, shows one colour.
        const uint32_t colour = ScreenAt(p.x, p.y);
        bool uniform = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                uniform = uniform && ScreenAt(std::clamp<int>(p.x + dx, 0, kPageWidth - 1),
                                              std::clamp<int>(p.y + dy, 0, kPageHeight - 1)) == colour;
        if (uniform)
            expected.emplace_back(p, colour);
    }
    // At least 97 of the 192 points must survive, so the comparison covers most of the page.
    ASSERT_GT(expected.size(), Samples().size() / 2);
    // The print command returns only once the job is done: no job runs, no progress dialog is
    // left, the main window is enabled, one PDF exists and no message box was shown.
    SendMessageA(GetMainWindow(), WM_COMMAND, kPrintCommand, 0);
    EXPECT_FALSE(IsPrintJobRunning());
    EXPECT_EQ(GetPrintProgressDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetMainWindow()));
    ASSERT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
    EXPECT_TRUE(m_Boxes.empty());
    if (!HavePdfToPpm())
        GTEST_SKIP() << "pdftoppm is not installed";
    const PdfPage sheet = RasterisePdf(m_Jobs.HostPath("job-0001.pdf"), kDpi);
    ASSERT_FALSE(sheet.Empty());
    // The page with its credit band fills the printable width.
    const RECT placed = PlacePrintRect(5, kPageWidth, kPageHeight + kCreditBand, kPrintableWidth, kPrintableHeight);
    ASSERT_EQ(placed.right, kPrintableWidth);
    // 1180 / 640 = 1.84375 sheet pixels for each page pixel.
    const double scale = static_cast<double>(placed.right) / kPageWidth;
    for (const auto& [p, colour] : expected) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Pixel centres are mapped, so p.x 3 gives 30 + int(3.5 × 1.84375) = 30 + 6 = 36.
        const int x = kMargin + static_cast<int>((p.x + 0.5) * scale);
        const int y = kMargin + static_cast<int>((p.y + 0.5) * scale);
        EXPECT_EQ(sheet.At(x, y), colour);
    }
    // The page starts at the printable area's corner; round it the sheet
    // stays white.
    EXPECT_EQ(sheet.At(kMargin + 2, kMargin + 2), ScreenAt(0, 0));
    EXPECT_EQ(sheet.At(kMargin - 3, kMargin + 100), 0xFFFFFFu);
    EXPECT_EQ(sheet.At(kMargin + 100, kMargin - 3), 0xFFFFFFu);
    EXPECT_EQ(sheet.At(kMargin + placed.right + 3, kMargin + 100), 0xFFFFFFu);
    EXPECT_EQ(sheet.At(kMargin + 10, kMargin + placed.bottom + 3), 0xFFFFFFu);
    // The credit band holds its line of text.
    int dark = 0;
    // The band starts below the page's 420 rows, int(420 × 1.84375) = 774 sheet pixels down, plus
    // 3 to stay clear of blended edges, and ends 2 above the placed bottom.
    for (int y = kMargin + static_cast<int>(kPageHeight * scale) + 3; y < kMargin + placed.bottom - 2; ++y)
        for (int x = kMargin; x < kMargin + placed.right; ++x)
            dark += sheet.At(x, y) != 0xFFFFFFu;
    EXPECT_GT(dark, 0);
}

TEST_F(PagePrintingTest, TheSystemMenuPrintsAndCopiesThePage) {
    ShowFirstTopic();
    // FALSE returns the window's own system menu, which must carry all three commands.
    HMENU menu = GetSystemMenu(GetMainWindow(), FALSE);
    char text[64] = {};
    EXPECT_GT(GetMenuStringA(menu, kPrintCommand, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_GT(GetMenuStringA(menu, kPrinterSetupCommand, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_GT(GetMenuStringA(menu, kCopyCommand, text, sizeof text, MF_BYCOMMAND), 0);
    // WM_SYSCOMMAND with the print and copy ids does the same as the WM_COMMAND used elsewhere.
    SendMessageA(GetMainWindow(), WM_SYSCOMMAND, kPrintCommand, 0);
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
    SendMessageA(GetMainWindow(), WM_SYSCOMMAND, kCopyCommand, 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(PagePrintingTest, CopyingPutsTheDibOfThePageOnTheClipboard) {
    ShowFirstTopic();
    SendMessageA(GetMainWindow(), WM_COMMAND, kCopyCommand, 0);
    ASSERT_TRUE(OpenClipboard(GetMainWindow()));
    HANDLE dib = GetClipboardData(CF_DIB);
    HANDLE palette = GetClipboardData(CF_PALETTE);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr); // only on a system of version 3
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(palette, nullptr);
    WORD entries = 0;
    // GetObject on a palette writes its entry count as a WORD.
    EXPECT_EQ(GetObjectA(palette, sizeof entries, &entries), static_cast<int>(sizeof entries));
    EXPECT_EQ(entries, 256);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biWidth, kPageWidth);
    // The clipboard copy includes the credit band, so it is 460 high, and its rows are flipped
    // against that height.
    EXPECT_EQ(header.biHeight, kPageHeight + kCreditBand);
    const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof header);
    const uint8_t* rows = bytes + 1064;
    for (const POINT& p : Samples()) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const uint8_t index = rows[static_cast<size_t>(header.biHeight - 1 - p.y) * kPageWidth + p.x];
        EXPECT_EQ(Rgb(table[index]), ScreenAt(p.x, p.y));
    }
    GlobalUnlock(dib);
    CloseClipboard();
    // The host was offered the same picture.
    const platform::ClipboardImage& offered = Backend().ClipboardPicture();
    ASSERT_EQ(offered.width, kPageWidth);
    ASSERT_EQ(offered.height, kPageHeight + kCreditBand);
    for (const POINT& p : Samples()) {
        // The host picture is top-down RGB at three bytes a pixel, so no flip is needed: point (3,
        // 5) starts at (5 × 640 + 3) × 3 = 9609.
        const size_t i = (static_cast<size_t>(p.y) * kPageWidth + p.x) * 3;
        EXPECT_EQ(uint32_t{offered.rgb[i]} << 16 | uint32_t{offered.rgb[i + 1]} << 8 | offered.rgb[i + 2],
                  ScreenAt(p.x, p.y));
    }
}

TEST_F(PagePrintingTest, AClipboardThatDoesNotOpenGetsNothing) {
    ShowFirstTopic();
    // The clipboard stays open here, so the copy that follows finds it taken.
    ASSERT_TRUE(OpenClipboard(nullptr)); // someone else holds it open
    SendMessageA(GetMainWindow(), WM_COMMAND, kCopyCommand, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    CloseClipboard();
    // The host is offered no picture either, and its width stays 0.
    EXPECT_EQ(Backend().ClipboardPicture().width, 0);
}

TEST_F(PagePrintingTest, CancellingInTheProgressDialogDropsTheJob) {
    ShowFirstTopic();
    bool disabledDuringJob = false;
    int refusedJobs = 0;
    // When the job first lets the program run, the user presses Cancel.
    Backend().QueueCallAt(Backend().Now(), [&] {
        HWND dialog = GetPrintProgressDialog();
        ASSERT_NE(dialog, nullptr);
        disabledDuringJob = !IsWindowEnabled(GetMainWindow());
        // A second job is refused while this one runs.
        SendMessageA(GetMainWindow(), WM_COMMAND, kPrintCommand, 0);
        SendMessageA(GetMainWindow(), WM_COMMAND, kCopyCommand, 0);
        refusedJobs += GetPrintProgressDialog() == dialog && !IsClipboardFormatAvailable(CF_DIB);
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), &r);
        platform::InputEvent down;
        down.kind = platform::InputEvent::Kind::MouseDown;
        // The click lands in the centre of the dialog's Cancel button, in screen coordinates.
        down.x = (r.left + r.right) / 2;
        down.y = (r.top + r.bottom) / 2;
        platform::InputEvent up = down;
        up.kind = platform::InputEvent::Kind::MouseUp;
        Backend().QueueInput(down);
        Backend().QueueInput(up);
    });
    // PrintPage returns after the cancel with the main window re-enabled, no dialog left and no
    // file written.
    PrintPage(Focus());
    EXPECT_TRUE(disabledDuringJob);
    EXPECT_EQ(refusedJobs, 1);
    EXPECT_TRUE(Jobs().empty());
    EXPECT_FALSE(IsPrintJobRunning());
    EXPECT_EQ(GetPrintProgressDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetMainWindow()));
    // The next job runs as ever.
    PrintPage(Focus());
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
}

TEST_F(PagePrintingTest, WithoutAPrinterPrintAndSetUpSaySoAlike) {
    ShowFirstTopic();
    platform::UsePrintFolderForTesting("");
    // Print from the system menu and from the main window's command, then
    // printer set-up: each tells the user the same way.
    SendMessageA(GetMainWindow(), WM_SYSCOMMAND, kPrintCommand, 0);
    SendMessageA(GetMainWindow(), WM_COMMAND, kPrintCommand, 0);
    EXPECT_FALSE(PrinterSetup());
    // The three attempts give three boxes of identical text, each starting with [1092], and
    // printer set-up shows no menu of printers.
    ASSERT_EQ(m_Boxes.size(), 3u);
    for (const std::string& box : m_Boxes)
        EXPECT_EQ(box, m_Boxes[2]);
    EXPECT_EQ(m_Boxes[2].rfind("[1092]", 0), 0u) << m_Boxes[2];
    EXPECT_EQ(Backend().ShownMenus().size(), 0u);
    EXPECT_FALSE(IsPrintJobRunning());
    EXPECT_TRUE(IsWindowEnabled(GetMainWindow()));
    // With a printer again the next job prints, and says nothing.
    platform::UsePrintFolderForTesting(m_Jobs.Path());
    PrintPage(Focus());
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
    // Printing again adds a job and no fourth box.
    EXPECT_EQ(m_Boxes.size(), 3u);
}

TEST_F(PagePrintingTest, SetUpKeepsThePrinterChosenAndCancellingSaysNothing) {
    ShowFirstTopic();
    // No menu choice is queued, so the menu is dismissed: PrinterSetup returns false, shows no box
    // and records no printer in the title's print set-up.
    EXPECT_FALSE(PrinterSetup()); // the menu of printers dismissed
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(GetTitle()->GetPrintSetup().hDevNames, nullptr);
    // Choosing entry 1 records a printer, which the next job then uses.
    Backend().QueueMenuChoice(1);
    SendMessageA(GetMainWindow(), WM_COMMAND, kPrinterSetupCommand, 0);
    ASSERT_NE(GetTitle()->GetPrintSetup().hDevNames, nullptr);
    PrintPage(Focus());
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
    EXPECT_TRUE(m_Boxes.empty());
    // A printer that went away since: nothing printed, and the user is told.
    platform::UsePrintFolderForTesting("");
    PrintPage(Focus());
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].rfind("[1092]", 0), 0u) << m_Boxes[0];
}

TEST_F(PagePrintingTest, APrintedPanelWithoutADefinitionGivesNothing) {
    ShowFirstTopic();
    VZCTemplateDefinition* topic = GetTitle()->GetTemplateSet()->FindTemplate(Focus()->GetPage()->m_TemplateId);
    ASSERT_NE(topic, nullptr);
    // 99 matches no panel of the topic, so capture gives an empty image, and print and copy both
    // do nothing without showing a message.
    ASSERT_TRUE(topic->m_PrintedPanels.Append(new int32_t(99)));
    EXPECT_TRUE(IsEmptyHandle(CapturePageImage(Focus())));
    PrintPage(Focus());
    CopyPageToClipboard(Focus());
    EXPECT_TRUE(Jobs().empty());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(PagePrintingTest, APrintedPanelThatIsNotOpenIsLeftOut) {
    // The topic's list names a panel below the page that the window never
    // opened: the area grows by it, and only the open panel is drawn.
    ShowFirstTopic();
    VZCTemplateDefinition* topic = GetTitle()->GetTemplateSet()->FindTemplate(Focus()->GetPage()->m_TemplateId);
    ASSERT_NE(topic, nullptr);
    // Panel 77 is defined directly below the 420-pixel page, 640 by 30, but the window never
    // opened it.
    auto* unopened = new VZCPanelDefinition;
    unopened->m_PanelId = 77;
    unopened->m_Position = VZCPoint(0, kPageHeight);
    unopened->m_Size = VZCPoint(kPageWidth, 30);
    ASSERT_TRUE(topic->m_Panels.Append(unopened));
    ASSERT_TRUE(topic->m_PrintedPanels.Append(new int32_t(77)));
    ASSERT_EQ(Focus()->FindPanel(77), nullptr);
    const VZCImage image = CapturePageImage(Focus());
    ASSERT_FALSE(IsEmptyHandle(image));
    EXPECT_EQ(ImageWidth(image), kPageWidth);
    // The image grows to 450 rows to cover panel 77; the sampled points all lie in the top 420,
    // where the open panel is drawn.
    EXPECT_EQ(ImageHeight(image), kPageHeight + 30);
    HGLOBAL dib = PackImageAsDib(image);
    DeleteObject(image.GetHandle());
    ASSERT_NE(dib, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER));
    for (const POINT& p : Samples()) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Rows are flipped against 450, so y 5 reads stored row 444.
        const uint8_t index = bytes[1064 + static_cast<size_t>(kPageHeight + 30 - 1 - p.y) * kPageWidth + p.x];
        EXPECT_EQ(Rgb(table[index]), ScreenAt(p.x, p.y));
    }
    GlobalUnlock(dib);
    GlobalFree(dib);
    PrintPage(Focus());
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
}

TEST_F(PagePrintingTest, ADibThatIsNotWholePrintsNothing) {
    ShowFirstTopic();
    // A packed DIB of the given header, with a block of the given size.
    auto dibOf = [](LONG width, LONG height, size_t size) {
        HGLOBAL block = GlobalAlloc(GHND, size);
        auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = height;
        header->biPlanes = 1;
        header->biBitCount = 8;
        GlobalUnlock(block);
        return block;
    };
    // An 8-wide, 8-bit row is 8 bytes, so 40 rows need 1064 + 320 bytes, while 1064 + 312 holds
    // only 39. The cut-short case gets a 20-byte block with no header written.
    const struct {
        const char* why;
        LONG width, height;
        size_t size;
    } cases[] = {
        {"no width", 0, 40, 1064 + 4 * 40},
        {"no height", 8, 0, 1064},
        {"rows the block does not hold", 8, 40, 1064 + 8 * 39},
        {"a header cut short", 8, 40, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The block is at least one header long so dibOf can write into it; the cut-short case is
        // then swapped for a zeroed 20-byte block.
        HGLOBAL dib = dibOf(c.width, c.height, std::max<size_t>(c.size, sizeof(BITMAPINFOHEADER)));
        if (c.size < sizeof(BITMAPINFOHEADER)) {
            GlobalFree(dib);
            dib = GlobalAlloc(GHND, c.size);
        }
        const RECT r{0, 0, c.width, c.height};
        // A non-zero return means nothing was printed; after each case no job runs, no dialog
        // stays and the main window is enabled.
        EXPECT_NE(PrintDib(dib, &r, 5, 0, 1, 1, "page"), 0u);
        GlobalFree(dib);
        EXPECT_FALSE(IsPrintJobRunning());
        EXPECT_EQ(GetPrintProgressDialog(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(GetMainWindow()));
    }
    // A null DIB with a null rectangle fails the same way, and no case wrote a file.
    EXPECT_NE(PrintDib(nullptr, nullptr, 5, 0, 1, 1, "page"), 0u);
    EXPECT_TRUE(Jobs().empty());
    // A whole one prints.
    HGLOBAL whole = dibOf(8, 40, 1064 + 8 * 40);
    const RECT r{0, 0, 8, 40};
    // Returns 0 and writes the first job file.
    EXPECT_EQ(PrintDib(whole, &r, 5, 0, 1, 1, "page"), 0u);
    GlobalFree(whole);
    EXPECT_EQ(Jobs(), std::vector<std::string>{"job-0001.pdf"});
}

TEST_F(PagePrintingTest, WithoutAListEveryPanelOfThePageIsCaptured) {
    // The contents page prints its panels over the window's page extent:
    // the page and the navigation bar below it.
    ClickMain(Layout::EnterButton());
    const VZCPoint extent = Focus()->GetPageExtent();
    // The page extent reaches below the navigation bar's top, so the bar is part of the capture.
    EXPECT_GT(extent.m_Y, Layout::NavigationTop);
    const VZCImage image = CapturePageImage(Focus());
    ASSERT_FALSE(IsEmptyHandle(image));
    EXPECT_EQ(ImageWidth(image), extent.m_X);
    EXPECT_EQ(ImageHeight(image), extent.m_Y);
    HGLOBAL dib = PackImageAsDib(image);
    DeleteObject(image.GetHandle());
    ASSERT_NE(dib, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER));
    const int width = extent.m_X, height = extent.m_Y;
    // Rows 10 and 200, a row inside the bar and the third row from the bottom are each compared
    // with the screen at three columns.
    for (int y : {10, 200, Layout::NavigationTop + 10, height - 3})
        for (int x : {5, 300, width - 10}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(Rgb(table[bytes[1064 + static_cast<size_t>(height - 1 - y) * width + x]]), ScreenAt(x, y));
        }
    GlobalUnlock(dib);
    GlobalFree(dib);
}

} // namespace
