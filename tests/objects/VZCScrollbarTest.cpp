/*
 * Tests for the scroll bar and the scrolled picture it can drive. A bar is opened from a range
 * record and eight pictures, and the pictures' sizes cut its arrows, track and thumb. The tests
 * cover the part rectangles and pixel range, and the checks on repeat values and the page step.
 * They check clamping of the value at load and when the range changes, and the timed repeat of
 * page areas and arrows with and without acceleration. They also cover thumb drags over a full
 * 32-bit range, the coupling to a scrolled picture, the codes sent to a listener, and the freeing
 * of pictures on reacquire and on deletion.
 */
#include "objects/VZCScrollbar.h"

#include "foundation/VZCBinaryStream.h"
#include "tests/objects/TextFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace texttesting;

// Notes the codes a scroll bar tells it.
class Listener : public VZCDisplayObject {
public:
    // Records every code in the order it arrives and always answers 0.
    VZCBool Notify(int32_t code, const char*, int32_t, int32_t) override {
        m_Codes.push_back(code);
        return 0;
    }
    std::vector<int32_t> m_Codes;
};

class VZCScrollbarTest : public TextFixture {
protected:
    // The pictures 0 to 7: arrows 20 x 20, thumb 20 x 40, track 20 x 8, each
    // of its own grey, the pressed ones too.
    titlekit::ScrollbarFields Pictures() {
        titlekit::ScrollbarFields fields;
        // Pictures 0 to 3 are the up arrow, down arrow, thumb and track, and pictures 4 to 7 are
        // the same parts pressed, with the same heights.
        const int heights[] = {20, 20, 40, 8, 20, 20, 40, 8};
        for (int i = 0; i < 8; ++i)
            fields.pictures[static_cast<size_t>(i)] =
                Plain("bar" + std::to_string(i), 20, heights[i], static_cast<uint8_t>(10 + 10 * i));
        return fields;
    }
    static titlekit::RangeRecord Range(int32_t minimum, int32_t maximum, int32_t initial) {
        titlekit::RangeRecord range;
        range.id = 9;
        // The record is 40 wide, but the bar is trimmed to its 20-wide pictures, so its right edge
        // is at 120.
        range.rect = {100, 10, 140, 310};
        range.minimum = minimum;
        range.maximum = maximum;
        range.initial = initial;
        return range;
    }
    VZCScrollbar* OpenBar(const titlekit::RangeRecord& range, titlekit::ScrollbarFields fields,
                          std::vector<titlekit::PanelObject> more = {}) {
        // The bar goes first in the panel's list, ahead of any other objects passed in.
        more.insert(more.begin(), titlekit::ScrollbarObject(range, fields));
        if (!OpenWith(more))
            return nullptr;
        Pump();
        return Find<VZCScrollbar>(range.id);
    }
    void Click(int x, int y) {
        // The pointer is moved to the spot before the press, and the release is left to the
        // caller.
        Point(x, y);
        Down(x, y);
    }
    // The value's steps of 50 repeats while the down arrow is held.
    std::vector<int32_t> HoldDownArrow(int16_t acceleration) {
        titlekit::ScrollbarFields fields = Pictures();
        fields.acceleration = acceleration;
        // The down arrow at (110, 300) lies inside rows 290 to 310.
        fields.repeatA = 2;
        // The maximum of 100000 is far more than fifty repeats reach, even when accelerated, so no
        // step is cut short by the bound.
        VZCScrollbar* bar = OpenBar(Range(0, 100000, 0), fields);
        if (bar == nullptr)
            return {};
        Click(110, 300);
        std::vector<int32_t> steps;
        int32_t last = bar->GetValue();
        // The repeat first fires at 300 ms and then every 100 ms. Waiting 200 ms first means each
        // of the fifty later 100 ms waits catches one repeat, and each entry is the change since
        // the previous sample.
        Wait(200);
        for (int i = 0; i < 50; ++i) {
            Wait(100);
            steps.push_back(bar->GetValue() - last);
            last = bar->GetValue();
        }
        Up(110, 300);
        EXPECT_FALSE(bar->IsRepeating());
        return steps;
    }
};

TEST_F(VZCScrollbarTest, ItsPartsAreCutByThePictures) {
    VZCScrollbar* bar = OpenBar(Range(0, 100, 0), Pictures());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect().m_Right, 120) << "as wide as its pictures";
    const struct {
        int32_t part;
        VZCRect rect;
    } parts[] = {
        {VZCScrollbar::kUpArrow, VZCRect(100, 10, 120, 30)},  {VZCScrollbar::kDownArrow, VZCRect(100, 290, 120, 310)},
        {VZCScrollbar::kTrack, VZCRect(100, 30, 120, 290)},   {VZCScrollbar::kThumb, VZCRect(100, 30, 120, 70)},
        {VZCScrollbar::kPageUp, VZCRect(100, 30, 120, 30)},   {VZCScrollbar::kPageDown, VZCRect(100, 70, 120, 290)},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        const VZCRect& r = bar->PartRect(p.part);
        EXPECT_EQ(r.m_Left, p.rect.m_Left);
        EXPECT_EQ(r.m_Top, p.rect.m_Top);
        EXPECT_EQ(r.m_Right, p.rect.m_Right);
        EXPECT_EQ(r.m_Bottom, p.rect.m_Bottom);
    }
    // 260 track rows less 40 thumb rows, plus 1, gives 221.
    EXPECT_EQ(bar->m_PixelRange, 221);
    EXPECT_EQ(MainPixel(110, 15), 10);  // up arrow
    EXPECT_EQ(MainPixel(110, 50), 30);  // thumb
    EXPECT_EQ(MainPixel(110, 200), 40); // track
    EXPECT_EQ(MainPixel(110, 300), 20); // down arrow
    // The pixel range is one more than the room the track leaves the thumb:
    // at the maximum the thumb reaches one row into the down arrow, which is
    // drawn over it.
    bar->SetValue(100);
    // At the maximum the thumb's offset is the whole 221, so its top is 251 and its bottom 291.
    EXPECT_EQ(bar->PartRect(VZCScrollbar::kThumb).m_Bottom, 291);
    EXPECT_EQ(MainPixel(110, 280), 30);
    EXPECT_EQ(MainPixel(110, 290), 20);
}

TEST_F(VZCScrollbarTest, RepeatValuesAndPageStepsAreChecked) {
    VZCScrollbar bar;
    const struct {
        int32_t a, b, line, acceleration;
        VZCBool accepted;
    } cases[] = {
        {1, 1, 5, 4681, 0}, {2, 1, 5, 4680, 1}, {1, 2, 1, 1, 0}, {1, 0, 1, 1, 0},
        {1, 1, 0, 1, 0},    {1, 1, 3, 2, 0},    {1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.line) + " " +
                     std::to_string(c.acceleration));
        EXPECT_EQ(bar.SetRepeatParameters(c.a, c.b, c.line, c.acceleration), c.accepted);
    }
    bar.SetRange(0, 20);
    // A page step of 0 is refused. A step of 50 is taken but lowered to the range's width of 20.
    EXPECT_FALSE(bar.SetPageStep(0));
    EXPECT_TRUE(bar.SetPageStep(50));
    EXPECT_EQ(bar.GetPageStep(), 20) << "lowered to the range";
}

TEST_F(VZCScrollbarTest, AnInitialValueOutsideTheRangeLoadsAsTheNearerBound) {
    // Each record is written out and loaded back without a panel: 500 is clamped to 100, -5 to 0,
    // and 40 is kept.
    for (const auto& [initial, expected] : {std::pair{500, 100}, std::pair{-5, 0}, std::pair{40, 40}}) {
        const titlekit::PanelObject bar = titlekit::ScrollbarObject(Range(0, 100, initial), {});
        const std::string bytes = titlekit::PanelObjectRecordBytes(bar);
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCScrollbar loaded;
        ASSERT_TRUE(loaded.LoadFromDefinition(stream, nullptr, ObjectTypeIds::Scrollbar));
        EXPECT_EQ(loaded.GetValue(), expected) << initial;
        // The loaded bar is expected to carry kStyleResetResources.
        EXPECT_TRUE(loaded.TestStyle(kStyleResetResources));
    }
}

TEST_F(VZCScrollbarTest, APageAreaHeldRepeatsAfterADelayUntilThePointerLeavesIt) {
    titlekit::ScrollbarFields fields = Pictures();
    fields.pageStep = 10;
    VZCScrollbar* bar = OpenBar(Range(0, 100, 50), fields);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetValue(), 50);
    Listener listener;
    bar->SetListener(&listener);
    // At value 50 the thumb's top is near row 140, so row 50 falls in the page-up area and the
    // first step takes the value from 50 to 40.
    Click(110, 50);
    EXPECT_EQ(bar->GetValue(), 40) << "one page at once";
    EXPECT_TRUE(bar->IsRepeating());
    // Row 35 lies between the track's top and the thumb, and it shows the pressed track's grey of
    // 80.
    EXPECT_EQ(MainPixel(110, 35), 80) << "the page area shows pressed";
    Wait(200);
    EXPECT_EQ(bar->GetValue(), 40);
    Wait(100);
    EXPECT_EQ(bar->GetValue(), 30) << "the first repeat at 300 ms";
    Wait(100);
    EXPECT_EQ(bar->GetValue(), 20);
    // Two repeats fall in this wait, taking the value from 20 to 10 and then to 0. At 0 the thumb
    // covers rows 30 to 70, which holds the pointer at row 50.
    Wait(200);
    EXPECT_EQ(bar->GetValue(), 0);
    // The thumb has reached the pointer: the repeat ends as a release would.
    Wait(100);
    EXPECT_FALSE(bar->IsRepeating());
    EXPECT_FALSE(bar->IsCaptureHolder());
    // The five codes are for the values 40, 30, 20, 10 and 0.
    EXPECT_EQ(listener.m_Codes, (std::vector<int32_t>(5, VZCScrollbar::kNotifyValue)));
    bar->SetListener(nullptr);
}

TEST_F(VZCScrollbarTest, AnArrowHeldKeepsItsStepWithoutAcceleration) {
    // With acceleration 1, every one of the fifty samples steps the value by exactly 1.
    EXPECT_EQ(HoldDownArrow(1), std::vector<int32_t>(50, 1));
}

TEST_F(VZCScrollbarTest, AnArrowHeldSpeedsUpWithAcceleration) {
    const std::vector<int32_t> steps = HoldDownArrow(2);
    ASSERT_EQ(steps.size(), 50u);
    // 1 for nine repeats, then a step 7/4 larger every ten.
    EXPECT_EQ(steps[8], 1);
    EXPECT_EQ(steps[9], 2);
    EXPECT_EQ(steps[19], 3);
    EXPECT_EQ(steps[29], 5);
    EXPECT_EQ(steps[39], 9);
    EXPECT_EQ(steps[49], 16);
}

TEST_F(VZCScrollbarTest, DraggingTheThumbPastTheTrackGivesTheBounds) {
    VZCScrollbar* bar = OpenBar(Range(10, 60, 20), Pictures());
    ASSERT_NE(bar, nullptr);
    Listener listener;
    bar->SetListener(&listener);
    // The press lands 5 rows below the thumb's top, so it grabs the thumb rather than a page area.
    Click(110, bar->PartRect(VZCScrollbar::kThumb).m_Top + 5);
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(bar->GetValue(), 20) << "a press on the thumb moves nothing";
    Move(110, 0);
    // Dragging above the track gives the minimum of 10, and dragging below it gives 60, with the
    // thumb at the same bottom of 291 as in the first test.
    EXPECT_EQ(bar->GetValue(), 10);
    Move(110, 400);
    EXPECT_EQ(bar->GetValue(), 60);
    EXPECT_EQ(bar->PartRect(VZCScrollbar::kThumb).m_Bottom, 291);
    Up(110, 400);
    EXPECT_FALSE(bar->IsDragging());
    // Heard during the drag (twice) and at its end.
    EXPECT_EQ(listener.m_Codes, (std::vector<int32_t>(3, VZCScrollbar::kNotifyValue)));
    bar->SetListener(nullptr);
}

TEST_F(VZCScrollbarTest, ACoupledScrollBitmapFollowsTheBar) {
    // A picture 270 rows high, each row its own grey, in a window 90 high.
    imagewriters::Bytes rows;
    for (int y = 0; y < 270; ++y)
        rows.insert(rows.end(), 50, static_cast<uint8_t>(y % 250));
    const uint16_t picture = PictureFile("tall", 50, 270, rows);
    titlekit::RangeRecord view;
    view.id = 11;
    view.rect = {200, 10, 250, 100};
    // The empty range together with link 1 and target 11 makes the bar take its range and page
    // step from the picture.
    titlekit::RangeRecord range = Range(0, 0, 0);
    range.link = 1;
    range.targetId = 11;
    VZCScrollbar* bar = OpenBar(range, Pictures(), {titlekit::ScrollBitmapObject(view, picture)});
    ASSERT_NE(bar, nullptr);
    auto* bitmap = Find<VZCScrollBitmap>(11);
    ASSERT_NE(bitmap, nullptr);
    // A 270-row picture in a 90-row window has 180 rows to travel, split into 10 values, so each
    // value is worth 18 rows.
    EXPECT_EQ(bitmap->m_PixelRange, 180);
    EXPECT_EQ(bitmap->m_ValueRange, 10);
    EXPECT_EQ(bitmap->m_Max, 10);
    EXPECT_EQ(bitmap->GetPageStep(), 5);
    // The bar took the picture's range and page.
    EXPECT_EQ(bar->GetTarget(), bitmap);
    EXPECT_EQ(bitmap->GetController(), bar);
    EXPECT_EQ(bar->m_Max, 10);
    EXPECT_EQ(bar->GetPageStep(), 5);
    EXPECT_EQ(MainPixel(210, 10), 0);
    Click(110, 300); // the down arrow
    Up(110, 300);
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(bitmap->GetValue(), 1);
    EXPECT_EQ(MainPixel(210, 10), 18) << "one step moves the picture 18 rows";
    // A press near the thumb's top followed by a drag below the track takes both bar and picture
    // to the maximum of 10, which shows row 180.
    Click(110, bar->PartRect(VZCScrollbar::kThumb).m_Top + 1);
    Move(110, 400);
    Up(110, 400);
    EXPECT_EQ(bitmap->GetValue(), 10);
    EXPECT_EQ(MainPixel(210, 10), 180);
    // The picture's own value moves the picture alone.
    EXPECT_EQ(bitmap->SetIntProperty(91, 3), kPropertyOk);
    EXPECT_EQ(bitmap->GetValue(), 3);
    EXPECT_EQ(bar->GetValue(), 10);
    int32_t maximum = 0;
    // Property 93 reads back the picture's maximum of 10.
    EXPECT_EQ(bitmap->GetIntProperty(93, &maximum), kPropertyOk);
    EXPECT_EQ(maximum, 10);
    int32_t nameId = 0;
    EXPECT_EQ(bitmap->DescribeProperty(91, &nameId), kPropertyTypeInteger);
    EXPECT_EQ(nameId, 10383);
}

TEST_F(VZCScrollbarTest, APictureLessThanAStepTallerThanItsWindowDoesNotScroll) {
    // One picture is exactly as tall as its window and the other is 17 rows taller. Both end with
    // a value range of 1, a pixel range of 1 and a maximum of 0.
    titlekit::RangeRecord level, almost;
    level.id = 11;
    level.rect = {0, 0, 50, 90};
    almost.id = 12;
    almost.rect = {60, 0, 110, 90};
    ASSERT_TRUE(OpenWith({titlekit::ScrollBitmapObject(level, Plain("level", 50, 90, 30)),
                          titlekit::ScrollBitmapObject(almost, Plain("almost", 50, 107, 30))}));
    for (int32_t id : {11, 12}) {
        SCOPED_TRACE(id);
        auto* bitmap = Find<VZCScrollBitmap>(id);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->m_ValueRange, 1);
        EXPECT_EQ(bitmap->m_PixelRange, 1);
        EXPECT_EQ(bitmap->m_Max, 0);
    }
}

TEST_F(VZCScrollbarTest, TheListenerHearsTheBarGo) {
    Listener listener;
    {
        VZCScrollbar bar;
        bar.SetListener(&listener);
        bar.SetRange(0, 10);
        // SetValue(4) sends kNotifyValue, and the bar going out of scope at the end of the block
        // sends kNotifyGoing.
        bar.SetValue(4);
    }
    EXPECT_EQ(listener.m_Codes, (std::vector<int32_t>{VZCScrollbar::kNotifyValue, VZCScrollbar::kNotifyGoing}));
}

TEST_F(VZCScrollbarTest, ANewRangeBringsTheValueInside) {
    const struct {
        const char* why;
        int32_t min, max, value;    // before
        int32_t newMin, newMax;
        int32_t after, lineUp, lineDown; // the value, then a line up, then a line down from it
    } cases[] = {
        {"a lower maximum", 0, 100, 80, 0, 50, 50, 49, 50},
        {"a higher minimum", 0, 100, 20, 40, 90, 40, 40, 41},
        {"a value inside stays", 0, 100, 50, 10, 60, 50, 49, 50},
        {"an empty range", -10, 10, 7, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCScrollbar bar;
        bar.SetRange(c.min, c.max);
        bar.SetValue(c.value);
        bar.SetRange(c.newMin, c.newMax);
        EXPECT_EQ(bar.GetValue(), c.after);
        bar.LineUp();
        EXPECT_EQ(bar.GetValue(), c.lineUp);
        bar.LineDown();
        EXPECT_EQ(bar.GetValue(), c.lineDown);
    }
    // A scrolled picture whose maximum a script lowers below its value.
    VZCScrollBitmap picture;
    picture.SetRange(0, 10);
    picture.SetValue(8);
    // Lowering the maximum, property 93, to 5 pulls the value of 8 down to 5, which property 91
    // then reads back.
    EXPECT_EQ(picture.SetIntProperty(93, 5), kPropertyOk);
    int32_t value = 0;
    EXPECT_EQ(picture.GetIntProperty(91, &value), kPropertyOk);
    EXPECT_EQ(value, 5);
}

TEST_F(VZCScrollbarTest, ARangeWiderThan32BitsKeepsItsEndsOnTheTracksEnds) {
    // The track runs from 30 to 290 with a thumb 40 high: 221 places.
    VZCScrollbar* bar = OpenBar(Range(INT32_MIN, INT32_MAX, 0), Pictures());
    ASSERT_NE(bar, nullptr);
    const struct {
        int32_t value;
        int16_t thumbTop;
    } places[] = {{INT32_MIN, 30}, {INT32_MIN + 1, 30}, {0, 141}, {INT32_MAX - 1, 251}, {INT32_MAX, 251}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.value);
        bar->SetValue(p.value);
        EXPECT_EQ(bar->GetValue(), p.value);
        EXPECT_EQ(bar->PartRect(VZCScrollbar::kThumb).m_Top, p.thumbTop);
    }
    // Steps at the ends stay at the ends.
    EXPECT_TRUE(bar->SetPageStep(INT32_MAX));
    bar->PageDown();
    bar->LineDown();
    EXPECT_EQ(bar->GetValue(), INT32_MAX);
    bar->PageUp();
    bar->PageUp();
    bar->LineUp();
    EXPECT_EQ(bar->GetValue(), INT32_MIN);
    // Dragged, the thumb's place gives the value back.
    Click(110, bar->PartRect(VZCScrollbar::kThumb).m_Top + 20);
    ASSERT_TRUE(bar->IsDragging());
    Move(110, 400);
    EXPECT_EQ(bar->GetValue(), INT32_MAX) << "below the track: the maximum";
    Move(110, 30 + 20 + 110);
    // The allowed error is one pixel's worth of value, UINT32_MAX / 221.
    EXPECT_LT(std::abs(int64_t{bar->GetValue()}), int64_t{UINT32_MAX} / 221) << "the middle of the track: near 0";
    Move(110, 0);
    EXPECT_EQ(bar->GetValue(), INT32_MIN) << "above the track: the minimum";
    Up(110, 0);
}

TEST_F(VZCScrollbarTest, AcquiringAgainFreesThePicturesItHeld) {
    VZCScrollbar* bar = OpenBar(Range(0, 100, 0), Pictures());
    ASSERT_NE(bar, nullptr);
    const auto handles = [bar] {
        std::vector<HBITMAP> all;
        for (const VZCImage& image : bar->m_Images)
            all.push_back(image.GetHandle());
        return all;
    };
    // GetObjectA with no buffer returns a nonzero size only for a live GDI object.
    const auto live = [](HBITMAP handle) { return GetObjectA(handle, 0, nullptr) != 0; };
    const std::vector<HBITMAP> first = handles();
    for (HBITMAP handle : first)
        ASSERT_TRUE(live(handle));
    // Acquiring again loads fresh pictures and frees the ones held before.
    ASSERT_TRUE(bar->AcquireResources());
    const std::vector<HBITMAP> second = handles();
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(live(first[i])) << "the picture loaded before is freed";
        EXPECT_TRUE(live(second[i]));
    }
    // The explicit render draws the bar with its new pictures before the pixels are read.
    m_Panel->Render(nullptr, nullptr, 0);
    EXPECT_EQ(MainPixel(110, 15), 10) << "the bar draws with the new ones";
    EXPECT_EQ(MainPixel(110, 50), 30);
    ASSERT_TRUE(m_Panel->Objects().Remove(bar)); // the panel's list owns it: this deletes it
    // Deleting the bar frees the pictures it held last.
    for (HBITMAP handle : second)
        EXPECT_FALSE(live(handle));
}

TEST_F(VZCScrollbarTest, AReleaseWithoutAPressRedrawsTheWholeBar) {
    VZCScrollbar bar;
    bar.SetRect(VZCRect(0, 0, 20, 100));
    // A bar that was never pressed has m_Part at -1, so a release marks its whole rectangle dirty.
    ASSERT_EQ(bar.m_Part, -1);
    EXPECT_TRUE(bar.OnMouseUp(VZCPoint(5, 5)));
    EXPECT_EQ(bar.m_DirtyRect, bar.GetRect());
}

} // namespace
