/*
 * Tests the canvas layer. It covers Transform2D's rectangle-to-rectangle mapping and point
 * mapping, and an offscreen canvas's logical origin. It also covers the scopes that save and put
 * back offset, clip and pen, clip rectangles of any size, and blits clipped against both surfaces
 * and the destination's clip. Each test builds its own canvases, fills their pixels through
 * ImageView, and then compares pixel values or GDI clip boxes. The logging fixture turns on error
 * logging so a refused pooled DC can be found in error.log. The GDI fixture expects canvases never
 * to draw from the DC pool.
 */
#include "graphics/VZCCanvas.h"

#include "GraphicsFixture.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCOffscreenCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using gfxtest::GraphicsGdiTest;
using gfxtest::GraphicsTest;
using gfxtest::ImageView;

namespace {

// The scale is the target size over the source size, and the offset is the target corner less the
// source corner times the scale. For "twice as large", a = 20 / 10 = 2 and tx = 4 - 0 * 2 = 4. For
// "half as large", a = 10 / 20 = 0.5 and tx = 0 - 2 * 0.5 = -1. A source with no width or height
// keeps scale 1 and only shifts, so "no width" gives tx = 0 - 3 = -3. A target with no width gives
// a = 0.
TEST(Transform2DTest, FromRectsMapsOneRectangleOntoTheOther) {
    const struct {
        const char* why;
        VZCRect from, to;
        float a, d, tx, ty;
    } cases[] = {
        {"the same rectangle", VZCRect(0, 0, 10, 10), VZCRect(0, 0, 10, 10), 1, 1, 0, 0},
        {"moved", VZCRect(5, 7, 15, 17), VZCRect(0, 0, 10, 10), 1, 1, -5, -7},
        {"twice as large", VZCRect(0, 0, 10, 20), VZCRect(4, 2, 24, 42), 2, 2, 4, 2},
        {"half as large", VZCRect(2, 2, 22, 42), VZCRect(0, 0, 10, 20), 0.5f, 0.5f, -1, -1},
        {"no width to map from", VZCRect(3, 0, 3, 10), VZCRect(0, 0, 1, 10), 1, 1, -3, 0},
        {"no height to map from", VZCRect(0, 4, 10, 4), VZCRect(0, 0, 10, 1), 1, 1, 0, -4},
        {"nothing to map from", VZCRect(0, 0, 0, 0), VZCRect(0, 0, 0, 0), 1, 1, 0, 0},
        {"onto a line", VZCRect(0, 0, 10, 10), VZCRect(0, 0, 0, 10), 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Transform2D t = Transform2D::FromRects(c.from, c.to);
        EXPECT_FLOAT_EQ(t.a, c.a);
        EXPECT_FLOAT_EQ(t.d, c.d);
        EXPECT_FLOAT_EQ(t.tx, c.tx);
        EXPECT_FLOAT_EQ(t.ty, c.ty);
        EXPECT_EQ(t.b, 0.0f);
        EXPECT_EQ(t.c, 0.0f);
        // Even a source with no width or height must not yield an infinite or NaN scale.
        EXPECT_TRUE(std::isfinite(t.a) && std::isfinite(t.d));
    }
}

// Mapping truncates toward zero rather than flooring: -3 * 0.5 = -1.5 becomes -1, not -2. Results
// outside int16_t are clamped, so 100 * 1000 gives 32767 and -100 * 1000 gives -32768. A NaN scale
// maps x to 0 and leaves y alone, since only a is broken.
TEST(Transform2DTest, MapPointTruncatesTowardZeroAndClamps) {
    Transform2D half;
    half.a = half.d = 0.5f;
    Transform2D large;
    large.a = large.d = 1000.0f;
    Transform2D broken;
    broken.a = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* why;
        // A reference to the transforms declared above, which outlive this array.
        const Transform2D& t;
        int16_t x, y, mappedX, mappedY;
    } cases[] = {
        {"positive halves", half, 3, 5, 1, 2},
        {"negative halves", half, -3, -5, -1, -2},
        {"beyond 16 bits", large, 100, -100, 32767, -32768},
        {"not a number", broken, 7, 7, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        int16_t x = c.x, y = c.y;
        // MapPoint rewrites x and y in place.
        c.t.MapPoint(x, y);
        EXPECT_EQ(x, c.mappedX);
        EXPECT_EQ(y, c.mappedY);
    }
}

class VZCCanvasTest : public GraphicsTest {};

// An offset of (10, 5) moves only the logical coordinates: the 20-by-10 surface is then addressed
// as (10, 5)-(30, 15). MapToDevice subtracts the origin, so logical (10, 5, 12, 7) is device (0,
// 0, 2, 2), and MapToLogical adds it back.
TEST_F(VZCCanvasTest, OffsetMovesTheLogicalOriginOnly) {
    VZCOffscreenCanvas canvas(20, 10);
    ASSERT_TRUE(canvas.IsValid());
    canvas.Offset(10, 5);
    VZCRect bounds, device, logical;
    canvas.GetBounds(bounds);
    EXPECT_EQ(bounds, VZCRect(10, 5, 30, 15));
    canvas.MapToDevice(device, VZCRect(10, 5, 12, 7));
    EXPECT_EQ(device, VZCRect(0, 0, 2, 2));
    canvas.MapToLogical(logical, device);
    EXPECT_EQ(logical, VZCRect(10, 5, 12, 7));
    canvas.ResetOrigin();
    canvas.GetBounds(bounds);
    EXPECT_EQ(bounds, VZCRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.GetOrigin(), VZCPoint(0, 0));
}

// The outer scope saves origin (0, 0), the initial clip and a pen of width 1. The inner scope
// saves origin (4, 4).
TEST_F(VZCCanvasTest, ScopesPutTheDrawingStateBackOnce) {
    VZCOffscreenCanvas canvas(20, 10);
    RECT clip{};
    {
        VZCCanvasState outer(&canvas);
        outer.Offset(4, 4);
        // The clip is given in logical coordinates under origin (4, 4), so its device right edge
        // is 10 - 4 = 6, which the check below reads.
        outer.SetClipRect(VZCRect(4, 4, 10, 10));
        canvas.DrawState().m_Pen = VZCPenRecord(3, VZCColor(1, 2, 3), 1);
        {
            VZCCanvasState inner(&canvas);
            canvas.Offset(100, 100);
            // Restore takes the origin back from (104, 104) to (4, 4). The Offset(1, 1) after it
            // then leaves the origin at (5, 5), giving bounds (5, 5, 25, 15).
            inner.Restore();
            // A restored scope is spent: its destructor must not undo what came after.
            canvas.Offset(1, 1);
        }
        VZCRect bounds;
        canvas.GetBounds(bounds);
        EXPECT_EQ(bounds, VZCRect(5, 5, 25, 15));
        // The clip region set under origin (4, 4) keeps its device box while the origin moves
        // afterwards.
        GetRgnBox(canvas.DrawState().m_Clip, &clip);
        EXPECT_EQ(clip.right, 6);
        VZCPenRecord pen;
        // GetPen through the scope reads the pen written directly into DrawState.
        outer.GetPen(pen);
        EXPECT_EQ(pen.m_Width, 3);
    }
    VZCRect bounds;
    canvas.GetBounds(bounds);
    EXPECT_EQ(bounds, VZCRect(0, 0, 20, 10));
    GetRgnBox(canvas.DrawState().m_Clip, &clip);
    // With the outer scope gone, the clip is the canvas's initial region again, whose box reaches
    // 32767 and not the surface's 20.
    EXPECT_EQ(clip.right, 32767);
    EXPECT_EQ(canvas.DrawState().m_Pen.m_Width, 1);
}

// Each scope restores exactly what it saved, whatever order scopes end in. The first saved origin
// 0 and the second saved origin 1, so restoring the first gives left 0, and destroying the second
// afterwards gives left 1. A scope that outlives its canvas reports no canvas, restores nothing
// and has Offset return 0.
TEST_F(VZCCanvasTest, ScopesRestoredOutOfOrderOrAfterTheirCanvas) {
    auto canvas = std::make_unique<VZCOffscreenCanvas>(8, 8);
    VZCCanvasState first(canvas.get());
    canvas->Offset(1, 0);
    auto second = std::make_unique<VZCCanvasState>(canvas.get());
    canvas->Offset(2, 0);
    first.Restore(); // the older scope first
    VZCRect bounds;
    canvas->GetBounds(bounds);
    EXPECT_EQ(bounds.m_Left, 0);
    second.reset(); // the newer one still restores what it saved
    canvas->GetBounds(bounds);
    EXPECT_EQ(bounds.m_Left, 1);

    VZCCanvasState orphan(canvas.get());
    canvas.reset();
    EXPECT_EQ(orphan.GetCanvas(), nullptr);
    orphan.Restore(); // nothing left to restore, and no failure
    EXPECT_EQ(orphan.Offset(1, 1), 0);
}

// The clip of a canvas larger than the old 640-by-480 screen still clips;
// only the "everything" regions and a box over the whole surface mean no clip.
TEST_F(VZCCanvasTest, ClipRectanglesClipWhateverTheirSize) {
    // The expected boxes show that SetClipRect puts the clip into the DC itself, since GetClipBox
    // reads it straight from there. Rectangles reaching 32767 and the whole-surface box both leave
    // no clip, which GDI reports as the full 800-by-600 surface.
    VZCOffscreenCanvas canvas(800, 600);
    ASSERT_TRUE(canvas.IsValid());
    const struct {
        const char* why;
        VZCRect clip;
        RECT box;
    } cases[] = {
        {"past 640 by 480", VZCRect(0, 0, 700, 500), RECT{0, 0, 700, 500}},
        {"the old screen", VZCRect(0, 0, 640, 480), RECT{0, 0, 640, 480}},
        {"a small box", VZCRect(10, 20, 30, 40), RECT{10, 20, 30, 40}},
        {"everything", VZCRect(0, 0, 32767, 32767), RECT{0, 0, 800, 600}},
        {"everything around", VZCRect(-32767, -32767, 32767, 32767), RECT{0, 0, 800, 600}},
        {"the whole surface", VZCRect(0, 0, 800, 600), RECT{0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        canvas.SetClipRect(c.clip);
        RECT box{};
        GetClipBox(canvas.GetDC(), &box);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }

    // And a blit into the canvas keeps to the clip.
    VZCOffscreenCanvas source(800, 600);
    ImageView(source.GetImage()).Fill(5);
    ImageView(canvas.GetImage()).Fill(0);
    canvas.SetClipRect(VZCRect(0, 0, 700, 500));
    // With no rectangles the whole source is copied, and the 700-by-500 clip stops it at x = 700
    // and y = 500.
    EXPECT_EQ(canvas.Blit(&source, nullptr, nullptr, 0), 1);
    const ImageView view(canvas.GetImage());
    EXPECT_EQ(view.At(699, 499), 5);
    EXPECT_EQ(view.At(700, 10), 0);
    EXPECT_EQ(view.At(10, 500), 0);
}

// The DC carries its own clip (5, 5)-(25, 25). The canvas's clip (0, 0)-(10, 10) is written
// straight into DrawState without SetClipRect. The blit must obey the canvas clip, so only x < 10
// and y < 10 change, and afterwards the DC's own clip box must be back.
TEST_F(VZCCanvasTest, ClipScopePutsTheDCsOwnClipBack) {
    VZCOffscreenCanvas canvas(40, 40), source(40, 40);
    ImageView(source.GetImage()).Fill(9);
    ImageView(canvas.GetImage()).Fill(0);
    HRGN own = CreateRectRgn(5, 5, 25, 25);
    SelectClipRgn(canvas.GetDC(), own);
    // SelectClipRgn selects a copy of the region, so the handle can be deleted at once.
    DeleteObject(own);
    // The canvas's clip, not yet selected into the DC.
    SetRectRgn(canvas.DrawState().m_Clip, 0, 0, 10, 10);
    EXPECT_EQ(canvas.Blit(&source, nullptr, nullptr, 0), 1);
    const ImageView view(canvas.GetImage());
    EXPECT_EQ(view.At(9, 9), 9);
    EXPECT_EQ(view.At(10, 9), 0);
    RECT box{};
    GetClipBox(canvas.GetDC(), &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 25);
}

// With null rectangles the source lands at its own logical origin. After Offset(2, 3), target
// pixel (2, 3) receives source pixel (0, 0), and target pixels outside (2, 3)-(8, 7) stay 0.
TEST_F(VZCCanvasTest, BlitWithoutRectanglesCopiesTheWholeSourceInPlace) {
    VZCOffscreenCanvas source(6, 4), target(10, 8);
    ImageView(source.GetImage()).FillNumbered();
    ImageView(target.GetImage()).Fill(0);
    source.Offset(2, 3);
    EXPECT_EQ(target.Blit(&source, nullptr, nullptr, 0), 1);
    const ImageView view(target.GetImage());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;
            EXPECT_EQ(view.At(x, y), inside ? ImageView::Numbered(x - 2, y - 3) : 0) << x << "," << y;
        }
}

// The destination starts 10 columns left and 5 rows above the target, so those source pixels fall
// off and the copy shifts with them. Target (0, 0) takes source (10, 5), and (9, 9) takes (19,
// 14).
TEST_F(VZCCanvasTest, BlitOffTheTopLeftShiftsTheSourceAlong) {
    VZCOffscreenCanvas source(30, 30), target(30, 30);
    ImageView(source.GetImage()).FillNumbered();
    ImageView(target.GetImage()).Fill(0);
    const VZCRect src(0, 0, 20, 20), dst(-10, -5, 10, 15);
    EXPECT_EQ(target.Blit(&source, &src, &dst, 0), 1);
    const ImageView view(target.GetImage());
    EXPECT_EQ(view.At(0, 0), ImageView::Numbered(10, 5));
    EXPECT_EQ(view.At(9, 9), ImageView::Numbered(19, 14));
    EXPECT_EQ(view.At(10, 0), 0); // the source rectangle ends at 20
    EXPECT_EQ(view.At(0, 15), 0);
}

// Every edge of both canvases and of the destination's clip: the copy keeps
// source and destination aligned and writes only inside.
TEST_F(VZCCanvasTest, BlitsClippedAtEveryEdge) {
    // Each case uses an 8-by-6 source and a 12-by-10 target. A clip reaching 32767 places no
    // limit.
    const struct {
        const char* why;
        VZCRect src, dst, clip;
    } cases[] = {
        {"destination off the left", VZCRect(0, 0, 8, 6), VZCRect(-3, 2, 5, 8), VZCRect(0, 0, 32767, 32767)},
        {"destination off the top", VZCRect(0, 0, 8, 6), VZCRect(2, -4, 10, 2), VZCRect(0, 0, 32767, 32767)},
        {"destination off the right", VZCRect(0, 0, 8, 6), VZCRect(9, 1, 17, 7), VZCRect(0, 0, 32767, 32767)},
        {"destination off the bottom", VZCRect(0, 0, 8, 6), VZCRect(1, 7, 9, 13), VZCRect(0, 0, 32767, 32767)},
        {"source off the left", VZCRect(-2, 0, 6, 6), VZCRect(0, 0, 8, 6), VZCRect(0, 0, 32767, 32767)},
        {"source off the top", VZCRect(0, -3, 8, 3), VZCRect(1, 1, 9, 7), VZCRect(0, 0, 32767, 32767)},
        {"source off the right", VZCRect(5, 0, 13, 6), VZCRect(0, 0, 8, 6), VZCRect(0, 0, 32767, 32767)},
        {"source off the bottom", VZCRect(0, 5, 8, 11), VZCRect(0, 0, 8, 6), VZCRect(0, 0, 32767, 32767)},
        {"clip's left edge", VZCRect(0, 0, 8, 6), VZCRect(0, 0, 8, 6), VZCRect(3, 0, 12, 10)},
        {"clip's top edge", VZCRect(0, 0, 8, 6), VZCRect(0, 0, 8, 6), VZCRect(0, 4, 12, 10)},
        {"clip's right edge", VZCRect(0, 0, 8, 6), VZCRect(0, 0, 8, 6), VZCRect(0, 0, 5, 10)},
        {"clip's bottom edge", VZCRect(0, 0, 8, 6), VZCRect(0, 0, 8, 6), VZCRect(0, 0, 12, 2)},
        {"everything at once", VZCRect(-2, -1, 10, 9), VZCRect(-4, 3, 8, 13), VZCRect(1, 4, 9, 8)},
        {"nothing overlaps", VZCRect(0, 0, 8, 6), VZCRect(20, 20, 28, 26), VZCRect(0, 0, 32767, 32767)},
    };
    // Fresh canvases each time, so one case's clip or pixels cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCOffscreenCanvas source(8, 6), target(12, 10);
        ImageView(source.GetImage()).FillNumbered();
        ImageView(target.GetImage()).Fill(0);
        target.SetClipRect(c.clip);
        EXPECT_EQ(target.Blit(&source, &c.src, &c.dst, 0), 1);
        const ImageView view(target.GetImage());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                // The source pixel that lines up with (x, y).
                const int sx = x - c.dst.m_Left + c.src.m_Left, sy = y - c.dst.m_Top + c.src.m_Top;
                // A pixel is copied only if it lies inside the destination rectangle and the clip,
                // and its aligned source pixel lies inside both the source rectangle and the
                // 8-by-6 source. In "everything at once", target (1, 4) maps to source (1 + 4 - 2,
                // 4 - 3 - 1) = (3, 0). That pixel passes every test, so it holds Numbered(3, 0).
                const bool copied = x >= c.dst.m_Left && x < c.dst.m_Right && y >= c.dst.m_Top &&
                                    y < c.dst.m_Bottom && sx >= c.src.m_Left && sx < c.src.m_Right &&
                                    sy >= c.src.m_Top && sy < c.src.m_Bottom && sx >= 0 && sx < 8 && sy >= 0 &&
                                    sy < 6 && x >= c.clip.m_Left && x < c.clip.m_Right && y >= c.clip.m_Top &&
                                    y < c.clip.m_Bottom;
                // ASSERT ends the whole test at the first wrong pixel instead of reporting every
                // pixel after it.
                ASSERT_EQ(view.At(x, y), copied ? ImageView::Numbered(sx, sy) : 0) << x << "," << y;
            }
    }
}

class VZCCanvasLoggingTest : public GraphicsTest {
protected:
    // The fixture is built with settings text that turns error logging on, which the error.log
    // check below depends on.
    VZCCanvasLoggingTest() : GraphicsTest("LogErrors=1\r\n") {}
};

// The pool hands out four DCs. A fifth Acquire returns null and writes the quoted message to
// error.log. A canvas made while the pool is empty has no DC and is invalid. Once a DC is
// released, the next canvas gets that very handle.
TEST_F(VZCCanvasLoggingTest, AFifthPooledDCIsRefusedAndReported) {
    VZCDCPool& pool = GetDCPool();
    HDC dcs[4];
    for (HDC& dc : dcs) {
        dc = pool.Acquire();
        EXPECT_NE(dc, nullptr);
    }
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_NE(m_Engine.Program().Read("error.log").find("4 WinG DC"), std::string::npos);
    // A canvas made now has no DC and so no image.
    VZCOffscreenCanvas starved(8, 8);
    EXPECT_FALSE(starved.IsValid());
    pool.Release(dcs[2]);
    VZCOffscreenCanvas fed(8, 8);
    EXPECT_TRUE(fed.IsValid());
    EXPECT_EQ(fed.GetDC(), dcs[2]);
}

class VZCCanvasGdiTest : public GraphicsGdiTest {};

// Six canvases, more than the pool's four DCs, are all valid, and the pool reports none in use.
TEST_F(VZCCanvasGdiTest, WithoutWinGEveryCanvasGetsADCOfItsOwn) {
    std::vector<std::unique_ptr<VZCOffscreenCanvas>> canvases;
    for (int i = 0; i < 6; ++i) {
        canvases.push_back(std::make_unique<VZCOffscreenCanvas>(4, 4));
        EXPECT_TRUE(canvases.back()->IsValid());
    }
    EXPECT_EQ(GetDCPool().InUse(), 0);
}

} // namespace
