// The title's sprite set (read from the end of the user-state record), the
// placing of its Sprites beside a target, and the clip rectangles that pick
// them at random.
#include "objects/VZCSpriteSet.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "objects/VZCClipRect.h"
#include "shell/VZCUserState.h"
#include "tests/objects/SpriteFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace spritetesting;

class VZCSpriteSetTest : public SpriteFixture {
protected:
    // The set of the folder "set" with 10 x 20 Sprites of the ids.
    std::string SetBytes(const std::vector<int16_t>& ids, uint16_t placement = 0) {
        titlekit::SpriteSetRecord set;
        set.folder = m_Writer.AddString("set\\");
        for (int16_t id : ids) {
            titlekit::DisplayObjectRecord common;
            common.id = id;
            common.rect = {0, 0, 10, 20};
            titlekit::SpriteFields f = Fields("dot", 1, 0, 0);
            f.placement = static_cast<int16_t>(placement);
            set.sprites.push_back({common, f});
        }
        return titlekit::SpriteSetBytes(set);
    }
    VZCSpriteSet& TitleSet() { return m_Title->GetUserState()->GetSpriteSet(); }
};

TEST_F(VZCSpriteSetTest, TheTitleReadsItsSetAfterTheUserState) {
    m_Writer.UserState().spriteSet = SetBytes({40, 41});
    ASSERT_TRUE(OpenWith({}));
    EXPECT_EQ(TitleSet().Sprites().Count(), 2);
    EXPECT_STREQ(TitleSet().m_Folder.Text(), "set\\");
    EXPECT_NE(TitleSet().FindSprite(41, nullptr), nullptr);
    EXPECT_EQ(TitleSet().FindSprite(42, nullptr), nullptr) << "no Sprite with the id";
}

TEST_F(VZCSpriteSetTest, ATitleWithoutASetHasAnEmptyOne) {
    ASSERT_TRUE(OpenWith({}));
    EXPECT_TRUE(TitleSet().Sprites().IsEmpty());
}

TEST_F(VZCSpriteSetTest, ABadSpriteFailsTheReadAndKeepsThoseBefore) {
    const std::string whole = SetBytes({40, 41}); // its folder's name in the pool
    ASSERT_TRUE(OpenWith({}));
    for (size_t cut : {size_t{3}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        VZCSpriteSet set;
        VZCBinaryStream stream(whole.data(), cut);
        EXPECT_FALSE(set.Read(stream));
        EXPECT_LE(set.Sprites().Count(), 1);
    }
    VZCSpriteSet set;
    VZCBinaryStream stream(whole.data(), whole.size());
    EXPECT_TRUE(set.Read(stream));
    EXPECT_EQ(set.Sprites().Count(), 2);
}

TEST_F(VZCSpriteSetTest, FindingWithAContextLoadsTheFramesFromTheSetsFolder) {
    m_Setup->Program().MakeFolder("art/set");
    m_Setup->Program().Write("art/set/dot0001.dib", [] {
        const imagewriters::Bytes file = imagewriters::Bmp8(10, 20, imagewriters::Bytes(200, 77));
        return std::string(file.begin(), file.end());
    }());
    m_Writer.UserState().spriteSet = SetBytes({40});
    titlekit::ClipRectFields clip;
    titlekit::DisplayObjectRecord area;
    area.id = 9;
    area.rect = {100, 100, 200, 200};
    ASSERT_TRUE(OpenWith({titlekit::ClipRectObject(area, clip)}));
    VZCDisplayObject* context = m_Panel->FindObject(9);
    ASSERT_TRUE(TitleSet().PlaceSprite(40, context, VZCPoint(0, 0)));
    VZCSprite* sprite = TitleSet().FindSprite(40, context);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsFrameLoaded(0));
    EXPECT_EQ(sprite->GetRect().Width(), 10);
    EXPECT_EQ(m_Panel->OwnerPage()->m_PageName, VZCString("")) << "the page keeps its own folder";
}

TEST_F(VZCSpriteSetTest, PlacingPutsTheSpriteBesideItsTarget) {
    const struct {
        uint16_t placement;
        VZCPoint start;
    } cases[] = {
        {0, {100, 110}},   // at the target's corner, moved by the offset
        {0x1, {90, 110}},  // its right edge on the target's left edge
        {0x2, {200, 110}}, // at the target's right edge
        {0x4, {100, 80}},  // its bottom on the target's top
        {0x8, {100, 200}}, // at the target's bottom
    };
    std::vector<std::string> records;
    for (const auto& c : cases)
        records.push_back(SetBytes({40}, c.placement));
    ASSERT_TRUE(OpenWith({}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.placement);
        VZCSpriteSet set;
        const std::string& bytes = records[i];
        VZCBinaryStream stream(bytes.data(), bytes.size());
        ASSERT_TRUE(set.Read(stream));
        VZCDisplayObject target;
        target.m_Rect = VZCRect(100, 100, 200, 200);
        ASSERT_TRUE(set.PlaceSprite(40, &target, VZCPoint(0, 10)));
        VZCSprite* sprite = set.FindSprite(40, nullptr);
        EXPECT_EQ(sprite->m_StartPosition, c.start);
        EXPECT_EQ(sprite->m_Bounds, VZCRect(100, 100, 200, 200));
        EXPECT_EQ(sprite->m_ClipArea, VZCRect(100, 100, 200, 200));
        EXPECT_FALSE(set.PlaceSprite(41, &target, VZCPoint(0, 0)));
    }
}

TEST(VZCClipRectTest, WaitsAtRandomWithinItsRange) {
    SetRandomSeed(12345);
    VZCClipRect clip;
    clip.m_MinSeconds = 2;
    clip.m_RangeSeconds = 3;
    std::set<int32_t> delays;
    for (int i = 0; i < 200; ++i)
        delays.insert(clip.RandomDelay());
    EXPECT_EQ(delays, (std::set<int32_t>{3000, 4000, 5000}));
}

TEST(VZCClipRectTest, ReadsItsRecordWithItsCountsChecked) {
    titlekit::ClipRectFields f;
    f.minSeconds = 2;
    f.rangeSeconds = 3;
    f.spriteIds = {4, 5};
    f.positions = {{1, 2}, {3, 4}};
    const std::string whole =
        titlekit::DisplayObjectRecordBytes(titlekit::DisplayObjectRecord{}) + titlekit::ClipRectBytes(f);
    VZCClipRect clip;
    VZCBinaryStream stream(whole.data(), whole.size());
    ASSERT_TRUE(clip.LoadFromDefinition(stream, nullptr, ObjectTypeIds::ClipRect));
    EXPECT_EQ(clip.m_SpriteIds, (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(clip.m_Positions.size(), 2u);
    EXPECT_EQ(clip.m_Positions[1], VZCPoint(3, 4));
    EXPECT_EQ(clip.m_MinSeconds, 2);
    for (size_t cut = whole.size() - 12; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        VZCClipRect part;
        VZCBinaryStream partial(whole.data(), cut);
        EXPECT_FALSE(part.LoadFromDefinition(partial, nullptr, ObjectTypeIds::ClipRect));
    }
}

TEST(VZCClipRectTest, AListWithOneIdAlwaysPicksIt) {
    SetRandomSeed(99);
    VZCClipRect a, b;
    a.m_SpriteIds = {7};
    a.m_MinSeconds = 1;
    a.m_RangeSeconds = 1;
    VZCClipRectList list;
    list.Append(&a);
    list.m_Total = 1;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.ChooseNext(), 2000);
        EXPECT_EQ(list.m_Index, 0);
    }
    // Two or more ids: never the same twice running, across the rectangles.
    b.m_SpriteIds = {8, 9};
    b.m_MinSeconds = 5;
    list.Append(&b);
    list.m_Total = 3;
    std::set<int32_t> seen;
    for (int i = 0; i < 50; ++i) {
        const int32_t before = list.m_Index;
        const int32_t delay = list.ChooseNext();
        EXPECT_NE(list.m_Index, before);
        EXPECT_EQ(delay, list.m_Index == 0 ? 2000 : 6000);
        seen.insert(list.m_Index);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
    // No rectangle holds an index beyond the ids: a fixed wait and no Sprite.
    list.m_Total = 5;
    list.m_Index = 4;
    list.m_NextTime = 0;
    EXPECT_EQ(list.SpriteAt(10), nullptr);
    EXPECT_EQ(list.m_Total, 5) << "nothing was there to drop";
}

} // namespace
