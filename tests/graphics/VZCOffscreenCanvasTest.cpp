/*
 * Checks VZCOffscreenCanvas in three areas: making an image of a given size and depth, deciding
 * who deletes that image, and copying and recolouring between canvases. Create returns an object
 * even for sizes that make no image, and IsValid tells whether an image came with it. A canvas
 * deletes its own image when it is destroyed or selects another, unless that image was handed over
 * by selecting it onto the same canvas. It never deletes one it borrowed. Blit copies one canvas
 * onto another across row orders and bit depths, with an optional key whose pixels are left alone.
 */
#include "graphics/VZCOffscreenCanvas.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using gfxtest::GraphicsGdiTest;
using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::TitleColor;

namespace {

// GetObjectA returns 0 for a handle that names no bitmap; this is how the tests see that a canvas
// deleted its image.
bool BitmapExists(HBITMAP handle) {
    BITMAP bm{};
    return GetObjectA(handle, sizeof bm, &bm) != 0;
}

class VZCOffscreenCanvasTest : public GraphicsTest {};
class VZCOffscreenCanvasGdiTest : public GraphicsGdiTest {};

TEST_F(VZCOffscreenCanvasTest, CreateMakesAnImageOfItsOwn) {
    const struct {
        const char* why;
        int16_t width, height;
        VZCBool trueColor;
        int bits;
    } cases[] = {
        {"8-bit, top-down asked", 100, -50, 0, 8},
        {"8-bit, recommended order", 100, 50, 0, 8},
        {"24-bit", 30, -20, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The third argument asks for 24-bit colour. The bounds start at 0, 0 and take the height
        // without sign.
        std::unique_ptr<VZCOffscreenCanvas> canvas(VZCOffscreenCanvas::Create(c.width, c.height, c.trueColor));
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->IsValid());
        const VZCImage image = canvas->GetImage();
        EXPECT_EQ(ImageWidth(image), c.width);
        EXPECT_EQ(ImageHeight(image), std::abs(c.height));
        // WinG recommends top-down rows, so every 8-bit image is top-down here.
        EXPECT_EQ(image.IsTopDown(), 1);
        EXPECT_EQ(ImageView(image).bytesPerPixel * 8, c.bits);
        VZCRect bounds;
        canvas->GetBounds(bounds);
        EXPECT_EQ(bounds, VZCRect(0, 0, c.width, static_cast<int16_t>(std::abs(c.height))));
    }
}

TEST_F(VZCOffscreenCanvasGdiTest, HeightSignChoosesTheRowOrderWithoutWinG) {
    std::unique_ptr<VZCOffscreenCanvas> topDown(VZCOffscreenCanvas::Create(100, -50, 0));
    std::unique_ptr<VZCOffscreenCanvas> bottomUp(VZCOffscreenCanvas::Create(100, 50, 0));
    ASSERT_TRUE(topDown->IsValid() && bottomUp->IsValid());
    EXPECT_EQ(topDown->GetImage().IsTopDown(), 1);
    // Under GDI the sign of the height picks the row order, unlike the WinG case above.
    EXPECT_EQ(bottomUp->GetImage().IsTopDown(), 0);
    EXPECT_EQ(ImageHeight(topDown->GetImage()), 50);
}

TEST_F(VZCOffscreenCanvasTest, InvalidSizesMakeNoImage) {
    // Zero, negative and over-ceiling sizes all give a canvas without an image.
    for (auto [w, h] : {std::pair<int16_t, int16_t>{0, 10}, {10, 0}, {-5, 10}, {32767, 32767}}) {
        std::unique_ptr<VZCOffscreenCanvas> canvas(VZCOffscreenCanvas::Create(w, h, 0));
        ASSERT_NE(canvas, nullptr);
        EXPECT_FALSE(canvas->IsValid()) << w << "x" << h;
        EXPECT_TRUE(IsEmptyHandle(canvas->GetImage()));
        // Drawing into it does nothing and fails nothing.
        VZCOffscreenCanvas source(4, 4);
        EXPECT_EQ(canvas->Blit(&source, nullptr, nullptr, 0), 0);
    }
}

TEST_F(VZCOffscreenCanvasTest, OwnImagesGoWithTheCanvasUnlessHandedOver) {
    auto owner = std::make_unique<VZCOffscreenCanvas>(8, 8);
    // A canvas built with a size owns its image and deletes it when destroyed.
    const HBITMAP deleted = owner->GetImage().GetHandle();
    owner.reset();
    EXPECT_FALSE(BitmapExists(deleted));

    owner = std::make_unique<VZCOffscreenCanvas>(8, 8);
    const VZCImage kept = owner->GetImage();
    owner->SelectImage(kept); // the image it holds: only handed over
    EXPECT_EQ(owner->GetImage().GetHandle(), kept.GetHandle());
    owner.reset();
    EXPECT_TRUE(BitmapExists(kept.GetHandle()));

    // A borrowed image is never the canvas's to delete.
    { VZCOffscreenCanvas borrower(kept); }
    EXPECT_TRUE(BitmapExists(kept.GetHandle()));
    // The handed-over bitmap now belongs to the test, which deletes it.
    DeleteObject(kept.GetHandle());
}

TEST_F(VZCOffscreenCanvasTest, SelectingAnotherImageKeepsTheDC) {
    VZCOffscreenCanvas canvas(8, 8);
    const HBITMAP own = canvas.GetImage().GetHandle();
    const HDC dc = canvas.GetDC();
    VZCOffscreenCanvas other(6, 4);
    VZCImage borrowed = other.GetImage();
    other.SelectImage(borrowed); // hand it over so that it outlives `other`
    // Selecting a borrowed image deletes the canvas's own one but keeps its DC, and the bounds
    // follow the new image's 6 by 4.
    canvas.SelectImage(borrowed);
    EXPECT_EQ(canvas.GetDC(), dc);
    EXPECT_FALSE(BitmapExists(own));
    VZCRect bounds;
    canvas.GetBounds(bounds);
    EXPECT_EQ(bounds, VZCRect(0, 0, 6, 4));
    // With two canvases alive the pool counts two DCs, so selecting another image took no extra
    // DC.
    EXPECT_EQ(GetDCPool().InUse(), 2);
    DeleteObject(borrowed.GetHandle());
}

TEST_F(VZCOffscreenCanvasTest, TransparentCopyLeavesPixelsUnderTheKey) {
    VZCOffscreenCanvas source(5, 3), target(5, 3);
    const ImageView src(source.GetImage()), dst(target.GetImage());
    src.FillNumbered();
    // Two pixels hold the key, the low byte of GetDrawMode. With the final argument 1 those two
    // keep the target's 77, and every other pixel takes its numbered source value.
    src.At(1, 1) = src.At(4, 0) = static_cast<uint8_t>(GetDrawMode() & 0xFF);
    dst.Fill(77);
    // With both rectangles null the whole source is copied.
    EXPECT_EQ(target.Blit(&source, nullptr, nullptr, 1), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool key = (x == 1 && y == 1) || (x == 4 && y == 0);
            EXPECT_EQ(dst.At(x, y), key ? 77 : ImageView::Numbered(x, y)) << x << "," << y;
        }
}

TEST_F(VZCOffscreenCanvasGdiTest, CopiesBetweenRowOrdersTurnNothingUpsideDown) {
    std::unique_ptr<VZCOffscreenCanvas> topDown(VZCOffscreenCanvas::Create(6, -5, 0));
    std::unique_ptr<VZCOffscreenCanvas> bottomUp(VZCOffscreenCanvas::Create(6, 5, 0));
    // A round trip from top-down to bottom-up and back must give the numbered pattern unchanged,
    // with and without the key. A flip in either copy would show as rows in reverse.
    for (VZCBool transparent : {0, 1}) {
        ImageView(topDown->GetImage()).FillNumbered();
        ImageView(bottomUp->GetImage()).Fill(0);
        EXPECT_EQ(bottomUp->Blit(topDown.get(), nullptr, nullptr, transparent), 1);
        ImageView(topDown->GetImage()).Fill(0);
        EXPECT_EQ(topDown->Blit(bottomUp.get(), nullptr, nullptr, transparent), 1);
        const ImageView back(topDown->GetImage());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(back.At(x, y), ImageView::Numbered(x, y)) << x << "," << y;
    }
}

TEST_F(VZCOffscreenCanvasTest, TrueColourIntoEightBitIgnoresTheKey) {
    std::unique_ptr<VZCOffscreenCanvas> source(VZCOffscreenCanvas::Create(4, 2, 1));
    VZCOffscreenCanvas target(4, 2);
    const ImageView src(source->GetImage()), dst(target.GetImage());
    // Every pixel white, the colour of the key index 255 on this display.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k)
                src.Row(y)[x * 3 + k] = 255;
    dst.Fill(50);
    // The source is 24-bit, so the key does not apply: every pixel becomes 255 even though that is
    // the key index.
    EXPECT_EQ(target.Blit(source.get(), nullptr, nullptr, 1), 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dst.At(x, 1), 255);
}

TEST_F(VZCOffscreenCanvasTest, EightBitIntoTrueColourShowsTheTitlePalette) {
    VZCOffscreenCanvas source(3, 1);
    std::unique_ptr<VZCOffscreenCanvas> target(VZCOffscreenCanvas::Create(3, 1, 1));
    const ImageView src(source.GetImage()), dst(target->GetImage());
    src.At(0, 0) = 100;
    src.At(1, 0) = 5; // a static colour: the title palette names the system entry
    src.At(2, 0) = 255; // the key
    // All nine target bytes start at 1 so any untouched byte shows.
    std::fill(dst.Row(0), dst.Row(0) + 9, 1);
    EXPECT_EQ(target->Blit(&source, nullptr, nullptr, 1), 1);
    const uint8_t* p = dst.Row(0);
    // 24-bit pixels are stored blue, green, red, so pixel 0 occupies bytes 0-2.
    EXPECT_EQ(p[0], TitleColor(100).peBlue);
    EXPECT_EQ(p[1], TitleColor(100).peGreen);
    EXPECT_EQ(p[2], TitleColor(100).peRed);
    const PALETTEENTRY five = gfxtest::SystemPalette()[5];
    EXPECT_EQ(p[3], five.peBlue);
    EXPECT_EQ(p[5], five.peRed);
    EXPECT_EQ(p[6], 1); // under the key
}

TEST_F(VZCOffscreenCanvasTest, RemapColorsRewritesTheRectangleOnly) {
    uint16_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint16_t>(0x100 | (i + 1)); // only the low byte counts
    VZCOffscreenCanvas canvas(6, 4);
    // Offset moves the canvas to 10, 10, so rectangles given to RemapColors are in those
    // coordinates.
    canvas.Offset(10, 10);
    const ImageView view(canvas.GetImage());
    view.FillNumbered();
    // The rectangle from 11,12 to 13,20 becomes image columns 1-2 and rows from 2, clipped to the
    // image's 4 rows. Only those pixels rise by one.
    EXPECT_EQ(canvas.RemapColors(VZCRect(11, 12, 13, 20), table), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 2;
            EXPECT_EQ(view.At(x, y), ImageView::Numbered(x, y) + (inside ? 1 : 0)) << x << "," << y;
        }
    std::unique_ptr<VZCOffscreenCanvas> trueColor(VZCOffscreenCanvas::Create(4, 4, 1));
    // A 24-bit canvas has no indices to remap and returns 0.
    EXPECT_EQ(trueColor->RemapColors(VZCRect(0, 0, 4, 4), table), 0);
}

} // namespace
