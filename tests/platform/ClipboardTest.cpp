/*
 * Tests the clipboard calls against the headless backend. A block handed to SetClipboardData
 * belongs to the clipboard from then on. The backend hears of the content only when the clipboard
 * closes after a change: text arrives converted to UTF-8, and a complete DIB arrives as RGB
 * pixels. Each test starts from a reset backend, so clipboard state does not carry over between
 * tests.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the bytes into a new movable global block, the form SetClipboardData takes. The block is
// unlocked before it is returned so the clipboard can later lock or free it.
HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// A packed 8-bit DIB of 2 by 2 pixels, bottom-up: red and green below, blue
// and white above.
std::string SmallDib(int32_t height = 2, DWORD colours = 4, size_t cut = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    // biClrUsed tells a reader how many table entries follow the header. A value of 300 claims far
    // more than the four entries appended below.
    h.biClrUsed = colours;
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    const RGBQUAD table[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    bytes.append(reinterpret_cast<const char*>(table), sizeof table);
    // Each row holds two pixel indices padded to four bytes, because DIB rows are four-byte
    // aligned. With a positive height the first row in memory is the bottom one: indices 0 and 1,
    // red and green.
    const uint8_t rows[8] = {0, 1, 0, 0, 2, 3, 0, 0};
    bytes.append(reinterpret_cast<const char*>(rows), sizeof rows);
    // cut removes that many bytes from the end, so the last row comes up short.
    bytes.resize(bytes.size() - cut);
    return bytes;
}

class ClipboardTest : public ::testing::Test {
protected:
    // Keeps the backend that the reset answers so tests can read what reached the host.
    void SetUp() override { m_Backend = &platform::ResetForTesting(); }
    platform::HeadlessBackend* m_Backend = nullptr;
};

TEST_F(ClipboardTest, ItOpensOnceAndTakesDataOnlyWhileOpen) {
    HGLOBAL text = Block("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), nullptr);
    // Before OpenClipboard succeeds, emptying and closing both fail, and setting data answers null
    // without taking the block.
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_EQ(SetClipboardData(77, text), nullptr); // a format the clipboard does not keep
    EXPECT_EQ(GetClipboardData(CF_TEXT), text);
    EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
    // Set again, the format's old block is freed.
    HGLOBAL other = Block("y");
    EXPECT_EQ(SetClipboardData(CF_TEXT, other), other);
    EXPECT_EQ(GlobalSize(text), 0u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // closed
    // Availability can be asked after closing, although GetClipboardData needs the clipboard open.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(ClipboardTest, TextReachesTheHostInUtf8) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(std::string("\xc1\xed\xe1\xf4\xef\xec\xdf\xe1", 9))); // "Ανατομία"
    EXPECT_EQ(m_Backend->ClipboardText(), ""); // not before it closes
    CloseClipboard();
    EXPECT_EQ(m_Backend->ClipboardText(), "Ανατομία");
    // Opening and closing without a change tells the host nothing.
    m_Backend->SetClipboardText("host's own");
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
    EXPECT_EQ(m_Backend->ClipboardText(), "host's own");
}

TEST_F(ClipboardTest, ADibReachesTheHostAsAPicture) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, Block(SmallDib()));
    CloseClipboard();
    const platform::ClipboardImage& image = m_Backend->ClipboardPicture();
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // The picture comes out top-down as RGB triples. First come blue then white from the upper
    // row, then red then green. So the bottom-up rows are flipped and each table entry's byte
    // order is turned into R, G, B.
    EXPECT_EQ(image.rgb, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
}

TEST_F(ClipboardTest, ADibThatIsNotWholeStaysInTheProgram) {
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"cut short", SmallDib(2, 4, 1)},
        {"too many colours", SmallDib(2, 300)},
        {"no rows", SmallDib(0)},
        {"only a header's start", std::string(10, '\x28')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Host text set before each case shows that a rejected DIB leaves the host's clipboard as
        // it was.
        m_Backend->SetClipboardText("before");
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = Block(c.bytes);
        SetClipboardData(CF_DIB, block);
        CloseClipboard();
        EXPECT_EQ(m_Backend->ClipboardText(), "before");
        EXPECT_EQ(m_Backend->ClipboardPicture().width, 0);
        ASSERT_TRUE(OpenClipboard(nullptr));
        // The rejected block is neither freed nor dropped, so the program can still read it back.
        EXPECT_EQ(GetClipboardData(CF_DIB), block); // still the program's
        CloseClipboard();
    }
}

} // namespace
