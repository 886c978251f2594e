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

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace spritetesting;

// Tests of the sprite set. SetBytes builds a set record whose Sprites all have 10 x 20 rectangles
// and the given placement bits. Their folder name is added to the writer's string pool.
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
    // Reached through the title's user state, so it is only usable after OpenWith.
    VZCSpriteSet& TitleSet() { return m_Title->GetUserState()->GetSpriteSet(); }
};

TEST_F(VZCSpriteSetTest, TheTitleReadsItsSetAfterTheUserState) {
    m_Writer.UserState().spriteSet = SetBytes({40, 41});
    ASSERT_TRUE(OpenWith({}));
    EXPECT_EQ(TitleSet().Sprites().Count(), 2);
    EXPECT_STREQ(TitleSet().m_Folder.Text(), "set\\");
    // A null context is enough to find a Sprite by its id.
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
    // The cuts are at 3 bytes, at the middle and one byte short of the whole. Each read fails, and
    // at most one of the two Sprites survives: one whose bytes all came before the cut.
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
    // Writes an 8-bit 10 x 20 bitmap as the first frame of "dot", in the set's folder under art.
    // The bitmap's width is what the test checks.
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
    auto* context = static_cast<VZCDisplayObject*>(m_Panel->FindObject(9));
    // Places Sprite 40 on the clip rectangle with id 9.
    ASSERT_TRUE(TitleSet().PlaceSprite(40, context, VZCPoint(0, 0)));
    VZCSprite* sprite = TitleSet().FindSprite(40, context);
    ASSERT_NE(sprite, nullptr);
    // Finding with a context loads frame 0 from the set's folder.
    EXPECT_TRUE(sprite->IsFrameLoaded(0));
    EXPECT_EQ(sprite->GetRect().Width(), 10);
    // The page's name stays empty: loading from the set's folder does not change the page's own
    // folder.
    EXPECT_EQ(m_Panel->OwnerPage()->m_PageName, VZCString("")) << "the page keeps its own folder";
}

// The target spans 100 to 200 on each axis, the offset is (0, 10), and the Sprite is 10 x 20. The
// axis a placement bit sets ignores the offset. For example, 0x4 gives y = 100 - 20 = 80, not 90,
// and 0x8 gives 200, not 210.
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
    // One record per placement, each read into a fresh set so the cases do not interfere.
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
        // The bounds and the clip area both take the target's rectangle.
        EXPECT_EQ(sprite->m_Bounds, VZCRect(100, 100, 200, 200));
        EXPECT_EQ(sprite->m_ClipArea, VZCRect(100, 100, 200, 200));
        // Placing an id the set lacks fails.
        EXPECT_FALSE(set.PlaceSprite(41, &target, VZCPoint(0, 0)));
    }
}

// The seed is fixed so the draws repeat from run to run. With a minimum of 2 and a range of 3,
// exactly three whole-second delays appear over 200 draws.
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
    // The clip rectangle's record follows the common display object record, as LoadFromDefinition
    // reads them.
    const std::string whole =
        titlekit::DisplayObjectRecordBytes(titlekit::DisplayObjectRecord{}) + titlekit::ClipRectBytes(f);
    VZCClipRect clip;
    VZCBinaryStream stream(whole.data(), whole.size());
    ASSERT_TRUE(clip.LoadFromDefinition(stream, nullptr, ObjectTypeIds::ClipRect));
    EXPECT_EQ(clip.m_SpriteIds, (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(clip.m_Positions.size(), 2u);
    EXPECT_EQ(clip.m_Positions[1], VZCPoint(3, 4));
    EXPECT_EQ(clip.m_MinSeconds, 2);
    // Every cut within the last 12 bytes, which lie in the id and position lists, makes the load
    // fail.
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
    // m_Total is set by hand to the count of ids across the rectangles: 1 here, and 3 once b
    // joins.
    list.m_Total = 1;
    for (int i = 0; i < 5; ++i) {
        // With one id, the index stays 0. a's delay is 2000 for its minimum of 1 and range of 1.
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
        // Index 0 belongs to a, with a delay of 2000. Indices 1 and 2 belong to b, with a delay of
        // 6000.
        EXPECT_EQ(delay, list.m_Index == 0 ? 2000 : 6000);
        seen.insert(list.m_Index);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
    // No rectangle holds an index beyond the ids: a fixed wait and no Sprite.
    list.m_Total = 5;
    list.m_Index = 4;
    list.m_NextTime = 0;
    // Index 4 is beyond the three ids the rectangles hold, so SpriteAt returns no Sprite and
    // m_Total is left as it was.
    EXPECT_EQ(list.SpriteAt(10), nullptr);
    EXPECT_EQ(list.m_Total, 5) << "nothing was there to drop";
}

TEST_F(VZCSpriteSetTest, ClipRectanglesPairTheirSpritesWithTheirPositionsInTurn) {
    // The set holds the Sprites 40 to 47; no Sprite has the id 99. An id
    // that cannot be placed leaves the list, and the walk goes on at the same
    // place: the ids after it pair with the positions from there.
    std::vector<std::pair<int16_t, titlekit::SpriteFields>> sprites;
    for (int16_t id = 40; id <= 47; ++id)
        sprites.push_back({id, Fields("dot", 1, 0, 0)});
    // Puts the Sprites with ids 40 to 47 into the title's set.
    TitleSpriteSet(sprites);
    using Points = std::vector<std::array<int16_t, 2>>;
    const struct {
        const char* why;
        std::vector<int16_t> ids;
        Points positions;
        std::vector<int32_t> kept;
        Points starts; // of the kept ones, from the rectangle's corner
        std::vector<int32_t> unplaced;
    } cases[] = {
        {"a position each", {40, 41}, {{1, 1}, {2, 2}}, {40, 41}, {{1, 1}, {2, 2}}, {}},
        {"an id past the positions has no place", {42, 43, 44}, {{3, 3}, {4, 4}}, {42, 43}, {{3, 3}, {4, 4}}, {44}},
        {"an id in no set leaves its place to the next", {99, 45, 46}, {{5, 5}, {6, 6}}, {45, 46}, {{5, 5}, {6, 6}}, {}},
        {"no positions at all", {47}, {}, {}, {}, {47}},
    };
    std::vector<titlekit::PanelObject> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        titlekit::ClipRectFields clip;
        clip.spriteIds = cases[i].ids;
        clip.positions = cases[i].positions;
        // The rectangles are 100 wide at lefts 20, 130, 240 and 350, 110 apart, so no two overlap.
        // Their ids run from 9 upward.
        const int16_t left = static_cast<int16_t>(20 + 110 * i);
        objects.push_back(ClipArea(static_cast<int16_t>(9 + i), {left, 100, static_cast<int16_t>(left + 100), 200}, clip));
    }
    ASSERT_TRUE(OpenWith(objects));
    int32_t total = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.why);
        auto* clip = Find<VZCClipRect>(static_cast<int32_t>(9 + i));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->m_SpriteIds, c.kept);
        total += static_cast<int32_t>(c.kept.size());
        const VZCRect area = clip->GetRect();
        for (size_t j = 0; j < c.kept.size(); ++j) {
            VZCSprite* sprite = TitleSet().FindSprite(c.kept[j], nullptr);
            ASSERT_NE(sprite, nullptr);
            // Each kept Sprite starts at the rectangle's corner plus the position it was paired
            // with.
            EXPECT_EQ(sprite->m_StartPosition,
                      VZCPoint(static_cast<int16_t>(area.m_Left + c.starts[j][0]),
                               static_cast<int16_t>(area.m_Top + c.starts[j][1])));
            EXPECT_EQ(sprite->m_Bounds, area);
            EXPECT_EQ(sprite->GetPanel(), m_Panel);
        }
        for (int32_t id : c.unplaced) {
            VZCSprite* sprite = TitleSet().FindSprite(id, nullptr);
            ASSERT_NE(sprite, nullptr);
            // An id left without a position stays in the set but never reaches a panel.
            EXPECT_EQ(sprite->GetPanel(), nullptr) << id << " was not placed";
        }
    }
    // 2 + 2 + 2 + 0 = 6 ids are kept across the rectangles.
    EXPECT_EQ(Timed()->ClipRects().m_Total, total);
}

// A Sprite that counts its going.
class CountedSprite : public VZCSprite {
public:
    explicit CountedSprite(int& gone) : m_Gone(gone) {}
    ~CountedSprite() override { ++m_Gone; }
    int& m_Gone;
};

// Three Sprites go into each list. One is released before the list goes, so an owning list deletes
// only the other two.
TEST(VZCSpriteListTest, OnlyAnOwningListDeletesItsSpritesAndNoneKeepsALinkToIt) {
    const struct {
        const char* why;
        VZCBool owns;
        int deleted;
    } cases[] = {{"a sprite set's list", 1, 2}, {"a timed panel's list", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        int gone = 0;
        auto* kept = new CountedSprite(gone);
        auto* other = new CountedSprite(gone);
        auto* released = new CountedSprite(gone);
        {
            VZCSpriteList list(c.owns);
            for (VZCSprite* sprite : {static_cast<VZCSprite*>(kept), static_cast<VZCSprite*>(other),
                                      static_cast<VZCSprite*>(released)}) {
                ASSERT_TRUE(list.Append(sprite));
                // Appending a Sprite gives it the list's hit list, and the Sprite can then be
                // found there by its id.
                EXPECT_EQ(sprite->GetHitList(), &list.HitList());
            }
            EXPECT_EQ(list.HitList().FindById(kept->GetId()), kept);
            ASSERT_TRUE(list.Release(released));
            // Releasing a Sprite clears its link to the list's hit list.
            EXPECT_EQ(released->GetHitList(), nullptr);
            EXPECT_EQ(gone, 0) << "a released Sprite is not deleted";
        }
        EXPECT_EQ(gone, c.deleted);
        // A list that does not own its Sprites leaves them for the test to delete. It clears their
        // links to its hit list when it goes.
        if (!c.owns) {
            EXPECT_EQ(kept->GetHitList(), nullptr) << "the list that went is forgotten";
            delete kept;
            delete other;
        }
        // The released Sprite is always the test's to delete.
        delete released;
    }
}

} // namespace
