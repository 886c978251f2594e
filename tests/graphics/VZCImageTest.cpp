/*
 * Checks VZCImage as a value, and the free functions that make, measure, read, draw and credit
 * such images. The value tests need no display. VZCImageTest runs under GraphicsTest, where a
 * positive height still gives a top-down 8-bit image. VZCImageGdiTest runs under GraphicsGdiTest,
 * where the height's sign picks the row order. Made wraps CreateImage8 so each test frees the
 * bitmap and header block it gets back, and the drawing tests fill offscreen canvases through
 * ImageView, draw or credit them, then read pixels back by position.
 */
#include "graphics/VZCImage.h"

#include "GraphicsFixture.h"
#include "graphics/VZCOffscreenCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using gfxtest::GraphicsGdiTest;
using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::LogPalette;
using gfxtest::TitleColor;

namespace {

TEST(VZCImageValueTest, CopiesNameTheSameBitmap) {
    // A default-made image has no handle and measures 0 by 0.
    VZCImage empty;
    EXPECT_TRUE(IsEmptyHandle(empty));
    EXPECT_FALSE(HandleDiffers(empty, nullptr));
    EXPECT_EQ(ImageWidth(empty), 0);
    EXPECT_EQ(ImageHeight(empty), 0);

    int pixels[4] = {};
    VZCImage image;
    // The third argument is the row-order flag that IsTopDown later returns.
    image.Init(reinterpret_cast<HBITMAP>(0x1234), pixels, 1);
    // Copying shares the handle and the bits pointer, so only one holder may delete the bitmap.
    const VZCImage copy = image;
    EXPECT_EQ(copy.GetHandle(), image.GetHandle());
    EXPECT_EQ(copy.GetBits(), pixels);
    EXPECT_EQ(copy.IsTopDown(), 1);
    EXPECT_TRUE(HandleDiffers(copy, nullptr));
    // Not a bitmap: nothing to measure.
    EXPECT_EQ(ImageWidth(copy), 0);
    // Set with no bits pointer resets the row-order flag to 0.
    image.Set(reinterpret_cast<HBITMAP>(0x1234), nullptr);
    EXPECT_EQ(image.IsTopDown(), 0);
    image.Clear();
    EXPECT_TRUE(IsEmptyHandle(image));
}

TEST(VZCImageValueTest, SizesThatMayBeMade) {
    const struct {
        int64_t width, height;
        int bits;
        bool allowed;
    } cases[] = {
        {1, 1, 8, true},          {1, -1, 8, true},        {32767, 2, 8, true},     {640, -480, 24, true},
        {0, 10, 8, false},        {-1, 10, 8, false},      {10, 0, 8, false},       {32768, 1, 8, false},
        {1, -32768, 8, false},    {8192, 8193, 8, false},  {8192, 8192, 8, true},   {5000, 5000, 24, false},
    };
    // Width and the height's size must lie in 1..32767, and the pixel bytes have a ceiling. The
    // cases allow 8192 by 8192 at 8 bits but refuse one row more. They also refuse 5000 by 5000 at
    // 24 bits, whose 15000-byte rows make 75,000,000 bytes.
    for (const auto& c : cases)
        EXPECT_EQ(IsImageSizeAllowed(c.width, c.height, c.bits), c.allowed) << c.width << "x" << c.height;
    // Rows are padded to whole 4-byte words. 5 pixels at 8 bits is 5 bytes, padded to 8; at 24
    // bits it is 15 bytes, padded to 16; a single 1-bit pixel still takes 4.
    EXPECT_EQ(ImageStride(5, 8), 8);
    EXPECT_EQ(ImageStride(5, 24), 16);
    EXPECT_EQ(ImageStride(1, 1), 4);
}

class VZCImageTest : public GraphicsTest {};
class VZCImageGdiTest : public GraphicsGdiTest {};

// Owns one 8-bit image made by CreateImage8 for the length of a test. The memory DC is needed only
// while creating it. The destructor deletes the bitmap and frees the header block if either was
// made.
struct Made {
    VZCImage image;
    void* bits = nullptr;
    HGLOBAL header = nullptr;
    Made(HPALETTE palette, int16_t w, int16_t h) {
        HDC dc = CreateCompatibleDC(nullptr);
        image = CreateImage8(dc, palette, w, h, &bits, &header);
        DeleteDC(dc);
    }
    ~Made() {
        if (!IsEmptyHandle(image))
            DeleteObject(image.GetHandle());
        if (header)
            GlobalFree(header);
    }
};

TEST_F(VZCImageGdiTest, HeightSignChoosesTheRowOrder) {
    // A negative height asks for top-down rows and a positive one for bottom-up. Width and height
    // are reported without sign either way, and the bits pointer handed back is the one the image
    // holds.
    Made down(m_Palette, 5, -3), up(m_Palette, 5, 3);
    EXPECT_EQ(down.image.IsTopDown(), 1);
    EXPECT_EQ(up.image.IsTopDown(), 0);
    EXPECT_EQ(ImageWidth(up.image), 5);
    EXPECT_EQ(ImageHeight(down.image), 3);
    EXPECT_EQ(down.bits, down.image.GetBits());
}

TEST_F(VZCImageTest, UnderWinGThePositiveHeightTakesTheRecommendedOrder) {
    Made up(m_Palette, 5, 3);
    // Under WinG the positive height is turned into a top-down image: the stored header carries
    // -3, a full 256-entry table is declared, and the block is exactly kImageHeaderBlockSize
    // bytes.
    EXPECT_EQ(up.image.IsTopDown(), 1);
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(up.header));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bmiHeader.biHeight, -3);
    EXPECT_EQ(info->bmiHeader.biClrUsed, 256u);
    EXPECT_EQ(GlobalSize(up.header), kImageHeaderBlockSize);
    GlobalUnlock(up.header);
}

// The static colours of the display take both ends of every new image's
// colour table, whatever the palette holds there.
TEST_F(VZCImageTest, StaticColoursTakeTheEndsOfTheColourTable) {
    LogPalette lp(256);
    for (int i = 0; i < 256; ++i)
        lp[i] = TitleColor(i);
    HPALETTE plain = CreatePalette(lp.get());
    Made made(plain, 4, 4);
    ASSERT_FALSE(IsEmptyHandle(made.image));
    const auto system = gfxtest::SystemPalette();
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(made.header));
    // The colour table starts right after the 40-byte BITMAPINFOHEADER.
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + 40);
    for (int i = 0; i < 256; ++i) {
        // Slots 0-9 and 246-255 must hold the system colours, and the slots between keep the
        // palette's own.
        const PALETTEENTRY want = (i < 10 || i >= 246) ? system[i] : TitleColor(i);
        EXPECT_EQ(table[i].rgbRed, want.peRed) << i;
        EXPECT_EQ(table[i].rgbGreen, want.peGreen) << i;
        EXPECT_EQ(table[i].rgbBlue, want.peBlue) << i;
    }
    GlobalUnlock(made.header);
    DeleteObject(plain);
}

TEST_F(VZCImageTest, ColourTablesForDisplaysOfMoreColours) {
    const struct {
        const char* why;
        int entries;
        int firstCopied, lastCopied; // palette entries copied to the same slots
        bool blackFirst, whiteLast;
    } cases[] = {
        {"256 entries", 256, 1, 254, true, true},
        {"255 entries", 255, 0, 254, false, true},
        {"16 entries", 16, 0, 15, false, false},
    };
    // BuildImageColorTable is asked for a 24-bit display, and each palette slot i holds
    // TitleColor(i + 1). A full palette gives up its ends to black at 0 and white at 255. A
    // 255-entry one keeps slot 0 and gains white at 255. A 16-entry one leaves slots from 16 on
    // zeroed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LogPalette lp(static_cast<size_t>(c.entries));
        for (int i = 0; i < c.entries; ++i)
            lp[i] = TitleColor(i + 1);
        HPALETTE palette = CreatePalette(lp.get());
        RGBQUAD table[256];
        ASSERT_EQ(BuildImageColorTable(palette, 24, table), 1);
        for (int i = c.firstCopied; i <= c.lastCopied; ++i)
            EXPECT_EQ(table[i].rgbRed, TitleColor(i + 1).peRed) << i;
        const bool black = table[0].rgbRed == 0 && table[0].rgbGreen == 0 && table[0].rgbBlue == 0;
        const bool white = table[255].rgbRed == 255 && table[255].rgbGreen == 255 && table[255].rgbBlue == 255;
        EXPECT_EQ(black, c.blackFirst);
        EXPECT_EQ(white, c.whiteLast);
        if (c.entries == 16) {
            EXPECT_EQ(table[16].rgbRed, 0);
            EXPECT_EQ(table[255].rgbGreen, 0);
        }
        DeleteObject(palette);
    }
    RGBQUAD table[256];
    // With no palette nothing is built and 0 is returned.
    EXPECT_EQ(BuildImageColorTable(nullptr, 8, table), 0);
}

TEST_F(VZCImageTest, CreationFailsWithoutItsPrerequisites) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Both out-parameters start non-null so the test sees that a failed creation writes null into
    // them.
    void* bits = reinterpret_cast<void*>(1);
    HGLOBAL header = reinterpret_cast<HGLOBAL>(1);
    EXPECT_TRUE(IsEmptyHandle(CreateImage8(nullptr, m_Palette, 4, 4, &bits, &header)));
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(header, nullptr);
    // A null palette, a zero width or height, a size past the byte ceiling and a negative width
    // each give an empty image. Null out-parameters are accepted.
    EXPECT_TRUE(IsEmptyHandle(CreateImage8(dc, nullptr, 4, 4, nullptr, nullptr)));
    EXPECT_TRUE(IsEmptyHandle(CreateImage8(dc, m_Palette, 0, 4, nullptr, nullptr)));
    EXPECT_TRUE(IsEmptyHandle(CreateImage8(dc, m_Palette, 4, 0, nullptr, nullptr)));
    EXPECT_TRUE(IsEmptyHandle(CreateImage8(dc, m_Palette, 32767, 32767, nullptr, nullptr)));
    EXPECT_TRUE(IsEmptyHandle(CreateImage24(dc, -3, 4, nullptr, nullptr)));
    DeleteDC(dc);
}

TEST_F(VZCImageTest, TrueColourImages) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGLOBAL header = nullptr;
    // A 24-bit image has no colour table, so its header block is just the 40-byte header; the
    // negative height gives top-down rows.
    const VZCImage image = CreateImage24(dc, 7, -3, nullptr, &header);
    ASSERT_FALSE(IsEmptyHandle(image));
    EXPECT_EQ(image.IsTopDown(), 1);
    EXPECT_EQ(GlobalSize(header), 40u);
    EXPECT_EQ(ImageView(image).bytesPerPixel, 3);
    GlobalFree(header);
    DeleteObject(image.GetHandle());
    DeleteDC(dc);
}

// Checks that GetImageBits returns the image's bits, with or without a header to fill. The header
// must report width 6, 8 bits and the stored height: negative for both requests under WinG, and
// with the sign that was asked for under GDI.
void ExpectBitsWithHeader(HPALETTE palette, int16_t height, LONG reported) {
    Made made(palette, 6, height);
    BITMAPINFO info{};
    EXPECT_EQ(GetImageBits(made.image, &info), made.bits);
    EXPECT_EQ(info.bmiHeader.biWidth, 6);
    EXPECT_EQ(info.bmiHeader.biHeight, reported);
    EXPECT_EQ(info.bmiHeader.biBitCount, 8);
    EXPECT_EQ(GetImageBits(made.image, nullptr), made.bits);
    // An image known only by its handle still finds its bits under WinG.
    VZCImage bare;
    // This value holds only the handle, with no bits pointer.
    bare.Set(made.image.GetHandle(), nullptr);
    if (UseWinG()) {
        EXPECT_EQ(GetImageBits(bare, nullptr), made.bits);
    }
}

TEST_F(VZCImageTest, BitsAndHeaderThroughWinG) {
    ExpectBitsWithHeader(m_Palette, -4, -4);
    ExpectBitsWithHeader(m_Palette, 4, -4);
}

TEST_F(VZCImageGdiTest, BitsAndHeaderThroughGdi) {
    ExpectBitsWithHeader(m_Palette, -4, -4);
    ExpectBitsWithHeader(m_Palette, 4, 4);
}

TEST_F(VZCImageTest, DrawImageAtPlacesTheSourceOrigin) {
    VZCOffscreenCanvas picture(6, 5);
    ImageView(picture.GetImage()).FillNumbered();
    VZCImage image = picture.GetImage();
    VZCOffscreenCanvas target(10, 10);
    const ImageView view(target.GetImage());
    view.Fill(0);
    // The 6 by 5 picture is read from source origin (2, 1), so only 4 by 4 pixels exist for the
    // rectangle from (4, 3). Target (4, 3) gets source (2, 1) and (7, 6) gets (5, 4). Target (8,
    // 3) would need source column 6 and stays 0, as does (3, 3) left of the rectangle.
    EXPECT_EQ(DrawImageAt(&target, VZCRect(4, 3, 10, 10), image, VZCPoint(2, 1), m_Palette, 0), 1);
    EXPECT_EQ(view.At(4, 3), ImageView::Numbered(2, 1));
    EXPECT_EQ(view.At(7, 6), ImageView::Numbered(5, 4));
    EXPECT_EQ(view.At(8, 3), 0);
    EXPECT_EQ(view.At(3, 3), 0);

    // A null canvas or an empty image is refused with 0.
    EXPECT_EQ(DrawImageAt(nullptr, VZCRect(0, 0, 5, 5), image, VZCPoint(0, 0), m_Palette, 0), 0);
    EXPECT_EQ(DrawImageAt(&target, VZCRect(0, 0, 5, 5), VZCImage(), VZCPoint(0, 0), m_Palette, 0), 0);
    // An origin that leaves no source rectangle draws nothing and succeeds.
    view.Fill(0);
    EXPECT_EQ(DrawImageAt(&target, VZCRect(0, 0, 5, 5), image, VZCPoint(-6, 0), m_Palette, 0), 1);
    EXPECT_EQ(view.At(0, 0), 0);
    // The picture is still its owner's.
    EXPECT_EQ(ImageWidth(image), 6);
}

TEST_F(VZCImageTest, DrawImageAtWithTheKey) {
    VZCOffscreenCanvas picture(3, 1);
    const ImageView src(picture.GetImage());
    src.Fill(90);
    // The middle pixel holds the key value taken from GetDrawMode, and the final argument 2 turns
    // the key on.
    src.At(1, 0) = static_cast<uint8_t>(GetDrawMode());
    VZCOffscreenCanvas target(3, 1);
    ImageView(target.GetImage()).Fill(4);
    EXPECT_EQ(DrawImageAt(&target, VZCRect(0, 0, 3, 1), picture.GetImage(), VZCPoint(0, 0), m_Palette, 2), 1);
    const ImageView dst(target.GetImage());
    EXPECT_EQ(dst.At(0, 0), 90);
    // Where the source holds the key, the target keeps its 4.
    EXPECT_EQ(dst.At(1, 0), 4);
    EXPECT_EQ(dst.At(2, 0), 90);
}

TEST_F(VZCImageTest, CreditLineAddsABandBelowThePicture) {
    auto picture = std::make_unique<VZCOffscreenCanvas>(30, 20);
    ImageView(picture->GetImage()).FillNumbered();
    const VZCImage source = picture->GetImage();
    // Selecting the canvas's own image hands it over, so the reset leaves the bitmap alive for
    // AddCreditLine.
    picture->SelectImage(source); // the image outlives its canvas
    picture.reset();

    const VZCImage credited = AddCreditLine(source, 0);
    ASSERT_FALSE(IsEmptyHandle(credited));
    // The credit text is wider than the picture: the image takes its width.
    const int width = ImageWidth(credited);
    EXPECT_GT(width, 100);
    // The 20-row picture gains a 40-row band, giving 60 rows, and the picture sits unchanged at
    // the top left.
    EXPECT_EQ(ImageHeight(credited), 60);
    const ImageView view(credited);
    EXPECT_EQ(view.At(0, 0), ImageView::Numbered(0, 0));
    EXPECT_EQ(view.At(29, 19), ImageView::Numbered(29, 19));
    // Beside the picture and around the text: white; in the band's middle: ink.
    const uint8_t white = view.At(width - 1, 0);
    EXPECT_EQ(view.At(30, 19), white);
    EXPECT_EQ(view.At(0, 59), white);
    // Row 40 lies inside the band; more than ten non-white pixels there show that text was drawn.
    int ink = 0;
    for (int x = 0; x < width; ++x)
        ink += view.At(x, 40) != white;
    EXPECT_GT(ink, 10);
    BITMAP bm{};
    // With a second argument of 0 the source bitmap survives the call.
    EXPECT_NE(GetObjectA(source.GetHandle(), sizeof bm, &bm), 0);

    const VZCImage again = AddCreditLine(source, 1);
    EXPECT_FALSE(IsEmptyHandle(again));
    // With 1 the source bitmap is deleted, so GetObjectA finds nothing.
    EXPECT_EQ(GetObjectA(source.GetHandle(), sizeof bm, &bm), 0);
    EXPECT_TRUE(IsEmptyHandle(AddCreditLine(VZCImage(), 1)));
    // The caller owns both results and deletes them.
    DeleteObject(credited.GetHandle());
    DeleteObject(again.GetHandle());
}

} // namespace
