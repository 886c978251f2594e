/*
 * Checks the single spare slate that TakeSlate and GiveBackSlate share. A slate given back is
 * handed out again for the next request of the same width, height and depth. Its colour table
 * comes back as a new slate's would, and its pixels stay as left unless blank is asked for, when
 * they are 0. A request of another size or depth gets a new bitmap. When two slates come back,
 * only the later is kept and the earlier bitmap is deleted.
 */
#include "graphics/SpareSlate.h"

#include "GraphicsFixture.h"
#include "graphics/VZCOffscreenCanvas.h"

#include <gtest/gtest.h>

using gfxtest::GraphicsTest;
using gfxtest::ImageView;

namespace {

class SpareSlateTest : public GraphicsTest {
protected:
    // Dropping the spare here keeps a slate from one test from being handed out in the next.
    ~SpareSlateTest() override { DropSpareSlate(); }
};

// Reads one colour-table entry of the slate's DIB through its DC.
RGBQUAD ColourAt(VZCOffscreenCanvas* slate, UINT index) {
    RGBQUAD colour{};
    GetImageColorTable(slate->GetDC(), index, 1, &colour);
    return colour;
}

TEST_F(SpareSlateTest, TheSlateGivenBackServesTheNextOfItsSizeAsANewOneWould) {
    VZCOffscreenCanvas* slate = TakeSlate(64, 32, 0, 0);
    ASSERT_NE(slate, nullptr);
    const HBITMAP first = slate->GetImage().GetHandle();
    // Entry 40 as a new slate has it; the fade below overwrites it with {1, 2, 3}, and each later
    // take must show this value again.
    const RGBQUAD made = ColourAt(slate, 40);
    // A render leaves pixels and a fade leaves colours behind.
    ImageView(slate->GetImage()).Fill(9);
    const RGBQUAD faded{1, 2, 3, 0};
    SetImageColorTable(slate->GetDC(), 40, 1, &faded);
    GiveBackSlate(slate);

    const struct {
        const char* why;
        VZCBool blank;
        uint8_t pixel;
    } cases[] = {{"drawn over", 0, 9}, {"blank", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        slate = TakeSlate(64, 32, 0, c.blank);
        ASSERT_NE(slate, nullptr);
        EXPECT_EQ(slate->GetImage().GetHandle(), first);
        // The bottom-right pixel of a 64 by 32 slate shows whether the 9 written before giving it
        // back survived.
        EXPECT_EQ(ImageView(slate->GetImage()).At(63, 31), c.pixel);
        const RGBQUAD colour = ColourAt(slate, 40);
        EXPECT_EQ(colour.rgbRed, made.rgbRed);
        EXPECT_EQ(colour.rgbGreen, made.rgbGreen);
        EXPECT_EQ(colour.rgbBlue, made.rgbBlue);
        VZCRect bounds;
        slate->GetBounds(bounds);
        EXPECT_EQ(bounds, VZCRect(0, 0, 64, 32));
        GiveBackSlate(slate);
    }
}

TEST_F(SpareSlateTest, AnotherSizeOrDepthGetsANewSlateAndOnlyTheLastIsKept) {
    VZCOffscreenCanvas* slate = TakeSlate(64, 32, 0, 0);
    ASSERT_NE(slate, nullptr);
    const HBITMAP first = slate->GetImage().GetHandle();
    GiveBackSlate(slate);
    const struct {
        const char* why;
        int16_t width, height;
        VZCBool trueColor;
    } cases[] = {{"wider", 65, 32}, {"taller", 64, 33}, {"24-bit", 64, 32, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        slate = TakeSlate(c.width, c.height, c.trueColor, 0);
        ASSERT_NE(slate, nullptr);
        EXPECT_NE(slate->GetImage().GetHandle(), first);
        EXPECT_EQ(ImageView(slate->GetImage()).bytesPerPixel, c.trueColor ? 3 : 1);
        // Deleted rather than given back, so the 64 by 32 spare stays in place; that is why a
        // below gets the first bitmap again.
        delete slate;
    }
    // Two slates given back: the first goes, the second is the spare.
    VZCOffscreenCanvas* a = TakeSlate(64, 32, 0, 0);
    VZCOffscreenCanvas* b = TakeSlate(64, 32, 0, 0);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->GetImage().GetHandle(), first);
    const HBITMAP second = b->GetImage().GetHandle();
    GiveBackSlate(a);
    GiveBackSlate(b);
    BITMAP bm{};
    // GetObjectA returning 0 shows the first bitmap was deleted when b replaced it as the spare.
    EXPECT_EQ(GetObjectA(first, sizeof bm, &bm), 0);
    slate = TakeSlate(64, 32, 0, 0);
    EXPECT_EQ(slate->GetImage().GetHandle(), second);
    GiveBackSlate(slate);
    DropSpareSlate();
    EXPECT_EQ(GetObjectA(second, sizeof bm, &bm), 0);
}

} // namespace
