// The Sprite's record, frames, end modes, properties, hit test and drawing.
#include "objects/VZCSprite.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/VZCTimedPanel.h"
#include "tests/objects/SpriteFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace spritetesting;

// Adds nothing to SpriteFixture; each test takes the panel, the frame files and helpers such as
// Frames, Fields, OpenWith, SpriteOf and StartAt from it.
class VZCSpriteTest : public SpriteFixture {};

TEST_F(VZCSpriteTest, ReadsItsRecordAndLaysOutItsFirstFrame) {
    // Three 20 by 10 frame files named after "arm"; the rect check below depends on that size.
    Frames("arm", 3, 20, 10, 40);
    titlekit::SpriteFields f = Fields("arm", 3, 100, 50);
    // The record's start frame is zero-based, so 1 here reads back as CurrentFrame() 1 straight
    // after loading.
    f.startFrame = 1;
    f.frameInterval = 100;
    f.options = titlekit::kSpriteAnimateBit | titlekit::kSpriteVelocity | titlekit::kSpriteHitTestableBit;
    f.vx = 30;
    f.vy = -20;
    f.bounds = {10, 10, 300, 300};
    f.hotPoint = {5, 5};
    f.path = {{0, 0}, {4, 0}, {8, 0}};
    f.repeatCount = 3;
    f.endMode = 2;
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->FrameCount(), 3);
    EXPECT_STREQ(sprite->m_ImageName.Text(), "arm");
    EXPECT_EQ(sprite->CurrentFrame(), 1);
    EXPECT_EQ(sprite->m_FrameInterval, 100);
    EXPECT_EQ(sprite->m_VX, 30);
    EXPECT_EQ(sprite->m_VY, -20);
    EXPECT_EQ(sprite->m_Bounds, VZCRect(10, 10, 300, 300));
    EXPECT_EQ(sprite->m_ClipArea, VZCRect(0, 0, 640, 460)) << "an empty clip area is the panel's";
    EXPECT_EQ(sprite->m_HotPoint, VZCPoint(5, 5));
    EXPECT_EQ(sprite->Path().size(), 3u);
    // The rect is the position plus the frame size: 100 + 20 = 120 and 50 + 10 = 60, so VZCRect
    // takes left, top, right and bottom.
    EXPECT_EQ(sprite->GetRect(), VZCRect(100, 50, 120, 60)) << "anchored at its top-left";
    // Opening the panel has loaded every frame, not just the current one.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(sprite->IsFrameLoaded(frame));
    // With these options the loaded Sprite carries the always-active style.
    EXPECT_TRUE(sprite->TestStyle(kStyleAlwaysActive));
    // The Sprite is also listed once among the timed panel's Sprites.
    EXPECT_EQ(Timed()->Sprites().Count(), 1);
}

TEST_F(VZCSpriteTest, BadRecordsFail) {
    // A sound record for two frames; the cut cases are taken from its bytes.
    const std::string good = titlekit::SpriteBytes(Fields("arm", 2, 0, 0));
    titlekit::SpriteFields negative = Fields("arm", -1, 0, 0);
    titlekit::SpriteFields outside = Fields("arm", 2, 0, 0);
    // Start frame 5 lies beyond two frames; the table expects it to load and fall back to frame 0.
    outside.startFrame = 5;
    const struct {
        const char* why;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"whole", good, true},
        {"cut in its fields", good.substr(0, 30), false},
        {"cut in the path count", good.substr(0, good.size() - 3), false},
        {"a negative frame count", titlekit::SpriteBytes(negative), false},
        {"a start frame outside the frames starts at the first", titlekit::SpriteBytes(outside), true},
    };
    // An empty panel is opened only so that m_Panel exists for the loads below.
    ASSERT_TRUE(OpenWith({}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // LoadFromDefinition reads the common display-object record first and the Sprite's own
        // fields after it, so each case is prefixed with a default one.
        const std::string record = titlekit::DisplayObjectRecordBytes(titlekit::DisplayObjectRecord{}) + c.bytes;
        VZCBinaryStream stream(record.data(), record.size());
        VZCSprite sprite;
        EXPECT_EQ(sprite.LoadFromDefinition(stream, m_Panel, ObjectTypeIds::Sprite) != 0, c.loads);
        if (c.loads) {
            // Both records that load start on frame 0, the sound one by default and the
            // out-of-range one by falling back.
            EXPECT_EQ(sprite.CurrentFrame(), 0);
        }
        // Each local Sprite was loaded against m_Panel but never added to it; DetachOwner is
        // called before it leaves scope.
        sprite.DetachOwner();
    }
}

// Frame names are the image name plus the frame number in four zero-padded digits.
TEST_F(VZCSpriteTest, NamesItsFramesAfterItsImage) {
    VZCSprite sprite;
    sprite.m_ImageName = "leg";
    const struct {
        int32_t mode, n;
        const char* name;
    } cases[] = {{0, 3, "leg0003"}, {1, 12, "~leg0012"}, {2, 12345, "@leg2345"}, {7, 1, "leg0001"}};
    for (const auto& c : cases) {
        sprite.m_NamingMode = c.mode;
        EXPECT_STREQ(sprite.FrameImageName(c.n).Text(), c.name);
    }
}

// Steps the frames with the interval from the start and answers the frames
// shown, until the Sprite stops or the count of steps runs out.
std::vector<int32_t> Play(VZCSprite* sprite, int steps) {
    std::vector<int32_t> shown;
    // The clock starts at 1000; only the steps of one interval matter.
    uint32_t now = 1000;
    // Only a running Sprite advances, so the bit is set before StartMotion stamps the start time.
    sprite->m_SpriteState |= kSpriteRunning;
    sprite->StartMotion(now);
    shown.push_back(sprite->CurrentFrame());
    // The loop ends early once the Sprite has stopped, so at most steps + 1 frames are returned.
    for (int i = 0; i < steps && sprite->IsPersistent(); ++i) {
        // Advancing by exactly one interval makes each Tick move the Sprite on one frame.
        now += static_cast<uint32_t>(sprite->m_FrameInterval);
        sprite->Tick(now);
        // The frame of a stopped Sprite is not recorded, so the frames of a stopping case end on
        // the last frame it showed.
        if (sprite->IsPersistent())
            shown.push_back(sprite->CurrentFrame());
    }
    return shown;
}

TEST_F(VZCSpriteTest, EndModesDecideWhatFollowsTheLastFrame) {
    Frames("arm", 3, 20, 10, 40);
    // Each case is read with 9 steps, which is 10 frames at most. Loop mode 1 with 2 repeats stops
    // after 0,1,2,0,1,2, while 0 repeats never ends. Reverse mode 2 plays each turn as a pass and
    // shows the turning frame twice. Mode 3 holds the last frame and keeps running, and mode 4
    // stops the Sprite after one pass.
    const struct {
        const char* why;
        int16_t endMode, repeats;
        std::vector<int32_t> shown;
        bool stops;
    } cases[] = {
        {"loop twice", 1, 2, {0, 1, 2, 0, 1, 2}, true},
        {"loop without end", 1, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, false},
        {"reverse", 2, 3, {0, 1, 2, 2, 1, 0, 0, 1, 2}, true},
        {"stop animating", 3, 1, {0, 1, 2, 2, 2, 2, 2, 2, 2, 2}, false},
        {"stop the Sprite", 4, 1, {0, 1, 2}, true},
    };
    std::vector<titlekit::PanelObject> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each Sprite gets its own id, 10 + i, and a y of 20 * i.
        titlekit::SpriteFields f = Animated("arm", 3, 10, static_cast<int16_t>(20 * i));
        f.endMode = cases[i].endMode;
        f.repeatCount = cases[i].repeats;
        objects.push_back(Sprite(static_cast<int16_t>(10 + i), f));
    }
    ASSERT_TRUE(OpenWith(objects));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        VZCSprite* sprite = SpriteOf(static_cast<int32_t>(10 + i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(Play(sprite, 9), cases[i].shown);
        EXPECT_EQ(!sprite->IsPersistent(), cases[i].stops);
        if (cases[i].stops) {
            // A Sprite that stops gets kSpriteStopped set and goes back to its start frame.
            EXPECT_TRUE(sprite->TestSpriteState(kSpriteStopped));
            EXPECT_EQ(sprite->CurrentFrame(), 0) << "reset to its start frame";
        }
    }
}

TEST_F(VZCSpriteTest, GoesToFramesByNumber) {
    Frames("arm", 3, 20, 10, 40);
    titlekit::SpriteFields f = Fields("arm", 3, 0, 0);
    f.endMode = 1;
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    // GoToFrame takes one-based numbers, so frame 2 is index 1. With end mode 1, 0 is also
    // accepted as the last frame and 4 as the first, but 5 is rejected.
    EXPECT_EQ(sprite->GoToFrame(0), kPropertyOk) << "with end mode 1, frame 0 is the last";
    EXPECT_EQ(sprite->CurrentFrame(), 2);
    EXPECT_EQ(sprite->GoToFrame(4), kPropertyOk) << "one past the last frame wraps to the first";
    EXPECT_EQ(sprite->CurrentFrame(), 0);
    EXPECT_EQ(sprite->GoToFrame(5), kPropertyInvalidParameter);
    // Under end mode 4 the alias 0 is no longer accepted.
    sprite->m_EndMode = 4;
    EXPECT_EQ(sprite->GoToFrame(0), kPropertyInvalidParameter);
    // Property 61 reads and writes the frame by number.
    EXPECT_EQ(sprite->SetIntProperty(61, 2), kPropertyOk);
    int32_t frame = 0;
    EXPECT_EQ(sprite->GetIntProperty(61, &frame), kPropertyOk);
    EXPECT_EQ(frame, 2);
}

TEST_F(VZCSpriteTest, PropertiesCheckTheirValues) {
    Frames("arm", 2, 20, 10, 40);
    titlekit::SpriteFields f = Fields("arm", 2, 50, 60);
    f.bounds = {0, 0, 200, 200};
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    int32_t value = 0;

    // Property 37 is set in frames per second and stored as an interval in ms. 100 is capped at
    // 40, which gives 1000 / 40 = 25, and reading it back gives 40.
    EXPECT_EQ(sprite->SetIntProperty(37, 100), kPropertyOk);
    EXPECT_EQ(sprite->m_FrameInterval, 25) << "frames per second are capped at 40";
    EXPECT_EQ(sprite->GetIntProperty(37, &value), kPropertyOk);
    EXPECT_EQ(value, 40);
    // A negative rate is refused, while 0 is accepted and leaves an interval of 0.
    EXPECT_EQ(sprite->SetIntProperty(37, -1), kPropertyInvalidParameter);
    EXPECT_EQ(sprite->SetIntProperty(37, 0), kPropertyOk);
    EXPECT_EQ(sprite->m_FrameInterval, 0);
    // Property 108 also writes m_FrameInterval; 10 gives 25 here.
    EXPECT_EQ(sprite->SetIntProperty(108, 10), kPropertyOk);
    EXPECT_EQ(sprite->m_FrameInterval, 25);

    // Property 35 is the one-based start frame: 2 is stored as 1, and 3 is refused with two
    // frames.
    EXPECT_EQ(sprite->SetIntProperty(35, 2), kPropertyOk);
    EXPECT_EQ(sprite->m_StartFrame, 1);
    EXPECT_EQ(sprite->SetIntProperty(35, 3), kPropertyInvalidParameter);
    EXPECT_EQ(sprite->SetIntProperty(110, 3), kPropertyInvalidParameter);
    // Properties 76 and 107 refuse any write; string property 24 refuses its write while the
    // Sprite runs.
    EXPECT_EQ(sprite->SetIntProperty(76, 1), kPropertyReadOnly);
    EXPECT_EQ(sprite->SetIntProperty(107, 1), kPropertyReadOnly);
    EXPECT_EQ(sprite->SetStringProperty(24, "leg"), kPropertyReadOnlyRunning);

    // A path property 64 may hold no more points than there are frames, and it reads back in the
    // "x, y; " form it was given.
    EXPECT_EQ(sprite->SetStringProperty(64, "1, 1; 2, 2; 3, 3; "), kPropertyInvalidParameter)
        << "three points for two frames";
    EXPECT_EQ(sprite->SetStringProperty(64, "1, 1; 2, 2; "), kPropertyOk);
    VZCString text;
    EXPECT_EQ(sprite->GetStringProperty(64, &text), kPropertyOk);
    EXPECT_STREQ(text.Text(), "1, 1; 2, 2; ");

    // The hot point must lie inside the bounds (0, 0, 200, 200), which 300, 300 does not.
    EXPECT_EQ(sprite->SetStringProperty(105, "300, 300"), kPropertyInvalidParameter) << "outside the bounds";
    EXPECT_EQ(sprite->SetStringProperty(105, "10, 10"), kPropertyOk);
    EXPECT_EQ(sprite->m_HotPoint, VZCPoint(10, 10));
    // Two numbers for property 62 set only the left and top of the bounds; the right and bottom
    // stay 200.
    EXPECT_EQ(sprite->SetStringProperty(62, "5, 6"), kPropertyOk);
    EXPECT_EQ(sprite->m_Bounds, VZCRect(5, 6, 200, 200));
    // Property 57 reads the position back as text.
    EXPECT_EQ(sprite->GetStringProperty(57, &text), kPropertyOk);
    EXPECT_STREQ(text.Text(), "50, 60");

    VZCBool on = 0;
    // Bool property 66 sets the own-capture style when on and clears it when off.
    EXPECT_EQ(sprite->SetBoolProperty(66, 1), kPropertyOk);
    EXPECT_TRUE(sprite->TestStyle(kStyleOwnCapture)) << "a draggable Sprite keeps the mouse";
    EXPECT_EQ(sprite->SetBoolProperty(66, 0), kPropertyOk);
    EXPECT_FALSE(sprite->TestStyle(kStyleOwnCapture));
    EXPECT_EQ(sprite->GetBoolProperty(74, &on), kPropertyOk);
    EXPECT_EQ(on, 1) << "enabled";

    // DescribeProperty returns the property's type and writes its name id; the ids are checked as
    // they stand.
    int32_t name = 0;
    EXPECT_EQ(sprite->DescribeProperty(1, &name), kPropertyTypeInteger);
    EXPECT_EQ(name, 10327);
    EXPECT_EQ(sprite->DescribeProperty(110, &name), kPropertyTypeInteger);
    EXPECT_EQ(name, 10394);
    EXPECT_EQ(sprite->DescribeProperty(80, &name), kPropertyTypeOperation);
    EXPECT_EQ(sprite->DescribeProperty(57, &name), kPropertyTypeString);
}

TEST_F(VZCSpriteTest, AMissingFrameFailsItsLoadWithAMessage) {
    Frames("arm", 1, 20, 10, 40); // no arm0002
    // Error logging is switched on through the settings file, then the settings are reset and read
    // again so the switch takes effect.
    m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\n");
    ResetSettingsForTesting();
    ReadSettings();
    *GetContentPath() = "C:\\art";
    ASSERT_TRUE(OpenWith({}));
    const std::string record =
        titlekit::DisplayObjectRecordBytes(titlekit::DisplayObjectRecord{}) + titlekit::SpriteBytes(Fields("arm", 2, 0, 0));
    VZCBinaryStream stream(record.data(), record.size());
    // The Sprite is made on the heap and added to the panel, and the test does not delete it.
    auto* sprite = new VZCSprite;
    ASSERT_TRUE(sprite->LoadFromDefinition(stream, m_Panel, ObjectTypeIds::Sprite));
    ASSERT_TRUE(m_Panel->AddObject(sprite));
    // Acquiring the frames fails on the missing second frame and names it in error.log, yet the
    // first frame stays loaded.
    EXPECT_FALSE(sprite->AcquireResources());
    EXPECT_NE(m_Setup->Program().Read("error.log").find("arm0002"), std::string::npos);
    EXPECT_TRUE(sprite->IsFrameLoaded(0));
    EXPECT_FALSE(sprite->IsFrameLoaded(1));
}

TEST_F(VZCSpriteTest, IsHitOnlyWhereItShowsAndWhileItRuns) {
    // Frame pixels: a transparent left half (the title's clear index).
    imagewriters::Bytes pixels(20 * 10, 90);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            pixels[static_cast<size_t>(y * 20 + x)] = objecttesting::kClear;
    PictureFile("see0001", 20, 10, pixels);
    titlekit::SpriteFields f = Fields("see", 1, 100, 100);
    f.options = titlekit::kSpriteTransparentBit | titlekit::kSpriteHitTestableBit;
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    // The Sprite sits at (100, 100), so x 115 is offset 15, in the opaque half. A Sprite that is
    // not running is not hit even there.
    EXPECT_FALSE(sprite->HitTest(VZCPoint(115, 105))) << "not running";
    StartAt(sprite, 1000);
    EXPECT_TRUE(sprite->HitTest(VZCPoint(115, 105)));
    // x 104 is offset 4, in the clear half, and x 125 is past the right edge at 120.
    EXPECT_FALSE(sprite->HitTest(VZCPoint(104, 105))) << "transparent there";
    EXPECT_FALSE(sprite->HitTest(VZCPoint(125, 105))) << "outside";
    // With hit-testing switched off, the opaque point misses too.
    sprite->SetOption(kSpriteHitTestable, 0);
    EXPECT_FALSE(sprite->HitTest(VZCPoint(115, 105)));
}

TEST_F(VZCSpriteTest, DrawsItsFrameWithinItsClipAreaWhileItMoves) {
    Frames("box", 2, 20, 20, 60);
    titlekit::SpriteFields f = Fields("box", 2, 100, 100);
    // The frame spans x 100 to 120, and the clip area keeps only x 100 to 110.
    f.clipArea = {100, 100, 110, 120}; // the left half
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    // The background value is taken from a corner far from the Sprite.
    const uint8_t background = MainPixel(5, 5);
    EXPECT_EQ(MainPixel(105, 105), background) << "not drawn before it runs";
    StartAt(sprite, 1000);
    m_Panel->Render(nullptr, nullptr, 0);
    // The first frame's pixels show 60, the value given to Frames; the second frame shows 61.
    EXPECT_EQ(MainPixel(105, 105), 60);
    EXPECT_EQ(MainPixel(115, 105), background) << "outside its clip area";
    sprite->GoToFrame(2);
    m_Panel->Render(nullptr, nullptr, 0);
    EXPECT_EQ(MainPixel(105, 105), 61);
    // Clearing the shown state stops the Sprite being drawn.
    sprite->SetState(kSpriteShown, 0);
    m_Panel->Render(nullptr, nullptr, 0);
    EXPECT_EQ(MainPixel(105, 105), background) << "hidden";
}

TEST_F(VZCSpriteTest, ASpriteWithoutFramesShowsNothingWhateverItIsAsked) {
    // Zero frames, endless looping and a one-point path, all of which would normally move or show
    // something.
    titlekit::SpriteFields f = Animated("none", 0, 100, 100);
    f.endMode = 1;
    f.repeatCount = 0;
    f.pathMode = 2;
    f.path = {{5, 5}};
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->FrameCount(), 0);
    const uint8_t background = MainPixel(100, 100);
    StartAt(sprite, 1000);
    // Frame numbers that a Sprite with frames would take all point at none.
    const struct {
        const char* why;
        int32_t n;
    } frames[] = {{"0, the last with end mode 1", 0}, {"the first", 1}, {"past the end", 2}, {"below", -1}};
    for (const auto& c : frames) {
        SCOPED_TRACE(c.why);
        // Both GoToFrame and property 61 refuse every number, and the current frame stays 0.
        EXPECT_EQ(sprite->GoToFrame(c.n), kPropertyInvalidParameter);
        EXPECT_EQ(sprite->SetIntProperty(61, c.n), kPropertyInvalidParameter);
        EXPECT_EQ(sprite->CurrentFrame(), 0);
    }
    // Its animation runs over no frames: it neither moves nor shows.
    for (uint32_t now = 1100; now <= 1500; now += 100)
        sprite->Tick(now);
    sprite->ShowFrame();
    sprite->Reset();
    // The rect stays empty and x stays 100, so the path point at (5, 5) never moved it.
    EXPECT_TRUE(sprite->GetRect().IsEmpty());
    EXPECT_EQ(sprite->PositionX(), 100);
    m_Panel->Render(nullptr, nullptr, 0);
    EXPECT_EQ(MainPixel(100, 100), background);
    EXPECT_FALSE(sprite->HitTest(VZCPoint(100, 100)));
    int32_t count = -1;
    // Property 36 reads the frame count.
    EXPECT_EQ(sprite->GetIntProperty(36, &count), kPropertyOk);
    EXPECT_EQ(count, 0);
}

TEST_F(VZCSpriteTest, FewerFramesBringTheStartAndCurrentFramesBackToTheFirst) {
    Frames("arm", 3, 20, 10, 40);
    ASSERT_TRUE(OpenWith({Sprite(7, Fields("arm", 3, 100, 50))}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    // The start frame and the current frame are both set to the last of three frames before the
    // count shrinks.
    ASSERT_EQ(sprite->SetIntProperty(35, 3), kPropertyOk);
    ASSERT_EQ(sprite->GoToFrame(3), kPropertyOk);
    // Property 36 refuses a negative count and leaves three frames.
    EXPECT_EQ(sprite->SetIntProperty(36, -1), kPropertyInvalidParameter);
    EXPECT_EQ(sprite->FrameCount(), 3);
    // Dropping to two frames moves the current frame to index 0 and the start frame to 1, and
    // frees the third frame.
    EXPECT_EQ(sprite->SetIntProperty(36, 2), kPropertyOk);
    EXPECT_EQ(sprite->FrameCount(), 2);
    EXPECT_EQ(sprite->CurrentFrame(), 0);
    int32_t start = 0;
    EXPECT_EQ(sprite->GetIntProperty(35, &start), kPropertyOk);
    EXPECT_EQ(start, 1);
    EXPECT_FALSE(sprite->IsFrameLoaded(2));
    sprite->ShowFrame();
    m_Panel->Render(nullptr, nullptr, 0);
    // (105, 55) lies inside the rect (100, 50, 120, 60), and 40 is the first frame's value.
    EXPECT_EQ(MainPixel(105, 55), 40) << "its first frame shows";
    sprite->Reset();
    EXPECT_EQ(sprite->CurrentFrame(), 0) << "and it resets to a frame it has";
}

TEST_F(VZCSpriteTest, APathPlacesEachFrameAndAFrameWithoutAPointStaysAtTheOrigin) {
    Frames("arm", 3, 20, 10, 40);
    using Path = std::vector<std::array<int16_t, 2>>;
    const struct {
        const char* why;
        Path path;
        int16_t endMode;
        // With path mode 2, point k offsets frame k from the origin at x 100. A frame without a
        // point stays at 100, as the short path and no-path cases show.
        std::vector<int32_t> xs; // frames 1, 2, 3, 1, 2 in turn
    } cases[] = {
        {"a point a frame", {{0, 0}, {10, 0}, {20, 0}}, 4, {100, 110, 120, 100, 110}},
        {"a short path", {{7, 0}}, 4, {107, 100, 100, 107, 100}},
        {"no path", {}, 4, {100, 100, 100, 100, 100}},
        {"looping starts the path again", {{0, 0}, {10, 0}, {20, 0}}, 1, {100, 110, 120, 100, 110}},
        {"a point more carries the next loop on", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, {100, 110, 120, 130, 140}},
    };
    std::vector<titlekit::PanelObject> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each Sprite has its own y, 20 + 30 * i, which the path must leave unchanged.
        titlekit::SpriteFields f = Fields("arm", 3, 100, static_cast<int16_t>(20 + 30 * i));
        f.pathMode = 2;
        f.path = cases[i].path;
        f.endMode = cases[i].endMode;
        objects.push_back(Sprite(static_cast<int16_t>(10 + i), f));
    }
    ASSERT_TRUE(OpenWith(objects));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        VZCSprite* sprite = SpriteOf(static_cast<int32_t>(10 + i));
        ASSERT_NE(sprite, nullptr);
        std::vector<int32_t> xs;
        for (int32_t n : {1, 2, 3, 1, 2}) {
            EXPECT_EQ(sprite->GoToFrame(n), kPropertyOk);
            xs.push_back(sprite->PositionX());
        }
        EXPECT_EQ(xs, cases[i].xs);
        EXPECT_EQ(sprite->PositionY(), 20 + 30 * static_cast<int32_t>(i));
    }
}

TEST_F(VZCSpriteTest, FrameRangesOfScriptsAreHeldToTheFrames) {
    Frames("arm", 4, 20, 10, 40);
    ASSERT_TRUE(OpenWith({Sprite(7, Fields("arm", 4, 100, 50))}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    using Loaded = std::vector<bool>;
    // Takes a snapshot of which of the four frames are loaded.
    const auto loaded = [sprite] {
        Loaded frames;
        for (int32_t frame = 0; frame < 4; ++frame)
            frames.push_back(sprite->IsFrameLoaded(frame) != 0);
        return frames;
    };
    // Releases (97) start from every frame loaded, loads (96) from none.
    const struct {
        int32_t id;
        const char* range;
        Loaded after;
    } cases[] = {
        {97, "2, 3", {true, false, false, true}},  {97, "-5, 2", {false, false, true, true}},
        {97, "3, 99", {true, true, false, false}}, {97, "0, 0", {false, true, true, true}},
        {96, "2, 3", {false, true, true, false}},  {96, "-5, 1", {true, false, false, false}},
        {96, "3, 99", {false, false, true, true}}, {96, "0, 0", {true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.range);
        // Each case starts from a known state: every frame loaded before a release, none before a
        // load.
        if (c.id == 97)
            ASSERT_TRUE(sprite->LoadFrames(1, 4));
        else
            sprite->ReleaseFrames(1, 4);
        EXPECT_EQ(sprite->SetStringProperty(c.id, c.range), kPropertyOk);
        EXPECT_EQ(loaded(), c.after);
    }
    // The point form of 58 loads only a range within the frames.
    sprite->ReleaseFrames(1, 4);
    // Unlike the string form, the point form refuses a range that reaches below 1 or past 4, and
    // then loads nothing.
    EXPECT_FALSE(sprite->SetScriptPoint(58, VZCPoint(0, 2)));
    EXPECT_FALSE(sprite->SetScriptPoint(58, VZCPoint(2, 5)));
    EXPECT_EQ(loaded(), (Loaded{false, false, false, false}));
    // (2, 3) loads indices 1 and 2.
    EXPECT_TRUE(sprite->SetScriptPoint(58, VZCPoint(2, 3)));
    EXPECT_EQ(loaded(), (Loaded{false, true, true, false}));
}

} // namespace
